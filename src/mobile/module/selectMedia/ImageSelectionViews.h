#pragma once

#include <memory>

#include "mobile/model/domain/Album.h"
#include "mobile/module/selectMedia/AlbumViews.h"
#include "mobile/model/transient/sources/AlbumSource.h"
#include "mobile/module/ui/UIListAdapter.h"
#include "mobile/ui/controls/Button.h"
#include "mobile/ui/controls/TabMenu.h"
#include "mobile/ui/view/NavigableScreen.h"
#include "ui/view/GridView.h"
#include "ui/view/ImageView.h"
#include "ui/view/LinearContainer.h"
#include "ui/view/TextView.h"

namespace mobile::ui::view {
class ClassRegistry;
}

namespace mobile::module::selectMedia {

// The selection screen's frame: a phone on its side has a frame of its own
// ("ImageSelectionScreenLandscape"); otherwise the screen frame of every
// screen ("NavigableScreen").
class ImageSelectionScreen : public mobile::ui::view::NavigableScreen {
public:
    using NavigableScreen::NavigableScreen;
};

// The selection screen's content (layout "ImageSelection", phone and
// tablet): the album and selections tabs, the picture sources, the album
// bar (back to the sources, the album's name and count, select and deselect
// all), the container of the album list and the grid, the guide and the
// footer with add-more and continue.
class ImageSelection : public ::ui::view::LinearContainer {
public:
    using LinearContainer::LinearContainer;

    static constexpr const char* TAB_ALBUM = "album";
    static constexpr const char* TAB_SELECTIONS = "selections";

    std::shared_ptr<mobile::ui::controls::TabMenu> tabMenu;
    mobile::ui::controls::ButtonPtr albumTabButton;
    mobile::ui::controls::ButtonPtr selectionsTabButton;
    std::shared_ptr<::ui::view::ViewContainer> sourcesContainer;
    std::shared_ptr<::ui::view::ViewContainer> albumBar;
    mobile::ui::controls::ButtonPtr backSourceButton;
    std::shared_ptr<::ui::view::ViewContainer> albumInfoPanel;
    std::shared_ptr<::ui::view::TextView> albumNameView;
    std::shared_ptr<::ui::view::TextView> albumCountView;
    std::shared_ptr<::ui::view::ViewContainer> selectAllPanel;
    mobile::ui::controls::ButtonPtr deselectAllButton;
    mobile::ui::controls::ButtonPtr selectAllButton;
    std::shared_ptr<::ui::view::ViewContainer> imageGridContainer;
    std::shared_ptr<::ui::view::ViewContainer> imageGuideContainer;
    std::shared_ptr<::ui::view::ViewContainer> footer;
    mobile::ui::controls::ButtonPtr addMoreImagesButton;
    mobile::ui::controls::ButtonPtr continueButton;
};

// The selection guide (layout "ImageSelectGuide"): how many pictures the
// product takes and, for page-based products, its pages and price.
class ImageSelectGuide : public ::ui::view::LinearContainer {
public:
    using LinearContainer::LinearContainer;

    std::shared_ptr<::ui::view::TextView> pictureCountInfoText;
    std::shared_ptr<::ui::view::TextView> pageTotalText;
    std::shared_ptr<::ui::view::TextView> priceTotalText;
    std::shared_ptr<::ui::view::ViewContainer> pricePageInfoPanel;
};

// The list of picture sources (layout "AlbumSourceSelection"): one row per
// source, and the list's own message while it has none.
class AlbumSourceSelection : public ::ui::view::LinearContainer {
public:
    using LinearContainer::LinearContainer;

    std::shared_ptr<::ui::view::GridView> sourcesList;
};

// One picture source (layout "AlbumSourceView"): its icon and name, marked
// while chosen.
class AlbumSourceView : public ui::UIItemView {
public:
    AlbumSourceView(::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style) : UIItemView(layout, style, true) {}

    std::shared_ptr<::ui::view::ImageView> iconView;     // a glyph, in the row's colour
    std::shared_ptr<::ui::view::ImageView> pictureView;  // a picture (a service's logo), as it is
    std::shared_ptr<::ui::view::TextView> labelView;
    ::ui::view::ViewPtr selectedIndicator;
    model::transient::sources::AlbumSourcePtr source;

    void update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr& cachedContent) override;
};

// The album list of a source (layout "AlbumSelection"): the album tiles, or
// the source's state as a message with an optional retry button.
class AlbumSelection : public ::ui::view::ViewContainer {
public:
    using ViewContainer::ViewContainer;

    std::shared_ptr<::ui::view::GridView> albumsList;
    std::shared_ptr<::ui::view::ViewContainer> messagePanel;
    std::shared_ptr<::ui::view::TextView> messageView;
    mobile::ui::controls::ButtonPtr retryButton;
};

// Registers the selection screen's views with the inflater's classes.
void defineImageSelectionViews(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::module::selectMedia
