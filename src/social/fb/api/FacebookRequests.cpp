#include "social/fb/api/FacebookRequests.h"

#include <stdexcept>

#include "social/util/DataMapper.h"

namespace social::fb::api {

using util::DataMapper;

namespace {

void appendPermissions(const nlohmann::json& data, std::vector<vo::Permission>& into) {
    if (!data.is_array()) return;
    for (const auto& element : data) {
        vo::Permission p;
        DataMapper::map({DataMapper::text(p.name, {"permission"}), DataMapper::text(p.status, {"status"})}, element);
        into.push_back(std::move(p));
    }
}

}  // namespace

GetFacebookUserRequest::GetFacebookUserRequest(FacebookAPIPtr api, const std::string& accessToken)
    : GetUserRequest("GetFacebookUserRequest", api->GET_CURRENT_USER.createRequest({accessToken})),
      api_(std::move(api)), token_(accessToken) {}

std::optional<platform::HttpRequest> GetFacebookUserRequest::onComplete(const Json& response) {
    if (auto invalid = FacebookAPI::validateRespone(response)) {
        readingPermissions_ = false;
        finishWithError(*invalid);
        return std::nullopt;
    }
    if (!readingPermissions_) {
        auto fbUser = std::make_shared<vo::FacebookUser>();
        DataMapper::map({DataMapper::text(fbUser->id, {"id"}), DataMapper::text(fbUser->email, {"email"}),
                         DataMapper::text(fbUser->username, {"first_name"}),
                         DataMapper::text(fbUser->displayName, {"name"})},
                        response);
        if (fbUser->id.empty()) {
            user.reset();
            finishWithError("User id missing");
            return std::nullopt;
        }
        user = fbUser;
        readingPermissions_ = true;
        return api_->GET_USER_PERMISSIONS.createRequest({token_});
    }
    auto fbUser = std::static_pointer_cast<vo::FacebookUser>(user);
    if (const Json* data = DataMapper::find(response, "data")) appendPermissions(*data, fbUser->permissions);
    auto next = FacebookAPI::getNextPageRequest(response);
    if (!next) readingPermissions_ = false;
    return next;
}

GetFacebookPermissionsRequest::GetFacebookPermissionsRequest(FacebookAPIPtr api, const std::string& accessToken)
    : SocialAPIRequest("GetFacebookPermissionsRequest", api->GET_USER_PERMISSIONS.createRequest({accessToken})) {}

std::optional<platform::HttpRequest> GetFacebookPermissionsRequest::onComplete(const Json& response) {
    if (auto invalid = FacebookAPI::validateRespone(response, {"data"})) {
        finishWithError(*invalid);
        return std::nullopt;
    }
    if (!permissions) permissions.emplace();
    appendPermissions(response["data"], *permissions);
    return FacebookAPI::getNextPageRequest(response);
}

GetFacebookAlbumsRequest::GetFacebookAlbumsRequest(FacebookAPIPtr api, const std::string& accessToken)
    : GetAlbumsRequest("GetFacebookAlbumsRequest", api->GET_ALBUMS.createRequest({accessToken})) {}

std::optional<platform::HttpRequest> GetFacebookAlbumsRequest::onComplete(const Json& response) {
    if (auto invalid = FacebookAPI::validateRespone(response, {"data"})) {
        finishWithError(*invalid);
        return std::nullopt;
    }
    if (!albums) albums.emplace();
    if (response["data"].is_array()) {
        for (const Json& element : response["data"]) {
            core::vo::AlbumInfo album;
            DataMapper::map({DataMapper::text(album.id, {"id"}), DataMapper::text(album.name, {"name"}),
                             DataMapper::date(album.createdTime, {"created_time"}, &FacebookAPI::parseDate),
                             DataMapper::integer(album.count, {"count"}),
                             DataMapper::text(album.coverImageId, {"cover_photo.id"})},
                            element);
            if (!album.id.empty() && !album.name.empty()) albums->push_back(std::move(album));
        }
    }
    return FacebookAPI::getNextPageRequest(response);
}

GetFacebookImagesRequest::GetFacebookImagesRequest(FacebookAPIPtr api, const std::string& accessToken,
                                                   const std::string& albumId, int limit)
    : GetImagesRequest("GetFacebookImagesRequest", api->GET_ALBUM_IMAGES.createRequest({albumId, accessToken})),
      limit_(limit), next_(api->GET_ALBUM_IMAGES.createRequest({albumId, accessToken})) {}

void GetFacebookImagesRequest::loadNextPage() {
    if (!next_) throw std::logic_error("No more pages left to load. Use hasMore property to verify");
    loadRequest(*next_);
}

std::optional<platform::HttpRequest> GetFacebookImagesRequest::onComplete(const Json& response) {
    if (auto invalid = FacebookAPI::validateRespone(response, {"data"})) {
        finishWithError(*invalid);
        return std::nullopt;
    }
    images.emplace();
    FacebookAPI::parseImages(response["data"], *images, limit_ > 0 ? limit_ - read_ : 0);
    read_ += static_cast<int>(images->size());
    if (limit_ > 0 && read_ >= limit_)
        next_.reset();
    else
        next_ = FacebookAPI::getNextPageRequest(response);
    return std::nullopt;
}

GetFacebookImageRequest::GetFacebookImageRequest(FacebookAPIPtr api, const std::string& accessToken,
                                                 const std::string& imageId)
    : SocialAPIRequest("GetFacebookImageRequest", api->GET_IMAGE.createRequest({imageId, accessToken})) {}

std::optional<platform::HttpRequest> GetFacebookImageRequest::onComplete(const Json& response) {
    if (auto invalid = FacebookAPI::validateRespone(response)) {
        finishWithError(*invalid);
        return std::nullopt;
    }
    image = FacebookAPI::parseImage(response);
    if (!image) finishWithError("Failed to parse image");
    return std::nullopt;
}

PostImageRequest::PostImageRequest(FacebookAPIPtr api, const std::string& accessToken, const std::string& imageUrl,
                                   const std::string& caption)
    : SocialAPIRequest("PostImageRequest",
                       api->POST_IMAGE.createRequest({accessToken}, Json{{"url", imageUrl}, {"caption", caption}})) {}

std::optional<platform::HttpRequest> PostImageRequest::onComplete(const Json& response) {
    if (auto invalid = FacebookAPI::validateRespone(response, {"post_id"})) {
        finishWithError(*invalid);
        return std::nullopt;
    }
    postId = DataMapper::asText(response["post_id"]);
    return std::nullopt;
}

FacebookLogoutRequest::FacebookLogoutRequest(FacebookAPIPtr api, const std::string& accessToken)
    : SocialAPIRequest("FacebookLogoutRequest", api->LOGOUT.createRequest({accessToken})), logoutToken(accessToken) {}

}  // namespace social::fb::api
