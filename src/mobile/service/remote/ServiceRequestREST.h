#pragma once

#include <optional>

#include "mobile/service/remote/RestCredential.h"
#include "mobile/service/remote/ServiceRequest.h"
#include "platform/net/HttpClient.h"

namespace mobile::service::remote {

// A JSON REST call: the route appended to the REST address, the Basic
// credential and "Accept: application/json"; with params, a GET puts each
// member into the query and any other method sends the params' JSON text as
// the body. The answer's envelope is read by readRestAnswer; a transport
// failure is CONNECTION_ERROR "I/O network error" (it proves nothing about
// the backend being reachable). A received answer is read (and the first
// caller's preparation run) on the background thread, so that a large JSON
// answer never holds a frame; the outcome comes back through the loop, in
// the order answers arrived (AMF answers included), and is dropped when the
// exchange was given up or the request went meanwhile.
class ServiceRequestREST : public ServiceRequest {
public:
    ServiceRequestREST(platform::HttpClient& http, RestCredential credential, std::string method,
                       std::string route, platform::Value params, int timeout, ServiceRequestDelegate* delegate,
                       ServiceRequestCallback callback);
    ~ServiceRequestREST() override;

    void executeWithUrl(const std::string& url) override;
    // The HTTP status of the last answer; 0 until one came.
    int statusCode() const { return statusCode_; }

protected:
    void dropTransport() override;

private:
    platform::HttpRequest buildRequest(const std::string& url) const;
    void onComplete(const platform::HttpResponse& response);
    void readInBackground(std::string body);

    platform::HttpClient& http_;
    RestCredential credential_;
    std::optional<platform::HttpTransferId> transfer_;
    int statusCode_ = 0;
    // Renewed whenever an exchange is dropped: an answer read for an older
    // exchange finds its receiver gone.
    std::shared_ptr<char> exchange_ = std::make_shared<char>(0);
};

}  // namespace mobile::service::remote
