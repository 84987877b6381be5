#pragma once

#include <memory>

#include "social/core/SocialAPIClient.h"
#include "social/instagram/api/InstagramAPI.h"

namespace social::instagram {

// The Instagram client: every login first loads the logout page, then the
// portal; the user's recent photos in one request; no albums, no revoke.
class Instagram : public core::SocialAPIClient {
public:
    explicit Instagram(const api::InstagramHosts& hosts);

    std::shared_ptr<core::api::GetUserRequest> getUser() override;
    // The album is ignored; a limit of 0 or less asks for 5000 per page.
    std::shared_ptr<core::api::GetImagesRequest> getImages(std::optional<std::string> albumId = std::nullopt,
                                                           int limit = -1) override;
    const api::InstagramAPI& endpoints() const { return *api_; }

protected:
    std::optional<std::string> getOAuthPortal() override;
    std::optional<std::string> getPreOAuthPortal() override { return api_->LOGOUT_PAGE; }

private:
    api::InstagramAPIPtr api_;
};

}  // namespace social::instagram
