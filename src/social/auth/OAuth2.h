#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/Signal.h"
#include "social/auth/IAuth.h"
#include "social/auth/URLScopeChecker.h"
#include "social/web/IWebView.h"

namespace social::auth {

// The OAuth2 implicit-grant login in the login web view.
//
// authenticate() loads the pre-auth page (if any), then the portal, and
// watches every location from the first successful load on: locations the
// scope checker refuses are cancelled; a location with "error=" ends the
// login without a token; a token is taken only from a location on the
// redirect address (scheme, host and path equal) whose "state" is the fresh
// random value sent with that portal (every portal gets "&state=..."). A
// token found anywhere else is logged, redacted, and watching goes on.
// Every end unloads the web view, then fires authComplete once.
class OAuth2 : public IAuth {
public:
    static constexpr const char* TOKEN_SEARCHER_PATTERN = R"(access_token=([\d\w\.\-_]*))";
    static constexpr const char* ERROR_SEARCHER_PATTERN = R"(error=([\d\w\.\-_]*))";

    explicit OAuth2(std::unique_ptr<URLScopeChecker> scopeChecker);
    ~OAuth2() override;

    platform::Signal<OAuth2&> authComplete;

    const std::optional<std::string>& accessToken() const override { return accessToken_; }
    bool pendingAuth() const override { return pending_; }
    void setWebView(web::IWebView* webView) { webView_ = webView; }
    // The address that receives the token; tokens on any other are refused.
    void setRedirectURL(std::string redirectURL) { redirectURL_ = std::move(redirectURL); }
    void setOAuthPortal(std::optional<std::string> url, std::optional<std::string> preAuthUrl = std::nullopt);
    void authenticate() override;
    void cancelAuth() override;

    // The captured run of the first "access_token=" match, or none.
    virtual std::optional<std::string> extractAccessToken(const std::string& url) const;
    // "Error: " and the captured run of the first "error=" match, or none.
    virtual std::optional<std::string> extractError(const std::string& url) const;

    // The location as examined: a query value holding a nested address
    // (a second "?") is percent-encoded, so its own parameters are not read.
    static std::string normalise(const std::string& location);
    // The "state" sent with the portal now pending ("" when none).
    const std::string& expectedState() const { return state_; }

private:
    void onLoad(bool success);
    void onLocation(const std::string& location);
    bool fromRedirect(const std::string& location) const;
    void finish();

    std::unique_ptr<URLScopeChecker> scopeChecker_;
    web::IWebView* webView_ = nullptr;
    web::IWebView* watched_ = nullptr;  // the view the pending login started on
    std::optional<std::string> accessToken_;
    std::optional<std::string> portal_;
    std::optional<std::string> preAuth_;
    std::string redirectURL_;
    std::string state_;
    bool pending_ = false;
    platform::ScopedConnection loadConnection_;
    platform::ScopedConnection locationConnection_;
};

}  // namespace social::auth
