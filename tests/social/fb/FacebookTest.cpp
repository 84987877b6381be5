#include <gtest/gtest.h>

#include <mutex>

#include "social/SocialTestSupport.h"
#include "social/fb/Facebook.h"
#include "support/ErrorText.h"
#include "support/LoopbackHttpServer.h"

using nlohmann::json;
using social::core::SocialClientState;
using social::fb::Facebook;
using social_tests::ScriptedLoginView;
using test_support::LoopbackHttpServer;
using test_support::RecordedRequest;
using test_support::ScriptedResponse;

namespace {

const std::string kFacebookRedirect = "https://shop.invalid/social/facebook";

// A Graph API on loopback: tokens starting "good" are people; "publish"
// in a token grants "publish_actions"; album "A1" holds 75 photos in pages of 25.
class GraphPeer {
public:
    GraphPeer() {
        server.on("/v3.0/me", [](const RecordedRequest& r) {
            if (r.queryValue("access_token").value_or("").rfind("good", 0) != 0)
                return ScriptedResponse::json(R"({"error": {"type": "OAuthException", "message": "Invalid OAuth access token."}})", 400);
            return ScriptedResponse::json(R"({"id": "fb1", "email": "sam@demo.invalid", "first_name": "Sam", "name": "Sam Fields"})");
        });
        server.on("/v3.0/me/permissions", [this](const RecordedRequest& r) {
            std::string token = r.queryValue("access_token").value_or("");
            if (r.method == "DELETE") return ScriptedResponse::json(R"({"success": true})");
            json first = {{"data", {{{"permission", "email"}, {"status", "granted"}},
                                    {{"permission", "public_profile"}, {"status", "granted"}}}},
                          {"paging", {{"next", server.url("/v3.0/perm2?access_token=" + token)}}}};
            return ScriptedResponse::json(first.dump());
        });
        server.on("/v3.0/perm2", [](const RecordedRequest& r) {
            bool publish = r.queryValue("access_token").value_or("").find("publish") != std::string::npos;
            json page = {{"data", {{{"permission", "user_photos"}, {"status", "granted"}},
                                   {{"permission", "publish_actions"}, {"status", publish ? "granted" : "declined"}},
                                   {{"permission", "publish_actions"}, {"status", "granted"}}}}};
            return ScriptedResponse::json(page.dump());
        });
        server.on("/v3.0/A1/photos", [this](const RecordedRequest& r) {
            int page = std::stoi(r.queryValue("page").value_or("0"));
            json data = json::array();
            for (int i = 0; i < 25; ++i) {
                int n = page * 25 + i;
                data.push_back({{"id", "ph" + std::to_string(n)},
                                {"created_time", "2018-01-15T13:45:59+0000"},
                                {"images", {{{"source", "https://cdn.invalid/" + std::to_string(n)}, {"width", 960}, {"height", 640}}}}});
            }
            json reply = {{"data", data}};
            reply["paging"] = {{"next", server.url("/v3.0/A1/photos?page=" + std::to_string(page + 1) + "&access_token=" +
                                                   r.queryValue("access_token").value_or(""))}};
            if (page == 2) reply["paging"] = {{"previous", "x"}};
            return ScriptedResponse::json(reply.dump());
        });
        server.on("/v3.0/me/albums", ScriptedResponse::json(R"({"data": [
            {"id": "A1", "name": "Holiday", "count": 75, "created_time": "2018-01-15T13:45:59+0000", "cover_photo": {"id": "ph0"}},
            {"id": "A2", "count": 1},
            {"id": "A3", "name": "No cover", "cover_photo": null}]})"));
        server.on("/v3.0/me/photos", ScriptedResponse::json(R"({"post_id": "fb1_99"})"));
    }
    std::vector<RecordedRequest> requestsTo(const std::string& path, const std::string& method = "GET") const {
        std::vector<RecordedRequest> out;
        for (auto& r : server.requests())
            if (r.path == path && r.method == method) out.push_back(r);
        return out;
    }
    LoopbackHttpServer server;
};

class LongTokens : public social::fb::IFacebookLongTokenProvider {
public:
    void exchangeToken(const std::string& token, std::function<void(const std::string&)> onToken) override {
        asked.push_back(token);
        onToken(token + "-long");
    }
    std::vector<std::string> asked;
};

