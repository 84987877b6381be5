#include "social/dropbox/Dropbox.h"

namespace social::dropbox {

namespace {

std::unique_ptr<auth::OAuth2> dropboxLogin(const api::DropboxHosts& hosts) {
    return std::make_unique<auth::OAuth2>(std::make_unique<auth::URLScopeChecker>(
        hosts.domain, std::vector<std::string>{"oauth2/authorize", "/forgot"}, true));
}

}  // namespace

Dropbox::Dropbox(const api::DropboxHosts& hosts)
    : SocialAPIClient(dropboxLogin(hosts)), api_(std::make_shared<api::DropboxAPI>(hosts)) {}

std::optional<std::string> Dropbox::getOAuthPortal() { return api_->OAUTH2_PORTAL.resolve({clientID(), redirectURL()}); }

std::shared_ptr<core::api::GetUserRequest> Dropbox::getUser() {
    return executeRequest(std::make_shared<api::GetDropboxUserRequest>(api_, accessToken().value_or("")));
}

std::shared_ptr<core::api::GetImagesRequest> Dropbox::getImages(std::optional<std::string>, int) {
    return executeRequest(std::make_shared<api::GetDropboxImagesRequest>(api_, accessToken().value_or("")));
}

}  // namespace social::dropbox
