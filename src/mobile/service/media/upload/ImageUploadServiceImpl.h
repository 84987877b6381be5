#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "mobile/model/domain/Album.h"
#include "mobile/service/media/upload/ImageUploadService.h"
#include "mobile/service/media/upload/UploadQueue.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Lifetime.h"

namespace platform {
class Injector;
}
namespace mobile::ane {
class ImageAssistant;
namespace net {
class ImageUploader;
}
}
namespace mobile::service::local::transfer {
class LocalUploader;
}
namespace mobile::service::remote {
class ConnectionMonitor;
class IAccount;
}

namespace mobile::service::media {

class AbstractImageUploader;
class AlbumImageLoader;
class ImageUploadUrlProvider;
class UploadAnalytics;
class UploadSessionRestorer;

// The upload service: queues in creation order (also their priority), one
// current upload over all of them, each attempt made by a new uploader
// (ImageUploaderOnline to the addresses of ImageUploadUrlProvider, or
// ImageUploaderLocal through the kiosk link).
//
// - An attempt that fails is tried again after the fresh uploads of its
//   queue; the second counted failure fails the upload ("imageUploadFailure")
//   and, once nothing of a queue may be tried, "imageUploadQueueFailure".
//   An online attempt that failed while the internet was down is not counted.
// - Before the first upload of newly merged online uploads the photos sent
//   before (records of the temporary album with a remote id and the same
//   native URL) are completed without traffic.
// - A sent photo completes the same photo in every queue of its kind; a
//   queue emptied by its completions hears "imageUploadQueueComplete", and
//   one that stops on complete then stops the service until the next run.
// - Online uploads wait for a usable connection (mobile data only while
//   "uploadUseMobileData" is not "false"; then a recheck every 60 s) and, on
//   "SESSION_TIMEOUT", for the session restorer ("sessionTimedOut").
// - A cancel of the current upload makes it invalid: an online attempt is
//   stopped, a kiosk transfer runs on and its result is ignored, and a wait
//   for the session is withdrawn (the upload stops being current).
// - The native uploader is released whenever the service goes idle.
class ImageUploadServiceImpl final : public ImageUploadService {
public:
    static constexpr const char* TAG = "ImageUploadServiceImpl";
    static constexpr double WIFI_RECHECK_MS = 60000;

    using Photos = std::vector<model::domain::AlbumImagePtr>;
    struct Collaborators {
        std::shared_ptr<platform::EventDispatcher> bus;
        std::shared_ptr<remote::IAccount> customer;
        std::shared_ptr<remote::IAccount> guest;
        std::function<model::domain::AlbumPtr()> tempAlbum;
        // The temporary album's records with a remote id and one of the
        // native URLs (an empty answer on a database error).
        std::function<void(const model::domain::Album&, const std::vector<std::string>&, std::function<void(Photos)>)>
            previousUploads;
        std::shared_ptr<remote::ConnectionMonitor> monitor;
        std::function<std::optional<std::string>(const std::string&)> setting;
        std::function<std::string()> imageStorageType;
        std::function<int32_t()> kioskOrderId;
        std::function<bool()> isBYOD;
        std::function<bool()> isIOS;
        std::shared_ptr<AlbumImageLoader> albumImageLoader;
        std::shared_ptr<local::transfer::LocalUploader> kioskLink;
        std::function<std::shared_ptr<ane::ImageAssistant>()> imageAssistant;
        std::function<std::shared_ptr<ane::net::ImageUploader>()> makeNativeUploader;
        std::function<std::unique_ptr<ImageUploadUrlProvider>()> makeAddressProvider;
        std::shared_ptr<UploadAnalytics> analytics;
    };

    explicit ImageUploadServiceImpl(Collaborators collaborators);
    explicit ImageUploadServiceImpl(platform::Injector& injector);
    ~ImageUploadServiceImpl() override;

    bool isBackgroundUploadSupported() const override;
    void createUploadQueue(const std::string& queueName, bool ignoreDestinationAlbum, bool allowCancelUploads,
                           bool useLocalTransfer, bool stopOnComplete) override;
    std::optional<std::vector<ImageUploadPtr>> getUploadQueue(const std::string& queueName) const override;
    void queueImageUploads(const std::string& queueName, std::vector<ImageUploadPtr> uploads,
                           bool startUploading) override;
    void cancelUpload(const std::string& queueName, const ImageUploadPtr& upload) override;
    void cancelQueueUploads(const std::string& queueName) override;
    void pauseUploading(const std::string& queueName) override;
    void resumeUploading(const std::string& queueName) override;
    bool queueHasFailedUploads(const std::string& queueName) override;
    void continueProcessingUploads() override;
    void resetQueue(const std::string& queueName) override;
    void scheduleQueueReset(const std::string& queueName, double delay) override;
    void pauseScheduledQueueReset(const std::string& queueName) override;
    void resumeScheduledQueueReset(const std::string& queueName) override;
    void cancelScheduledQueueReset(const std::string& queueName) override;
    void clearUploads() override;

    // The upload being sent (or waiting for its session), or none.
    const ImageUploadPtr& currentUpload() const { return currentUpload_; }
    bool hasNativeUploader() const { return static_cast<bool>(nativeUploader_); }

private:
    friend class UploadSessionRestorer;
    struct ScheduledReset {
        platform::TimerId timer = 0;
        double dueAt = 0;
        double remaining = 0;
    };

    UploadQueuePtr findQueue(const std::string& name) const;
    UploadQueuePtr checkedQueue(const char* operation, const std::string& name) const;
    bool isLoggedIn() const;
    void send(const char* type, const UploadQueuePtr& queue = nullptr, const ImageUploadPtr& upload = nullptr,
              const std::string& error = "");
    void uploadNextImage();
    void disconnect();
    bool validateUploadsConnection(bool askForCheck);
    void connectionRecheck(bool fromTimer);
    void validateQueueAgainstPreviousUploads(const UploadQueuePtr& queue);
    void previousUploadsFound(const UploadQueuePtr& queue, const Photos& records);
    void processUpload(const UploadQueuePtr& queue, const ImageUploadPtr& upload);
    void attemptEnded(platform::Event& event);
    void uploadFailed(const UploadQueuePtr& queue, const ImageUploadPtr& upload, const std::string& error);
    bool completeEquivalentUploads(const UploadQueuePtr& queue, const ImageUploadPtr& sent);
    void restoreUploadSession(const UploadQueuePtr& queue, const ImageUploadPtr& upload);
    void sessionRestored(bool success);
    void cancelCurrentUpload();
    void forgetCurrent();
    void dropScheduledReset(const std::string& name);

    Collaborators c_;
    std::vector<UploadQueuePtr> queues_;
    std::map<std::string, ScheduledReset> resets_;
    std::shared_ptr<ane::net::ImageUploader> nativeUploader_;
    std::unique_ptr<ImageUploadUrlProvider> addresses_;
    std::shared_ptr<AbstractImageUploader> uploader_;
    std::vector<platform::Subscription> uploaderEvents_;
    ImageUploadPtr currentUpload_;
    UploadQueuePtr currentQueue_;
    std::optional<std::string> sessionId_;
    std::shared_ptr<UploadSessionRestorer> restorer_;
    UploadQueuePtr validating_;
    bool checkUnderWay_ = false;
    platform::TimerId wifiTimer_ = 0;
    platform::Subscription monitorEvents_;
    platform::Lifetime life_;
};

}  // namespace mobile::service::media
