#pragma once

#include <functional>
#include <memory>

#include "mobile/model/domain/AlbumImage.h"
#include "mobile/module/ui/UIListAdapter.h"
#include "mobile/ui/controls/Button.h"
#include "mobile/ui/controls/ToggleButton.h"
#include "ui/view/GridView.h"
#include "ui/view/ViewContainer.h"

namespace mobile::ui::view {
class ClassRegistry;
}

namespace mobile::module::selectMedia {

// The list grid's layout (layout "ImageGrid"): the album's photos and the
// photos selected so far, two grids laid over each other, one shown at a time.
class ImageGrid : public ::ui::view::ViewContainer {
public:
    using ViewContainer::ViewContainer;

    std::shared_ptr<::ui::view::GridView> images;
    std::shared_ptr<::ui::view::GridView> selections;
};

// One cell of the list grid (layout "SelectableImageView"): the photo
// filling a button, with a tick box at its top right corner. A cell of a
// position whose photo has not arrived shows nothing and carries no image.
class SelectableImageView : public ui::UIItemView {
public:
    SelectableImageView(::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style)
        : UIItemView(std::move(layout), std::move(style), false) {}

    mobile::ui::controls::ButtonPtr imageButton;
    std::shared_ptr<mobile::ui::controls::ToggleButton> tickBox;
    model::domain::AlbumImagePtr albumImage;
    // The position text the cell is bound to while its photo is missing.
    std::string pendingPosition;

    // The photo from the list's cache, else from the media provider at the
    // image view's laid-out size (kept for the cache, turned by the photo's
    // rotation).
    void update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr& cachedContent) override;
    ::util::memory::ICacheEntryPtr getContentForCaching() override;
};

// Registers the two views with the inflater's classes (once per run).
void defineImageGridViews(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::module::selectMedia
