#include "social/instagram/Instagram.h"

namespace social::instagram {

namespace {

std::unique_ptr<auth::OAuth2> instagramLogin(const api::InstagramHosts& hosts) {
    return std::make_unique<auth::OAuth2>(std::make_unique<auth::URLScopeChecker>(
        hosts.domain, std::vector<std::string>{"/accounts/login", "/accounts/password", hosts.domain + "/oauth"}, true));
}

}  // namespace

Instagram::Instagram(const api::InstagramHosts& hosts)
    : SocialAPIClient(instagramLogin(hosts)), api_(std::make_shared<api::InstagramAPI>(hosts)) {}

std::optional<std::string> Instagram::getOAuthPortal() {
    return api_->OAUTH2_PORTAL.resolve({clientID(), redirectURL()});
}

std::shared_ptr<core::api::GetUserRequest> Instagram::getUser() {
    return executeRequest(std::make_shared<api::GetInstagramUserRequest>(api_, accessToken().value_or("")));
}

std::shared_ptr<core::api::GetImagesRequest> Instagram::getImages(std::optional<std::string>, int limit) {
    return executeRequest(
        std::make_shared<api::GetInstagramImagesRequest>(api_, accessToken().value_or(""), limit <= 0 ? 5000 : limit));
}

}  // namespace social::instagram
