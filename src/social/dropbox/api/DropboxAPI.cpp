#include "social/dropbox/api/DropboxAPI.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "social/util/DataMapper.h"
#include "social/util/DateText.h"
#include "social/util/Hosts.h"

namespace social::dropbox::api {

using util::DataMapper;

DropboxAPI::DropboxAPI(const DropboxHosts& hosts)
    : GATEWAY_API(util::originOf(hosts.apiHost) + "/2"),
      GATEWAY_OAUTH2(util::originOf(hosts.webHost) + "/oauth2"),
      GATEWAY_CONTENT(util::originOf(hosts.contentHost) + "/2"),
      OAUTH2_PORTAL(GATEWAY_OAUTH2, "/authorize?client_id={client_id}&redirect_uri={redirect_uri}"
                                    "&force_reauthentication=true&response_type=token"),
      GET_CURRENT_USER(GATEWAY_API, "/users/get_current_account?authorization=Bearer {access_token}", "POST"),
      GET_FILES(GATEWAY_API, "/files/list_folder?authorization=Bearer {access_token}", "POST"),
      GET_FILES_CONTINUE(GATEWAY_API, "/files/list_folder/continue?authorization=Bearer {access_token}", "POST"),
      GET_THUMBNAIL(GATEWAY_CONTENT, "/files/get_thumbnail?authorization=Bearer {access_token}&arg={params}"),
      GET_IMAGE(GATEWAY_CONTENT, "/files/download?authorization=Bearer {access_token}&arg={params}") {}

std::optional<std::string> DropboxAPI::validateRespone(const Json& response) {
    if (!response.is_object()) return std::nullopt;
    if (response.contains("error_summary")) return "Error: " + DataMapper::asText(response["error_summary"]);
    if (response.contains("error")) {
        const Json& error = response["error"];
        return "Error: " + (error.is_string() ? error.get<std::string>() : error.dump());
    }
    return std::nullopt;
}

common::util::date::Date DropboxAPI::parseDate(const std::string& text) {
    return util::parseDateText(text, {util::ZoneRule::Utc, true});
}

GetDropboxUserRequest::GetDropboxUserRequest(const DropboxAPIPtr& api, const std::string& accessToken)
    : GetUserRequest("GetDropboxUserRequest",
                     api->GET_CURRENT_USER.createRequest({accessToken}, core::api::SocialAPIEndpoint::NULL_DATA)) {}

std::optional<platform::HttpRequest> GetDropboxUserRequest::onComplete(const Json& response) {
    auto read = std::make_shared<core::vo::User>();
    DataMapper::map({DataMapper::text(read->id, {"account_id"}), DataMapper::text(read->email, {"email"}),
                     DataMapper::text(read->username, {"email"}),
                     DataMapper::text(read->displayName, {"name.display_name"})},
                    response);
    if (read->id.empty()) {
        finishWithError("User id missing");
        return std::nullopt;
    }
    user = read;
    return std::nullopt;
}

GetDropboxImagesRequest::GetDropboxImagesRequest(DropboxAPIPtr api, const std::string& accessToken)
    : GetImagesRequest("GetDropboxImagesRequest",
                       api->GET_FILES.createRequest(
                           {accessToken}, Json{{"path", ""}, {"recursive", true}, {"include_media_info", true}})),
      api_(std::move(api)), token_(accessToken) {}

namespace {

bool isPhoto(const nlohmann::json& entry) {
    if (!entry.is_object() || DataMapper::asText(entry.value(".tag", nlohmann::json())) != "file") return false;
    const nlohmann::json* media = DataMapper::find(entry, "media_info");
    if (!media || !media->is_object()) return false;
    if (media->value("pending", false) == true) return false;
    const nlohmann::json* metadata = DataMapper::find(*media, "metadata");
    if (!metadata || !metadata->is_object()) return false;
    return DataMapper::asText(metadata->value(".tag", nlohmann::json())) == "photo";
}

bool endsWithPng(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name.size() >= 4 && name.compare(name.size() - 4, 4, ".png") == 0;
}

}  // namespace

std::optional<platform::HttpRequest> GetDropboxImagesRequest::onComplete(const Json& response) {
    if (auto invalid = DropboxAPI::validateRespone(response)) {
        finishWithError(*invalid);
        return std::nullopt;
    }
    if (!images) images.emplace();
    const Json* entries = DataMapper::find(response, "entries");
    if (entries && entries->is_array()) {
        for (const Json& entry : *entries) {
            if (!isPhoto(entry)) continue;
            core::vo::Image image;
            std::string taken, modified;
            DataMapper::map({DataMapper::text(image.id, {"id"}), DataMapper::text(image.source, {"name"}),
                             DataMapper::integer(image.width, {"media_info.metadata.dimensions.width"}),
                             DataMapper::integer(image.height, {"media_info.metadata.dimensions.height"}),
                             DataMapper::text(taken, {"media_info.metadata.time_taken"}),
                             DataMapper::text(modified, {"client_modified"})},
                            entry);
            if (image.width < 1 || image.height < 1 || image.id.empty() || image.source.empty()) continue;
            bool hasTaken = DataMapper::find(entry, "media_info.metadata.time_taken") != nullptr;
            image.dateTaken = DropboxAPI::parseDate(hasTaken ? taken : modified);
            std::string format = endsWithPng(image.source) ? "png" : "jpeg";
            image.source = api_->GET_IMAGE.resolve({token_, Json{{"path", image.id}}.dump()});
            static constexpr int kBoxes[3][2] = {{128, 128}, {640, 480}, {1024, 768}};
            for (const auto& box : kBoxes) {
                double scale = std::min(static_cast<double>(box[0]) / image.width,
                                        static_cast<double>(box[1]) / image.height);
                if (scale > 0.999) continue;
                core::vo::Thumbnail t;
                t.width = static_cast<int32_t>(std::trunc(scale * image.width));
                t.height = static_cast<int32_t>(std::trunc(scale * image.height));
                std::string size = "w" + std::to_string(box[0]) + "h" + std::to_string(box[1]);
                t.source = api_->GET_THUMBNAIL.resolve(
                    {token_, Json{{"path", image.id}, {"format", format}, {"size", size}}.dump()});
                image.thumbnails.push_back(std::move(t));
            }
            images->push_back(std::move(image));
        }
    }
    const Json* more = DataMapper::find(response, "has_more");
    const Json* cursor = DataMapper::find(response, "cursor");
    if (more && more->is_boolean() && more->get<bool>() && cursor && cursor->is_string() &&
        !cursor->get<std::string>().empty())
        return api_->GET_FILES_CONTINUE.createRequest({token_}, Json{{"cursor", cursor->get<std::string>()}});
    return std::nullopt;
}

}  // namespace social::dropbox::api
