/*
 * Alternates between a timed wait and a load of the current request, and passes each outcome to
 * the delegate. The timer calls check(), which asks the delegate and starts the load; loaded()
 * stores the result, reports it and begins the next wait. Changing the request or the running flag
 * cancels both phases through rearm(). Delegate calls may change or destroy the poller, so its
 * state is tested again after each of them.
 */
#include "mobile/util/net/UrlPoller.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Clock.h"

namespace mobile::util::net {

namespace {
platform::FrameLoop& loop() { return platform::FrameLoop::main(); }
double now() { return platform::Clock::current().now(); }
}  // namespace

UrlPoller::UrlPoller(IUrlPollerDelegate& delegate, std::shared_ptr<IUrlLoader> loader)
    : delegate_(delegate), loader_(loader ? std::move(loader) : std::make_shared<HttpUrlLoader>()) {}

UrlPoller::~UrlPoller() {
    // Expired first, so a response callback still held by the loader returns without touching the
    // poller.
    life_.expire();
    stopWait();
    abortCheck();
}

void UrlPoller::startWait() {
    stopWait();
    waitBegan_ = now();
    // lifetime: the poller owns the timer and clears it when it goes
    timer_ = loop().setTimeout(interval_, [this] {
        // The timer has fired, so its id is dropped before check() can try to clear it.
        timer_ = 0;
        check();
    });
}

void UrlPoller::stopWait() {
    if (timer_) loop().clearTimer(timer_);
    timer_ = 0;
}

void UrlPoller::abortCheck() {
    if (!pending_) return;
    // Cleared before cancel(), so a response delivered during the call would be ignored by
    // loaded().
    pending_ = false;
    loader_->cancel(load_);
    load_ = 0;
}

void UrlPoller::rearm() {
    abortCheck();
    if (running_ && request_) startWait();
    else stopWait();
}

void UrlPoller::setUrlRequest(std::optional<platform::HttpRequest> request) {
    request_ = std::move(request);
    rearm();
}

void UrlPoller::setRunning(bool running) {
    if (running == running_) return;
    running_ = running;
    rearm();
}

void UrlPoller::setInterval(uint32_t interval) {
    if (interval == 0) throw std::invalid_argument("Interval cannot be 0");
    if (interval == interval_) return;
    interval_ = interval;
    if (!timer_) return;
    // The time already waited counts. After 8000 ms, a new interval of 12000 leaves 4000 ms, while
    // 5000 gives -3000, raised to 1.
    double remaining = std::max(1.0, waitBegan_ + interval_ - now());
    loop().clearTimer(timer_);
    // lifetime: the poller owns the timer and clears it when it goes
    timer_ = loop().setTimeout(remaining, [this] {
        timer_ = 0;
        check();
    });
}

void UrlPoller::resetTimer() {
    if (timer_) startWait();
}

void UrlPoller::check() {
    if (!request_) throw std::logic_error("No URLRequest has been set");
    if (pending_) return;
    // A manual check replaces the current wait; the next one starts after the outcome.
    stopWait();
    auto alive = life_.tracker();
    bool go = delegate_.pollerWillCheckUrl(*this);
    if (alive.expired()) return;
    if (!go) {
        if (running_ && request_) startWait();
        return;
    }
    if (!request_ || pending_) return;  // the delegate changed the poller meanwhile
    platform::HttpRequest request = *request_;
    request.idleTimeoutMs = timeout_;
    // Set before load(), because loaded() discards responses while no check is pending.
    pending_ = true;
    load_ = loader_->load(request, [this, alive](const platform::HttpResponse& response) {
        if (alive.expired()) return;
        loaded(response);
    });
}

void UrlPoller::loaded(const platform::HttpResponse& response) {
    if (!pending_) return;
    pending_ = false;
    load_ = 0;
    if (response.ok()) {
        lastResponse_ = response.body;
        lastFault_.reset();
    } else {
        lastResponse_.reset();
        bool security = response.error == platform::HttpError::Security;
        // A completed answer outside 2xx is described by its status, other failures by the error
        // name and any detail.
        std::string text = response.completed() ? "HTTP status " + std::to_string(response.status)
                                                : std::string(platform::httpErrorName(response.error)) +
                                                      (response.errorText.empty() ? "" : ": " + response.errorText);
        lastFault_ = std::make_shared<LoadErrorEvent>(
            security ? LoadErrorEvent::SECURITY_ERROR : LoadErrorEvent::IO_ERROR, text, response.status);
    }
    auto alive = life_.tracker();
    delegate_.pollerCheckedUrl(!lastFault_);
    if (alive.expired()) return;
    // The delegate may already have started a wait or a check, which must not be doubled.
    if (running_ && request_ && !timer_ && !pending_) startWait();
}

}  // namespace mobile::util::net
