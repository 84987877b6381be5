#include "social/core/api/SocialAPIRequest.h"

namespace social::core::api {

namespace {
platform::HttpClient* g_client = nullptr;
}

void SocialAPIRequest::setHttpClient(platform::HttpClient* client) { g_client = client; }

platform::HttpClient& SocialAPIRequest::httpClient() { return g_client ? *g_client : platform::HttpClient::shared(); }

SocialAPIRequest::SocialAPIRequest(std::string className, platform::HttpRequest first)
    : className_(std::move(className)), first_(std::move(first)) {}

SocialAPIRequest::~SocialAPIRequest() {
    if (transfer_) httpClient().cancel(transfer_);
}

void SocialAPIRequest::execute() {
    if (transfer_) return;
    loadRequest(first_);
}

void SocialAPIRequest::cancel() {
    if (!transfer_) {
        fireCancelled();
        return;
    }
    cancelled_ = true;
    requestComplete.disconnectAll();
}

void SocialAPIRequest::loadRequest(platform::HttpRequest request) {
    error_.reset();
    status_ = 0;
    platform::HttpHandlers handlers;
    handlers.onStatus = [this](int status, const platform::HttpFields&) { status_ = status; };
    handlers.onComplete = [this](const platform::HttpResponse& response) { arrived(response); };
    transfer_ = httpClient().send(std::move(request), std::move(handlers));
}

void SocialAPIRequest::arrived(const platform::HttpResponse& response) {
    // Listeners may drop the last owner; stay alive to the end of this turn.
    auto self = weak_from_this().lock();
    transfer_ = 0;
    if (cancelled_) {
        cancelled_ = false;
        fireCancelled();
        return;
    }
    if (!response.completed()) {
        finishWithError("IO Error: " + (response.errorText.empty() ? std::string(platform::httpErrorName(response.error))
                                                                  : response.errorText));
        complete();
        return;
    }
    if (response.status) status_ = response.status;
    Json reply = Json::parse(response.body, nullptr, false);
    if (reply.is_discarded()) {
        finishWithError("Invalid JSON response: " + response.body);
    } else if (reply.is_null() || (reply.is_boolean() && !reply.get<bool>()) ||
               (reply.is_number() && reply.get<double>() == 0) || (reply.is_string() && reply.get<std::string>().empty())) {
        finishWithError("Empty response received");
    } else if (auto next = onComplete(reply)) {
        loadRequest(std::move(*next));
        return;
    }
    complete();
}

void SocialAPIRequest::complete() { requestComplete.emit(*this); }

void SocialAPIRequest::fireCancelled() { requestCancelled.emit(*this); }

std::optional<platform::HttpRequest> SocialAPIRequest::onComplete(const Json&) { return std::nullopt; }

void SocialAPIRequest::finishWithError(const std::string& description) {
    error_ = SocialAPIError(className_, description, status_);
}

}  // namespace social::core::api
