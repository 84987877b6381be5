#include "social/fb/Facebook.h"

#include <algorithm>

namespace social::fb {

namespace {

std::unique_ptr<auth::OAuth2> facebookLogin(const api::FacebookHosts& hosts) {
    return std::make_unique<auth::OAuth2>(std::make_unique<auth::URLScopeChecker>(
        hosts.domain, std::vector<std::string>{"/dialog/oauth", "/login", "/recover", "/checkpoint"}, true));
}

}  // namespace

Facebook::Facebook(const api::FacebookHosts& hosts, std::vector<std::string> basicPermissions,
                   IFacebookLongTokenProvider* longTokenProvider)
    : SocialAPIClient(facebookLogin(hosts)), api_(std::make_shared<api::FacebookAPI>(hosts)),
      longTokenProvider_(longTokenProvider), basicPermissions_(std::move(basicPermissions)) {}

Facebook::~Facebook() { *alive_ = false; }

std::string Facebook::joined(const std::vector<std::string>& names) const {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ",") + n;
    return out;
}

bool Facebook::hasPermission(const std::string& permissionName) const {
    auto fbUser = std::dynamic_pointer_cast<vo::FacebookUser>(user());
    if (!fbUser) return false;
    auto it = std::find_if(fbUser->permissions.begin(), fbUser->permissions.end(),
                           [&](const vo::Permission& p) { return p.name == permissionName; });
    return it != fbUser->permissions.end() && it->status == vo::Permission::STATUS_GRANTED;
}

std::optional<std::string> Facebook::getOAuthPortal() {
    return api_->OAUTH2_PORTAL.resolve({clientID(), redirectURL(), joined(requestPermissions_.value_or(basicPermissions_))});
}

void Facebook::onAuthTokenCheckRequested(const std::string& token) {
    if (!longTokenProvider_) {
        authTokenCheckComplete(true, token);
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    longTokenProvider_->exchangeToken(token, [this, alive](const std::string& longToken) {
        if (auto a = alive.lock(); a && *a) authTokenCheckComplete(true, longToken);
    });
}

void Facebook::extendPermissions(const std::vector<std::string>& additionalPermissions, Completion onComplete) {
    if (state() == core::SocialClientState::STATE_AUTHENTICATING) {
        onComplete(false);
        return;
    }
    std::vector<std::string> ask;
    auto isBasic = [&](const std::string& p) {
        return std::find(basicPermissions_.begin(), basicPermissions_.end(), p) != basicPermissions_.end();
    };
    for (const auto& p : additionalPermissions)
        if (!isBasic(p) && !hasPermission(p) && std::find(ask.begin(), ask.end(), p) == ask.end()) ask.push_back(p);
    if (state() == core::SocialClientState::STATE_AUTHENTICATED) {
        for (const auto& p : basicPermissions_)
            if (!hasPermission(p)) ask.push_back(p);
        if (ask.empty()) {
            onComplete(true);
            return;
        }
        extensionDone_ = std::move(onComplete);
        refreshToken(api_->EXTEND_PERMISSIONS_PORTAL.resolve({clientID(), redirectURL(), joined(ask)}));
        return;
    }
    for (const auto& p : basicPermissions_) ask.push_back(p);
    extensionDone_ = std::move(onComplete);
    requestPermissions_ = ask;
    // The login's first change is to "authenticating"; the answer is its next one.
    authenticate();
    requestPermissions_.reset();
    extensionState_ = stateChanged().connectOnce([this] {
        finishExtension(state() == core::SocialClientState::STATE_AUTHENTICATED);
    });
}

void Facebook::finishExtension(bool success) {
    auto done = std::move(extensionDone_);
    extensionDone_ = nullptr;
    if (done) done(success);
}

void Facebook::onTokenRefreshed(bool success) {
    if (!success) {
        finishExtension(false);
        return;
    }
    auto request = executeRequest(std::make_shared<api::GetFacebookPermissionsRequest>(api_, accessToken().value_or("")));
    std::weak_ptr<bool> alive = alive_;
    request->requestComplete.connectOnce([this, alive](core::api::SocialAPIRequest& done) {
        if (auto a = alive.lock(); !a || !*a) return;
        auto* request = static_cast<api::GetFacebookPermissionsRequest*>(&done);
        auto fbUser = std::dynamic_pointer_cast<vo::FacebookUser>(user());
        if (request->error() || !fbUser || !request->permissions) {
            finishExtension(false);
            return;
        }
        fbUser->permissions = *request->permissions;
        finishExtension(true);
    });
}

void Facebook::onLogoutRequested(const std::string& token) {
    auto request = executeRequest(std::make_shared<api::FacebookLogoutRequest>(api_, token));
    std::weak_ptr<bool> alive = alive_;
    auto done = [this, alive, token](core::api::SocialAPIRequest&) {
        if (auto a = alive.lock(); a && *a) logoutComplete(token);
    };
    request->requestComplete.connectOnce(done);
}

std::shared_ptr<core::api::GetUserRequest> Facebook::getUser() {
    return executeRequest(std::make_shared<api::GetFacebookUserRequest>(api_, accessToken().value_or("")));
}

std::shared_ptr<core::api::GetAlbumsRequest> Facebook::getAlbums() {
    return executeRequest(std::make_shared<api::GetFacebookAlbumsRequest>(api_, accessToken().value_or("")));
}

std::shared_ptr<core::api::GetImagesRequest> Facebook::getImages(std::optional<std::string> albumId, int limit) {
    return executeRequest(std::make_shared<api::GetFacebookImagesRequest>(api_, accessToken().value_or(""),
                                                                          albumId.value_or(""), limit));
}

std::shared_ptr<api::GetFacebookImageRequest> Facebook::getImage(const std::string& imageId) {
    return executeRequest(std::make_shared<api::GetFacebookImageRequest>(api_, accessToken().value_or(""), imageId));
}

std::shared_ptr<api::PostImageRequest> Facebook::postImage(const std::string& imageUrl, const std::string& caption) {
    return executeRequest(std::make_shared<api::PostImageRequest>(api_, accessToken().value_or(""), imageUrl, caption));
}

}  // namespace social::fb
