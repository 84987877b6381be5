#pragma once

#include <memory>
#include <optional>
#include <string>

#include "mobile/model/transient/ImageUpload.h"
#include "mobile/service/local/transfer/LocalUploader.h"
#include "mobile/service/media/upload/UploadAnalytics.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Signal.h"

namespace mobile::ane {
class ImageAssistant;
namespace net {
class ImageUploader;
}
}

namespace mobile::service::media {

// One attempt of one upload: the image assistant prepares the file to send
// (resized to the upload's restriction when asked, which the callers do on
// iOS only), the kind sends it, the results go into the photo, a prepared
// temporary file is deleted (never the photo's own file), and exactly one
// ImageUploadEvent goes out on the uploader: "imageUploadComplete" (the
// upload marked complete first) or "imageUploadFailure" with the error (its
// progress set to 0 of 0 first). The maker listens, then calls start().
// Errors: "Processed image was invalid", "Could not process for upload - "
// + the assistant's error, and those of each kind.
class AbstractImageUploader : public platform::EventDispatcher {
public:
    ~AbstractImageUploader() override;

    const model::transient::ImageUploadPtr& upload() const { return upload_; }
    const std::optional<std::string>& queueName() const { return queueName_; }
    void start();

protected:
    AbstractImageUploader(std::shared_ptr<ane::ImageAssistant> assistant, model::transient::ImageUploadPtr upload,
                          std::optional<std::string> queueName, bool resizeBeforeUpload);
    virtual void uploadImage(const std::string& filePath) { (void)filePath; }
    void finishUpload(const std::optional<std::string>& error);
    model::domain::AlbumImage& photo() const { return *upload_->image(); }
    platform::Lifetime& life() { return life_; }

private:
    void prepared(platform::Event& event);
    void end(const std::optional<std::string>& error);

    std::shared_ptr<ane::ImageAssistant> assistant_;
    model::transient::ImageUploadPtr upload_;
    std::optional<std::string> queueName_;
    bool resize_;
    std::string filePath_;
    double readyAt_ = 0;
    std::optional<std::string> error_;
    platform::Subscription preparing_;
    platform::Lifetime life_;
};

// Sends the file through the native background uploader to the upload's
// address (waiting for it when it has none yet). A legacy address's reply
// is read as XML: a root whose own text is "true" names the photo's id in
// its `id` attribute ("Invalid image id returned: '<id>'" for 0 or less),
// otherwise its `message` attribute is the error ("Failed to parse XML
// respose" when it is no XML). Errors also: "Failed to obtain upload Url"
// (the error marker) and the native error ("Uknown error" without one).
class ImageUploaderOnline final : public AbstractImageUploader {
public:
    ImageUploaderOnline(std::shared_ptr<ane::ImageAssistant> assistant, std::shared_ptr<ane::net::ImageUploader> uploader,
                        model::transient::ImageUploadPtr upload, std::optional<std::string> queueName,
                        bool resizeBeforeUpload, std::shared_ptr<UploadAnalytics> analytics = nullptr);
    // Stops the native upload (then nothing more is dispatched), or the wait
    // for an address.
    void cancel();

protected:
    void uploadImage(const std::string& filePath) override;

private:
    void send();
    void status(platform::Event& event);
    std::optional<std::string> completed(const std::string& response);
    void stopListening();

    std::shared_ptr<ane::net::ImageUploader> uploader_;
    std::shared_ptr<UploadAnalytics> analytics_;
    std::string filePath_;
    model::transient::ImageUploadUrlPtr address_;
    std::unique_ptr<MPUploadStarted> started_;
    platform::ScopedConnection waitingForAddress_;
    std::vector<platform::Subscription> statuses_;
    bool sending_ = false;
};

// Sends the file to the kiosk under the upload's imageName; a failed
// transfer ends with "Upload failed" (the details go to the log only). It
// cannot be cancelled.
class ImageUploaderLocal final : public AbstractImageUploader, public local::transfer::LocalTransferDelegate {
public:
    ImageUploaderLocal(local::transfer::LocalUploader* localUploader, std::shared_ptr<ane::ImageAssistant> assistant,
                       model::transient::ImageUploadPtr upload, std::optional<std::string> queueName,
                       bool resizeBeforeUpload);

    void transferComplete(bool success, const std::optional<std::string>& errorDetails = std::nullopt) override;
    void transferProgressReceived(int64_t bytesTransferred, int64_t bytesTotal) override;

protected:
    void uploadImage(const std::string& filePath) override;

private:
    local::transfer::LocalUploader* localUploader_;
};

}  // namespace mobile::service::media
