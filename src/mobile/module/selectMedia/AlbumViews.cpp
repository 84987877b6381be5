/*
 * Binds albums to recycled list cells and keeps the cells current through the album's signals.
 * update() receives the list's item and passes its album to setAlbum(), which fills the texts,
 * takes the cover from the list's cache or loads it, and connects to the count and the cover. Each
 * call first drops the connections of the album shown before. defineAlbumViews() makes the views
 * and their child properties known to the layout inflater.
 */
#include "mobile/module/selectMedia/AlbumViews.h"

#include <algorithm>

#include "mobile/model/transient/CatalogueValues.h"
#include "mobile/ui/ImageMaster.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "ui/display/CachedImage.h"

namespace mobile::module::selectMedia {

using mobile::ui::view::childProperty;
using mobile::ui::view::LayoutKind;

BaseAlbumView::~BaseAlbumView() = default;

void BaseAlbumView::setAlbum(const model::domain::AlbumPtr& shown, const ::util::memory::ICacheEntryPtr& cachedCover) {
    // Dropped before the album is replaced: a recycled cell would otherwise go on reacting to the
    // signals of the album it showed earlier.
    countChanged_.disconnect();
    coverChanged_.disconnect();
    album = shown;
    // With no album the texts and the picture stay as they were, so a caller that wants them gone
    // must hide or clear them.
    if (!album) return;
    if (titleView) titleView->setText(album->name);
    showCount();
    countChanged_ = album->getImageCountChanged().connect([this] { showCount(); });
    if (!imageView) return;
    // A missing entry, or one of another type than CachedImage, makes the cast null and the cover
    // is loaded instead.
    if (auto cached = std::dynamic_pointer_cast<::ui::display::CachedImage>(cachedCover)) imageView->setImage(cached);
    else showCover();
    coverChanged_ = album->getCoverChanged().connect([this] { showCover(); });
}

void BaseAlbumView::showCount() {
    // A negative count is shown as 0, so -1 reads as no photos.
    if (descriptionView && album) descriptionView->setLocale("albumImageCount", {std::max(0, album->getImageCount())});
}

void BaseAlbumView::showCover() {
    if (!imageView || !album) return;
    const auto& cover = album->getCoverImage();
    // The source is asked for at the view's layout size. Without a cover, an image master or a
    // source the picture is cleared, so a recycled cell does not keep the previous album's cover.
    auto source = cover && master ? master->getSource(cover, imageView->layoutWidth(), imageView->layoutHeight()) : nullptr;
    if (source) imageView->loadSource(source, true, cover->getRotation());
    else imageView->setImage(nullptr);
}

void BaseAlbumView::update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr& cachedContent) {
    setAlbum(item.as<model::domain::Album>(), cachedContent);
}

::util::memory::ICacheEntryPtr BaseAlbumView::getContentForCaching() {
    return imageView && album && album->getCoverImage() ? imageView->getCachedImage() : nullptr;
}

void BaseAlbumView::onDispose() {
    countChanged_.disconnect();
    coverChanged_.disconnect();
    album.reset();
    UIItemView::onDispose();
}

void AlbumView::update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr& cachedContent) {
    // The item's type decides the tile: the cast is null for anything but an AddItem, and the tile
    // is then bound as an album.
    auto add = item.as<model::transient::AddItem>();
    isAddAlbum = static_cast<bool>(add);
    if (albumContent) albumContent->setVisible(!isAddAlbum);
    if (addAlbumButton) {
        addAlbumButton->setVisible(isAddAlbum);
        if (add) addAlbumButton->setLabel(add->getLocale().value_or(""));
    }
    if (isAddAlbum) {
        // Ends the connections to the album shown before, whose cover could otherwise appear on
        // the add tile. The picture is cleared separately because setAlbum() returns early without
        // an album.
        setAlbum(nullptr);
        if (imageView) imageView->setImage(nullptr);
        return;
    }
    BaseAlbumView::update(item, cachedContent);
}

namespace {

// Serves any view class built from a layout and a style alone.
template <class V>
mobile::ui::view::ViewClass::Factory plain() {
    return [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
        auto view = std::make_shared<V>(l, s);
        return view;
    };
}

}  // namespace

void defineAlbumViews(mobile::ui::view::ClassRegistry& r) {
    using B = BaseAlbumView;
    r.define<AlbumView>("AlbumView", &r.of<ui::UIItemView>(), LayoutKind::Plain, plain<AlbumView>())
        .property("imageView", childProperty(&B::imageView))
        .property("titleView", childProperty(&B::titleView))
        .property("descriptionView", childProperty(&B::descriptionView))
        .property("albumContent", childProperty(&AlbumView::albumContent))
        .property("addAlbumButton", childProperty(&AlbumView::addAlbumButton));
    r.define<EventAlbumView>("EventAlbumView", &r.of<ui::UIItemView>(), LayoutKind::Plain, plain<EventAlbumView>())
        .property("imageView", childProperty(&B::imageView))
        .property("titleView", childProperty(&B::titleView))
        .property("descriptionView", childProperty(&B::descriptionView));
}

}  // namespace mobile::module::selectMedia
