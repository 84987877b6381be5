#include "social/core/SocialAPIClient.h"

#include <algorithm>
#include <stdexcept>

namespace social::core {

SocialAPIClient::SocialAPIClient(std::unique_ptr<auth::OAuth2> oauth)
    : state_({SocialClientState::STATE_UNAUTHENTICATED, SocialClientState::STATE_AUTHENTICATING,
              SocialClientState::STATE_AUTHENTICATED},
             std::string(SocialClientState::STATE_UNAUTHENTICATED)),
      oauth_(std::move(oauth)) {}

SocialAPIClient::~SocialAPIClient() {
    authConnection_.disconnect();
    userConnection_.disconnect();
    for (auto& p : pending_) {
        p.completed.disconnect();
        p.cancelled.disconnect();
    }
}

void SocialAPIClient::configure(std::string clientID, std::string redirectUrl) {
    clientID_ = std::move(clientID);
    redirectURL_ = std::move(redirectUrl);
    oauth_->setRedirectURL(redirectURL_);
}

void SocialAPIClient::setWebView(web::IWebView* webView) { oauth_->setWebView(webView); }

void SocialAPIClient::authenticate() {
    if (state() != SocialClientState::STATE_UNAUTHENTICATED)
        throw std::logic_error(
            "authenticate() can only be called when the client state is PlatformState.STATE_UNAUTHENTICATED");
    logoutToken_.reset();
    setState(SocialClientState::STATE_AUTHENTICATING);
    authConnection_ = oauth_->authComplete.connectOnce([this](auth::OAuth2&) { onAuthComplete(); });
    oauth_->setOAuthPortal(getOAuthPortal(), getPreOAuthPortal());
    oauth_->authenticate();
}

void SocialAPIClient::onAuthComplete() {
    const auto& token = oauth_->accessToken();
    if (token && !token->empty()) {
        onAuthTokenCheckRequested(*token);
    } else if (refreshing_) {
        endRefresh(false);
    } else {
        setState(SocialClientState::STATE_UNAUTHENTICATED);
    }
}

void SocialAPIClient::authTokenCheckComplete(bool success, const std::string& checkedToken) {
    if (refreshing_) {
        if (success) accessToken_ = checkedToken;
        endRefresh(success);
        return;
    }
    if (success) {
        accessToken_ = checkedToken;
        requestUser();
    } else {
        accessToken_.reset();
        setState(SocialClientState::STATE_UNAUTHENTICATED);
    }
}

void SocialAPIClient::requestUser() {
    pendingUser_ = getUser();
    if (!pendingUser_) {
        // A client without a user request cannot check a token: refuse it.
        logoutToken(accessToken_.value_or(""));
        return;
    }
    userConnection_ = pendingUser_->requestComplete.connectOnce([this](api::SocialAPIRequest&) { onUserComplete(); });
}

void SocialAPIClient::onUserComplete() {
    auto request = std::move(pendingUser_);
    pendingUser_.reset();
    if (!request->error() && request->user) {
        user_ = request->user;
        setState(SocialClientState::STATE_AUTHENTICATED);
    } else {
        logoutToken(accessToken_.value_or(""));
    }
}

void SocialAPIClient::logoutToken(const std::string& token) {
    logoutToken_ = token;
    accessToken_.reset();
    onLogoutRequested(token);
}

void SocialAPIClient::reviveSession(const std::string& accessToken) {
    user_.reset();
    logoutToken_.reset();
    setState(SocialClientState::STATE_AUTHENTICATING);
    accessToken_ = accessToken;
    requestUser();
}

void SocialAPIClient::cancelAuth() {
    if (pendingUser_) {
        auto request = std::move(pendingUser_);
        pendingUser_.reset();
        userConnection_.disconnect();
        request->cancel();
        logoutToken(accessToken_.value_or(""));
        return;
    }
    oauth_->cancelAuth();
}

void SocialAPIClient::logout() {
    if (state() != SocialClientState::STATE_AUTHENTICATED) return;
    if (refreshing_) cancelAuth();
    std::string token = accessToken_.value_or("");
    logoutToken_ = token;
    user_.reset();
    accessToken_.reset();
    setState(SocialClientState::STATE_UNAUTHENTICATED);
    onLogoutRequested(token);
}

void SocialAPIClient::logoutComplete(const std::string& token) {
    if (!logoutToken_ || *logoutToken_ != token) return;
    logoutToken_.reset();
    setState(SocialClientState::STATE_UNAUTHENTICATED);
}

void SocialAPIClient::refreshToken(const std::string& refreshPortal) {
    if (state() != SocialClientState::STATE_AUTHENTICATED) {
        onTokenRefreshed(false);
        return;
    }
    if (refreshing_) return;
    refreshing_ = true;
    oauth_->setOAuthPortal(refreshPortal, std::nullopt);
    authConnection_ = oauth_->authComplete.connectOnce([this](auth::OAuth2&) { onAuthComplete(); });
    oauth_->authenticate();
    // A login that could not start (no web view) ends the refresh as failed.
    if (refreshing_ && !oauth_->pendingAuth()) {
        authConnection_.disconnect();
        endRefresh(false);
    }
}

void SocialAPIClient::endRefresh(bool success) {
    refreshing_ = false;
    onTokenRefreshed(success);
}

void SocialAPIClient::track(const std::shared_ptr<api::SocialAPIRequest>& request) {
    api::SocialAPIRequest* raw = request.get();
    // Leaves the list on its first completion or on cancellation.
    auto leave = [this, raw] {
        auto it = std::find_if(pending_.begin(), pending_.end(), [raw](const Pending& p) { return p.request.get() == raw; });
        if (it == pending_.end()) return;
        it->completed.disconnect();
        it->cancelled.disconnect();
        pending_.erase(it);
    };
    Pending entry{request, request->requestComplete.connectOnce([leave](api::SocialAPIRequest&) { leave(); }),
                  request->requestCancelled.connectOnce([leave](api::SocialAPIRequest&) { leave(); })};
    pending_.push_back(std::move(entry));
    request->execute();
}

}  // namespace social::core
