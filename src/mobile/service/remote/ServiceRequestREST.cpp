/*
 * Sends a request over HTTP and reads the answer on the background worker, so parsing and
 * preparation stay off the frame loop. Control goes from executeWithUrl to onComplete, then to
 * readInBackground and back to the loop, where the base class finishes the request. The exchange
 * token ties these steps together: dropTransport replaces it, and a read begun under the old token
 * is then discarded.
 */
#include "mobile/service/remote/ServiceRequestREST.h"

#include "mobile/service/remote/RestAnswer.h"
#include "platform/core/BackgroundWork.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/WorkerThread.h"

namespace mobile::service::remote {

// The single params value is wrapped in a one-element array because the base class keeps only
// arrays; buildRequest unwraps element 0.
ServiceRequestREST::ServiceRequestREST(platform::HttpClient& http, RestCredential credential, std::string method,
                                       std::string route, platform::Value params, int timeout,
                                       ServiceRequestDelegate* delegate, ServiceRequestCallback callback)
    : ServiceRequest(Kind::REST, std::move(method), std::move(route),
                     params.isNullish() ? platform::Value::array() : platform::Value::array({params}), timeout,
                     delegate, std::move(callback)),
      http_(http),
      credential_(std::move(credential)) {}

// Needed here because the base destructor could no longer reach this class's dropTransport.
ServiceRequestREST::~ServiceRequestREST() { dropTransport(); }

platform::HttpRequest ServiceRequestREST::buildRequest(const std::string& url) const {
    platform::HttpRequest request(method(), url + endpointRoute());
    request.setHeader("Authorization", credential_.authorizationHeader());
    request.setHeader("Accept", "application/json");
    request.idleTimeoutMs = timeout();
    platform::Value params = parameters().at(0);
    if (params.isNullish()) return request;
    if (method() == "GET") {
        // GET params travel in the query, so a page of 2 is sent as page=2; other methods send
        // them as a JSON body.
        for (const auto& key : params.keys()) request.query.emplace_back(key, params.get(key).toString());
    } else {
        request.setJsonBody(params.toJsonText());
    }
    return request;
}

void ServiceRequestREST::executeWithUrl(const std::string& url) {
    dropTransport();
    // Cleared so that a re-run cannot be judged by the status of the run before.
    statusCode_ = 0;
    std::weak_ptr<ServiceRequest> weak = shared_from_this();
    platform::HttpHandlers handlers;
    handlers.onStatus = [this, weak](int status, const platform::HttpFields&) {
        if (!weak.expired()) statusCode_ = status;
    };
    handlers.onComplete = [this, weak](const platform::HttpResponse& response) {
        if (auto self = weak.lock()) onComplete(response);
    };
    transfer_ = http_.send(buildRequest(url), std::move(handlers));
}

void ServiceRequestREST::onComplete(const platform::HttpResponse& response) {
    // The transfer is over; forgetting it keeps the dropTransport call inside finishing from
    // cancelling it.
    transfer_.reset();
    if (response.error == platform::HttpError::Security) {
        failWithFault(ResponseFault::certificateRefused("security error"));
        return;
    }
    if (!response.completed()) {
        failWithFault(std::make_shared<const ResponseFault>(ResponseError::CONNECTION_ERROR(), "I/O network error"));
        return;
    }
    readInBackground(response.body);
}

void ServiceRequestREST::readInBackground(std::string body) {
    struct Read {
        RestOutcome outcome;
        std::optional<platform::Value> prepared;
    };
    platform::FrameLoop& loop = http_.loop();
    std::weak_ptr<ServiceRequest> weak = shared_from_this();
    std::weak_ptr<void> exchange = exchange_;
    // The job takes copies of all it needs and never touches the request, which may be gone or
    // re-run by the time the job runs.
    platform::backgroundWorker().push([&loop, weak, exchange, body = std::move(body), status = statusCode_,
                                       preparation = preparation(), call = callName()]() mutable {
        auto read = std::make_shared<Read>();
        read->outcome = readRestAnswer(body, status);
        // Frees the text before the preparation runs, so a large body and its parsed form do not
        // both stay in memory.
        std::string().swap(body);
        // Only the call's name is added; error and description stay as readRestAnswer chose them,
        // and an unreadable outcome always has a fault.
        if (read->outcome.unreadable)
            read->outcome.fault = ResponseFault::unreadableAnswer(read->outcome.fault->error(), std::move(call),
                                                                  read->outcome.fault->description());
        if (preparation && !read->outcome.fault) {
            try {
                read->prepared = preparation->run(read->outcome.result);
            } catch (...) {
                // Left to the loop, where the same step fails as it always did.
            }
        }
        // Lets go of the worker's hold before the loop can run the handlers.
        preparation.reset();
        loop.post([weak, exchange, read] {
            auto self = weak.lock();
            // Checked on the loop, at the last moment: the request may be alive and yet have been
            // cancelled or restarted since the read began.
            if (self && !exchange.expired()) {
                auto& request = static_cast<ServiceRequestREST&>(*self);
                if (read->outcome.fault)
                    request.failWithFault(read->outcome.fault);
                else
                    request.finishWithResult(read->outcome.result, read->prepared);
            }
            // Reached for discarded answers too, so that large values are not torn down on the
            // loop.
            platform::releaseInBackground(std::move(read->outcome.result));
            if (read->prepared) platform::releaseInBackground(std::move(*read->prepared));
        });
    });
}

void ServiceRequestREST::dropTransport() {
    if (transfer_) http_.cancel(*transfer_);
    transfer_.reset();
    // While an answer is being read there is no transfer left to cancel, so only the new token
    // stops that read from being delivered.
    exchange_ = std::make_shared<char>(0);
}

}  // namespace mobile::service::remote
