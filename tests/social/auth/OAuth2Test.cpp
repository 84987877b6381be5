#include <gtest/gtest.h>

#include "social/SocialTestSupport.h"
#include "social/auth/OAuth2.h"
#include "social/auth/URLScopeChecker.h"

using social::auth::OAuth2;
using social::auth::URLScopeChecker;
using social_tests::ScriptedLoginView;

namespace {

const std::string kDomain = "provider.test";
const std::string kPortal = "https://www.provider.test/dialog/oauth?client_id=1&redirect_uri=x";
const std::string kRedirect = "https://shop.invalid/social/done";

std::unique_ptr<URLScopeChecker> providerScope() {
    return std::make_unique<URLScopeChecker>(kDomain, std::vector<std::string>{"/dialog/oauth", "/login"}, true);
}

struct Login {
    ScriptedLoginView view;
    OAuth2 oauth{providerScope()};
    int completions = 0;
    std::optional<std::string> token;

    explicit Login(std::optional<std::string> preAuth = std::nullopt) {
        oauth.setWebView(&view);
        oauth.setRedirectURL(kRedirect);
        oauth.setOAuthPortal(kPortal, preAuth);
        oauth.authComplete.connect([this](OAuth2& o) {
            ++completions;
            token = o.accessToken();
            EXPECT_FALSE(view.open) << "the view closes before the completion";
        });
    }
    std::string state() const { return social_tests::stateOf(view.loads.back()); }
    // Starts and reports the first page as loaded.
    void open() {
        oauth.authenticate();
        view.loaded(true);
    }
};

}  // namespace

TEST(URLScopeChecker, KeepsTheViewOnTheProvidersSignInPages) {
    URLScopeChecker scope(kDomain, {"/dialog/oauth", "/login"}, true);
    URLScopeChecker closed(kDomain, {"/dialog/oauth"}, false);
    URLScopeChecker noPaths(kDomain, {}, true);
    struct Case {
        const char* url;
        bool open, closedOne, withoutPaths;
    } cases[] = {
        {"https://www.provider.test/dialog/oauth?x=1", true, true, false},
        {"https://m.provider.test/login.php", true, false, false},
        {"https://www.provider.test/help", false, false, false},
        {"https://www.Provider.test/login", true, false, true},  // case-sensitive: not the domain
        {"https://shop.invalid/done#access_token=a", true, false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(scope.check(c.url), c.open) << c.url;
        EXPECT_EQ(closed.check(c.url), c.closedOne) << c.url;
        EXPECT_EQ(noPaths.check(c.url), c.withoutPaths) << c.url;
    }
}

TEST(OAuth2, NormalisesOnlyAddressesNestedInAQueryValue) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"https://a.test/p?x=1&y=2", "https://a.test/p?x=1&y=2"},
        {"https://www.provider.test/login?next=https://www.provider.test/dialog/oauth?error=denied",
         "https://www.provider.test/login?next=https%3A%2F%2Fwww.provider.test%2Fdialog%2Foauth%3Ferror%3Ddenied"},
        {"https://a.test/p?x?y", "https%3A%2F%2Fa.test%2Fp%3Fx%3Fy"},
        {"https://a.test/p?cancel=https://b.test/q?e=1&f=2",
         "https://a.test/p?cancel=https%3A%2F%2Fb.test%2Fq%3Fe%3D1%26f%3D2"},
    };
    for (const auto& c : cases) EXPECT_EQ(OAuth2::normalise(c.in), c.out) << c.in;
}

TEST(OAuth2, ExtractsTheTokenRunAndErrors) {
    OAuth2 oauth(providerScope());
    EXPECT_EQ(oauth.extractAccessToken("x#access_token=ab.C-d_9&expires_in=5").value_or("?"), "ab.C-d_9");
    EXPECT_EQ(oauth.extractAccessToken("x#access_token=&expires_in=5").value_or("?"), "");
    EXPECT_FALSE(oauth.extractAccessToken("x#token=a"));
    EXPECT_EQ(oauth.extractError("x?error=access_denied&e=2").value_or("?"), "Error: access_denied");
    EXPECT_EQ(oauth.extractError("x?error=&e=2").value_or("?"), "Error: ");
    EXPECT_FALSE(oauth.extractError("x?e=2"));
}

