#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/util/date/Date.h"
#include "platform/net/HttpClient.h"
#include "social/core/api/SocialAPIEndpoint.h"
#include "social/core/vo/Image.h"

namespace social::fb::api {

// Where the Graph API and the Facebook login pages are, and the domain the
// login web view is kept to. Settings of the application; a host may carry
// its own scheme ("http://127.0.0.1:PORT" for a local peer).
struct FacebookHosts {
    std::string graphHost;
    std::string webHost;
    std::string domain;
};

// The Graph API (v3.0) endpoints and the reply reading its requests share.
class FacebookAPI {
public:
    using Json = nlohmann::json;
    using Endpoint = core::api::SocialAPIEndpoint;
    static constexpr const char* API_VERSION = "v3.0";

    explicit FacebookAPI(const FacebookHosts& hosts);

    const std::string GATEWAY_API;
    const std::string GATEWAY_OAUTH2;
    const Endpoint OAUTH2_PORTAL;
    const Endpoint EXTEND_PERMISSIONS_PORTAL;
    const Endpoint LOGOUT;
    const Endpoint GET_CURRENT_USER;
    const Endpoint GET_USER_PERMISSIONS;
    const Endpoint GET_ALBUMS;
    const Endpoint GET_ALBUM_IMAGES;
    const Endpoint GET_IMAGE;
    const Endpoint POST_IMAGE;

    // The failure text of an error reply or of the first missing field; none when valid.
    static std::optional<std::string> validateRespone(const Json& response, const std::vector<std::string>& required = {});
    // A plain GET of "paging" "next", or none.
    static std::optional<platform::HttpRequest> getNextPageRequest(const Json& response);
    // "created_time" and "backdated_time": "Z" is UTC, a numeric zone that
    // offset, none the device's time; a date part without three "-" fields
    // gives time 0. Null or anything but text gives none.
    static std::optional<common::util::date::Date> parseDate(const Json& value);
    static std::optional<core::vo::Image> parseImage(const Json& entry);
    // Appends the images of `data` in order, at most `limit` when above 0.
    static void parseImages(const Json& data, std::vector<core::vo::Image>& images, int limit);
};

}  // namespace social::fb::api
