#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "mobile/module/integrations/talgrove/remote/api/APIRequest.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Signal.h"

namespace mobile::module::integrations::talgrove::remote {

// The retailer's requests, one at a time, in arrival order.
//
//   queue.add(request, "auth", callback);       // starts at once when idle
//
// - A failed attempt is started again 500 ms × attemptCount later while
//   attemptCount is below maxAttempts; the request stays current meanwhile,
//   so nothing overtakes it.
// - Every "status" is passed on; "complete", and "error" once no attempt is
//   left, are passed on and end the request, then the next one starts.
// - Nothing is cancelled and the pending list has no limit.
// The HTTP client must outlive the queue; dropping the queue drops its
// requests silently.
class APIRequestQueue {
public:
    static constexpr double RETRY_DELAY_MS = 500;

    explicit APIRequestQueue(platform::HttpClient& http) : http_(http) {}
    ~APIRequestQueue();
    APIRequestQueue(const APIRequestQueue&) = delete;
    APIRequestQueue& operator=(const APIRequestQueue&) = delete;

    void add(platform::HttpRequest request, const std::string& id, APIRequest::Callback callback = nullptr,
             int maxAttempts = 2);

    const std::shared_ptr<APIRequest>& current() const { return current_; }
    std::size_t pendingCount() const { return pending_.size(); }

    // The reports passed on (copies of the requests' own).
    platform::Signal<const APIRequestEvent&>& passedOn() { return passedOn_; }

private:
    void check();
    void heard(const APIRequestEvent& event);
    void finish();

    platform::HttpClient& http_;
    std::deque<std::shared_ptr<APIRequest>> pending_;
    std::shared_ptr<APIRequest> current_;
    platform::ScopedConnection listening_;
    std::optional<platform::TimerId> retry_;
    platform::Signal<const APIRequestEvent&> passedOn_;
};

}  // namespace mobile::module::integrations::talgrove::remote
