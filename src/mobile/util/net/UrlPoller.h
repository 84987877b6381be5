#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "mobile/util/net/IUrlLoader.h"
#include "mobile/util/net/IUrlPollerDelegate.h"
#include "mobile/util/net/LoadErrorEvent.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Lifetime.h"

namespace mobile::util::net {

// Loads one URL at an interval and reports each outcome to its delegate. A
// check succeeds only when the answer has a 2xx status. The poller is armed
// (one wait or one pending check at a time) while running with a request.
class UrlPoller {
public:
    static constexpr uint32_t DEFAULT_INTERVAL = 20000;
    static constexpr uint32_t DEFAULT_TIMEOUT = 10000;

    // The loader defaults to the shared HTTP client. The delegate is not owned.
    explicit UrlPoller(IUrlPollerDelegate& delegate, std::shared_ptr<IUrlLoader> loader = nullptr);
    ~UrlPoller();
    UrlPoller(const UrlPoller&) = delete;
    UrlPoller& operator=(const UrlPoller&) = delete;

    const std::optional<platform::HttpRequest>& urlRequest() const { return request_; }
    // Aborts a pending check (no report), then re-arms the wait when running.
    void setUrlRequest(std::optional<platform::HttpRequest> request);
    bool running() const { return running_; }
    void setRunning(bool running);
    uint32_t interval() const { return interval_; }
    // Throws std::invalid_argument("Interval cannot be 0"). A running wait is
    // re-timed to end `interval` after its beginning (or 1 ms from now).
    void setInterval(uint32_t interval);
    uint32_t timeout() const { return timeout_; }
    void setTimeout(uint32_t timeout) { timeout_ = timeout; }

    // The body of the last successful check; none after a failure.
    const std::optional<std::string>& lastResponse() const { return lastResponse_; }
    // The failure of the last failed check; none after a success.
    const std::shared_ptr<LoadErrorEvent>& lastFault() const { return lastFault_; }

    // Checks at once. Throws std::logic_error("No URLRequest has been set").
    void check();
    // Starts a running wait again from now.
    void resetTimer();

    bool isWaiting() const { return timer_ != 0; }
    bool isCheckPending() const { return pending_; }

private:
    void startWait();
    void stopWait();
    void abortCheck();
    void rearm();
    void loaded(const platform::HttpResponse& response);

    IUrlPollerDelegate& delegate_;
    std::shared_ptr<IUrlLoader> loader_;
    std::optional<platform::HttpRequest> request_;
    bool running_ = false;
    uint32_t interval_ = DEFAULT_INTERVAL;
    uint32_t timeout_ = DEFAULT_TIMEOUT;
    std::optional<std::string> lastResponse_;
    std::shared_ptr<LoadErrorEvent> lastFault_;
    platform::TimerId timer_ = 0;
    double waitBegan_ = 0;
    bool pending_ = false;
    IUrlLoader::LoadId load_ = 0;
    platform::Lifetime life_;
};

}  // namespace mobile::util::net
