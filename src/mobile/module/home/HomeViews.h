#pragma once

#include <memory>

#include "mobile/model/domain/Maincat.h"
#include "mobile/module/ui/UIListAdapter.h"
#include "mobile/ui/components/SearchTextInput.h"
#include "mobile/ui/controls/Button.h"
#include "mobile/ui/view/NavigableScreen.h"
#include "ui/view/GridView.h"
#include "ui/view/ImageView.h"
#include "ui/view/LinearContainer.h"
#include "ui/view/TextView.h"

namespace mobile::ui::view {
class ClassRegistry;
}
namespace mobile::module::ui {
class SlideShowView;
}
namespace mobile::util {
class AssetResolver;
}

namespace mobile::module::home {

// The home screen's frame (layout "HomeScreen"): the screen frame with the
// retailer's header logo in its header.
class HomeScreen : public mobile::ui::view::NavigableScreen {
public:
    using NavigableScreen::NavigableScreen;

    std::shared_ptr<::ui::view::ImageView> headerLogo;
};

// The home screen's content (layout "HomeContent", phone and tablet): the
// ordering-mode panel with its title and change link, the transfer button,
// the search field, the optional slideshow, the grid of main categories and
// the grid of search results (one of the two shows at a time). A subclass's
// layout (an edition's) has the same ids and may leave the slideshow out.
class HomeContent : public ::ui::view::LinearContainer {
public:
    using LinearContainer::LinearContainer;

    std::shared_ptr<::ui::view::ViewContainer> appModePanel;
    std::shared_ptr<::ui::view::TextView> appModeTitle;
    mobile::ui::controls::ButtonPtr changeModeButton;
    mobile::ui::controls::ButtonPtr transferButton;
    std::shared_ptr<mobile::ui::components::SearchTextInput> searchInput;
    // The slideshow of the retailer's pictures, where a layout has one (the
    // tablet's; the phone's and an edition's leave it out).
    std::shared_ptr<ui::SlideShowView> slideShow;
    std::shared_ptr<::ui::view::GridView> maincatsList;
    std::shared_ptr<::ui::view::AdapterView> productsList;
};

// The tile of a main category (layout "MaincatView"): its picture filling
// the tile (aspect ratio 1 by default) with the category's name below and
// a pressed indicator.
class MaincatView : public ui::UIItemView {
public:
    MaincatView(::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style) : UIItemView(layout, style, true) {}

    std::shared_ptr<::ui::view::ImageView> imageView;
    std::shared_ptr<::ui::view::TextView> labelView;
    std::shared_ptr<model::domain::Maincat> maincat;
    // Set by the screen on each tile the list creates.
    std::shared_ptr<util::AssetResolver> resolver;

    // A cached picture shows at once; otherwise the category's picture is
    // loaded through the media provider (cached for the list), with its
    // file in the local stock folder as the fallback for a picture of the
    // wrong shape.
    void update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr& cachedContent) override;
    ::util::memory::ICacheEntryPtr getContentForCaching() override;
};

// Registers the three views with the inflater's classes (once per run).
void defineHomeViews(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::module::home
