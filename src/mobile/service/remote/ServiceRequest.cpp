/*
 * Drives one backend call from its queue place to its handlers. The queue calls start, the
 * delegate picks the address and runs the transport, and the transport reports back through
 * finishWithResult or failWithFault. Both go through finish, which frees the queue place before
 * any handler runs. The finished flag makes later reports harmless.
 */
#include "mobile/service/remote/ServiceRequest.h"

#include <stdexcept>

#include "util/ObjectUtil.h"

namespace mobile::service::remote {

ServiceRequest::ServiceRequest(Kind kind, std::string method, std::string endpointRoute,
                               platform::Value parameters, int timeout, ServiceRequestDelegate* delegate,
                               ServiceRequestCallback callback)
    : kind_(kind),
      method_(std::move(method)),
      route_(std::move(endpointRoute)),
      parameters_(parameters.isArray() ? std::move(parameters) : platform::Value::array()),
      timeout_(timeout),
      delegate_(delegate) {
    // The first caller's entry always exists, which preparation() relies on when it reads the
    // front of the list.
    callbacks_.push_back(std::move(callback));
}

void ServiceRequest::addCallback(ServiceRequestCallback callback) {
    // Callers without an announcer are always added, even when their handlers are the same.
    if (callback.announcer)
        for (const auto& existing : callbacks_)
            if (existing.announcer == callback.announcer) return;
    callbacks_.push_back(std::move(callback));
}

void ServiceRequest::start(util::queue::IQueueTaskCompleteDelegate& taskDelegate) {
    if (finished_) throw std::logic_error("This request repeater is finished already");
    taskDelegate_ = &taskDelegate;
    // Set before the delegate is called, because a result that arrives during requestExecute is
    // refused with an exception unless the request is executing.
    executing_ = true;
    if (delegate_) delegate_->requestExecute(*this);
}

bool ServiceRequest::equals(const util::queue::IQueueTask& other) const {
    auto* o = dynamic_cast<const ServiceRequest*>(&other);
    return o && o->kind_ == kind_ && o->method_ == method_ && o->route_ == route_ && o->delegate_ == delegate_ &&
           ::util::ObjectUtil::compare(parameters_, o->parameters_) &&
           ::util::ObjectUtil::compare(o->parameters_, parameters_);
}

void ServiceRequest::callMethod() {
    if (executing_ && !finished_ && delegate_) delegate_->requestExecute(*this);
}

void ServiceRequest::callFailMethod() {
    if (finished_) return;
    // Goes straight to finish without asking requestFailed, so the delegate cannot withhold this
    // failure again.
    dropTransport();
    finish(platform::Value(), std::make_shared<const ResponseFault>(ResponseError::SESSION_TIMEOUT(),
                                                                    "Session could not be restored"));
}

void ServiceRequest::cancel() {
    if (delegate_) delegate_->requestCancel(*this);
}

void ServiceRequest::finishWithResult(platform::Value result, std::optional<platform::Value> prepared) {
    if (finished_) return;
    if (delegate_) {
        if (!executing_)
            throw std::logic_error("Invalid operation, this request is not executing through its delegate");
        // A refusal still has to free the queue place, hence invalidate rather than a bare return.
        if (!delegate_->requestComplete(*this, result)) {
            invalidate();
            return;
        }
    }
    finish(std::move(result), nullptr, std::move(prepared));
}

std::string ServiceRequest::callName() const {
    if (kind_ == Kind::REST) return method_ + " " + route_;
    // "a.b.getItems" becomes "getItems"; a route without a dot is used whole.
    const auto dot = route_.rfind('.');
    return dot == std::string::npos ? route_ : route_.substr(dot + 1);
}

void ServiceRequest::failWithFault(ResponseFaultPtr fault) {
    if (finished_) return;
    // A request still waiting skips the delegate and fails at once.
    if (executing_ && delegate_ && !delegate_->requestFailed(*this, fault)) return;
    finish(platform::Value(), std::move(fault));
}

void ServiceRequest::invalidate() {
    dropTransport();
    bool wasExecuting = executing_;
    executing_ = false;
    finished_ = true;
    // A request that never started holds no running place, so the queue is not told.
    if (wasExecuting && taskDelegate_) {
        auto* queue = taskDelegate_;
        // Cleared before the call, so that a nested invalidate cannot report completion twice.
        taskDelegate_ = nullptr;
        queue->taskComplete(*this);
    }
}

void ServiceRequest::finish(platform::Value result, ResponseFaultPtr fault, std::optional<platform::Value> prepared) {
    // The queue may drop its hold on us in invalidate(); the handlers still
    // need us alive.
    auto self = shared_from_this();
    invalidate();
    bool success = !fault;
    Response response(route_, self, parameters_, std::move(result), std::move(fault));
    if (prepared && preparation()) response = response.withPrepared(preparation(), std::move(*prepared));
    for (const auto& callback : callbacks_) callback.onResponse(response, success);
}

}  // namespace mobile::service::remote
