/*
 * Resolves a stored size choice, either a name or a box with a tactic, to one remote picture size
 * and hands its address and cache file to a FileSaver. The two setup methods replace each other's
 * choice. Each execution looks the size up again and records it, and the address getters read that
 * record, even when the size was then refused as too large.
 */
#include "mobile/service/media/download/ImageDownloadRequest.h"

#include <stdexcept>

#include "mobile/service/media/download/FileSaver.h"
#include "mobile/util/AssetResolver.h"

namespace mobile::service::media {

namespace d = model::domain;

ImageDownloadRequestImpl::ImageDownloadRequestImpl(d::AlbumImagePtr image, std::shared_ptr<util::AssetResolver> resolver)
    : image_(std::move(image)), resolver_(std::move(resolver)) {
    if (!image_ || !image_->isRemoteImage()) throw std::logic_error("Only remote album images are supported.");
}

void ImageDownloadRequestImpl::setupForName(std::string sizeName) {
    sizeName_ = std::move(sizeName);
    tactic_.reset();
}

void ImageDownloadRequestImpl::setupForSize(int32_t width, int32_t height, std::string tactic) {
    width_ = width;
    height_ = height;
    tactic_ = std::move(tactic);
    // choose() looks at the name first, so a name left from an earlier setup would hide the box.
    sizeName_.reset();
}

std::optional<std::string> ImageDownloadRequestImpl::localUrl() const {
    if (!size_) return std::nullopt;
    return size_->getLocalUrl();
}

std::optional<std::string> ImageDownloadRequestImpl::remoteUrl() const {
    if (!size_) return std::nullopt;
    return size_->remoteUrl;
}

d::AlbumImageSizePtr ImageDownloadRequestImpl::choose() const {
    auto size = sizeName_ ? image_->getSizeByName(*sizeName_) : image_->getSize(width_, height_, tactic_.value_or(""));
    return size && size->isRemoteAvailable() ? size : nullptr;
}

bool ImageDownloadRequestImpl::isTooLarge(const d::AlbumImageSize& size) {
    // Both limits matter: 8191 by 2048 is 16775168 pixels and passes, while 8191 by 2049 is
    // 16783359 and is refused although each side fits.
    return size.width > MAX_SIDE || size.height > MAX_SIDE ||
           static_cast<int64_t>(size.width) * static_cast<int64_t>(size.height) > MAX_PIXELS;
}

bool ImageDownloadRequestImpl::execute(FileSaver& fileSaver) {
    size_ = choose();
    if (!size_ || isTooLarge(*size_)) return false;
    fileSaver.saveRemoteFile(size_->remoteUrl, resolver_->getFileForStoringRemoteAlbumImage(*image_, *size_), true);
    return true;
}

bool ImageDownloadRequestImpl::equals(const ImageDownloadRequest& other) const {
    auto* o = dynamic_cast<const ImageDownloadRequestImpl*>(&other);
    if (!o || o->image_ != image_ || o->tactic_ != tactic_ || o->sizeName_ != sizeName_) return false;
    // With a name set the box plays no part in the choice, so leftover widths and heights must not
    // make two requests differ.
    return sizeName_ || (o->width_ == width_ && o->height_ == height_);
}

}  // namespace mobile::service::media
