#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/service/remote/MethodCaller.h"
#include "mobile/service/remote/RequestToken.h"
#include "mobile/service/remote/ServiceRequestCallback.h"
#include "mobile/service/remote/ServiceRequestDelegate.h"
#include "mobile/util/queue/IQueueTask.h"

namespace mobile::service::remote {

// One backend call: a task of the connection's queue, the token its caller
// holds and the caller the session restorer can re-run.
//
// Life: waiting → executing (start) → finished. It ends exactly once: with a
// result or a fault given to every caller's handlers (the first caller's and
// those of callers merged into it, in that order), or silently (close(),
// cancel() while waiting). Finishing first frees the queue place, then calls
// the handlers, so the next waiting request may already run when they do.
// Through a delegate a result may be refused (silent end) and a failure
// withheld (the request stays executing until callMethod/callFailMethod).
// A request without a delegate answers its handlers directly.
//
// Errors: start() on a finished request, and a result arriving for a request
// that has a delegate but is not executing, throw std::logic_error.
class ServiceRequest : public util::queue::IQueueTask,
                       public MethodCaller,
                       public RequestToken,
                       public std::enable_shared_from_this<ServiceRequest> {
public:
    enum class Kind { AMF, REST };

    ServiceRequest(Kind kind, std::string method, std::string endpointRoute, platform::Value parameters,
                   int timeout, ServiceRequestDelegate* delegate, ServiceRequestCallback callback);

    Kind kind() const { return kind_; }
    const std::string& method() const { return method_; }  // "POST" for AMF
    const std::string& endpointRoute() const { return route_; }
    const std::string& toString() const { return route_; }
    // The call as a log or an error line names it: the remoting method
    // ("getAppSettings"), or the REST method and route ("GET /4711/...").
    std::string callName() const;
    int timeout() const { return timeout_; }
    bool isExecuting() const { return executing_; }
    bool isFinished() const { return finished_; }
    ServiceRequestDelegate* delegate() const { return delegate_; }

    // Another caller's handlers, for a call merged into this one; ignored when
    // an earlier caller has the same announcer (its one event serves both).
    void addCallback(ServiceRequestCallback callback);

    // IQueueTask
    void start(util::queue::IQueueTaskCompleteDelegate& taskDelegate) override;
    // Same kind, method, route and delegate, and parameters equal both ways
    // (::util::ObjectUtil::compare in each direction).
    bool equals(const util::queue::IQueueTask& other) const override;
    bool stoppable() const override { return false; }
    void stop() override {}

    // MethodCaller
    platform::Value parameters() const override { return parameters_; }
    bool reloginOnFail() const override { return true; }
    void callMethod() override;
    // Gives the call up after a session expiry: its error handlers hear
    // SESSION_TIMEOUT (nothing is sent again).
    void callFailMethod() override;

    // RequestToken
    void cancel() override;

    // Sends the transport; each run opens its own exchange.
    virtual void executeWithUrl(const std::string& url) = 0;
    // The first caller's preparation of the result; the transport runs it
    // on the background thread and hands its value to finishWithResult.
    const ResultPreparationPtr& preparation() const { return callbacks_.front().prepare; }
    void finishWithResult(platform::Value result, std::optional<platform::Value> prepared = std::nullopt);
    void failWithFault(ResponseFaultPtr fault);
    // Ends without a handler call; frees the queue place once.
    void invalidate();

protected:
    // Forgets the outstanding exchange so that its late reports are ignored.
    virtual void dropTransport() = 0;

private:
    void finish(platform::Value result, ResponseFaultPtr fault, std::optional<platform::Value> prepared = std::nullopt);

    Kind kind_;
    std::string method_;
    std::string route_;
    platform::Value parameters_;
    int timeout_;
    ServiceRequestDelegate* delegate_;
    std::vector<ServiceRequestCallback> callbacks_;
    util::queue::IQueueTaskCompleteDelegate* taskDelegate_ = nullptr;
    bool executing_ = false;
    bool finished_ = false;
};

using ServiceRequestPtr = std::shared_ptr<ServiceRequest>;

}  // namespace mobile::service::remote
