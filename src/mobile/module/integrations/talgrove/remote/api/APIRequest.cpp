#include "mobile/module/integrations/talgrove/remote/api/APIRequest.h"

#include "platform/core/FrameLoop.h"

namespace mobile::module::integrations::talgrove::remote {

APIRequest::APIRequest(platform::HttpClient& http, platform::HttpRequest request, std::string id, Callback callback,
                       int maxAttempts)
    : http_(http), request_(std::move(request)), id_(std::move(id)), callback_(std::move(callback)),
      maxAttempts_(maxAttempts) {}

APIRequest::~APIRequest() { dispose(); }

void APIRequest::dispose() {
    attempt_.reset();
    if (transfer_) http_.cancel(std::exchange(transfer_, 0));
}

void APIRequest::start() {
    dispose();
    ++attemptCount_;
    auto attempt = std::make_shared<char>(0);
    attempt_ = attempt;
    std::weak_ptr<char> alive = attempt;
    if (request_.url.empty()) {
        http_.loop().post([this, alive] {
            if (!alive.lock()) return;
            data_.clear();
            report(APIRequestEvent::ERROR, "no address");
        });
        return;
    }
    platform::HttpHandlers handlers;
    handlers.onStatus = [this, alive](int status, const platform::HttpFields&) {
        if (!alive.lock()) return;
        status_ = status;
        report(APIRequestEvent::STATUS, std::to_string(status));
    };
    handlers.onComplete = [this, alive](const platform::HttpResponse& response) {
        if (!alive.lock()) return;
        transfer_ = 0;
        attemptEnded(response);
    };
    transfer_ = http_.send(request_, std::move(handlers));
}

void APIRequest::attemptEnded(const platform::HttpResponse& response) {
    if (response.status != 0) status_ = response.status;
    data_ = response.body;
    if (!response.completed()) return report(APIRequestEvent::ERROR, response.errorText);
    if (response.status >= 400) return report(APIRequestEvent::ERROR, "HTTP status " + std::to_string(response.status));
    report(APIRequestEvent::COMPLETE, data_);
}

void APIRequest::report(const char* type, std::string data) {
    // The queue may let go of this request while it hears the report.
    auto self = shared_from_this();
    reported_.emit(APIRequestEvent{type, self, std::move(data)});
}

}  // namespace mobile::module::integrations::talgrove::remote
