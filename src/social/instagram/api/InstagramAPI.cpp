#include "social/instagram/api/InstagramAPI.h"

#include <cctype>
#include <cmath>

#include "social/util/DataMapper.h"
#include "social/util/Hosts.h"

namespace social::instagram::api {

using util::DataMapper;

InstagramAPI::InstagramAPI(const InstagramHosts& hosts)
    : GATEWAY_API(util::originOf(hosts.apiHost) + "/v1"),
      GATEWAY_OAUTH2(util::originOf(hosts.apiHost) + "/oauth"),
      LOGOUT_PAGE(util::originOf(hosts.webHost) + "/accounts/logout/"),
      OAUTH2_PORTAL(GATEWAY_OAUTH2, "/authorize/?client_id={client_id}&redirect_uri={redirect_uri}&response_type=token"),
      GET_CURRENT_USER(GATEWAY_API, "/users/self/?access_token={access_token}"),
      GET_RECENT_MEDIA(GATEWAY_API, "/users/self/media/recent/?access_token={access_token}&count={count}") {}

std::optional<std::string> InstagramAPI::validateRespone(const Json& response) {
    if (!response.is_object() || !response.contains("meta")) return "Missing property meta";
    const Json& meta = response["meta"];
    if (!meta.is_object() || !meta.contains("code")) return "Missing property meta.code";
    if (DataMapper::asInt(meta["code"]) == 200) {
        if (!response.contains("data")) return "Missing property data";
        return std::nullopt;
    }
    std::string type = meta.contains("error_type") ? DataMapper::asText(meta["error_type"]) : "";
    std::string message = meta.contains("error_message") ? DataMapper::asText(meta["error_message"]) : "";
    return type + ": " + message;
}

std::optional<platform::HttpRequest> InstagramAPI::getNextPageRequest(const Json& response) {
    const Json* next = DataMapper::find(response, "pagination.next_url");
    if (!next || !next->is_string() || next->get<std::string>().empty()) return std::nullopt;
    return platform::HttpRequest("GET", next->get<std::string>());
}

common::util::date::Date InstagramAPI::parseDate(const std::string& text) {
    if (text.empty()) return common::util::date::Date(0);
    char* end = nullptr;
    double seconds = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(seconds) || seconds < 0) return common::util::date::Date(0);
    return common::util::date::Date(seconds * 1000);
}

GetInstagramUserRequest::GetInstagramUserRequest(const InstagramAPIPtr& api, const std::string& accessToken)
    : GetUserRequest("GetInstagramUserRequest", api->GET_CURRENT_USER.createRequest({accessToken})) {}

std::optional<platform::HttpRequest> GetInstagramUserRequest::onComplete(const Json& response) {
    if (auto invalid = InstagramAPI::validateRespone(response)) {
        finishWithError(*invalid);
        return std::nullopt;
    }
    auto read = std::make_shared<core::vo::User>();
    DataMapper::map({DataMapper::text(read->id, {"data.id"}), DataMapper::text(read->username, {"data.username"}),
                     DataMapper::text(read->displayName, {"data.full_name"})},
                    response);
    if (read->id.empty()) {
        finishWithError("User id missing");
        return std::nullopt;
    }
    user = read;
    return std::nullopt;
}

GetInstagramImagesRequest::GetInstagramImagesRequest(const InstagramAPIPtr& api, const std::string& accessToken,
                                                     int count)
    : GetImagesRequest("GetInstagramImagesRequest", api->GET_RECENT_MEDIA.createRequest({accessToken, count})) {}

std::optional<platform::HttpRequest> GetInstagramImagesRequest::onComplete(const Json& response) {
    if (auto invalid = InstagramAPI::validateRespone(response)) {
        finishWithError(*invalid);
        return std::nullopt;
    }
    if (!images) images.emplace();
    const Json& data = response["data"];
    if (data.is_array()) {
        for (const Json& element : data) {
            if (!element.is_object() || DataMapper::asText(element.value("type", Json())) != "image") continue;
            core::vo::Image image;
            std::string created;
            DataMapper::map({DataMapper::text(image.id, {"id"}),
                             DataMapper::text(image.source, {"images.standard_resolution.url"}),
                             DataMapper::integer(image.width, {"images.standard_resolution.width"}),
                             DataMapper::integer(image.height, {"images.standard_resolution.height"}),
                             DataMapper::text(created, {"created_time"})},
                            element);
            if (image.width < 1 || image.height < 1 || image.id.empty() || image.source.empty()) continue;
            image.dateTaken = InstagramAPI::parseDate(created);
            for (const char* size : {"images.thumbnail", "images.low_resolution"}) {
                core::vo::Thumbnail t;
                const Json* entry = DataMapper::find(element, size);
                if (!entry) continue;
                DataMapper::map({DataMapper::text(t.source, {"url"}), DataMapper::integer(t.width, {"width"}),
                                 DataMapper::integer(t.height, {"height"})},
                                *entry);
                if (t.width >= 1 && t.height >= 1 && !t.source.empty()) image.thumbnails.push_back(std::move(t));
            }
            images->push_back(std::move(image));
        }
    }
    return InstagramAPI::getNextPageRequest(response);
}

}  // namespace social::instagram::api
