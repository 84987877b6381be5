#include <gtest/gtest.h>

#include "social/SocialTestSupport.h"
#include "social/core/SocialAPIClient.h"
#include "support/ErrorText.h"
#include "support/LoopbackHttpServer.h"

using social::core::SocialAPIClient;
using social::core::SocialClientState;
using social_tests::ScriptedLoginView;
using test_support::LoopbackHttpServer;
using test_support::ScriptedResponse;

namespace {

const std::string kClientRedirect = "https://shop.invalid/social/done";

// Answers "/me?token=..." with a user for tokens starting "good", an error otherwise.
class UserPeer {
public:
    UserPeer() {
        server.on("/me", [](const test_support::RecordedRequest& r) {
            std::string token = r.queryValue("token").value_or("");
            if (token.rfind("good", 0) == 0) return ScriptedResponse::json(R"({"id": "u-)" + token + R"(", "name": "Sam"})");
            return ScriptedResponse::json(R"({"error": "refused"})", 401);
        });
    }
    LoopbackHttpServer server;
};

class UserRequest : public social::core::api::GetUserRequest {
public:
    explicit UserRequest(const std::string& url) : GetUserRequest("UserRequest", {"GET", url}) {}

protected:
    std::optional<platform::HttpRequest> onComplete(const Json& response) override {
        if (!response.contains("id")) {
            finishWithError("User id missing");
            return std::nullopt;
        }
        auto u = std::make_shared<social::core::vo::User>();
        u->id = response["id"];
        user = u;
        return std::nullopt;
    }
};

class TestClient : public SocialAPIClient {
public:
    TestClient(UserPeer& peer, bool deferLogout)
        : SocialAPIClient(std::make_unique<social::auth::OAuth2>(std::make_unique<social::auth::URLScopeChecker>(
              "provider.test", std::vector<std::string>{"/oauth"}, true))),
          peer_(peer), deferLogout_(deferLogout) {
        configure("client-1", kClientRedirect);
        stateChanged().connect([this] { states.push_back(state()); });
    }

    std::shared_ptr<social::core::api::GetUserRequest> getUser() override {
        return executeRequest(std::make_shared<UserRequest>(peer_.server.url("/me?token=" + accessToken().value_or(""))));
    }
    using SocialAPIClient::logoutComplete;
    using SocialAPIClient::refreshToken;

    std::vector<std::string> states;
    std::vector<std::string> logouts;
    std::vector<bool> refreshes;

protected:
    std::optional<std::string> getOAuthPortal() override { return "https://www.provider.test/oauth?client=1"; }
    void onLogoutRequested(const std::string& token) override {
        logouts.push_back(token);
        if (!deferLogout_) logoutComplete(token);
    }
    void onTokenRefreshed(bool success) override { refreshes.push_back(success); }

private:
    UserPeer& peer_;
    bool deferLogout_;
};

struct Fixture {
    explicit Fixture(bool deferLogout = false) : client(peer, deferLogout) { client.setWebView(&view); }
    // Signs in through the web view with `token`.
    void signIn(const std::string& token) {
        client.authenticate();
        view.loaded(true);
        view.announce(kClientRedirect + "#access_token=" + token + "&state=" + social_tests::stateOf(view.loads.back()));
    }
    bool settled() { return client.state() != SocialClientState::STATE_AUTHENTICATING; }
    UserPeer peer;
    ScriptedLoginView view;
    TestClient client;
};

}  // namespace

TEST(SocialAPIClient, SignsInThroughTheTokenCheckAndTheUser) {
    Fixture f;
    f.signIn("good1");
    EXPECT_EQ(f.view.unloads, 1);
    EXPECT_EQ(f.client.state(), SocialClientState::STATE_AUTHENTICATING);
    EXPECT_EQ(f.client.accessToken().value_or(""), "good1");
    ASSERT_TRUE(social_tests::turnUntil([&] { return f.settled(); }));
    EXPECT_EQ(f.client.state(), SocialClientState::STATE_AUTHENTICATED);
    ASSERT_TRUE(f.client.user());
    EXPECT_EQ(f.client.user()->id, "u-good1");
    EXPECT_EQ(f.client.states, (std::vector<std::string>{"stateAuthenticating", "stateAuthenticated"}));
    EXPECT_EQ(f.client.pendingRequestCount(), 0u);
    EXPECT_EQ(test_support::errorOf([&] { f.client.authenticate(); }),
              "authenticate() can only be called when the client state is PlatformState.STATE_UNAUTHENTICATED");
}

TEST(SocialAPIClient, AWebLoginWithoutATokenEndsSignedOut) {
    Fixture f;
    f.client.authenticate();
    f.view.loaded(true);
    f.client.cancelAuth();
    EXPECT_EQ(f.client.state(), SocialClientState::STATE_UNAUTHENTICATED);
    EXPECT_FALSE(f.client.accessToken());
    EXPECT_TRUE(f.client.logouts.empty());
    EXPECT_EQ(f.view.unloads, 1);
}