TEST(OAuth2, LocationsDecideTheLogin) {
    struct Case {
        const char* name;
        std::function<std::string(const std::string& state)> location;
        bool ends;
        std::optional<std::string> token;
        bool navigates;  // the navigation went ahead
    } cases[] = {
        {"token on the redirect address", [](const std::string& s) { return kRedirect + "#access_token=T0k.e-n_1&expires_in=60&state=" + s; },
         true, "T0k.e-n_1", true},
        {"token with the state first", [](const std::string& s) { return kRedirect + "#state=" + s + "&access_token=abc"; },
         true, "abc", true},
        {"empty token without error watches on", [](const std::string& s) { return kRedirect + "#access_token=&state=" + s; },
         false, std::nullopt, true},
        {"empty token with error cancels", [](const std::string& s) { return kRedirect + "?error=access_denied#access_token=&state=" + s; },
         true, std::nullopt, true},
        {"declined at the redirect", [](const std::string& s) { return kRedirect + "?error=access_denied&state=" + s; },
         true, std::nullopt, true},
        {"nested cancel address is no error", [](const std::string&) {
             return "https://www.provider.test/login?cancel_url=https://www.provider.test/dialog/oauth?error=denied";
         }, false, std::nullopt, true},
        {"outside the scope paths is cancelled", [](const std::string& s) {
             return "https://www.provider.test/help#access_token=abc&state=" + s;
         }, false, std::nullopt, false},
        {"a foreign page is allowed and examined", [](const std::string&) { return std::string("https://elsewhere.test/info"); },
         false, std::nullopt, true},
        {"a token on a foreign page is refused", [](const std::string& s) {
             return "https://elsewhere.test/done#access_token=stolen&state=" + s;
         }, false, std::nullopt, true},
        {"a token with a wrong state is refused", [](const std::string&) { return kRedirect + "#access_token=abc&state=forged"; },
         false, std::nullopt, true},
        {"a token without a state is refused", [](const std::string&) { return kRedirect + "#access_token=abc"; },
         false, std::nullopt, true},
        {"a token on a longer path is refused", [](const std::string& s) { return kRedirect + "/more#access_token=abc&state=" + s; },
         false, std::nullopt, true},
    };
    for (const auto& c : cases) {
        Login login;
        login.open();
        ASSERT_FALSE(login.state().empty());
        EXPECT_EQ(login.view.announce(c.location(login.state())), c.navigates) << c.name;
        EXPECT_EQ(login.completions, c.ends ? 1 : 0) << c.name;
        EXPECT_EQ(login.oauth.pendingAuth(), !c.ends) << c.name;
        EXPECT_EQ(login.token, c.token) << c.name;
        EXPECT_EQ(login.view.unloads, c.ends ? 1 : 0) << c.name;
    }
}

TEST(OAuth2, EachLoginSendsAFreshState) {
    Login login;
    login.open();
    std::string first = login.state();
    login.oauth.cancelAuth();
    login.open();
    std::string second = login.state();
    EXPECT_EQ(first.size(), 32u);
    EXPECT_NE(first, second);
    // The first login's state no longer opens the door.
    login.view.announce(kRedirect + "#access_token=abc&state=" + first);
    EXPECT_TRUE(login.oauth.pendingAuth());
    login.view.announce(kRedirect + "#access_token=abc&state=" + second);
    EXPECT_EQ(login.token.value_or(""), "abc");
}

TEST(OAuth2, WatchesOnlyAfterTheFirstSuccessfulLoad) {
    Login login;
    login.oauth.authenticate();
    std::string state = login.state();
    login.view.announce(kRedirect + "#access_token=early&state=" + state);
    EXPECT_TRUE(login.oauth.pendingAuth());
    login.view.loaded(true);
    login.view.loaded(true);  // a second load result attaches nothing twice
    login.view.announce(kRedirect + "#access_token=late&state=" + state);
    EXPECT_EQ(login.completions, 1);
    EXPECT_EQ(login.token.value_or(""), "late");
}

TEST(OAuth2, AFailedFirstLoadCancels) {
    Login login;
    login.oauth.authenticate();
    login.view.loaded(false);
    EXPECT_EQ(login.completions, 1);
    EXPECT_FALSE(login.token);
    EXPECT_EQ(login.view.unloads, 1);
}

TEST(OAuth2, LoadsThePreAuthPageFirst) {
    Login login(std::string("https://www.provider.test/accounts/logout/"));
    login.oauth.authenticate();
    ASSERT_EQ(login.view.loads.size(), 1u);
    EXPECT_EQ(login.view.loads[0], "https://www.provider.test/accounts/logout/");
    login.view.loaded(true);
    ASSERT_EQ(login.view.loads.size(), 2u);
    EXPECT_EQ(login.view.loads[1].rfind(kPortal + "&state=", 0), 0u);
    // The portal's own load failing after a pre-auth page cancels too.
    login.view.loaded(false);
    EXPECT_EQ(login.completions, 1);
}

TEST(OAuth2, StartsOnlyWithAViewAPortalAndNoLoginPending) {
    Login login;
    login.oauth.authenticate();
    login.oauth.authenticate();
    EXPECT_EQ(login.view.loads.size(), 1u);
    login.oauth.cancelAuth();
    EXPECT_EQ(login.completions, 1);
    login.oauth.cancelAuth();  // nothing pending: nothing happens
    EXPECT_EQ(login.completions, 1);

    Login noPortal;
    noPortal.oauth.setOAuthPortal(std::nullopt);
    noPortal.oauth.authenticate();
    EXPECT_FALSE(noPortal.oauth.pendingAuth());
    EXPECT_TRUE(noPortal.view.loads.empty());
}
