/*
 * Turns the events of one FTP client into delegate calls. A request runs in three steps, upload,
 * timed wait and download of the reply, each of which subscribes to its own success and failure
 * events and drops them when one arrives. Transfers are a single upload that also passes on
 * progress. The subscriptions, request id and reply file are single fields, so they describe one
 * operation at a time, and starting another clears the listeners of the one before. connect() must
 * come first, because outcomes go to the delegate it stores.
 */
#include <stdexcept>

#include "common/util/io/FileUtil.h"
#include "mobile/ane/events/NetEvents.h"
#include "mobile/ane/net/FTPClient.h"
#include "mobile/service/local/transfer/LocalNetworkClients.h"
#include "mobile/util/AssetResolver.h"

namespace mobile::service::local::transfer {

using ane::events::FTPClientEvent;
using common::util::io::FileUtil;

LocalFTPConnection::LocalFTPConnection(std::shared_ptr<util::AssetResolver> resolver,
                                       std::shared_ptr<ane::net::FTPClient> ftpClient, LocalFTPSettings settings)
    : resolver_(std::move(resolver)), ftp_(std::move(ftpClient)), settings_(std::move(settings)) {}

LocalFTPConnection::~LocalFTPConnection() {
    // Expired first, so handlers and the wait timer that are tied to life_ can no longer call into
    // this object.
    life_.expire();
    if (waitTimer_) platform::FrameLoop::main().clearTimer(waitTimer_);
}

// The subscription lives as long as its entry in listening_; clearing that vector is how the other
// methods stop listening.
void LocalFTPConnection::listen(const char* type, std::function<void(platform::Event&)> handler) {
    listening_.push_back(ftp_->subscribe(type, std::move(handler), 0, life_.tracker()));
}

void LocalFTPConnection::connect(LocalNetworkClientDelegate* delegate) {
    if (!delegate) throw std::logic_error("LocalNetworkClientDelegate cannot be null");
    delegate_ = delegate;
    // Listeners left from an earlier operation would otherwise react to events of this connection.
    listening_.clear();
    listen(FTPClientEvent::CONNECTION_ESTABLISHED, [this](platform::Event&) {
        listening_.clear();
        if (delegate_) delegate_->connectionRequestComplete(true);
    });
    listen(FTPClientEvent::CONNECTION_FAILED, [this](platform::Event&) {
        listening_.clear();
        // The field is emptied before the call, so a delegate that calls connect() again from its
        // callback does not have its new registration overwritten.
        auto delegate = delegate_;
        delegate_ = nullptr;
        if (delegate) delegate->connectionRequestComplete(false, std::string("Could not connect to FTP server"));
    });
    ftp_->connect(settings_.host(), settings_.port(), settings_.user(), settings_.password(), settings_.workingDir(),
                  settings_.secure(), settings_.passive());
}

void LocalFTPConnection::sendRequest(const std::string& requestId, const std::string& requestBody, int responseTimeout) {
    // Both values are kept because they are needed only after the upload: the wait sets the timer,
    // and the id names the reply file, so id "A1" is answered in "Mobile/Responses/A1.xml".
    requestId_ = requestId;
    wait_ = responseTimeout;
    listening_.clear();
    listen(FTPClientEvent::UPLOAD_COMPLETE, [this](platform::Event&) { requestUploaded(true); });
    listen(FTPClientEvent::UPLOAD_FAILED, [this](platform::Event&) { requestUploaded(false); });
    ftp_->uploadText(requestBody, "Mobile/Requests/" + requestId + ".xml", std::nullopt);
}

void LocalFTPConnection::requestUploaded(bool ok) {
    listening_.clear();
    if (!ok) {
        requestId_.clear();
        if (delegate_) delegate_->requestComplete(false, std::string("Failed to send request"));
        return;
    }
    // The kiosk writes its reply within the wait; it is fetched once.
    waitTimer_ = platform::FrameLoop::main().setTimeout(wait_, life_.tracker(), [this] {
        // This timer has fired; zero tells disconnect() and the destructor that there is nothing
        // to clear.
        waitTimer_ = 0;
        replyFile_ = resolver_->getTemporaryFile();
        // With an error_code, file system errors are not thrown out of the timer callback.
        std::error_code ec;
        std::filesystem::create_directories(replyFile_.parent_path(), ec);
        listen(FTPClientEvent::DOWNLOAD_COMPLETE, [this](platform::Event&) { replyDownloaded(true); });
        listen(FTPClientEvent::DOWNLOAD_FAILED, [this](platform::Event&) { replyDownloaded(false); });
        ftp_->downloadFile(replyFile_.string(), "Mobile/Responses/" + requestId_ + ".xml");
    });
}

void LocalFTPConnection::replyDownloaded(bool ok) {
    listening_.clear();
    // The path is copied because the fields are reset before the delegate is called, which leaves
    // them free for a request started from that callback.
    const auto file = replyFile_;
    requestId_.clear();
    replyFile_.clear();
    if (!ok) {
        if (delegate_) delegate_->requestComplete(false, std::string("Failed to transfer data from FTP"));
        return;
    }
    auto text = FileUtil::readUTFBytes(file, std::nullopt);
    FileUtil::deleteFile(file);
    if (delegate_) delegate_->requestComplete(true, text);
}

void LocalFTPConnection::listenToTransfer() {
    listening_.clear();
    listen(FTPClientEvent::UPLOAD_PROGRESS, [this](platform::Event& e) {
        // The cast relies on the subscription: this handler is registered for an FTPClientEvent
        // type only.
        auto& progress = static_cast<FTPClientEvent&>(e);
        if (delegate_) delegate_->transferProgressReceived(progress.bytesUploaded, progress.bytesTotal);
    });
    listen(FTPClientEvent::UPLOAD_COMPLETE, [this](platform::Event&) {
        listening_.clear();
        if (delegate_) delegate_->transferComplete(true);
    });
    listen(FTPClientEvent::UPLOAD_FAILED, [this](platform::Event&) {
        listening_.clear();
        if (delegate_) delegate_->transferComplete(false, std::string("Failed to transfer data to FTP"));
    });
}

// The delegate argument is not used: progress and outcome go to the delegate given to connect(),
// which is a transfer delegate too.
void LocalFTPConnection::transferText(const std::string& networkPath, const std::string& content,
                                      LocalTransferDelegate*) {
    listenToTransfer();
    ftp_->uploadText(content, "Mobile/" + networkPath, key_);
}

void LocalFTPConnection::transferFile(const std::string& networkPath, const std::string& nativePath,
                                      LocalTransferDelegate*) {
    listenToTransfer();
    ftp_->uploadFile(nativePath, "Mobile/" + networkPath, key_);
}

void LocalFTPConnection::disconnect() {
    listening_.clear();
    // Without this, a request in its waiting phase would still start its download after the
    // disconnect.
    if (waitTimer_) platform::FrameLoop::main().clearTimer(waitTimer_);
    waitTimer_ = 0;
    delegate_ = nullptr;
    ftp_->disconnect();
}

void LocalFTPConnection::dispose() {
    disconnect();
    ftp_->dispose();
}

}  // namespace mobile::service::local::transfer
