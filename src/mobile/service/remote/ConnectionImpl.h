#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "mobile/service/remote/Connection.h"
#include "mobile/service/remote/ConnectionMonitor.h"
#include "mobile/service/remote/RestCredential.h"
#include "mobile/service/remote/Server.h"
#include "mobile/service/remote/ServiceRequest.h"
#include "mobile/service/remote/ServiceRequestDelegate.h"
#include "mobile/service/remote/SoftwareInfoResolver.h"
#include "mobile/util/queue/Queue.h"
#include "platform/core/EventDispatcher.h"
#include "platform/net/HttpClient.h"
#include "platform/net/amf/ClassAliasRegistry.h"

namespace mobile::service::remote {

// The one queue of backend calls.
//
//   ConnectionImpl connection({bus, http, aliases, server, softwareInfo, monitor, credential, allowed});
//   auto token = connection.callAMFMethod("S", "m", args, onResult, onError);
//
// Rules callers rely on:
// - At most four requests run at once, in the order of their calls.
// - A call equal to a waiting or running one (same kind, HTTP method, route
//   and parameters both ways) is not sent again: it gets the pending token,
//   and its handlers are answered with the same response after the first
//   caller's. A call made not shareable is never merged.
// - A request waits while the queue is gated: until the software resolution
//   has succeeded and found the software valid, and a connection check has
//   succeeded. A failed gate fails every queued request: UNKNOWN_ERROR with
//   the resolution's description, UNKNOWN_ERROR "Invalid software", or
//   CONNECTION_ERROR "Connection unavailable".
// - A SESSION_TIMEOUT fault of the enumeration is withheld and announced as
//   "sessionTimedOut" on the bus, but only when restoration is allowed and a
//   listener for that event exists; the request then keeps its place until
//   the restorer re-runs or gives it up.
// - close() ends every queued request without a handler call.
// - dispose() closes for good: every later call ends at once, unsent and
//   without a handler call. The context that made the connection disposes
//   it when it goes, however long other objects still hold it, so no answer
//   reaches a service of a context that is gone.
// Everything runs on the frame-loop thread. The dependencies must outlive
// the connection.
class ConnectionImpl : public Connection, public ServiceRequestDelegate, private util::queue::IQueueTaskCompleteDelegate {
public:
    struct Dependencies {
        platform::EventDispatcher& bus;
        platform::HttpClient& http;
        const platform::ClassAliasRegistry& aliases;
        Server& server;
        SoftwareInfoResolver& softwareInfo;
        ConnectionMonitor& monitor;
        RestCredential credential;
        // Whether a session may be restored now (the mode and the customer).
        std::function<bool()> sessionRestorationAllowed;
    };

    explicit ConnectionImpl(Dependencies dependencies);
    ~ConnectionImpl() override;

    RequestTokenPtr callAMFMethod(const std::string& serviceName, const std::string& methodName,
                                  platform::Value arguments, ResponseHandler resultHandler,
                                  ResponseHandler errorHandler, int timeout = -1,
                                  const void* announcer = nullptr, bool shareable = true,
                                  ResultPreparationPtr prepare = nullptr) override;
    RequestTokenPtr callRESTfulService(const std::string& endpointRoute, ResponseHandler resultHandler,
                                       ResponseHandler errorHandler, platform::Value params = nullptr,
                                       const std::string& requestMethod = "GET", const void* announcer = nullptr,
                                       ResultPreparationPtr prepare = nullptr) override;
    RequestTokenPtr callAMFMethodNow(const std::string& serviceName, const std::string& methodName,
                                     platform::Value arguments, ResponseHandler resultHandler,
                                     ResponseHandler errorHandler, int timeout = -1) override;
    void close() override;
    void dispose();
    bool isDisposed() const { return disposed_; }

    void requestExecute(ServiceRequest& request) override;
    bool requestComplete(ServiceRequest& request, const platform::Value& result) override;
    bool requestFailed(ServiceRequest& request, const ResponseFaultPtr& fault) override;
    void requestCancel(ServiceRequest& request) override;

    const util::queue::Queue& queue() const { return queue_; }

private:
    // The completion delegate of unqueued requests: they hold no place.
    void taskComplete(util::queue::IQueueTask& task) override;
    ServiceRequestPtr makeAmfRequest(const std::string& serviceName, const std::string& methodName,
                                     platform::Value arguments, const ServiceRequestCallback& callback, int timeout);
    RequestTokenPtr queueRequest(ServiceRequestPtr request, const ServiceRequestCallback& callback,
                                 bool shareable = true);
    void enableQueueProcessing(bool checkConnection);
    void onResolution(platform::Event& event);
    void stopListeningForResolution();
    void onConnectionChecked(bool connected);
    // A copy of the queue's batch, its waiting requests removed from the queue.
    std::vector<ServiceRequestPtr> takeQueuedRequests();
    void failQueuedRequests(const ResponseFaultPtr& fault);
    bool mayRestoreSession() const;

    Dependencies deps_;
    util::queue::Queue queue_{4};
    // Started outside the queue; each ends with an answer (or close()).
    std::vector<ServiceRequestPtr> unqueued_;
    platform::Subscription resolvedListener_;
    platform::Subscription resolutionErrorListener_;
    bool checkPending_ = false;
    bool disposed_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace mobile::service::remote
