/*
 * Turns one request to the native image processor into one queue outcome. start() subscribes to
 * the reply type that fits the size and then sends the request. answered() ends the subscription
 * and leads to finish(), directly or through the frame loop when the reply came while start() was
 * still sending. finish() updates the size, completes the queue link and dispatches the event, in
 * that order.
 */
#include "mobile/service/media/download/DeviceImageLoader.h"

#include <stdexcept>

#include "common/util/logging/Log.h"
#include "mobile/ane/ImageAssistant.h"
#include "mobile/ane/events/ImageAssistantEvent.h"
#include "mobile/ui/DownloadEvents.h"
#include "mobile/util/FileCacheUtil.h"
#include "platform/core/FrameLoop.h"

namespace mobile::service::media {

namespace d = model::domain;
using ane::events::ImageAssistantEvent;
using common::util::logging::Log;

DeviceImageLoader::DeviceImageLoader(std::shared_ptr<ane::ImageAssistant> assistant,
                                     std::shared_ptr<util::FileCacheUtil> cache, d::AlbumImagePtr image,
                                     d::AlbumImageSizePtr size)
    : ui::AlbumImageDownloadNotifier(std::move(image)), assistant_(std::move(assistant)), cache_(std::move(cache)),
      size_(std::move(size)) {}

// Photos are compared by object and sizes by id only, so two size objects with the same id match.
// A missing size counts as one without an id.
bool DeviceImageLoader::equals(const util::queue::IQueueTask& other) const {
    auto* o = dynamic_cast<const DeviceImageLoader*>(&other);
    if (!o || o->image != image) return false;
    return (o->size_ ? o->size_->id : std::nullopt) == (size_ ? size_->id : std::nullopt);
}

void DeviceImageLoader::start(util::queue::IQueueTaskCompleteDelegate& delegate) {
    queue_.started(delegate);
    // finish() uses size_ without a test, so a null size must not get past this point.
    if (!size_) throw std::logic_error("No size available for Device image");
    const bool thumbnail = size_->id == d::AlbumImage::SIZE_NAME_SMALL;
    if (!thumbnail && size_->id != d::AlbumImage::SIZE_NAME_LARGE)
        throw std::logic_error("Original image cannot be generated for device images");
    const char* type = thumbnail ? ImageAssistantEvent::THUMBNAIL_IMAGE_READY : ImageAssistantEvent::DESIGN_IMAGE_READY;
    // Subscribed before the request is sent, because the answer may arrive inside the process call
    // and would otherwise be missed.
    reply_ = assistant_->subscribe(type, [this](platform::Event& e) { answered(e); }, 0, life_.tracker());
    starting_ = true;
    if (thumbnail) assistant_->processImageThumbnail(image->nativeUrl, image->nativeAlbumId, ane::AnyObject(image));
    else assistant_->processImageForDesign(image->nativeUrl, image->nativeAlbumId, ane::AnyObject(image));
    starting_ = false;
}

void DeviceImageLoader::answered(platform::Event& event) {
    reply_ = {};
    // Shares the result, since the posted call below can run after the event is gone.
    std::shared_ptr<const ane::ImageAssistantResult> result = static_cast<ImageAssistantEvent&>(event).result;
    if (!starting_) return finish(result);
    // Answered within the request (no native side, or a refusal): the
    // outcome goes out once the caller has listened.
    std::weak_ptr<DeviceImageLoader> weak = shared_from_this();
    // The weak pointer lets a loader that is released before the post runs go without an outcome.
    platform::FrameLoop::main().post([weak, result] {
        if (auto self = weak.lock()) self->finish(result);
    });
}

void DeviceImageLoader::finish(const std::shared_ptr<const ane::ImageAssistantResult>& result) {
    auto self = shared_from_this();
    // start() sent the photo along as an opaque object. A reply that carries a different object,
    // or no result, is handled as a failure.
    const bool mine = result && result->obj.identity() == image.get();
    if (!mine || !result->success || !result->devicePhoto) {
        const std::string error = result && result->error ? *result->error : std::string("Processed image was invalid");
        Log::e("Error processing device photo: " + error, "DeviceImageDownloader");
        size_->setLocalUrl(std::nullopt);
        queue_.complete(*this);
        dispatchEvent(std::make_shared<ui::AlbumImageEvent>(ui::AlbumImageEvent::ALBUM_IMAGE_MEDIA_DOWNLOAD_FAILED,
                                                            image->nativeUrl, "", image, error));
        return;
    }
    // The prepared file is read from thumbUrl for both sizes, the design image included.
    const std::string file = result->devicePhoto->thumbUrl;
    size_->setLocalUrl(file);
    if (cache_ && assistant_->hasDirectImageAccess() && file != image->nativeUrl) cache_->update(file);
    queue_.complete(*this);
    dispatchEvent(std::make_shared<ui::AlbumImageEvent>(ui::AlbumImageEvent::ALBUM_IMAGE_MEDIA_DOWNLOADED,
                                                        image->nativeUrl, file, image));
}

}  // namespace mobile::service::media
