#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "social/core/SocialAPIClient.h"
#include "social/fb/IFacebookLongTokenProvider.h"
#include "social/fb/api/FacebookRequests.h"

namespace social::fb {

// The Graph API client: login through the OAuth dialog with the basic
// permissions, the login token exchanged through the long-token provider
// (when there is one), the user with its permissions, more permissions
// while signed in, albums, paged album photos, one photo, posting, and
// logout by revoking the application's permissions.
class Facebook : public core::SocialAPIClient {
public:
    using Completion = std::function<void(bool success)>;

    Facebook(const api::FacebookHosts& hosts, std::vector<std::string> basicPermissions,
             IFacebookLongTokenProvider* longTokenProvider = nullptr);
    ~Facebook() override;

    // The first entry of that name for the current user is "granted".
    bool hasPermission(const std::string& permissionName) const;
    // Makes sure the named permissions and the basic ones are asked for;
    // onComplete(success) is called once (true: the permissions are known
    // afresh; ask hasPermission whether one was granted).
    void extendPermissions(const std::vector<std::string>& additionalPermissions, Completion onComplete);

    std::shared_ptr<api::GetFacebookImageRequest> getImage(const std::string& imageId);
    std::shared_ptr<api::PostImageRequest> postImage(const std::string& imageUrl, const std::string& caption);
    std::shared_ptr<core::api::GetUserRequest> getUser() override;
    std::shared_ptr<core::api::GetAlbumsRequest> getAlbums() override;
    std::shared_ptr<core::api::GetImagesRequest> getImages(std::optional<std::string> albumId = std::nullopt,
                                                           int limit = -1) override;

    const api::FacebookAPI& endpoints() const { return *api_; }

protected:
    std::optional<std::string> getOAuthPortal() override;
    void onAuthTokenCheckRequested(const std::string& token) override;
    void onTokenRefreshed(bool success) override;
    void onLogoutRequested(const std::string& token) override;

private:
    std::string joined(const std::vector<std::string>& names) const;
    void finishExtension(bool success);

    std::shared_ptr<const api::FacebookAPI> api_;
    IFacebookLongTokenProvider* longTokenProvider_;
    std::vector<std::string> basicPermissions_;
    std::optional<std::vector<std::string>> requestPermissions_;
    Completion extensionDone_;
    platform::ScopedConnection extensionState_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace social::fb
