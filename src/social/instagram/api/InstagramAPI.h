#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "common/util/date/Date.h"
#include "platform/net/HttpClient.h"
#include "social/core/api/GetImagesRequest.h"
#include "social/core/api/GetUserRequest.h"
#include "social/core/api/SocialAPIEndpoint.h"

namespace social::instagram::api {

// Where the Instagram API and web pages are, and the login pages' domain.
struct InstagramHosts {
    std::string apiHost;
    std::string webHost;
    std::string domain;
};

// The Instagram API (version 1) endpoints and reply reading.
class InstagramAPI {
public:
    using Json = nlohmann::json;
    using Endpoint = core::api::SocialAPIEndpoint;

    explicit InstagramAPI(const InstagramHosts& hosts);

    const std::string GATEWAY_API;
    const std::string GATEWAY_OAUTH2;
    const std::string LOGOUT_PAGE;
    const Endpoint OAUTH2_PORTAL;
    const Endpoint GET_CURRENT_USER;
    const Endpoint GET_RECENT_MEDIA;

    static std::optional<std::string> validateRespone(const Json& response);
    static std::optional<platform::HttpRequest> getNextPageRequest(const Json& response);
    // Seconds since the epoch; anything else (or a negative count) is time 0.
    static common::util::date::Date parseDate(const std::string& text);
};

using InstagramAPIPtr = std::shared_ptr<const InstagramAPI>;

class GetInstagramUserRequest : public core::api::GetUserRequest {
public:
    GetInstagramUserRequest(const InstagramAPIPtr& api, const std::string& accessToken);

protected:
    std::optional<platform::HttpRequest> onComplete(const Json& response) override;
};

// All of the user's recent photos (videos skipped), every page followed.
class GetInstagramImagesRequest : public core::api::GetImagesRequest {
public:
    GetInstagramImagesRequest(const InstagramAPIPtr& api, const std::string& accessToken, int count);

protected:
    std::optional<platform::HttpRequest> onComplete(const Json& response) override;
};

}  // namespace social::instagram::api
