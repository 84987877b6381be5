#pragma once

#include <memory>
#include <optional>
#include <string>

#include "mobile/controller/localisation/LocalizableAsset.h"
#include "mobile/module/navigation/NavClass.h"
#include "mobile/module/ui/UIListAdapter.h"
#include "mobile/ui/controls/Button.h"
#include "ui/view/ImageView.h"
#include "ui/view/ListView.h"
#include "ui/view/TextView.h"
#include "ui/view/ViewContainer.h"

namespace mobile::ui::view {
class ClassRegistry;
}

namespace mobile::module::ui {

// One entry of the side menu: a title key with a fallback text, an icon
// (a graphic name, or none), the flow it opens (or none) and whether that
// flow is presented over the current one rather than made current; `data`
// holds what the flow reads (a Maincat for the category entries).
class SideMenuOption : public controller::localisation::LocalizableAsset {
public:
    SideMenuOption(std::string titleKey, std::optional<std::string> fallback, std::optional<std::string> icon,
                   navigation::ProcessClass process, bool usePresentation = false, std::any data = {})
        : LocalizableAsset(std::move(titleKey), {}, std::move(fallback)),
          icon(std::move(icon)),
          process(std::move(process)),
          usePresentation(usePresentation) {
        this->data = std::move(data);
    }

    std::optional<std::string> icon;
    navigation::ProcessClass process;
    bool usePresentation = false;
};

using SideMenuOptionPtr = std::shared_ptr<SideMenuOption>;

// The menu view (layout "SideMenu"): a close button filling the screen
// beneath the panel, the panel at the right edge and the entries list.
class SideMenu : public ::ui::view::ViewContainer {
public:
    SideMenu(::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style) : ViewContainer(layout, style) {}

    mobile::ui::controls::ButtonPtr closeButton;
    std::shared_ptr<::ui::view::ViewContainer> optionsPanel;
    std::shared_ptr<::ui::view::ListView> optionsList;
    // The engine's orientation the menu was inflated for.
    int inflatedAspectRatio = 0;
};

// The row of one entry (layout "SideMenuOptionView"): its icon from the
// graphic library and its title.
class SideMenuOptionView : public UIItemView {
public:
    SideMenuOptionView(::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style) : UIItemView(layout, style, true) {}

    std::shared_ptr<::ui::view::ImageView> imageView;
    std::shared_ptr<::ui::view::TextView> titleView;
    SideMenuOptionPtr option;

    void update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr& cachedContent) override;
};

void defineSideMenuViews(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::module::ui
