#include "mobile/module/integrations/talgrove/remote/api/APIRequestQueue.h"

namespace mobile::module::integrations::talgrove::remote {

APIRequestQueue::~APIRequestQueue() {
    if (retry_) http_.loop().clearTimer(*retry_);
    listening_.disconnect();
    if (current_) current_->dispose();
}

void APIRequestQueue::add(platform::HttpRequest request, const std::string& id, APIRequest::Callback callback,
                          int maxAttempts) {
    pending_.push_back(std::make_shared<APIRequest>(http_, std::move(request), id, std::move(callback), maxAttempts));
    check();
}

void APIRequestQueue::check() {
    if (current_ || pending_.empty()) return;
    current_ = pending_.front();
    pending_.pop_front();
    listening_ = current_->reported().connect([this](const APIRequestEvent& event) { heard(event); });
    current_->start();
}

void APIRequestQueue::heard(const APIRequestEvent& event) {
    if (event.type == APIRequestEvent::STATUS) return passedOn_.emit(event.clone());
    if (event.type == APIRequestEvent::ERROR && current_->attemptCount() < current_->maxAttempts()) {
        auto request = current_;
        // lifetime: the queue owns the retry timer and clears it when it goes
        retry_ = http_.loop().setTimeout(RETRY_DELAY_MS * request->attemptCount(), [this, request] {
            retry_.reset();
            if (current_ == request) request->start();
        });
        return;
    }
    auto passed = event.clone();
    passedOn_.emit(passed);
    finish();
}

void APIRequestQueue::finish() {
    if (current_) current_->dispose();
    listening_.disconnect();
    current_.reset();
    check();
}

}  // namespace mobile::module::integrations::talgrove::remote
