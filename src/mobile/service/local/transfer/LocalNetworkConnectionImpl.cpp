/*
 * Runs kiosk requests and transfers over an exchangeable client and connects it on demand. An
 * operation starts directly if the client is connected; otherwise connectFor() parks it in
 * pending_, and connectionRequestComplete() runs or fails it. This object is the client's delegate
 * for everything, so outcomes come back here first, where the stored callbacks or running_ are
 * cleared before the caller is told. reconnectionRequired_ says that the next operation must
 * connect, and reconnecting_ that an attempt is under way, during which new operations are
 * refused.
 */
#include "mobile/service/local/transfer/LocalNetworkConnectionImpl.h"

#include <pugixml.hpp>

#include <algorithm>
#include <sstream>

#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/remote/ConnectionMonitor.h"
#include "platform/core/FrameLoop.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/framework/Injector.h"

namespace mobile::service::local::transfer {

namespace {

constexpr const char* NO_CLIENT = "No connection is currently open";

std::string upperUuid() {
    std::string id = platform::generateUuid();
    std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return std::toupper(c); });
    return id;
}

// A client may be inside its own callback when it is let go.
void releaseClientLater(LocalNetworkClientPtr client) {
    if (client) platform::FrameLoop::main().post([client] {});
}

}  // namespace

LocalNetworkConnectionImpl::LocalNetworkConnectionImpl(std::shared_ptr<remote::ConnectionMonitor> monitor,
                                                       std::shared_ptr<ApplicationProperties> appProperties)
    : monitor_(std::move(monitor)), appProperties_(std::move(appProperties)) {}

LocalNetworkConnectionImpl::LocalNetworkConnectionImpl(platform::Injector& injector)
    : LocalNetworkConnectionImpl(injector.get<remote::ConnectionMonitor>(), injector.get<ApplicationProperties>()) {}

// The client holds this object as a plain delegate pointer, so it has to be disconnected before
// the object goes.
LocalNetworkConnectionImpl::~LocalNetworkConnectionImpl() { disconnect(); }

std::string LocalNetworkConnectionImpl::requestDocument(const std::string& id, const std::string& methodName,
                                                        const std::vector<platform::Value>& methodArguments) {
    pugi::xml_document doc;
    auto declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    auto request = doc.append_child("request");
    request.append_attribute("id") = id.c_str();
    request.append_child("functionName").text() = methodName.c_str();
    // A call without arguments has no arguments element at all, rather than an empty one.
    if (!methodArguments.empty()) {
        auto arguments = request.append_child("arguments");
        for (const auto& argument : methodArguments) arguments.append_child("item").text() = argument.toString().c_str();
    }
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw);
    return out.str();
}

void LocalNetworkConnectionImpl::connect(LocalNetworkClientPtr client) {
    disconnect();
    client_ = std::move(client);
    // Nothing is connected yet; the flag makes the first request or transfer do it.
    reconnectionRequired_ = true;
}

// Keeps the client but closes its connection, so the next operation connects the same client
// again. Repeated calls do nothing until that has succeeded.
void LocalNetworkConnectionImpl::resetConnection() {
    if (reconnectionRequired_ || !client_) return;
    reconnectionRequired_ = true;
    client_->disconnect();
}

void LocalNetworkConnectionImpl::disconnect() {
    if (!client_) return;
    // The field is emptied first, so code reached from the client's disconnect() or dispose()
    // already finds no client here.
    auto client = std::move(client_);
    client_.reset();
    client->disconnect();
    client->dispose();
    releaseClientLater(std::move(client));
    pending_.reset();
    running_ = nullptr;
    reconnectionRequired_ = false;
    reconnecting_ = false;
}

void LocalNetworkConnectionImpl::setEncryptionKey(const std::optional<std::string>& key) {
    // The key is passed on and not kept here: without a client it is ignored, and after connect()
    // with another client it has to be set again.
    if (client_) client_->setEncryptionKey(key);
}

// Callers make sure that client_ is set. A missing or mobile network fails the operation at once
// and leaves both flags as they were, so the next operation tries again.
void LocalNetworkConnectionImpl::connectFor(Pending pending) {
    if (!monitor_->hasNetwork() || monitor_->isNetworkMobile())
        return pending.fail("Reconnection failed: No network detected or using mobile data");
    // Both are set before the call, so that an outcome reported from within connect() would find
    // them.
    pending_ = std::move(pending);
    reconnecting_ = true;
    client_->connect(this);
}

void LocalNetworkConnectionImpl::connectionRequestComplete(bool success, const std::optional<std::string>& errorDetails) {
    reconnecting_ = false;
    if (!pending_) return;
    // Moved out before it runs or fails, because either may lead to a new operation that needs
    // pending_ itself.
    auto pending = std::move(*pending_);
    pending_.reset();
    if (!success) return pending.fail("Reconnection failed: " + errorDetails.value_or(""));
    // Cleared before run(): an operation that fails at once may set it again through
    // resetConnection(), and that must not be overwritten.
    reconnectionRequired_ = false;
    pending.run();
}

