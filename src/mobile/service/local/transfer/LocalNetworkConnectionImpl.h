#pragma once

#include <memory>

#include "mobile/service/local/transfer/LocalNetworkConnection.h"

namespace platform {
class Injector;
}
namespace mobile::service::local {
class ApplicationProperties;
}
namespace mobile::service::remote {
class ConnectionMonitor;
}

namespace mobile::service::local::transfer {

// The kiosk link (see LocalNetworkConnection). States: no client;
// reconnection required (after connect, resetConnection, a failed
// connection, or a failed operation of a client that asks for it);
// reconnecting for a pending operation; connected. A connection is never
// made without a network or over mobile data: the kiosk is reached only over
// the store's own network. One transfer at a time; a request started while
// another waits takes over the callbacks. Nothing is retried here.
//
// Request documents: <?xml version="1.0" encoding="utf-8"?><request id="ID">
// <functionName>NAME</functionName><arguments><item>..</item>..</arguments>
// </request>, without line breaks and without `arguments` when there is
// none. The id is the method name in a debugger build, else a new upper-case
// UUID. Failures of requests reach onFailure with "Error: " in front of the
// link's or the client's reason.
class LocalNetworkConnectionImpl final : public LocalNetworkConnection, private LocalNetworkClientDelegate {
public:
    LocalNetworkConnectionImpl(std::shared_ptr<remote::ConnectionMonitor> monitor,
                               std::shared_ptr<ApplicationProperties> appProperties);
    explicit LocalNetworkConnectionImpl(platform::Injector& injector);
    ~LocalNetworkConnectionImpl() override;

    void connect(LocalNetworkClientPtr client) override;
    void resetConnection() override;
    void sendRequest(const std::string& methodName, const std::vector<platform::Value>& methodArguments,
                     std::function<void(XmlDocumentPtr)> onComplete, std::function<void(const std::string&)> onFailure,
                     int responseTimeout) override;
    void setEncryptionKey(const std::optional<std::string>& key) override;
    void transferText(const std::string& networkPath, const std::string& content, LocalTransferDelegate* delegate) override;
    void transferFile(const std::string& networkPath, const std::string& nativePath,
                      LocalTransferDelegate* delegate) override;
    void disconnect() override;

    static std::string requestDocument(const std::string& id, const std::string& methodName,
                                       const std::vector<platform::Value>& methodArguments);

    bool isReconnectionRequired() const { return reconnectionRequired_; }
    bool isReconnecting() const { return reconnecting_; }

private:
    struct Pending {
        std::function<void()> run;
        std::function<void(const std::string& reason)> fail;
    };
    void connectFor(Pending pending);
    void transfer(const char* kind, LocalTransferDelegate* delegate, std::function<void()> operation);
    void requestEnded(bool success, const std::string& text);

    void connectionRequestComplete(bool success, const std::optional<std::string>& errorDetails) override;
    void requestComplete(bool success, const std::optional<std::string>& result) override;
    void transferComplete(bool success, const std::optional<std::string>& errorDetails) override;
    void transferProgressReceived(int64_t bytesTransferred, int64_t bytesTotal) override;

    std::shared_ptr<remote::ConnectionMonitor> monitor_;
    std::shared_ptr<ApplicationProperties> appProperties_;
    LocalNetworkClientPtr client_;
    bool reconnectionRequired_ = false;
    bool reconnecting_ = false;
    std::optional<Pending> pending_;
    std::function<void(XmlDocumentPtr)> onComplete_;
    std::function<void(const std::string&)> onFailure_;
    LocalTransferDelegate* running_ = nullptr;
};

}  // namespace mobile::service::local::transfer
