#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Signal.h"
#include "social/auth/OAuth2.h"
#include "social/core/SocialClientState.h"
#include "social/core/api/GetAlbumsRequest.h"
#include "social/core/api/GetImagesRequest.h"
#include "social/core/api/GetUserRequest.h"
#include "social/core/vo/User.h"
#include "social/util/StateObject.h"
#include "social/web/IWebView.h"

namespace social::core {

// The base of the social clients: the login state machine around an OAuth2
// login, the check of a new or revived token by requesting the user, logout
// and token refresh, and the tracking of running requests.
//
//   unauthenticated --authenticate()--> authenticating --user read--> authenticated
//   any --reviveSession(token)--> authenticating
//   authenticated --logout()--> unauthenticated (the provider's logout runs after)
//
// A refused token (the user request fails) is logged out, and the state
// becomes unauthenticated when that logout completes. stateChanged runs
// synchronously after the fields a transition changes have been set.
// authenticate() outside "stateUnauthenticated" throws std::logic_error.
//
// Subclasses that override onAuthTokenCheckRequested call
// authTokenCheckComplete exactly once per call; those that override
// onLogoutRequested call logoutComplete with the same token when done.
class SocialAPIClient {
public:
    explicit SocialAPIClient(std::unique_ptr<auth::OAuth2> oauth);
    virtual ~SocialAPIClient();
    SocialAPIClient(const SocialAPIClient&) = delete;
    SocialAPIClient& operator=(const SocialAPIClient&) = delete;

    platform::Signal<>& stateChanged() { return state_.stateChanged; }
    std::string state() const { return state_.state().value_or(""); }
    const std::optional<std::string>& accessToken() const { return accessToken_; }
    const std::shared_ptr<vo::User>& user() const { return user_; }
    const std::string& clientID() const { return clientID_; }
    const std::string& redirectURL() const { return redirectURL_; }

    void configure(std::string clientID, std::string redirectUrl);
    void setWebView(web::IWebView* webView);
    void authenticate();
    void reviveSession(const std::string& accessToken);
    void cancelAuth();
    void logout();

    virtual std::shared_ptr<api::GetUserRequest> getUser() { return nullptr; }
    virtual std::shared_ptr<api::GetAlbumsRequest> getAlbums() { return nullptr; }
    virtual std::shared_ptr<api::GetImagesRequest> getImages(std::optional<std::string> albumId = std::nullopt,
                                                             int limit = -1) {
        (void)albumId;
        (void)limit;
        return nullptr;
    }

    bool refreshing() const { return refreshing_; }
    size_t pendingRequestCount() const { return pending_.size(); }

protected:
    virtual std::optional<std::string> getOAuthPortal() { return std::nullopt; }
    virtual std::optional<std::string> getPreOAuthPortal() { return std::nullopt; }
    virtual void onAuthTokenCheckRequested(const std::string& token) { authTokenCheckComplete(true, token); }
    void authTokenCheckComplete(bool success, const std::string& checkedToken);
    void refreshToken(const std::string& refreshPortal);
    virtual void onTokenRefreshed(bool success) { (void)success; }
    virtual void onLogoutRequested(const std::string& token) { logoutComplete(token); }
    void logoutComplete(const std::string& token);

    template <class R>
    std::shared_ptr<R> executeRequest(std::shared_ptr<R> request) {
        track(request);
        return request;
    }

    void setState(const char* state) { state_.setState(std::string(state)); }
    void setUser(std::shared_ptr<vo::User> user) { user_ = std::move(user); }
    auth::OAuth2& oauth() { return *oauth_; }

private:
    void track(const std::shared_ptr<api::SocialAPIRequest>& request);
    void onAuthComplete();
    void requestUser();
    void onUserComplete();
    void logoutToken(const std::string& token);
    void endRefresh(bool success);

    util::StateObject state_;
    std::optional<std::string> accessToken_;
    std::shared_ptr<vo::User> user_;
    std::string clientID_;
    std::string redirectURL_;
    std::unique_ptr<auth::OAuth2> oauth_;
    std::shared_ptr<api::GetUserRequest> pendingUser_;
    struct Pending {
        std::shared_ptr<api::SocialAPIRequest> request;
        platform::Connection completed;
        platform::Connection cancelled;
    };
    std::vector<Pending> pending_;
    std::optional<std::string> logoutToken_;
    bool refreshing_ = false;
    platform::ScopedConnection authConnection_;
    platform::ScopedConnection userConnection_;
};

}  // namespace social::core
