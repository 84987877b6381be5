#pragma once

#include <functional>
#include <memory>
#include <string>

#include "mobile/module/integrations/talgrove/remote/api/events/APIRequestEvent.h"
#include "platform/core/Signal.h"
#include "platform/net/HttpClient.h"

namespace mobile::module::integrations::talgrove::remote {

// One request to the retailer's customer API and its attempts.
//
// - start() drops the exchange of an earlier attempt, opens a new one and
//   raises attemptCount; the HTTP status, when it arrives, is kept in
//   `status` (never reset between attempts) and reported ("status").
// - A reply below 400 ends the attempt with "complete"; a status of 400 or
//   more, a failed or refused connection ends it with "error". Either way
//   the body received is kept in `data`.
// - A request without an address (no endpoint configured) never opens an
//   exchange: its attempt fails on the next turn of the loop, status 0.
// - dispose() drops the exchange; nothing is reported afterwards.
// The HTTP client must outlive the request.
class APIRequest : public std::enable_shared_from_this<APIRequest> {
public:
    using Callback = std::function<void(const std::string& data, int status)>;

    APIRequest(platform::HttpClient& http, platform::HttpRequest request, std::string id, Callback callback,
               int maxAttempts);
    ~APIRequest();
    APIRequest(const APIRequest&) = delete;
    APIRequest& operator=(const APIRequest&) = delete;

    void start();
    void dispose();

    const platform::HttpRequest& httpRequest() const { return request_; }
    const std::string& id() const { return id_; }
    const Callback& callback() const { return callback_; }
    int maxAttempts() const { return maxAttempts_; }
    int attemptCount() const { return attemptCount_; }
    int status() const { return status_; }
    const std::string& data() const { return data_; }

    platform::Signal<const APIRequestEvent&>& reported() { return reported_; }

private:
    void report(const char* type, std::string data);
    void attemptEnded(const platform::HttpResponse& response);

    platform::HttpClient& http_;
    platform::HttpRequest request_;
    std::string id_;
    Callback callback_;
    int maxAttempts_;
    int attemptCount_ = 0;
    int status_ = 0;
    std::string data_;
    platform::HttpTransferId transfer_ = 0;
    std::shared_ptr<char> attempt_;  // the running attempt's token; its callbacks go quiet with it
    platform::Signal<const APIRequestEvent&> reported_;
};

}  // namespace mobile::module::integrations::talgrove::remote
