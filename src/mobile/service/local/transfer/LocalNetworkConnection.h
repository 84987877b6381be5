#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/util/xml/PugiFwd.h"
#include "mobile/service/local/transfer/LocalUploader.h"
#include "platform/core/Value.h"

namespace mobile::service::local::transfer {

// What a client tells the kiosk link.
class LocalNetworkClientDelegate : public LocalTransferDelegate {
public:
    virtual void connectionRequestComplete(bool success, const std::optional<std::string>& errorDetails = std::nullopt) = 0;
    // `result` is the reply text on success (none when there is none), else the reason.
    virtual void requestComplete(bool success, const std::optional<std::string>& result) = 0;
};

// One way of reaching a kiosk: FTP (LocalFTPConnection) or the imitated
// kiosk of desktop builds (LocalDebugClient). Its outcomes go to the delegate
// given to connect().
class LocalNetworkClient : public LocalUploader {
public:
    // Whether a failed operation requires a new connection.
    virtual bool reconnectOnError() const = 0;
    virtual void connect(LocalNetworkClientDelegate* delegate) = 0;
    // Uploads the request document under its id and fetches the reply once
    // after `responseTimeout` ms.
    virtual void sendRequest(const std::string& requestId, const std::string& requestBody, int responseTimeout) = 0;
    virtual void disconnect() = 0;
    virtual void dispose() = 0;
};

using LocalNetworkClientPtr = std::shared_ptr<LocalNetworkClient>;
using XmlDocumentPtr = std::shared_ptr<const pugi::xml_document>;

// The application's one link to the kiosk: requests that call a named
// kiosk function by exchanging files, and text and file transfers, over an
// exchangeable client that is connected by the first operation needing it.
class LocalNetworkConnection : public LocalUploader {
public:
    virtual void connect(LocalNetworkClientPtr client) = 0;
    virtual void resetConnection() = 0;
    // One of the callbacks is called once: the reply document, or the reason.
    virtual void sendRequest(const std::string& methodName, const std::vector<platform::Value>& methodArguments,
                             std::function<void(XmlDocumentPtr)> onComplete,
                             std::function<void(const std::string&)> onFailure, int responseTimeout) = 0;
    virtual void disconnect() = 0;
};

}  // namespace mobile::service::local::transfer