void LocalNetworkConnectionImpl::sendRequest(const std::string& methodName,
                                             const std::vector<platform::Value>& methodArguments,
                                             std::function<void(XmlDocumentPtr)> onComplete,
                                             std::function<void(const std::string&)> onFailure, int responseTimeout) {
    // Refused before the callbacks are stored, since the waiting operation may be a request whose
    // callbacks would be replaced.
    if (reconnecting_) {
        if (onFailure) onFailure("Attempting to reconnect, will ignore sendRequest");
        return;
    }
    // Under a debugger the id is the method name, so over FTP "getJobNumbers" is always uploaded
    // as "Mobile/Requests/getJobNumbers.xml"; otherwise each request gets a new id.
    const std::string id = appProperties_ && appProperties_->isDebugger() ? methodName : upperUuid();
    onComplete_ = std::move(onComplete);
    onFailure_ = std::move(onFailure);
    if (!client_) {
        auto fail = std::move(onFailure_);
        onComplete_ = nullptr;
        onFailure_ = nullptr;
        if (fail) fail(NO_CLIENT);
        return;
    }
    const std::string body = requestDocument(id, methodName, methodArguments);
    // Id and body are captured by value, as the lambda may run long after this call has returned.
    auto send = [this, id, body, responseTimeout] { client_->sendRequest(id, body, responseTimeout); };
    if (!reconnectionRequired_) return send();
    // The reason gains a second prefix in requestEnded(): the caller reads, for example, "Error:
    // Reconnection failed: Could not connect to FTP server".
    connectFor({send, [this](const std::string& reason) { requestEnded(false, reason); }});
}

void LocalNetworkConnectionImpl::requestComplete(bool success, const std::optional<std::string>& result) {
    // The reset comes before the callback, so a request sent from that callback already
    // reconnects.
    if (!success && client_ && client_->reconnectOnError()) resetConnection();
    requestEnded(success, result.value_or(""));
}

void LocalNetworkConnectionImpl::requestEnded(bool success, const std::string& text) {
    // Taking the callbacks out first lets them send the next request, and a second outcome for the
    // same request finds nothing to call.
    auto onComplete = std::move(onComplete_);
    auto onFailure = std::move(onFailure_);
    onComplete_ = nullptr;
    onFailure_ = nullptr;
    if (!onComplete && !onFailure) return;
    if (!success) {
        if (onFailure) onFailure("Error: " + text);
        return;
    }
    auto doc = std::make_shared<pugi::xml_document>();
    // A client may report success without reply text, which arrives here as an empty string and
    // counts as a failure, like malformed XML or a missing root element.
    if (text.empty() || !doc->load_string(text.c_str()) || !doc->document_element()) {
        if (onFailure) onFailure("Error: Failed to parse response XML: " + text);
        return;
    }
    if (onComplete) onComplete(doc);
}

void LocalNetworkConnectionImpl::transfer(const char* kind, LocalTransferDelegate* delegate,
                                          std::function<void()> operation) {
    if (reconnecting_) {
        if (delegate) delegate->transferComplete(false, std::string("Attempting to reconnect, will ignore ") + kind);
        return;
    }
    if (running_) {
        if (delegate) delegate->transferComplete(false, std::string("Already transferring data"));
        return;
    }
    if (!client_) {
        if (delegate) delegate->transferComplete(false, std::string(NO_CLIENT));
        return;
    }
    // Set before the operation starts, because a client may answer within the call:
    // LocalDebugClient reports an invalid path at once, and transferComplete() needs running_ to
    // pass that on.
    running_ = delegate;
    if (!reconnectionRequired_) return operation();
    connectFor({operation, [this](const std::string& reason) {
                    // Cleared before the call, so the delegate can start another transfer from its
                    // callback. Unlike request failures, the reason gets no "Error: " prefix.
                    auto running = running_;
                    running_ = nullptr;
                    if (running) running->transferComplete(false, reason);
                }});
}

void LocalNetworkConnectionImpl::transferText(const std::string& networkPath, const std::string& content,
                                              LocalTransferDelegate* delegate) {
    // The client gets this object as its delegate, not the caller's, so that transferComplete()
    // can clear running_ and reset the connection first.
    transfer("transferText", delegate, [this, networkPath, content] { client_->transferText(networkPath, content, this); });
}

void LocalNetworkConnectionImpl::transferFile(const std::string& networkPath, const std::string& nativePath,
                                              LocalTransferDelegate* delegate) {
    transfer("transferFile", delegate,
             [this, networkPath, nativePath] { client_->transferFile(networkPath, nativePath, this); });
}

void LocalNetworkConnectionImpl::transferProgressReceived(int64_t bytesTransferred, int64_t bytesTotal) {
    // After disconnect() there is no running_, so late progress is ignored.
    if (running_) running_->transferProgressReceived(bytesTransferred, bytesTotal);
}

void LocalNetworkConnectionImpl::transferComplete(bool success, const std::optional<std::string>& errorDetails) {
    // Same order as for requests: reset the connection, free running_, then tell the caller, who
    // may start the next transfer right away.
    if (!success && client_ && client_->reconnectOnError()) resetConnection();
    auto running = running_;
    running_ = nullptr;
    if (running) running->transferComplete(success, errorDetails);
}

}  // namespace mobile::service::local::transfer
