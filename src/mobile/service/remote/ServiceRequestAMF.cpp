/*
 * Runs a request through the AMF gateway, with one call object per execution. The outcome handler
 * first checks that its exchange is still the current one, then drops it and maps the outcome to a
 * result or a fault. From there the base class takes over, including the delegate's say and the
 * handlers.
 */
#include "mobile/service/remote/ServiceRequestAMF.h"

#include "common/util/logging/Log.h"
#include "mobile/service/remote/AmfFault.h"

namespace mobile::service::remote {

using Outcome = platform::AmfCallOutcome::Kind;

namespace {
constexpr const char* BAD_VERSION = "NetConnection.Call.BadVersion";
}  // namespace

ServiceRequestAMF::ServiceRequestAMF(platform::HttpClient& http, const platform::ClassAliasRegistry& aliases,
                                     std::string remotingName, platform::Value arguments, int timeout,
                                     ServiceRequestDelegate* delegate, ServiceRequestCallback callback)
    : ServiceRequest(ServiceRequest::Kind::AMF, "POST", std::move(remotingName), std::move(arguments), timeout,
                     delegate, std::move(callback)),
      http_(http),
      aliases_(aliases) {}

void ServiceRequestAMF::executeWithUrl(const std::string& url) {
    // Replacing the pointer destroys the call object of an earlier run.
    call_ = std::make_unique<platform::AmfRemotingCall>(http_, aliases_);
    // Held weakly, so an outstanding exchange does not keep an abandoned request alive.
    std::weak_ptr<ServiceRequest> weak = shared_from_this();
    // Kept only to tell exchanges apart; the handler compares it with call_ before using it.
    auto* call = call_.get();
    platform::AmfRemotingCall::Preparation prepare;
    // Without a preparation the function stays empty, and the outcome brings no prepared value for
    // the first caller.
    if (auto preparation = this->preparation())
        prepare = [preparation](const platform::Value& body) { return preparation->run(body); };
    call_->call(
        url, endpointRoute(), parameters(), timeout(),
        [this, weak, call](const platform::AmfCallOutcome& o) {
            // The lock comes before any member is touched and keeps the request alive while its
            // handlers run.
            auto self = weak.lock();
            if (!self || call_.get() != call) return;
            // Copied out now, because the reset below destroys the call object that holds it.
            std::string detail = call->detail();
            // Dropped first, so nothing of this exchange is heard again.
            call_.reset();
            if (!detail.empty())
                ::common::util::logging::Log::w("Unreadable AMF answer: " + detail, "ServiceRequestAMF");
            onOutcome(o);
        },
        std::move(prepare));
}

// Each kind ends in one finishWithResult or failWithFault call; the certificate and unreadable
// cases use their own factories so that callers can tell them from a plain connection error.
void ServiceRequestAMF::onOutcome(const platform::AmfCallOutcome& outcome) {
    auto connectionError = [this](std::string description) {
        failWithFault(std::make_shared<const ResponseFault>(ResponseError::CONNECTION_ERROR(), std::move(description)));
    };
    switch (outcome.kind) {
    case Outcome::Result: finishWithResult(outcome.body, outcome.prepared); return;
    case Outcome::Fault: failWithFault(std::make_shared<const ResponseFault>(faultFromAmfFault(outcome.body))); return;
    case Outcome::IoError: connectionError("AMF IO error"); return;
    case Outcome::SecurityError: failWithFault(ResponseFault::certificateRefused("AMF error: securityError")); return;
    case Outcome::Failed:
        // A 2xx answer that is no remoting envelope: the backend was reached.
        if (outcome.status == BAD_VERSION) {
            failWithFault(ResponseFault::unreadableAnswer(ResponseError::CONNECTION_ERROR(), callName(),
                                                          "AMF error: " + outcome.status));
            return;
        }
        connectionError("AMF error: " + outcome.status);
        return;
    }
}

}  // namespace mobile::service::remote
