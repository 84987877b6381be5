#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "common/util/date/Date.h"
#include "social/core/api/GetImagesRequest.h"
#include "social/core/api/GetUserRequest.h"
#include "social/core/api/SocialAPIEndpoint.h"

namespace social::dropbox::api {

// Where the Dropbox API, content and web pages are, and the login pages' domain.
struct DropboxHosts {
    std::string apiHost;
    std::string contentHost;
    std::string webHost;
    std::string domain;
};

// The Dropbox API (version 2) endpoints and reply reading. The token goes
// in the query variable "authorization" as "Bearer " and the token; the
// content endpoints take their argument as JSON text in "arg". Thumbnail
// and download addresses are only built, never requested here.
class DropboxAPI final {
public:
    using Json = nlohmann::json;
    using Endpoint = core::api::SocialAPIEndpoint;

    explicit DropboxAPI(const DropboxHosts& hosts);

    const std::string GATEWAY_API;
    const std::string GATEWAY_OAUTH2;
    const std::string GATEWAY_CONTENT;
    const Endpoint OAUTH2_PORTAL;
    const Endpoint GET_CURRENT_USER;
    const Endpoint GET_FILES;
    const Endpoint GET_FILES_CONTINUE;
    const Endpoint GET_THUMBNAIL;
    const Endpoint GET_IMAGE;

    static std::optional<std::string> validateRespone(const Json& response);
    // "time_taken" and "client_modified", always UTC; time 0 without three date fields.
    static common::util::date::Date parseDate(const std::string& text);
};

using DropboxAPIPtr = std::shared_ptr<const DropboxAPI>;

class GetDropboxUserRequest : public core::api::GetUserRequest {
public:
    GetDropboxUserRequest(const DropboxAPIPtr& api, const std::string& accessToken);

protected:
    std::optional<platform::HttpRequest> onComplete(const Json& response) override;
};

// Every photo of the account (recursive from the root), every cursor followed.
class GetDropboxImagesRequest : public core::api::GetImagesRequest {
public:
    GetDropboxImagesRequest(DropboxAPIPtr api, const std::string& accessToken);

protected:
    std::optional<platform::HttpRequest> onComplete(const Json& response) override;

private:
    DropboxAPIPtr api_;
    std::string token_;
};

}  // namespace social::dropbox::api
