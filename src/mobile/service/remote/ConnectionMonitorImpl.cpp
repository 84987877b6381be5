/*
 * Keeps one internet flag up to date and answers those who wait for it. Probes run through
 * poller_, which asks pollerWillCheckUrl before a probe and reports to pollerCheckedUrl after it;
 * backend answers arrive through resetTimer. All of these paths end in setInternet, which stores
 * the flag, announces a change and answers the waiting handlers. The polling interval follows from
 * the result and from who is interested.
 */
#include "mobile/service/remote/ConnectionMonitorImpl.h"

#include <stdexcept>

#include "common/util/logging/Log.h"
#include "mobile/service/events/ConnectionEvent.h"

namespace mobile::service::remote {

using events::ConnectionEvent;
using Log = ::common::util::logging::Log;

ConnectionMonitorImpl::ConnectionMonitorImpl(std::shared_ptr<NetworkState> network,
                                             std::shared_ptr<util::net::IUrlLoader> loader)
    : network_(network ? std::move(network) : std::make_shared<AlwaysOnline>()), poller_(*this, std::move(loader)) {
    poller_.setInterval(FAST_INTERVAL);
    poller_.setTimeout(10000);
}

ConnectionMonitorImpl::~ConnectionMonitorImpl() {
    *alive_ = false;
    if (noNetworkTimer_) platform::FrameLoop::main().clearTimer(noNetworkTimer_);
    if (watching_) network_->stopWatching();
    poller_.setRunning(false);
}

void ConnectionMonitorImpl::start(const std::string& monitorUrl) {
    if (monitorUrl.empty()) throw std::invalid_argument("monitorUrl cannot be empty");
    // Starting again with the address already polled keeps the current timing and the waiting
    // handlers.
    if (poller_.urlRequest() && poller_.urlRequest()->url == monitorUrl && poller_.running()) return;
    stop();
    poller_.setUrlRequest(platform::HttpRequest("GET", monitorUrl));
    poller_.setRunning(true);
    probeNow();
}

void ConnectionMonitorImpl::stop() {
    poller_.setRunning(false);
    auto waiting = std::move(waiting_);
    waiting_.clear();
    // Waiting handlers are answered with the last known flag, so none is left hanging.
    for (auto& w : waiting) w.handler(internet_);
}

void ConnectionMonitorImpl::resetTimer() {
    // Before start() a backend answer does not count as a connection.
    if (!poller_.urlRequest()) return;
    poller_.resetTimer();
    setInternet(true);
}

void ConnectionMonitorImpl::checkConnection(std::function<void(bool)> handler, const void* key) {
    if (hasConnection()) {
        if (handler) handler(true);
        return;
    }
    if (handler) {
        bool waits = false;
        for (const auto& w : waiting_) waits = waits || (key && w.key == key);
        // Queued before the probe, which may answer at once. For a key already waiting the earlier
        // handler stays and the new one is dropped; handlers without a key all wait.
        if (!waits) waiting_.push_back({std::move(handler), key});
    }
    probeNow();
}

void ConnectionMonitorImpl::cancelCheck(const void* key) {
    // A null key removes every handler that was added without one.
    std::erase_if(waiting_, [&](const Waiting& w) { return w.key == key; });
}

void ConnectionMonitorImpl::registerInterest(const void* key) {
    if (!interests_.insert(key).second) return;
    if (!hasConnection())
        probeNow();
    else
        poller_.setInterval(FAST_INTERVAL);
}

void ConnectionMonitorImpl::deregisterInterest(const void* key) {
    if (interests_.erase(key) == 0) return;
    // While disconnected the interval is left alone; the next probe result sets it.
    if (interests_.empty() && hasConnection()) poller_.setInterval(CHECK_EXPIRY_TIME);
}

void ConnectionMonitorImpl::probeNow() {
    if (!poller_.urlRequest()) {
        Log::e("checkInternetConn,  monitorUrl is not set up!!!!", "ConnectionMonitorImpl");
        setInternet(false);
        return;
    }
    poller_.check();
}

bool ConnectionMonitorImpl::pollerWillCheckUrl(util::net::UrlPoller&) {
    // An inactive monitor skips the probe without answering, so handlers go on waiting.
    if (!active_) return false;
    if (!network_->hasNetwork()) {
        if (!watching_) {
            watching_ = true;
            std::weak_ptr<bool> alive = alive_;
            network_->startWatching([this, alive] {
                if (auto a = alive.lock(); a && *a) onNetworkChanged();
            });
        }
        if (!noNetworkTimer_) {
            std::weak_ptr<bool> alive = alive_;
            // The failure is declared 10 ms later, outside the caller's own call, and one timer
            // serves all probes made meanwhile.
            noNetworkTimer_ = platform::FrameLoop::main().setTimeout(10, [this, alive] {
                if (auto a = alive.lock(); !a || !*a) return;
                noNetworkTimer_ = 0;
                declareNoConnection();
            });
        }
        return false;
    }
    if (watching_) {
        watching_ = false;
        network_->stopWatching();
    }
    return true;
}

bool ConnectionMonitorImpl::wasCertificateRefused() const {
    const auto& fault = poller_.lastFault();
    return fault && fault->type() == util::net::LoadErrorEvent::SECURITY_ERROR;
}

void ConnectionMonitorImpl::pollerCheckedUrl(bool success) {
    if (!success) {
        declareNoConnection();
        return;
    }
    // Set before the handlers run, so that an interest registered by one of them has the last
    // word.
    poller_.setInterval(interests_.empty() ? CHECK_EXPIRY_TIME : FAST_INTERVAL);
    setInternet(true);
}

void ConnectionMonitorImpl::declareNoConnection() {
    setInternet(false);
    bool someoneCares = hasEventListener(ConnectionEvent::CONNECTION_STATUS_CHANGED) || !interests_.empty();
    poller_.setInterval(someoneCares ? RETRY_INTERVAL : CHECK_EXPIRY_TIME);
}

void ConnectionMonitorImpl::setInternet(bool value) {
    bool changed = value != internet_;
    internet_ = value;
    // The flag is already stored, so listeners read the new state; they hear of it before the
    // waiting handlers, which are answered even without a change.
    if (changed) dispatch<ConnectionEvent>(ConnectionEvent::CONNECTION_STATUS_CHANGED, !value);
    // Moved out first: a handler that checks again joins the next round, not this loop.
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (auto& w : waiting) w.handler(value);
}

void ConnectionMonitorImpl::onNetworkChanged() {
    watching_ = false;
    if (active_) probeNow();
}

}  // namespace mobile::service::remote
