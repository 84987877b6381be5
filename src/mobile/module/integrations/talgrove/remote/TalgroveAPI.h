#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "mobile/module/integrations/talgrove/remote/api/APIRequestQueue.h"

namespace mobile::module::integrations::talgrove::remote {

// The client of the retailer's customer REST API: its paths, headers and
// bodies, one request at a time through its queue, each failed request sent
// once more 500 ms later. It interprets nothing: every operation calls its
// callback exactly once, with the last reply body and the last HTTP status
// (0 when none arrived); the caller tells success from failure by the
// status alone. An exception from a callback is swallowed, so the queue
// always goes on.
//
//   api.setEndpoint("https://" + domain);
//   api.auth(logonId, password, [](const std::string& body, int status) { ... });
//
// - Credentials travel as the API requires: the logon id and password as
//   request headers of a GET (over verified https). Nothing the client sends
//   is logged; it logs only "status: " and the number.
// - There is no built-in address: with no endpoint set nothing is sent and
//   the callback hears status 0.
// - The requests wait without a limit; an attempt ends by the idle
//   time-out when the peer goes silent.
// The HTTP client must outlive the API.
class TalgroveAPI {
public:
    using Callback = APIRequest::Callback;
    static constexpr const char* TAG = "TalgroveAPI";
    // An attempt that hears nothing for this long fails (the HTTP layer's
    // usual idle time-out; the client sets none of its own).
    static constexpr double IDLE_TIMEOUT_MS = 30000;

    explicit TalgroveAPI(platform::HttpClient& http);
    virtual ~TalgroveAPI() = default;
    TalgroveAPI(const TalgroveAPI&) = delete;
    TalgroveAPI& operator=(const TalgroveAPI&) = delete;

    const std::string& endpoint() const { return endpoint_; }
    // None: no address at all (see above).
    void setEndpoint(std::optional<std::string> endpoint) { endpoint_ = endpoint.value_or(""); }

    virtual void auth(const std::string& logonId, const std::string& password, Callback callback);
    virtual void authGuest(Callback callback);
    virtual void logout(const std::string& token, Callback callback);
    virtual void passwordReset(const std::string& logonId, Callback callback);
    // `title` is taken and not sent; a field passed as none is sent as null,
    // "address2" always as "".
    virtual void register_(const std::optional<std::string>& title, const std::optional<std::string>& username,
                           const std::optional<std::string>& password, const std::optional<std::string>& firstName,
                           const std::optional<std::string>& lastName, const std::optional<std::string>& phone,
                           const std::optional<std::string>& address, const std::optional<std::string>& city,
                           const std::optional<std::string>& state, const std::optional<std::string>& postcode,
                           Callback callback);

    // UTF-8 percent-encoding leaving only A-Z a-z 0-9 - _ . ! ~ * ' ( ).
    static std::string encodeURIComponent(std::string_view text);

    const APIRequestQueue& queue() const { return queue_; }

protected:
    void send(platform::HttpRequest request, const std::string& id, Callback callback, int maxAttempts = 2);

private:
    platform::HttpRequest request(const std::string& method, const std::string& path) const;
    void heard(const APIRequestEvent& event);

    APIRequestQueue queue_;
    std::string endpoint_;
    platform::ScopedConnection listening_;
};

}  // namespace mobile::module::integrations::talgrove::remote
