/*
 * Fills the cells of the photo grid and registers the grid and cell classes under the names
 * layouts use. A cell is bound to a photo, to the text of a position still loading, or to nothing.
 * update() sorts these apart and picks the picture's origin, and getContentForCaching() hands the
 * shown picture back for the list's cache.
 */
#include "mobile/module/selectMedia/ImageGridViews.h"

#include "mobile/ui/ImageMaster.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "ui/display/CachedImage.h"
#include "ui/view/ImageView.h"

namespace mobile::module::selectMedia {

using mobile::ui::view::childProperty;
using mobile::ui::view::LayoutKind;

void SelectableImageView::update(const ::ui::view::AdapterItem& item,
                                 const ::util::memory::ICacheEntryPtr& cachedContent) {
    albumImage = item.as<model::domain::AlbumImage>();
    // For an item holding the text "37" the cell has no photo and waits for "37"; once the photo
    // itself is bound the text is empty again.
    pendingPosition = albumImage || !item.isValue() ? std::string() : item.toString();
    // Box and button carry the photo as data, so code handed only the control can reach it.
    if (tickBox) tickBox->data = albumImage ? ::ui::view::AdapterItem(albumImage) : ::ui::view::AdapterItem();
    if (!imageButton) return;
    imageButton->data = tickBox ? tickBox->data : ::ui::view::AdapterItem(albumImage);
    auto& imageView = imageButton->imageView;
    if (!imageView) return;
    // A cell used before may still show its previous photo, so the picture is cleared while there
    // is none.
    if (!albumImage) {
        imageView->setImage(nullptr);
        return;
    }
    // An entry of another type fails the cast and is treated like no entry at all.
    if (auto cached = std::dynamic_pointer_cast<::ui::display::CachedImage>(cachedContent)) {
        imageView->setImage(cached);
        return;
    }
    auto source = master ? master->getSource(albumImage, imageView->layoutWidth(), imageView->layoutHeight()) : nullptr;
    if (source) imageView->loadSource(source, true, albumImage->getRotation());
    else imageView->setImage(nullptr);
}

::util::memory::ICacheEntryPtr SelectableImageView::getContentForCaching() {
    // A cell without a photo offers nothing, so an empty picture is not cached for it.
    return imageButton && imageButton->imageView && albumImage ? imageButton->imageView->getCachedImage() : nullptr;
}

void defineImageGridViews(mobile::ui::view::ClassRegistry& registry) {
    registry
        .define<ImageGrid>("ImageGrid", &registry.of<::ui::view::ViewContainer>(), LayoutKind::Plain,
                           [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                               return std::make_shared<ImageGrid>(l, s);
                           })
        .property("images", childProperty(&ImageGrid::images))
        .property("selections", childProperty(&ImageGrid::selections));
    registry
        .define<SelectableImageView>("SelectableImageView", &registry.of<ui::UIItemView>(), LayoutKind::Plain,
                                     [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                         return std::make_shared<SelectableImageView>(l, s);
                                     })
        .property("imageButton", childProperty(&SelectableImageView::imageButton))
        .property("tickBox", childProperty(&SelectableImageView::tickBox));
}

}  // namespace mobile::module::selectMedia
