/*
 * Turns AMF and REST calls into request objects and holds them in a paused queue until the gates
 * let them out. A call goes through queueRequest, then enableQueueProcessing, which asks for the
 * software resolution and the connection check; their answers come back through onResolution and
 * onConnectionChecked, which open the queue or fail what it holds. The requests call back through
 * the request... methods for their address, their outcome and their cancellation. Calls made with
 * callAMFMethodNow skip the queue and are tracked in unqueued_.
 */
#include "mobile/service/remote/ConnectionImpl.h"

#include "common/util/logging/Log.h"
#include "mobile/service/events/SessionEvent.h"
#include "mobile/service/events/SoftwareInfoResolutionEvent.h"
#include "mobile/service/remote/ServiceRequestAMF.h"
#include "mobile/service/remote/ServiceRequestREST.h"

namespace mobile::service::remote {

using events::SoftwareInfoResolutionEvent;
using events::SoftwareInfoResolutionFailureEvent;
using Log = ::common::util::logging::Log;

namespace {

ResponseFaultPtr faultOf(const ResponseErrorPtr& error, std::string description) {
    return std::make_shared<const ResponseFault>(error, std::move(description));
}

}  // namespace

ConnectionImpl::ConnectionImpl(Dependencies dependencies) : deps_(std::move(dependencies)) {
    // The queue starts paused because enableQueueProcessing returns at once on an open queue, and
    // the first call would then pass no gate.
    queue_.setPaused(true);
}

ConnectionImpl::~ConnectionImpl() { dispose(); }

void ConnectionImpl::dispose() {
    // Both flags are set before anything is ended: later calls are refused, and a connection check
    // still under way finds alive_ false and leaves this object alone. The destructor runs this
    // again after an explicit dispose(), which then finds nothing left to end.
    disposed_ = true;
    *alive_ = false;
    stopListeningForResolution();
    close();
}

ServiceRequestPtr ConnectionImpl::makeAmfRequest(const std::string& serviceName, const std::string& methodName,
                                                 platform::Value arguments, const ServiceRequestCallback& callback,
                                                 int timeout) {
    // A timeout of 0 or -1 becomes 60000 here; 1 and above are taken as given.
    return std::make_shared<ServiceRequestAMF>(deps_.http, deps_.aliases, serviceName + "." + methodName,
                                               std::move(arguments), timeout < 1 ? TIMEOUT_DEFAULT : timeout, this,
                                               callback);
}

RequestTokenPtr ConnectionImpl::callAMFMethod(const std::string& serviceName, const std::string& methodName,
                                              platform::Value arguments, ResponseHandler resultHandler,
                                              ResponseHandler errorHandler, int timeout, const void* announcer,
                                              bool shareable, ResultPreparationPtr prepare) {
    ServiceRequestCallback callback{std::move(resultHandler), std::move(errorHandler), announcer, std::move(prepare)};
    // The callback goes into the new request and also to queueRequest, which needs it when the new
    // request is dropped in favour of an equal pending one.
    return queueRequest(makeAmfRequest(serviceName, methodName, std::move(arguments), callback, timeout), callback,
                        shareable);
}

RequestTokenPtr ConnectionImpl::callAMFMethodNow(const std::string& serviceName, const std::string& methodName,
                                                 platform::Value arguments, ResponseHandler resultHandler,
                                                 ResponseHandler errorHandler, int timeout) {
    // Finished requests are only swept out here, at the next direct call, as taskComplete does
    // nothing for them.
    std::erase_if(unqueued_, [](const ServiceRequestPtr& r) { return r->isFinished(); });
    ServiceRequestCallback callback{std::move(resultHandler), std::move(errorHandler)};
    auto request = makeAmfRequest(serviceName, methodName, std::move(arguments), callback, timeout);
    if (disposed_) {
        request->invalidate();
        return request;
    }
    // Stored before it starts, so that close() can find the request from its first moment on.
    unqueued_.push_back(request);
    request->start(*this);
    return request;
}

void ConnectionImpl::taskComplete(util::queue::IQueueTask&) {}

RequestTokenPtr ConnectionImpl::callRESTfulService(const std::string& endpointRoute, ResponseHandler resultHandler,
                                                   ResponseHandler errorHandler, platform::Value params,
                                                   const std::string& requestMethod, const void* announcer,
                                                   ResultPreparationPtr prepare) {
    ServiceRequestCallback callback{std::move(resultHandler), std::move(errorHandler), announcer, std::move(prepare)};
    auto request = std::make_shared<ServiceRequestREST>(deps_.http, deps_.credential, requestMethod, endpointRoute,
                                                        std::move(params), TIMEOUT_DEFAULT, this, callback);
    // REST calls are left shareable, so an equal pending one takes over the callback.
    return queueRequest(std::move(request), callback);
}

RequestTokenPtr ConnectionImpl::queueRequest(ServiceRequestPtr request, const ServiceRequestCallback& callback,
                                             bool shareable) {
    if (disposed_) {
        request->invalidate();
        return request;
    }
    // A merged call brings only its callback: its own timeout is dropped with its request. A call
    // asking for 200000 that meets an equal one pending with 60000 gets the 60000.
    if (auto pending = shareable ? queue_.findEquivalentTask(*request) : nullptr) {
        auto existing = std::static_pointer_cast<ServiceRequest>(pending);
        existing->addCallback(callback);
        return existing;
    }
    // With nothing running the gates are closed again, so a call after an idle spell has the
    // connection checked anew. While requests run, an open queue stays open and the new one just
    // joins it.
    if (!queue_.running()) queue_.setPaused(true);
    queue_.add(request);
    enableQueueProcessing(true);
    return request;
}

// Walks the gates in order and returns at the first one that is not passed; whoever answers that
// gate calls back in here or fails the queue. Passing false for checkConnection skips the last
// gate.
void ConnectionImpl::enableQueueProcessing(bool checkConnection) {
    if (!queue_.paused()) return;
    if (!deps_.softwareInfo.isSoftwareResolved()) {
        // Subscribed before load(), so that no answer is missed even if it arrives before load()
        // returns. The test keeps several waiting calls from subscribing twice.
        if (!resolvedListener_) {
            auto handler = [this](platform::Event& e) { onResolution(e); };
            resolvedListener_ = deps_.bus.subscribe(SoftwareInfoResolutionEvent::SOFTWARE_INFO_RESOLVED, handler);
            resolutionErrorListener_ = deps_.bus.subscribe(SoftwareInfoResolutionFailureEvent::RESOLUTION_ERROR, handler);
        }
        deps_.softwareInfo.load();
        return;
    }
    if (!deps_.softwareInfo.isSoftwareValid()) {
        failQueuedRequests(faultOf(ResponseError::UNKNOWN_ERROR(), "Invalid software"));
        return;
    }
    if (checkConnection) {
        // One check serves all calls that queue up while it is pending.
        if (checkPending_) return;
        // Must be set before the check starts: the monitor may answer before checkConnection
        // returns, and onConnectionChecked clears the flag. Set afterwards, it would stay true and
        // block every later check.
        checkPending_ = true;
        std::weak_ptr<bool> alive = alive_;
        deps_.monitor.checkConnection([this, alive](bool connected) {
            if (alive.lock() && *alive.lock()) onConnectionChecked(connected);
        });
        return;
    }
    queue_.setPaused(false);
}

// Handles both the success and the failure event, so the outcome is read from softwareInfo and not
// from the event type. The cast only fetches the failure's details; without them the description
// stays empty.
void ConnectionImpl::onResolution(platform::Event& event) {
    // Dropped first, because the handlers run below may queue a new call that starts the next
    // resolution.
    stopListeningForResolution();
    if (deps_.softwareInfo.isSoftwareResolved()) {
        enableQueueProcessing(false);
        return;
    }
    std::string description;
    ResponseFaultPtr resolutionFault;
    if (auto* failure = dynamic_cast<SoftwareInfoResolutionFailureEvent*>(&event)) {
        description = failure->description;
        resolutionFault = failure->fault;
    }
    // The backend answered the resolution, but not readably: said as such,
    // naming the resolution's call (the error stays UNKNOWN_ERROR).
    if (resolutionFault && resolutionFault->isUnreadableAnswer()) {
        failQueuedRequests(ResponseFault::unreadableAnswer(ResponseError::UNKNOWN_ERROR(),
                                                           resolutionFault->unreadableCall(), description));
        return;
    }
    // The resolution could not reach the backend because its certificate was refused.
    failQueuedRequests(deps_.monitor.wasCertificateRefused() ? ResponseFault::certificateRefused(description)
                                                             : faultOf(ResponseError::UNKNOWN_ERROR(), description));
}

void ConnectionImpl::stopListeningForResolution() {
    resolvedListener_.cancel();
    resolutionErrorListener_.cancel();
}

void ConnectionImpl::onConnectionChecked(bool connected) {
    // Cleared before any handler runs, so that a call repeated from an error handler can start a
    // check of its own.
    checkPending_ = false;
    if (connected)
        enableQueueProcessing(false);
    else if (deps_.monitor.wasCertificateRefused())
        failQueuedRequests(ResponseFault::certificateRefused("Connection unavailable: certificate refused"));
    else
        failQueuedRequests(faultOf(ResponseError::CONNECTION_ERROR(), "Connection unavailable"));
}

// Copies the list first because remove() changes the queue being walked. Running requests are
// returned too but keep their places in the queue.
std::vector<ServiceRequestPtr> ConnectionImpl::takeQueuedRequests() {
    std::vector<ServiceRequestPtr> requests;
    for (const auto& task : queue_.tasks()) requests.push_back(std::static_pointer_cast<ServiceRequest>(task));
    for (const auto& request : requests)
        if (!request->isExecuting() && !request->isFinished()) queue_.remove(request);
    return requests;
}

// The waiting requests have left the queue before the first handler runs. A handler that repeats
// its call therefore gets a fresh request instead of joining one about to fail, and that new
// request is not part of this batch.
void ConnectionImpl::failQueuedRequests(const ResponseFaultPtr& fault) {
    for (const auto& request : takeQueuedRequests())
        if (!request->isFinished()) request->failWithFault(fault);
}

void ConnectionImpl::close() {
    for (const auto& request : takeQueuedRequests()) request->invalidate();
    // The list is emptied before the loop, so nothing that invalidate() sets off can alter the
    // vector being walked.
    for (const auto& request : std::exchange(unqueued_, {})) request->invalidate();
}

void ConnectionImpl::requestExecute(ServiceRequest& request) {
    // The address is asked for when the request goes out, not when it was queued, so a request
    // that waited uses the server's current address.
    request.executeWithUrl(request.kind() == ServiceRequest::Kind::AMF ? deps_.server.remotingUrl()
                                                                       : deps_.server.RESTfulUrl());
}

bool ConnectionImpl::requestComplete(ServiceRequest&, const platform::Value&) {
    deps_.monitor.resetTimer();
    return true;
}

// The listener test matters: a fault withheld with nobody listening would leave the caller without
// an answer.
bool ConnectionImpl::mayRestoreSession() const {
    return deps_.sessionRestorationAllowed && deps_.sessionRestorationAllowed() &&
           deps_.bus.hasEventListener(events::SessionEvent::SESSION_TIMED_OUT);
}

// Returning true lets the fault go on to the handlers; false withholds it.
bool ConnectionImpl::requestFailed(ServiceRequest& request, const ResponseFaultPtr& fault) {
    const ResponseErrorPtr& error = fault->error();
    Log::w("Request [" + request.endpointRoute() + "] failed: Error: " + (error ? error->code() : "") +
               ", Info: " + fault->description(),
           "ConnectionImpl");
    // A fault that only the server can produce proves that the backend was reached, so it counts
    // for the monitor like a successful answer.
    if (error && error->isServerGeneratedOnly()) deps_.monitor.resetTimer();
    if (error == ResponseError::SESSION_TIMEOUT() && mayRestoreSession()) {
        deps_.bus.dispatch<events::SessionEvent>(events::SessionEvent::SESSION_TIMED_OUT, request.shared_from_this());
        return false;
    }
    return true;
}

void ConnectionImpl::requestCancel(ServiceRequest& request) {
    // Unqueued requests are never in the queue; removing them does nothing.
    if (request.isExecuting() || request.isFinished()) return;
    // Only a waiting request is taken out; it must be owned by a shared_ptr for shared_from_this.
    queue_.remove(request.shared_from_this());
}

}  // namespace mobile::service::remote
