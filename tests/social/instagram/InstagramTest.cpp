#include <gtest/gtest.h>

#include "social/SocialTestSupport.h"
#include "social/instagram/Instagram.h"
#include "support/LoopbackHttpServer.h"

using nlohmann::json;
using social::core::SocialClientState;
using social::instagram::Instagram;
using social::instagram::api::InstagramAPI;
using test_support::LoopbackHttpServer;
using test_support::RecordedRequest;
using test_support::ScriptedResponse;

namespace {

const std::string kInstagramRedirect = "https://shop.invalid/social/instagram";

json media(const std::string& id, const std::string& type, int width, const std::string& lowUrl = "https://cdn.invalid/low") {
    return {{"id", id}, {"type", type}, {"created_time", "1500000000"},
            {"images", {{"standard_resolution", {{"url", "https://cdn.invalid/" + id}, {"width", width}, {"height", 640}}},
                        {"thumbnail", {{"url", "https://cdn.invalid/t"}, {"width", 150}, {"height", 150}}},
                        {"low_resolution", {{"url", lowUrl}, {"width", 320}, {"height", 320}}}}}};
}

}  // namespace

TEST(InstagramAPI, ValidatesRepliesByTheirMeta) {
    struct Case {
        const char* reply;
        std::optional<std::string> error;
    } cases[] = {
        {R"({"data": []})", "Missing property meta"},
        {R"({"meta": {}})", "Missing property meta.code"},
        {R"({"meta": {"code": 200}})", "Missing property data"},
        {R"({"meta": {"code": 200}, "data": {}})", std::nullopt},
        {R"({"meta": {"code": 400, "error_type": "OAuthAccessTokenException", "error_message": "The access_token provided is invalid."}})",
         "OAuthAccessTokenException: The access_token provided is invalid."},
    };
    for (const auto& c : cases) EXPECT_EQ(InstagramAPI::validateRespone(json::parse(c.reply)), c.error) << c.reply;
    EXPECT_EQ(InstagramAPI::parseDate("1500000000").time(), 1500000000000.0);
    EXPECT_EQ(InstagramAPI::parseDate("soon").time(), 0.0);
    EXPECT_EQ(InstagramAPI::parseDate("-5").time(), 0.0);
    EXPECT_FALSE(InstagramAPI::getNextPageRequest(json::parse(R"({"pagination": null})")));
    EXPECT_FALSE(InstagramAPI::getNextPageRequest(json::parse(R"({"pagination": {}})")));
}

TEST(Instagram, LogsOutFirstThenListsEveryPageOfPhotos) {
    LoopbackHttpServer server;
    server.on("/v1/users/self/", ScriptedResponse::json(
                                     R"({"meta": {"code": 200}, "data": {"id": "ig1", "username": "sam", "full_name": "Sam Fields"}})"));
    server.on("/v1/users/self/media/recent/", [&](const RecordedRequest& r) {
        json reply = {{"meta", {{"code", 200}}}};
        if (!r.queryValue("max_id")) {
            reply["data"] = {media("i1", "image", 640), media("v1", "video", 640), media("i0", "image", 0)};
            reply["pagination"] = {{"next_url", server.url("/v1/users/self/media/recent/?max_id=2&access_token=x")}};
        } else {
            reply["data"] = {media("i2", "image", 1080, "")};
            reply["pagination"] = nullptr;
        }
        return ScriptedResponse::json(reply.dump());
    });
    Instagram instagram({server.url(""), "https://www.instagram.invalid", "instagram.invalid"});
    social_tests::ScriptedLoginView view;
    instagram.configure("ig-app", kInstagramRedirect);
    instagram.setWebView(&view);
    instagram.authenticate();
    ASSERT_EQ(view.loads.size(), 1u);
    EXPECT_EQ(view.loads[0], "https://www.instagram.invalid/accounts/logout/");
    view.loaded(true);
    ASSERT_EQ(view.loads.size(), 2u);
    EXPECT_EQ(view.loads[1].rfind(server.url("/oauth/authorize/?client_id=ig-app&redirect_uri=https%3A%2F%2Fshop.invalid%2Fsocial%2Finstagram&response_type=token&state="), 0), 0u)
        << view.loads[1];
    view.announce(kInstagramRedirect + "#access_token=tok&state=" + social_tests::stateOf(view.loads[1]));
    ASSERT_TRUE(social_tests::turnUntil([&] { return instagram.state() != SocialClientState::STATE_AUTHENTICATING; }));
    ASSERT_EQ(instagram.state(), SocialClientState::STATE_AUTHENTICATED);
    EXPECT_EQ(instagram.user()->displayName, "Sam Fields");
    EXPECT_EQ(instagram.user()->email, "");

    auto photos = instagram.getImages(std::nullopt, 0);
    int completions = 0;
    photos->requestComplete.connect([&](social::core::api::SocialAPIRequest&) { ++completions; });
    ASSERT_TRUE(social_tests::turnUntil([&] { return completions > 0; }));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(photos->hasMore());
    ASSERT_FALSE(photos->error());
    ASSERT_EQ(photos->images->size(), 2u);
    const auto& first = (*photos->images)[0];
    EXPECT_EQ(first.id, "i1");
    EXPECT_EQ(first.width, 640);
    EXPECT_EQ(first.dateTaken->time(), 1500000000000.0);
    EXPECT_EQ(first.thumbnails.size(), 2u);
    EXPECT_EQ((*photos->images)[1].thumbnails.size(), 1u);  // the low resolution has no address
    auto firstLoad = server.requests();
    bool countAsked = false;
    for (auto& r : firstLoad)
        if (r.path == "/v1/users/self/media/recent/" && r.queryValue("count") == "5000") countAsked = true;
    EXPECT_TRUE(countAsked);
}
