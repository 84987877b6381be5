#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Signal.h"
#include "platform/net/HttpClient.h"
#include "social/core/api/SocialAPIError.h"

namespace social::core::api {

// One call of a social service: loads its first HTTP request, decodes the
// JSON reply and hands it to onComplete, which may ask for a follow-up load
// (a further page, a chained call) before the request completes. Requests
// live in shared_ptr (the client that started one shares it while pending).
//
// Every outcome comes through the signals, after execute() has returned:
// requestComplete (error() tells a failure) or requestCancelled. Nothing is
// retried. A reply is judged by its body whatever its HTTP status.
//
// cancel() during a load removes the completion listeners and lets the
// transfer end, then fires requestCancelled; while idle it fires at once.
// Destroying a request stops its transfer silently.
class SocialAPIRequest : public std::enable_shared_from_this<SocialAPIRequest> {
public:
    using Json = nlohmann::json;

    SocialAPIRequest(std::string className, platform::HttpRequest first);
    virtual ~SocialAPIRequest();
    SocialAPIRequest(const SocialAPIRequest&) = delete;
    SocialAPIRequest& operator=(const SocialAPIRequest&) = delete;

    // Starts the first load; nothing while a load is under way.
    void execute();
    void cancel();

    const std::optional<SocialAPIError>& error() const { return error_; }
    bool loading() const { return transfer_ != 0; }
    int lastStatus() const { return status_; }
    const std::string& className() const { return className_; }

    platform::Signal<SocialAPIRequest&> requestComplete;
    platform::Signal<SocialAPIRequest&> requestCancelled;

    // The client requests load through (the application's shared one unless set; tests).
    static void setHttpClient(platform::HttpClient* client);
    static platform::HttpClient& httpClient();

protected:
    // Loads `request` now (a page the caller asked for).
    void loadRequest(platform::HttpRequest request);
    // Given the decoded reply (never null, false, 0 or ""); a follow-up load, or none to complete.
    virtual std::optional<platform::HttpRequest> onComplete(const Json& response);
    void finishWithError(const std::string& description);

private:
    void arrived(const platform::HttpResponse& response);
    void complete();
    void fireCancelled();

    std::string className_;
    platform::HttpRequest first_;
    platform::HttpTransferId transfer_ = 0;
    int status_ = 0;
    bool cancelled_ = false;
    std::optional<SocialAPIError> error_;
};

using SocialAPIRequestPtr = std::shared_ptr<SocialAPIRequest>;

}  // namespace social::core::api
