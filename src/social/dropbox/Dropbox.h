#pragma once

#include <memory>

#include "social/core/SocialAPIClient.h"
#include "social/dropbox/api/DropboxAPI.h"

namespace social::dropbox {

// The Dropbox client: login on the authorize page, the account, and every
// photo file of the account in one request; no albums, no revoke.
class Dropbox : public core::SocialAPIClient {
public:
    explicit Dropbox(const api::DropboxHosts& hosts);

    std::shared_ptr<core::api::GetUserRequest> getUser() override;
    // Album and limit are ignored.
    std::shared_ptr<core::api::GetImagesRequest> getImages(std::optional<std::string> albumId = std::nullopt,
                                                           int limit = -1) override;
    const api::DropboxAPI& endpoints() const { return *api_; }

protected:
    std::optional<std::string> getOAuthPortal() override;

private:
    api::DropboxAPIPtr api_;
};

}  // namespace social::dropbox