struct FacebookFixture {
    explicit FacebookFixture(social::fb::IFacebookLongTokenProvider* tokens = nullptr)
        : facebook({peer.server.url(""), "https://www.facebook.invalid", "facebook.invalid"},
                   {"email", "public_profile", "user_photos"}, tokens) {
        facebook.configure("app-1", kFacebookRedirect);
        facebook.setWebView(&view);
    }
    void answerLogin(const std::string& token) {
        view.loaded(true);
        view.announce(kFacebookRedirect + "#access_token=" + token + "&state=" + social_tests::stateOf(view.loads.back()));
    }
    void signIn(const std::string& token) {
        facebook.authenticate();
        answerLogin(token);
        ASSERT_TRUE(social_tests::turnUntil([&] { return facebook.state() != SocialClientState::STATE_AUTHENTICATING; }));
    }
    GraphPeer peer;
    ScriptedLoginView view;
    Facebook facebook;
};

}  // namespace

TEST(Facebook, SignsInWithTheExchangedTokenAndReadsPermissions) {
    LongTokens tokens;
    FacebookFixture f(&tokens);
    f.facebook.authenticate();
    ASSERT_EQ(f.view.loads.size(), 1u);
    EXPECT_EQ(f.view.loads[0].rfind("https://www.facebook.invalid/v3.0/dialog/oauth?client_id=app-1&redirect_uri=https%3A%2F%2Fshop.invalid%2Fsocial%2Ffacebook"
                                    "&scope=email%2Cpublic_profile%2Cuser_photos&response_type=token&auth_type=reauthenticate,rerequest&state=", 0),
              0u)
        << f.view.loads[0];
    f.answerLogin("good");
    ASSERT_TRUE(social_tests::turnUntil([&] { return f.facebook.state() == SocialClientState::STATE_AUTHENTICATED; }));
    EXPECT_EQ(tokens.asked, (std::vector<std::string>{"good"}));
    EXPECT_EQ(f.facebook.accessToken().value_or(""), "good-long");
    auto user = std::dynamic_pointer_cast<social::fb::vo::FacebookUser>(f.facebook.user());
    ASSERT_TRUE(user);
    EXPECT_EQ(user->id, "fb1");
    EXPECT_EQ(user->email, "sam@demo.invalid");
    EXPECT_EQ(user->username, "Sam");
    EXPECT_EQ(user->displayName, "Sam Fields");
    EXPECT_EQ(user->permissions.size(), 5u);
    EXPECT_TRUE(f.facebook.hasPermission("user_photos"));
    EXPECT_FALSE(f.facebook.hasPermission("publish_actions"));  // its first entry is declined
    EXPECT_FALSE(f.facebook.hasPermission("user_friends"));
}

TEST(Facebook, ARefusedTokenIsRevokedAndEndsSignedOut) {
    FacebookFixture f;
    f.signIn("refused");
    EXPECT_EQ(f.facebook.state(), SocialClientState::STATE_UNAUTHENTICATED);
    ASSERT_TRUE(social_tests::turnUntil([&] { return !f.peer.requestsTo("/v3.0/me/permissions", "DELETE").empty(); }));
    EXPECT_EQ(f.peer.requestsTo("/v3.0/me/permissions", "DELETE")[0].queryValue("access_token").value_or(""), "refused");
}

TEST(Facebook, PagesAlbumPhotosUpToTheLimit) {
    FacebookFixture f;
    f.signIn("good");
    struct Case {
        int limit;
        std::vector<size_t> pages;
    } cases[] = {{30, {25, 5}}, {0, {25, 25, 25}}, {50, {25, 25}}};
    for (const auto& c : cases) {
        auto request = f.facebook.getImages(std::string("A1"), c.limit);
        EXPECT_TRUE(request->hasMore());
        std::vector<size_t> pages;
        request->requestComplete.connect([&](social::core::api::SocialAPIRequest&) { pages.push_back(request->images->size()); });
        while (true) {
            size_t before = pages.size();
            ASSERT_TRUE(social_tests::turnUntil([&] { return pages.size() > before; }));
            ASSERT_FALSE(request->error());
            if (!request->hasMore()) break;
            request->loadNextPage();
        }
        EXPECT_EQ(pages, c.pages) << c.limit;
        size_t total = 0;
        for (size_t n : pages) total += n;
        EXPECT_EQ(request->images->back().id, "ph" + std::to_string(total - 1));
        EXPECT_EQ(test_support::errorOf([&] { request->loadNextPage(); }),
                  "No more pages left to load. Use hasMore property to verify");
    }
}