TEST(SocialAPIClient, ARefusedRevivedTokenWaitsForItsLogout) {
    Fixture f(/*deferLogout=*/true);
    f.client.reviveSession("stale");
    ASSERT_TRUE(social_tests::turnUntil([&] { return !f.client.logouts.empty(); }));
    EXPECT_EQ(f.client.logouts, (std::vector<std::string>{"stale"}));
    EXPECT_EQ(f.client.state(), SocialClientState::STATE_AUTHENTICATING);
    EXPECT_FALSE(f.client.accessToken());
    f.client.logoutComplete("another");  // not the token being logged out
    EXPECT_EQ(f.client.state(), SocialClientState::STATE_AUTHENTICATING);
    f.client.logoutComplete("stale");
    EXPECT_EQ(f.client.state(), SocialClientState::STATE_UNAUTHENTICATED);
}

TEST(SocialAPIClient, CancelDuringTheUserRequestLogsTheTokenOut) {
    Fixture f;
    f.client.reviveSession("good2");
    f.client.cancelAuth();
    EXPECT_EQ(f.client.logouts, (std::vector<std::string>{"good2"}));
    EXPECT_EQ(f.client.state(), SocialClientState::STATE_UNAUTHENTICATED);
    // The cancelled user request never signs the client in.
    ASSERT_TRUE(social_tests::turnUntil([&] { return f.client.pendingRequestCount() == 0; }));
    EXPECT_EQ(f.client.state(), SocialClientState::STATE_UNAUTHENTICATED);
    EXPECT_FALSE(f.client.user());
}

TEST(SocialAPIClient, ALateLogoutCompletionIsIgnoredByANewLogin) {
    Fixture f(/*deferLogout=*/true);
    f.client.reviveSession("good3");
    ASSERT_TRUE(social_tests::turnUntil([&] { return f.settled(); }));
    f.client.logout();
    EXPECT_EQ(f.client.state(), SocialClientState::STATE_UNAUTHENTICATED);
    f.client.authenticate();
    f.client.logoutComplete("good3");
    EXPECT_EQ(f.client.state(), SocialClientState::STATE_AUTHENTICATING);
}

TEST(SocialAPIClient, LogoutClearsBeforeListenersRunAndOnlyWhenSignedIn) {
    Fixture f;
    f.client.logout();
    f.client.reviveSession("good4");
    f.client.logout();  // authenticating: nothing
    EXPECT_TRUE(f.client.logouts.empty());
    ASSERT_TRUE(social_tests::turnUntil([&] { return f.settled(); }));
    bool clearedFirst = false;
    f.client.stateChanged().connectOnce([&] { clearedFirst = !f.client.user() && !f.client.accessToken(); });
    f.client.logout();
    EXPECT_TRUE(clearedFirst);
    EXPECT_EQ(f.client.logouts, (std::vector<std::string>{"good4"}));
}

TEST(SocialAPIClient, RefreshReplacesTheTokenWithoutAStateChange) {
    Fixture f;
    f.client.refreshToken("https://www.provider.test/oauth?more=1");
    EXPECT_EQ(f.client.refreshes, (std::vector<bool>{false}));
    f.client.reviveSession("good5");
    ASSERT_TRUE(social_tests::turnUntil([&] { return f.settled(); }));
    size_t statesBefore = f.client.states.size();
    f.client.refreshToken("https://www.provider.test/oauth?more=1");
    f.client.refreshToken("https://www.provider.test/oauth?more=2");  // one runs: ignored
    ASSERT_EQ(f.view.loads.size(), 1u);
    EXPECT_EQ(f.view.loads[0].rfind("https://www.provider.test/oauth?more=1&state=", 0), 0u);
    f.view.loaded(true);
    f.view.announce(kClientRedirect + "#access_token=good6&state=" + social_tests::stateOf(f.view.loads[0]));
    EXPECT_EQ(f.client.refreshes, (std::vector<bool>{false, true}));
    EXPECT_EQ(f.client.accessToken().value_or(""), "good6");
    EXPECT_EQ(f.client.states.size(), statesBefore);
    EXPECT_EQ(f.client.state(), SocialClientState::STATE_AUTHENTICATED);
}

TEST(SocialAPIClient, LogoutDuringARefreshEndsTheRefreshFirst) {
    Fixture f;
    f.client.reviveSession("good7");
    ASSERT_TRUE(social_tests::turnUntil([&] { return f.settled(); }));
    f.client.refreshToken("https://www.provider.test/oauth?more=1");
    f.view.loaded(true);
    std::vector<std::string> order;
    f.client.stateChanged().connectOnce([&] { order.push_back("state " + f.client.state()); });
    f.client.logout();
    EXPECT_EQ(f.client.refreshes, (std::vector<bool>{false}));
    EXPECT_EQ(f.client.logouts, (std::vector<std::string>{"good7"}));
    EXPECT_EQ(order, (std::vector<std::string>{"state stateUnauthenticated"}));
    EXPECT_FALSE(f.client.refreshing());
}
