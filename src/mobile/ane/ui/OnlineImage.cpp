/*
 * Turns online images into the form the grid reads and records the outcome of pooled requests,
 * with each setter storing its result before it runs the callback, because the callback reads the
 * result from the request.
 */
#include "mobile/ane/ui/OnlineImage.h"

namespace mobile::ane::ui {

platform::Value OnlineImage::getNativeObj(MobileNativeScope) const {
    return platform::Value::object(
        {{"id", id},
         {"thumbUrl", thumbUrl ? platform::Value(*thumbUrl) : platform::Value::null()},
         {"orientation", orientation}});
}

void OnlineImageRequest::setResponse(OnlineImagePtr image) {
    image_ = std::move(image);
    if (onResponse_) onResponse_(*this);
}

void OnlineImageRequest::setFailed() {
    failed_ = true;
    if (onResponse_) onResponse_(*this);
}

void OnlineImageRequest::setCanceled() {
    canceled_ = true;
    if (onResponse_) onResponse_(*this);
}

// The callback is kept, so the request can serve again from the pool. Without this, a failure from
// an earlier use would make a later success look failed.
void OnlineImageRequest::reset() {
    image_.reset();
    failed_ = canceled_ = false;
}

void OnlineThumbnailRequest::setResponse(const std::string& thumbUrl) {
    if (image_) image_->thumbUrl = thumbUrl;
    if (onResponse_) onResponse_(*this);
}

void OnlineThumbnailRequest::setFailed() {
    failed_ = true;
    if (onResponse_) onResponse_(*this);
}

void OnlineThumbnailRequest::setCanceled() {
    canceled_ = true;
    if (onResponse_) onResponse_(*this);
}

void OnlineThumbnailRequest::reset() {
    image_.reset();
    failed_ = canceled_ = false;
}

}  // namespace mobile::ane::ui
