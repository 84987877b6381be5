#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/geometry/Dimensions.h"
#include "mobile/service/local/transfer/DeviceImageTransferService.h"
#include "mobile/service/local/transfer/LocalFTPLocator.h"
#include "mobile/service/local/transfer/LocalUploader.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Lifetime.h"

namespace platform {
class Injector;
}
namespace mobile::ane {
class ImageAssistant;
}
namespace mobile::service::media {
class ImageUploaderLocal;
}

namespace mobile::service::local::transfer {

// A BrisolaAir transfer session with the kiosk of a transfer code
// ("GetKLQInfo=<key>|<code>" / "KLQInfo=<K>|<cipher>", settings
// "host|port|user|password|dir|secure[|passive]"). While the user chooses,
// the selection's signals drive passes over the queue: each photo goes as a
// file named by a process-wide counter and its extension (".jpg" on iOS and
// without one), encrypted with the session's key; a failed photo stays for
// the next pass, which comes after 5000 ms while no screen is the delegate.
// closeSession(true) writes "done.txt" (unencrypted) when photos arrived:
// {"total", "complete", "failed", "syncData": {"complete", "invalidFiles"}},
// the deselected files being the kiosk's to drop. The FTP connection is
// made for a pass and for the summary, and closed after a pass unless a
// delegate is set and nothing is left.
class DeviceImageTransferServiceImpl final : public DeviceImageTransferService,
                                             public LocalUploader,
                                             private LocalFTPLocatorDelegate {
public:
    static constexpr double RETRY_MS = 5000;
    static constexpr double NO_NETWORK_DELAY_MS = 50;
    static constexpr const char* DONE_FILE = "done.txt";
    static constexpr const char* TAG = "DeviceImageTransferService";

    struct Collaborators {
        std::shared_ptr<ane::ImageAssistant> imageAssistant;
        std::shared_ptr<remote::ConnectionMonitor> monitor;
        std::shared_ptr<TransferSelectMediaAdapter> adapter;
        std::function<bool()> isIOS;
        // The largest size sent (the upload settings' maximum for the server).
        std::function<common::geometry::Dimensions()> maximumDimensions;
    };

    explicit DeviceImageTransferServiceImpl(Collaborators collaborators);
    explicit DeviceImageTransferServiceImpl(platform::Injector& injector);
    ~DeviceImageTransferServiceImpl() override;

    model::transient::ImageUploadPtr currentTransfer() const override;
    const std::optional<Photos>& queue() const override { return queue_; }
    int queueIndex() const override { return index_; }
    int queueCompleteCount() const override { return completeCount_; }
    int transfersCount() const override { return static_cast<int>(selected_.size()); }
    void setDelegate(DeviceTransferDelegate* delegate) override { delegate_ = delegate; }
    void createSession(const std::string& kioskCode) override;
    void retryConnection() override;
    void startProcessingQueue() override;
    void cancelQueueProcessing() override;
    void closeSession(bool sendDoneFile) override;

    void setEncryptionKey(const std::optional<std::string>&) override {}
    void transferText(const std::string& networkPath, const std::string& content, LocalTransferDelegate* delegate) override;
    void transferFile(const std::string& networkPath, const std::string& nativePath,
                      LocalTransferDelegate* delegate) override;

    // The settings of a decrypted reply ("ERROR|message" is logged), or none.
    static std::optional<LocalFTPSettings> readSettings(const std::string& text);
    // The file's extension at the kiosk.
    std::string extensionOf(const model::domain::AlbumImage& photo) const;

private:
    struct Transferred {
        model::domain::AlbumImagePtr photo;
        std::string name;
    };
    bool open() const { return queue_.has_value(); }
    void outcome(const std::optional<std::string>& error);
    void selected(const Photos& photos);
    void deselected(const Photos& photos);
    void allDeselected();
    void startPass(int from);
    void continuePass();
    void transferPhoto(const model::domain::AlbumImagePtr& photo);
    void photoEnded(bool arrived);
    void removeEmptiedPlace();
    void endPass();
    void startRetryTimer();
    void stopRetryTimer();
    void connectFtp();
    void ftpConnected(bool established);
    void disconnectFtp();
    void uploadEnded(bool ok);
    void sendDone();
    void closeNow();

    std::string locatorRequestedBroadcastMessage(const std::string& publicKey) override;
    std::optional<std::string> locatorReceivedBroadcastResponse(const std::string& response) override;
    std::optional<LocalFTPSettings> locatorRequestedSettings(const std::string& decryptedResponse) override;
    void locatorFailedToConnectToFTPServer(const std::string& error) override;
    void locatorFoundFTPServer(std::shared_ptr<ane::net::FTPClient> ftpClient, LocalFTPSettings ftpSettings,
                               const std::string& privateKey) override;
    void locatorSearchFailed(const std::string& error) override;

    Collaborators c_;
    std::string code_;
    std::shared_ptr<LocalFTPLocator> locator_;
    std::shared_ptr<ane::net::FTPClient> ftp_;
    std::optional<LocalFTPSettings> settings_;
    std::string key_;
    bool connected_ = false;
    std::optional<Photos> queue_;
    int index_ = -1;
    int completeCount_ = 0;
    std::vector<Transferred> selected_;
    std::vector<Transferred> deselected_;
    std::vector<model::domain::AlbumImagePtr> failed_;
    std::shared_ptr<media::ImageUploaderLocal> uploader_;
    model::domain::AlbumImagePtr current_;
    std::string currentName_;
    LocalTransferDelegate* fileDelegate_ = nullptr;
    bool doneRequired_ = false;
    bool sendingDone_ = false;
    platform::TimerId retryTimer_ = 0;
    DeviceTransferDelegate* delegate_ = nullptr;
    std::vector<platform::ScopedConnection> selection_;
    std::vector<platform::Subscription> ftpEvents_;
    std::vector<platform::Subscription> uploaderEvents_;
    platform::Lifetime life_;
};

}  // namespace mobile::service::local::transfer
