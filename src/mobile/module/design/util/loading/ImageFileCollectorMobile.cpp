/*
 * Finds the album image for each requested file and brings the fitting variant to the device.
 * getObject() looks the photo up by id, and the photo pointer it returns is handed to the other
 * two hooks. variantFor() makes the choice of variant for the lookup, the local path and the
 * export of a device photo, so these steps agree on the size.
 */
#include "mobile/module/design/util/loading/ImageFileCollectorMobile.h"

#include "common/util/io/FileUtil.h"
#include "common/util/logging/Log.h"
#include "mobile/module/design/util/loading/AlbumImageFile.h"
#include "mobile/ui/DownloadEvents.h"

namespace mobile::module::design::util::loading {

using common::util::logging::Log;
using model::domain::AlbumImage;
using model::domain::AlbumImagePtr;
using model::domain::AlbumImageSize;
using project_designer::utils::loading::CollectableFile;

ImageFileCollectorMobile::ImageFileCollectorMobile(std::shared_ptr<::mobile::ui::ImageMaster> master,
                                                   std::shared_ptr<mobile::util::FileCacheUtil> cache, Images images)
    : FileCollectorMobile(std::move(master), std::move(cache)), images_(std::move(images)) {}

namespace {

// Null for a file of another kind, which the callers then treat as one without a wanted size.
const AlbumImageFile* asAlbumImageFile(const CollectableFile& file) { return dynamic_cast<const AlbumImageFile*>(&file); }

// The box a file asks for (a square of the holder's larger side).
std::pair<int, int> boxOf(const CollectableFile& file) {
    const auto* photo = asAlbumImageFile(file);
    if (!photo || !photo->size()) return {0, 0};
    // Sizes become whole pixels, any fraction being dropped.
    return {static_cast<int>(photo->size()->width()), static_cast<int>(photo->size()->height())};
}

}  // namespace

model::domain::AlbumImageSizePtr ImageFileCollectorMobile::variantFor(AlbumImage& image, const CollectableFile& file) {
    const auto* photo = asAlbumImageFile(file);
    // The marker is tested before the box is read, because its own size is 0 x 0 and would
    // otherwise be used as the wanted box.
    if (photo && photo->isThumbnail()) return image.getSizeByName(AlbumImage::SIZE_NAME_SMALL);
    const auto [w, h] = boxOf(file);
    return image.getSize(w, h, AlbumImageSize::TACTIC_CLOSEST, true);
}

std::any ImageFileCollectorMobile::getObject(const CollectableFile& file) {
    if (!images_) return {};
    AlbumImagePtr found;
    // The search runs from the back, so of two photos with the same id the later one is taken;
    // null entries are skipped.
    for (auto it = images_->rbegin(); it != images_->rend(); ++it)
        if (*it && (*it)->id == file.id()) {
            found = *it;
            break;
        }
    if (!found) return {};
    Log::v("albumImage=" + found->toString(), TAG);
    // A device photo is exported by its variant: without one it has no copy.
    if (!found->isRemoteImage() && !variantFor(*found, file)) return {};
    // A remote photo gets here even without a variant: getLocalImageFile() then finds no copy and
    // the photo is downloaded. The value is stored as an AlbumImagePtr, the exact type the later
    // any_casts need.
    return found;
}

std::optional<std::string> ImageFileCollectorMobile::getLocalImageFile(const std::any& object,
                                                                       const CollectableFile& file) {
    auto variant = variantFor(*std::any_cast<const AlbumImagePtr&>(object), file);
    if (!variant || !variant->getLocalUrl() || variant->getLocalUrl()->empty()) return std::nullopt;
    // Local copies are recorded as native paths, or as file and app URLs.
    const auto& url = *variant->getLocalUrl();
    // When no native path results, the recorded text itself serves as the path.
    return common::util::io::FileUtil::urlToNativePath(url).value_or(std::filesystem::path(url)).string();
}

void ImageFileCollectorMobile::downloadMedia(const std::any& object, const CollectableFile& file) {
    Log::v("downloadMedia() url=" + file.url(), TAG);
    const auto& image = std::any_cast<const AlbumImagePtr&>(object);
    const auto* photo = asAlbumImageFile(file);
    std::shared_ptr<::mobile::ui::AlbumImageDownloadNotifier> notifier;
    // The thumbnail is requested by name for remote and device photos alike, so this test precedes
    // the split between them. After it, a remote photo is requested by box and a device photo by
    // the id of its variant.
    if (photo && photo->isThumbnail()) {
        notifier = imageMaster()->downloadAlbumImageSize(image, AlbumImage::SIZE_NAME_SMALL);
    } else if (image->isRemoteImage()) {
        const auto [w, h] = boxOf(file);
        notifier = imageMaster()->downloadAlbumImage(image, w, h, AlbumImageSize::TACTIC_CLOSEST);
    } else {
        auto variant = variantFor(*image, file);
        notifier = imageMaster()->downloadAlbumImageSize(image, variant && variant->id ? *variant->id : "");
    }
    follow(notifier, ::mobile::ui::AlbumImageEvent::ALBUM_IMAGE_MEDIA_DOWNLOADED,
           ::mobile::ui::AlbumImageEvent::ALBUM_IMAGE_MEDIA_DOWNLOAD_FAILED, ERROR_DOWNLOAD);
}

}  // namespace mobile::module::design::util::loading
