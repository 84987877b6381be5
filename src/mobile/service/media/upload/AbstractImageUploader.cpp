/*
 * Carries one photo through preparation, transfer and clean-up. start() asks the image assistant
 * for a file to upload, prepared() takes the answer and passes the file to uploadImage(), and
 * finishUpload() is the common exit for success and failure. That exit removes a temporary file
 * first and only then lets end() update the upload and dispatch the outcome, so listeners hear of
 * it after the deletion has been tried. Callbacks are tied to life_, which expires with the
 * uploader.
 */
#include "common/util/io/FileUtil.h"
#include "common/util/logging/Log.h"
#include "mobile/ane/ImageAssistant.h"
#include "mobile/ane/events/ImageAssistantEvent.h"
#include "mobile/service/media/upload/ImageUploadEvent.h"
#include "mobile/service/media/upload/ImageUploaders.h"
#include "mobile/util/UploadUtil.h"
#include "platform/core/Clock.h"

namespace mobile::service::media {

using ane::events::ImageAssistantEvent;
using common::util::logging::Log;

namespace {
constexpr const char* kAbstractImageUploaderTag = "ImageUploader";
constexpr int COMPRESSION_QUALITY = 90;
}  // namespace

AbstractImageUploader::AbstractImageUploader(std::shared_ptr<ane::ImageAssistant> assistant,
                                             model::transient::ImageUploadPtr upload,
                                             std::optional<std::string> queueName, bool resizeBeforeUpload)
    : assistant_(std::move(assistant)), upload_(std::move(upload)), queueName_(std::move(queueName)),
      resize_(resizeBeforeUpload) {}

AbstractImageUploader::~AbstractImageUploader() { life_.expire(); }

void AbstractImageUploader::start() {
    // Subscribed before the assistant is called, so a result dispatched during that call is not
    // missed.
    preparing_ = assistant_->subscribe(ImageAssistantEvent::UPLOAD_IMAGE_READY,
                                       [this](platform::Event& e) { prepared(e); }, 0, life_.tracker());
    auto& image = photo();
    // The wrapped image comes back in the result, where prepared() compares its identity with this
    // upload's photo.
    ane::AnyObject obj(upload_->image());
    if (resize_) {
        const auto dims = util::UploadUtil::calculateUploadDimensions(*upload_);
        // Explicit dimensions are passed only when they differ from the photo's own. Otherwise the
        // call below passes 0 by 0, as it does when no resizing was asked for.
        if (dims.width() != image.width || dims.height() != image.height)
            return assistant_->processImageForUpload(image.nativeUrl, image.nativeAlbumId, obj, dims.width(),
                                                     dims.height(), COMPRESSION_QUALITY);
    }
    assistant_->processImageForUpload(image.nativeUrl, image.nativeAlbumId, obj, 0, 0, COMPRESSION_QUALITY);
}

void AbstractImageUploader::prepared(platform::Event& event) {
    // Dropping the subscription means each start() takes one result. A result without this
    // upload's image therefore ends the attempt instead of being waited past.
    preparing_ = {};
    const auto& result = static_cast<ImageAssistantEvent&>(event).result;
    if (!result || result->obj.identity() != upload_->image().get())
        return finishUpload(std::string("Processed image was invalid"));
    if (!result->success || !result->devicePhoto)
        return finishUpload("Could not process for upload - " + result->error.value_or(""));
    filePath_ = result->devicePhoto->thumbUrl;
    // The time logged at completion runs from here, so it leaves out the preparation.
    readyAt_ = platform::Clock::current().now();
    auto& image = photo();
    std::error_code ec;
    const auto size = std::filesystem::file_size(filePath_, ec);
    // An unreadable size is recorded as 0 and does not stop the upload.
    image.fileSize = ec ? 0 : static_cast<int32_t>(size);
    // A side the assistant reports as zero or less falls back to the photo's own value.
    const int32_t width = result->devicePhoto->width > 0 ? result->devicePhoto->width : image.width;
    const int32_t height = result->devicePhoto->height > 0 ? result->devicePhoto->height : image.height;
    image.setTransferDim(common::geometry::Dimensions(width, height));
    Log::d("File to upload: " + filePath_, kAbstractImageUploaderTag);
    uploadImage(filePath_);
}

void AbstractImageUploader::finishUpload(const std::optional<std::string>& error) {
    error_ = error;
    if (error) Log::w("Upload failure: " + *error, kAbstractImageUploaderTag);
    else
        Log::d("Upload complete in: " + std::to_string((platform::Clock::current().now() - readyAt_) / 1000.0) + "s",
               kAbstractImageUploaderTag);
    // The path is empty when preparation failed, and equals nativeUrl when the assistant returned
    // the device photo itself. Neither may reach the deletion below, which would remove the
    // customer's original.
    if (filePath_.empty() || filePath_ == photo().nativeUrl) return end(error);
    const std::string path = filePath_;
    Log::d("Deleting temp image: " + path, kAbstractImageUploaderTag);
    auto alive = life_.tracker();
    common::util::io::FileUtil::deleteFile(path, true, [this, alive, path, error](bool deleted) {
        // The uploader may be gone when the deletion ends, so the tracker is tested before any
        // member is touched.
        if (alive.expired()) return;
        // A failed deletion is only logged, and the upload keeps the outcome it already had.
        if (!deleted) Log::w("Could not delete: " + path, kAbstractImageUploaderTag);
        end(error);
    });
}

void AbstractImageUploader::end(const std::optional<std::string>& error) {
    if (error) {
        upload_->updateProgress(0, 0);
        dispatchEvent(std::make_shared<ImageUploadEvent>(ImageUploadEvent::IMAGE_UPLOAD_FAILURE, queueName_, upload_,
                                                         *error));
        return;
    }
    // Completed before the dispatch, so listeners find the upload in its final state.
    upload_->complete();
    dispatchEvent(std::make_shared<ImageUploadEvent>(ImageUploadEvent::IMAGE_UPLOAD_COMPLETE, queueName_, upload_));
}

}  // namespace mobile::service::media
