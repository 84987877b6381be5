/*
 * Keeps the photos chosen for the transfer and turns device photos into album images on the way
 * in. A batch changes the list with its events held back, tells the delegate photo by photo, and
 * then announces the whole batch through one signal. The photo's association links it to its
 * image, which is how an unpick finds what a pick added.
 */
#include "mobile/module/brisolaair/model/TransferSelectMediaAdapter.h"

#include "mobile/model/domain/Album.h"
#include "platform/framework/Injector.h"

namespace mobile::module::brisolaair {

using model::domain::AlbumImage;
using model::domain::AlbumImagePtr;

namespace {

// Holds the list's change events back while a batch changes it.
class HeldEvents {
public:
    explicit HeldEvents(controller::navDef::ImageList& list) : list_(list) { list_.setEventsActive(false); }
    // Runs on every way out, including the early return in select(). It passes true whatever the
    // state was before, so do not nest two of these on one list.
    ~HeldEvents() { list_.setEventsActive(true); }
    // A copy's destructor would switch the events back on while the batch is still running.
    HeldEvents(const HeldEvents&) = delete;
    HeldEvents& operator=(const HeldEvents&) = delete;

private:
    controller::navDef::ImageList& list_;
};

}  // namespace

TransferSelectMediaAdapter::TransferSelectMediaAdapter(platform::Injector& injector)
    : sources_(injector.tryGet<controller::navDef::SourceManager>()) {}

std::optional<std::string> TransferSelectMediaAdapter::selectedAlbumId() const {
    // Empty without a source manager, a selected album or an external id on that album.
    auto album = sources_ ? sources_->selectedAlbum() : nullptr;
    return album ? album->getExternalId() : std::nullopt;
}

AlbumImagePtr TransferSelectMediaAdapter::imageOf(const ane::DevicePhotoPtr& photo) {
    if (!photo) return nullptr;
    // Handing back the earlier image lets indexOf() recognise the photo. The image keeps the album
    // id of its first pick, even when picked again from another album.
    if (auto made = photo->association.as<AlbumImage>()) return made;
    auto image = std::make_shared<AlbumImage>();
    image->mediaSource = AlbumImage::SOURCE_DEVICE;
    // Kept so that deselectAll(true) can match the image with its album later.
    image->nativeAlbumId = selectedAlbumId().value_or("");
    image->nativeUrl = photo->nativeUrl;
    image->width = photo->width;
    image->height = photo->height;
    image->orientation = photo->orientation;
    image->createdAt = common::util::date::Date(photo->creationDate * 1000);
    photo->association = image;
    return image;
}

void TransferSelectMediaAdapter::select(const DevicePhotos& photos, ISelectionDelegate* delegate) {
    Photos added;
    {
        HeldEvents held(*selected());
        for (std::size_t i = 0; i < photos.size(); ++i) {
            auto image = imageOf(photos[i]);
            // A photo chosen already is kept once, and not announced again:
            // the transfer sends every announced photo.
            if (!image || selected()->indexOf(image) >= 0) continue;
            selected()->add(image);
            added.push_back(image);
            // The number is the place in the batch, skipped photos included: if the second of
            // three is already chosen, the delegate hears 1 and 3. A photo answered with false has
            // already been added, so it stays chosen and is announced, but
            // imageSelectionComplete() is not called.
            if (delegate && !delegate->imageSelected(image, static_cast<int>(i + 1), photos)) {
                imagesSelected().emit(added);
                return;
            }
        }
        if (delegate) delegate->imageSelectionComplete();
        // Sent while the list's events are still held, and with an empty batch when every photo
        // was skipped.
        imagesSelected().emit(added);
    }
}

void TransferSelectMediaAdapter::deselect(const DevicePhotos& photos, ISelectionDelegate* delegate) {
    Photos removed;
    HeldEvents held(*selected());
    for (const auto& photo : photos) {
        // Reads the association without making an image, so a photo never picked is passed over.
        auto image = photo ? photo->association.as<AlbumImage>() : nullptr;
        const auto at = image ? selected()->indexOf(image) : -1;
        if (at < 0) continue;
        selected()->remove(at);
        removed.push_back(image);
        if (delegate) delegate->imageDeselected(image);
    }
    imagesDeselected().emit(removed);
}

void TransferSelectMediaAdapter::deselectAll(bool forCurrentAlbum, ISelectionDelegate* delegate) {
    if (!forCurrentAlbum) {
        // Copied before the list is cleared, because the signal needs the photos afterwards. The
        // delegate is not told on this path.
        const Photos all = selected()->toArray();
        selected()->clear();
        allImagesDeselected().emit(all);
        return;
    }
    const auto album = selectedAlbumId();
    Photos removed;
    HeldEvents held(*selected());
    // Going backwards, a removal shifts only places already visited: taking out index 3 leaves 0
    // to 2 where they were.
    for (auto i = static_cast<int64_t>(selected()->length()); i-- > 0;) {
        const auto image = selected()->getAt(i);
        // Without a selected album nothing matches, and the signal below goes out empty.
        if (!image || !album || image->nativeAlbumId != *album) continue;
        selected()->remove(i);
        removed.push_back(image);
        if (delegate) delegate->imageDeselected(image);
    }
    imagesDeselected().emit(removed);
}

}  // namespace mobile::module::brisolaair