TEST(Facebook, ReadsAlbumsPostsAndRevokesOnLogout) {
    FacebookFixture f;
    f.signIn("good");
    auto albums = f.facebook.getAlbums();
    ASSERT_TRUE(social_tests::turnUntil([&] { return albums->albums.has_value() || albums->error(); }));
    ASSERT_EQ(albums->albums->size(), 2u);
    EXPECT_EQ((*albums->albums)[0].coverImageId, "ph0");
    EXPECT_EQ((*albums->albums)[0].count, 75);
    EXPECT_EQ((*albums->albums)[1].name, "No cover");
    EXPECT_EQ((*albums->albums)[1].coverImageId, "");

    auto post = f.facebook.postImage("https://shop.invalid/p/1.jpg", "Our day");
    ASSERT_TRUE(social_tests::turnUntil([&] { return !post->postId.empty() || post->error(); }));
    EXPECT_EQ(post->postId, "fb1_99");
    auto posted = f.peer.requestsTo("/v3.0/me/photos", "POST");
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].body, "caption=Our%20day&url=https%3A%2F%2Fshop.invalid%2Fp%2F1.jpg");

    f.facebook.logout();
    EXPECT_EQ(f.facebook.state(), SocialClientState::STATE_UNAUTHENTICATED);
    EXPECT_FALSE(f.facebook.accessToken());
    ASSERT_TRUE(social_tests::turnUntil([&] { return !f.peer.requestsTo("/v3.0/me/permissions", "DELETE").empty(); }));
    EXPECT_EQ(f.peer.requestsTo("/v3.0/me/permissions", "DELETE")[0].queryValue("access_token").value_or(""), "good");
}

TEST(Facebook, ExtendsPermissionsByTheStateItIsIn) {
    FacebookFixture f;
    // Signed out: a login asking for the extra permissions first, then the basic ones.
    std::optional<bool> answer;
    f.facebook.extendPermissions({"publish_actions"}, [&](bool ok) { answer = ok; });
    ASSERT_EQ(f.view.loads.size(), 1u);
    EXPECT_NE(f.view.loads[0].find("scope=publish_actions%2Cemail%2Cpublic_profile%2Cuser_photos&"), std::string::npos);
    EXPECT_FALSE(answer);
    // Authenticating: false at once.
    std::optional<bool> busy;
    f.facebook.extendPermissions({"publish_actions"}, [&](bool ok) { busy = ok; });
    EXPECT_EQ(busy, false);
    f.answerLogin("good");
    ASSERT_TRUE(social_tests::turnUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(answer, true);

    // Signed in without the permission: a refresh asking for it alone.
    answer.reset();
    f.facebook.extendPermissions({"publish_actions", "email"}, [&](bool ok) { answer = ok; });
    ASSERT_EQ(f.view.loads.size(), 2u);
    EXPECT_NE(f.view.loads[1].find("scope=publish_actions&response_type=token&auth_type=rerequest&state="), std::string::npos)
        << f.view.loads[1];
    f.answerLogin("good-publish");
    ASSERT_TRUE(social_tests::turnUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(answer, true);
    EXPECT_EQ(f.facebook.accessToken().value_or(""), "good-publish");
    EXPECT_TRUE(f.facebook.hasPermission("publish_actions"));

    // Everything granted: true at once, no web view.
    answer.reset();
    f.facebook.extendPermissions({"publish_actions"}, [&](bool ok) { answer = ok; });
    EXPECT_EQ(answer, true);
    EXPECT_EQ(f.view.loads.size(), 2u);

    // A refresh the user cancels: false, token unchanged.
    answer.reset();
    f.facebook.extendPermissions({"user_friends"}, [&](bool ok) { answer = ok; });
    f.view.loaded(true);
    f.facebook.cancelAuth();
    EXPECT_EQ(answer, false);
    EXPECT_EQ(f.facebook.accessToken().value_or(""), "good-publish");
    EXPECT_EQ(f.facebook.state(), SocialClientState::STATE_AUTHENTICATED);
}
