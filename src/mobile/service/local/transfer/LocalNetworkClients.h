#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/service/local/transfer/LocalFTPSettings.h"
#include "mobile/service/local/transfer/LocalNetworkConnection.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Lifetime.h"

namespace mobile::ane::net {
class FTPClient;
}
namespace mobile::util {
class AssetResolver;
}

namespace mobile::service::local::transfer {

// The kiosk over FTP with the settings discovery found: a request is the
// upload of "Mobile/Requests/<id>.xml" (never encrypted) and, once the wait
// has passed, one download of "Mobile/Responses/<id>.xml" ("Failed to send
// request", "Failed to transfer data from FTP"); texts and files go to
// "Mobile/" + their network path, encrypted with the transfer key when one
// is set ("Failed to transfer data to FTP"). A failed connection is "Could
// not connect to FTP server". Outcomes after disconnect() are dropped.
class LocalFTPConnection final : public LocalNetworkClient {
public:
    LocalFTPConnection(std::shared_ptr<util::AssetResolver> resolver, std::shared_ptr<ane::net::FTPClient> ftpClient,
                       LocalFTPSettings settings);
    ~LocalFTPConnection() override;

    bool reconnectOnError() const override { return false; }
    // Throws std::logic_error "LocalNetworkClientDelegate cannot be null".
    void connect(LocalNetworkClientDelegate* delegate) override;
    void sendRequest(const std::string& requestId, const std::string& requestBody, int responseTimeout) override;
    void setEncryptionKey(const std::optional<std::string>& key) override { key_ = key; }
    void transferText(const std::string& networkPath, const std::string& content, LocalTransferDelegate* delegate) override;
    void transferFile(const std::string& networkPath, const std::string& nativePath,
                      LocalTransferDelegate* delegate) override;
    void disconnect() override;
    void dispose() override;

private:
    void listen(const char* type, std::function<void(platform::Event&)> handler);
    void requestUploaded(bool ok);
    void replyDownloaded(bool ok);
    void listenToTransfer();

    std::shared_ptr<util::AssetResolver> resolver_;
    std::shared_ptr<ane::net::FTPClient> ftp_;
    LocalFTPSettings settings_;
    LocalNetworkClientDelegate* delegate_ = nullptr;
    std::optional<std::string> key_;
    std::string requestId_;
    int wait_ = 0;
    std::filesystem::path replyFile_;
    platform::TimerId waitTimer_ = 0;
    std::vector<platform::Subscription> listening_;
    platform::Lifetime life_;
};

// The kiosk imitated inside the application for desktop builds: connects
// after 0.5 s, answers "getJobNumbers" (n) after 0.2 s with the items 1, an
// id, then i and an id for each i from 1 to n (any other function has no
// reply text), and writes texts and copies files under "transfers/" in the
// cache folder at their network path.
class LocalDebugClient final : public LocalNetworkClient {
public:
    static constexpr double CONNECT_DELAY_MS = 500;
    static constexpr double REPLY_DELAY_MS = 200;

    explicit LocalDebugClient(std::shared_ptr<util::AssetResolver> resolver);
    ~LocalDebugClient() override;

    bool reconnectOnError() const override { return false; }
    void connect(LocalNetworkClientDelegate* delegate) override;
    void sendRequest(const std::string& requestId, const std::string& requestBody, int responseTimeout) override;
    void setEncryptionKey(const std::optional<std::string>&) override {}
    void transferText(const std::string& networkPath, const std::string& content, LocalTransferDelegate* delegate) override;
    void transferFile(const std::string& networkPath, const std::string& nativePath,
                      LocalTransferDelegate* delegate) override;
    void disconnect() override { delegate_ = nullptr; }
    void dispose() override { delegate_ = nullptr; }

    static std::optional<std::string> replyTo(const std::string& requestId, const std::string& requestBody);

private:
    std::optional<std::filesystem::path> target(const std::string& networkPath) const;

    std::shared_ptr<util::AssetResolver> resolver_;
    LocalNetworkClientDelegate* delegate_ = nullptr;
    platform::Lifetime life_;
};

}  // namespace mobile::service::local::transfer
