#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "social/core/api/GetAlbumsRequest.h"
#include "social/core/api/GetImagesRequest.h"
#include "social/core/api/GetUserRequest.h"
#include "social/fb/api/FacebookAPI.h"
#include "social/fb/vo/FacebookUser.h"

namespace social::fb::api {

using FacebookAPIPtr = std::shared_ptr<const FacebookAPI>;

// The user ("/me") and then every page of the user's permissions.
class GetFacebookUserRequest : public core::api::GetUserRequest {
public:
    GetFacebookUserRequest(FacebookAPIPtr api, const std::string& accessToken);

protected:
    std::optional<platform::HttpRequest> onComplete(const Json& response) override;

private:
    FacebookAPIPtr api_;
    std::string token_;
    bool readingPermissions_ = false;
};

// Every page of the user's permissions.
class GetFacebookPermissionsRequest : public core::api::SocialAPIRequest {
public:
    GetFacebookPermissionsRequest(FacebookAPIPtr api, const std::string& accessToken);
    std::optional<std::vector<vo::Permission>> permissions;

protected:
    std::optional<platform::HttpRequest> onComplete(const Json& response) override;
};

// Every page of the user's albums, gathered before the completion.
class GetFacebookAlbumsRequest : public core::api::GetAlbumsRequest {
public:
    GetFacebookAlbumsRequest(FacebookAPIPtr api, const std::string& accessToken);

protected:
    std::optional<platform::HttpRequest> onComplete(const Json& response) override;
};

// An album's photos one page per completion (images: that page only), at
// most `limit` in all when above 0. A failed page stays the next one.
class GetFacebookImagesRequest : public core::api::GetImagesRequest {
public:
    GetFacebookImagesRequest(FacebookAPIPtr api, const std::string& accessToken, const std::string& albumId, int limit);
    bool hasMore() const override { return next_.has_value(); }
    // Throws std::logic_error when there is no next page.
    void loadNextPage() override;

protected:
    std::optional<platform::HttpRequest> onComplete(const Json& response) override;

private:
    int limit_;
    int read_ = 0;
    std::optional<platform::HttpRequest> next_;
};

class GetFacebookImageRequest : public core::api::SocialAPIRequest {
public:
    GetFacebookImageRequest(FacebookAPIPtr api, const std::string& accessToken, const std::string& imageId);
    std::optional<core::vo::Image> image;

protected:
    std::optional<platform::HttpRequest> onComplete(const Json& response) override;
};

// Posts a photo by its address, with a caption, as form fields.
class PostImageRequest : public core::api::SocialAPIRequest {
public:
    PostImageRequest(FacebookAPIPtr api, const std::string& accessToken, const std::string& imageUrl,
                     const std::string& caption);
    std::string postId;

protected:
    std::optional<platform::HttpRequest> onComplete(const Json& response) override;
};

// Revokes the application's permissions; the reply is not examined.
class FacebookLogoutRequest : public core::api::SocialAPIRequest {
public:
    FacebookLogoutRequest(FacebookAPIPtr api, const std::string& accessToken);
    std::string logoutToken;
};

}  // namespace social::fb::api
