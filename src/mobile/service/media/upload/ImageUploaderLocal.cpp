/*
 * Sends one prepared photo file to the kiosk: uploadImage() hands the local uploader this object
 * as its delegate, and progress and the outcome come back through the two transfer callbacks.
 */
#include "common/util/logging/Log.h"
#include "mobile/service/media/upload/ImageUploaders.h"

namespace mobile::service::media {

ImageUploaderLocal::ImageUploaderLocal(local::transfer::LocalUploader* localUploader,
                                       std::shared_ptr<ane::ImageAssistant> assistant,
                                       model::transient::ImageUploadPtr upload, std::optional<std::string> queueName,
                                       bool resizeBeforeUpload)
    : AbstractImageUploader(std::move(assistant), std::move(upload), std::move(queueName), resizeBeforeUpload),
      localUploader_(localUploader) {}

void ImageUploaderLocal::uploadImage(const std::string& filePath) {
    // An upload without an image name is sent under an empty one.
    localUploader_->transferFile(upload()->getImageName().value_or(""), filePath, this);
}

void ImageUploaderLocal::transferProgressReceived(int64_t bytesTransferred, int64_t bytesTotal) {
    upload()->updateProgress(static_cast<int32_t>(bytesTransferred), static_cast<int32_t>(bytesTotal));
}

void ImageUploaderLocal::transferComplete(bool success, const std::optional<std::string>& errorDetails) {
    if (!success) {
        common::util::logging::Log::w("Kiosk transfer failed: " + errorDetails.value_or(""), "ImageUploaderLocal");
        // Returning here leaves the photo's network path as it was.
        return finishUpload(std::string("Upload failed"));
    }
    // Set before finishUpload(), which reports the outcome, so that whoever hears of the
    // completion already finds the path on the photo.
    photo().setNetworkPath(upload()->getImageName());
    finishUpload(std::nullopt);
}

}  // namespace mobile::service::media
