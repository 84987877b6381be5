#include "social/fb/api/FacebookAPI.h"

#include "social/util/DataMapper.h"
#include "social/util/DateText.h"
#include "social/util/Hosts.h"

namespace social::fb::api {

using util::DataMapper;

FacebookAPI::FacebookAPI(const FacebookHosts& hosts)
    : GATEWAY_API(util::originOf(hosts.graphHost) + "/v3.0"),
      GATEWAY_OAUTH2(util::originOf(hosts.webHost) + "/v3.0/dialog/oauth"),
      OAUTH2_PORTAL(GATEWAY_OAUTH2,
                    "?client_id={client_id}&redirect_uri={redirect_uri}&scope={permissions}&response_type=token"
                    "&auth_type=reauthenticate,rerequest"),
      EXTEND_PERMISSIONS_PORTAL(
          GATEWAY_OAUTH2,
          "?client_id={client_id}&redirect_uri={redirect_uri}&scope={permissions}&response_type=token&auth_type=rerequest"),
      LOGOUT(GATEWAY_API, "/me/permissions?access_token={access_token}", "DELETE"),
      GET_CURRENT_USER(GATEWAY_API, "/me?access_token={access_token}&fields=id,email,first_name,name"),
      GET_USER_PERMISSIONS(GATEWAY_API, "/me/permissions?access_token={access_token}&fields=permission,status"),
      GET_ALBUMS(GATEWAY_API, "/me/albums?access_token={access_token}&fields=id,name,count,created_time,cover_photo"),
      GET_ALBUM_IMAGES(GATEWAY_API,
                       "/{album_id}/photos?access_token={access_token}&fields=id,created_time,backdated_time,images"),
      GET_IMAGE(GATEWAY_API, "/{image_id}?access_token={access_token}&fields=id,created_time,backdated_time,images"),
      POST_IMAGE(GATEWAY_API, "/me/photos?access_token={access_token}", "POST", false) {}

std::optional<std::string> FacebookAPI::validateRespone(const Json& response, const std::vector<std::string>& required) {
    if (response.is_object() && response.contains("error")) {
        const Json& error = response["error"];
        if (error.is_string()) return "Error: " + error.get<std::string>();
        std::string type = error.is_object() && error.contains("type") ? DataMapper::asText(error["type"]) : "";
        std::string message = error.is_object() && error.contains("message") ? DataMapper::asText(error["message"]) : "";
        return type + ": " + message;
    }
    for (const std::string& field : required)
        if (!response.is_object() || !response.contains(field)) return "Missing property " + field;
    return std::nullopt;
}

std::optional<platform::HttpRequest> FacebookAPI::getNextPageRequest(const Json& response) {
    const Json* next = DataMapper::find(response, "paging.next");
    if (!next || !next->is_string() || next->get<std::string>().empty()) return std::nullopt;
    return platform::HttpRequest("GET", next->get<std::string>());
}

std::optional<common::util::date::Date> FacebookAPI::parseDate(const Json& value) {
    if (!value.is_string()) return std::nullopt;
    return util::parseDateText(value.get<std::string>(), {util::ZoneRule::AsWritten, false});
}

std::optional<core::vo::Image> FacebookAPI::parseImage(const Json& entry) {
    core::vo::Image image;
    DataMapper::map({DataMapper::text(image.id, {"id"}),
                     DataMapper::date(image.dateTaken, {"backdated_time", "created_time"}, &FacebookAPI::parseDate)},
                    entry);
    if (image.id.empty()) return std::nullopt;
    const Json* sizes = DataMapper::find(entry, "images");
    if (!sizes || !sizes->is_array()) return std::nullopt;
    std::vector<core::vo::Thumbnail> thumbnails;
    int largest = -1;
    double largestArea = -1;
    for (const Json& size : *sizes) {
        core::vo::Thumbnail t;
        DataMapper::map({DataMapper::text(t.source, {"source"}), DataMapper::integer(t.width, {"width"}),
                         DataMapper::integer(t.height, {"height"})},
                        size);
        if (t.width < 1 || t.height < 1 || t.source.empty()) continue;
        double area = static_cast<double>(t.width) * t.width + static_cast<double>(t.height) * t.height;
        if (area > largestArea) {
            largestArea = area;
            largest = static_cast<int>(thumbnails.size());
        }
        thumbnails.push_back(std::move(t));
    }
    if (largest < 0) return std::nullopt;
    static_cast<core::vo::Thumbnail&>(image) = thumbnails[static_cast<size_t>(largest)];
    thumbnails.erase(thumbnails.begin() + largest);
    image.thumbnails = std::move(thumbnails);
    return image;
}

void FacebookAPI::parseImages(const Json& data, std::vector<core::vo::Image>& images, int limit) {
    if (!data.is_array()) return;
    int appended = 0;
    for (const Json& entry : data) {
        if (limit > 0 && appended >= limit) return;
        if (auto image = parseImage(entry)) {
            images.push_back(std::move(*image));
            ++appended;
        }
    }
}

}  // namespace social::fb::api
