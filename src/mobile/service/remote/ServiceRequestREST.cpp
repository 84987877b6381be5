#include "mobile/service/remote/ServiceRequestREST.h"

#include "mobile/service/remote/RestAnswer.h"

namespace mobile::service::remote {

ServiceRequestREST::ServiceRequestREST(platform::HttpClient& http, RestCredential credential, std::string method,
                                       std::string route, platform::Value params, int timeout,
                                       ServiceRequestDelegate* delegate, ServiceRequestCallback callback)
    : ServiceRequest(Kind::REST, std::move(method), std::move(route),
                     params.isNullish() ? platform::Value::array() : platform::Value::array({params}), timeout,
                     delegate, std::move(callback)),
      http_(http),
      credential_(std::move(credential)) {}

ServiceRequestREST::~ServiceRequestREST() { dropTransport(); }

platform::HttpRequest ServiceRequestREST::buildRequest(const std::string& url) const {
    platform::HttpRequest request(method(), url + endpointRoute());
    request.setHeader("Authorization", credential_.authorizationHeader());
    request.setHeader("Accept", "application/json");
    request.idleTimeoutMs = timeout();
    platform::Value params = parameters().at(0);
    if (params.isNullish()) return request;
    if (method() == "GET") {
        for (const auto& key : params.keys()) request.query.emplace_back(key, params.get(key).toString());
    } else {
        request.setJsonBody(params.toJsonText());
    }
    return request;
}

void ServiceRequestREST::executeWithUrl(const std::string& url) {
    dropTransport();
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
    transfer_.reset();
    if (!response.completed()) {
        failWithFault(std::make_shared<const ResponseFault>(ResponseError::CONNECTION_ERROR(), "I/O network error"));
        return;
    }
    RestOutcome outcome = readRestAnswer(response.body, statusCode_);
    if (outcome.fault)
        failWithFault(outcome.fault);
    else
        finishWithResult(outcome.result);
}

void ServiceRequestREST::dropTransport() {
    if (transfer_) http_.cancel(*transfer_);
    transfer_.reset();
}

}  // namespace mobile::service::remote
