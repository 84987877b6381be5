#include <gtest/gtest.h>

#include "social/core/api/SocialAPIEndpoint.h"
#include "support/ErrorText.h"

using social::core::api::RouteValue;
using social::core::api::SocialAPIEndpoint;

namespace {

const std::string kGateway = "https://graph.example/v3.0";
const std::string kPhotos = "/{album_id}/photos?access_token={access_token}&fields=id,created_time,backdated_time,images";

}  // namespace

TEST(SocialAPIEndpoint, ResolvesSlotsByPosition) {
    struct Case {
        std::string route;
        std::vector<RouteValue> values;
        std::string expected;
    } cases[] = {
        {kPhotos, {"42", "tok.en-1_x"}, kGateway + "/42/photos?access_token=tok.en-1_x&fields=id,created_time,backdated_time,images"},
        {kPhotos, {std::nullopt, "t"}, kGateway + "//photos?access_token=t&fields=id,created_time,backdated_time,images"},
        {"/users/self/media/recent/?access_token={access_token}&count={count}", {"t", 5000},
         kGateway + "/users/self/media/recent/?access_token=t&count=5000"},
        {"/me", {}, kGateway + "/me"},
        {"{a}{b}", {"x", "y"}, kGateway + "xy"},
        // Values reach the service unchanged: what would end or split a query value is encoded.
        {"?redirect_uri={r}", {"https://shop.test/done?x=1&y=2"}, kGateway + "?redirect_uri=https%3A%2F%2Fshop.test%2Fdone%3Fx%3D1%26y%3D2"},
        {"?arg={p}", {R"({"path":"id:a b"})"}, kGateway + "?arg=%7B%22path%22%3A%22id%3Aa%20b%22%7D"},
        // The route's own blanks ("Bearer " before the token) travel as %20.
        {"/files?authorization=Bearer {t}", {"abc"}, kGateway + "/files?authorization=Bearer%20abc"},
    };
    for (const auto& c : cases) {
        SocialAPIEndpoint endpoint(kGateway, c.route);
        EXPECT_EQ(endpoint.resolve(c.values), c.expected) << c.route;
    }
}

TEST(SocialAPIEndpoint, RefusesBadTemplatesAndWrongValueCounts) {
    EXPECT_EQ(test_support::errorOf([] { SocialAPIEndpoint("", "/me"); }), "The gatewayURL cannot be an empty string or null");
    EXPECT_EQ(test_support::errorOf([] { SocialAPIEndpoint(kGateway, ""); }), "The paramRoute cannot be an empty string or null");
    EXPECT_EQ(test_support::errorOf([] { SocialAPIEndpoint(kGateway, "/{album_id/photos"); }),
              "Invalid paramRoute: expected closing } for parameter");
    SocialAPIEndpoint photos(kGateway, kPhotos);
    EXPECT_EQ(photos.paramCount(), 2u);
    EXPECT_EQ(test_support::errorOf([&] { photos.resolve({"42"}); }), "Incorrect number of params: expected 2, got 1");
    EXPECT_EQ(test_support::errorOf([&] { photos.resolve({"1", "2", "3"}); }), "Incorrect number of params: expected 2, got 3");
}

TEST(SocialAPIEndpoint, CreatesRequestsWithTheirBodies) {
    SocialAPIEndpoint postJson(kGateway, "/users/get_current_account", "POST");
    auto nullBody = postJson.createRequest({}, SocialAPIEndpoint::NULL_DATA, {{"X-Mine", "1"}});
    EXPECT_EQ(nullBody.method, "POST");
    EXPECT_EQ(nullBody.body, "null");
    ASSERT_EQ(nullBody.headers.size(), 3u);
    EXPECT_EQ(nullBody.headers[0], (std::pair<std::string, std::string>{"X-Mine", "1"}));
    EXPECT_EQ(nullBody.headers[1], (std::pair<std::string, std::string>{"Accept", "application/json"}));
    EXPECT_EQ(nullBody.headers[2], (std::pair<std::string, std::string>{"Content-Type", "application/json"}));

    auto jsonBody = postJson.createRequest({}, nlohmann::json{{"path", ""}, {"recursive", true}});
    EXPECT_EQ(nlohmann::json::parse(jsonBody.body), (nlohmann::json{{"path", ""}, {"recursive", true}}));

    SocialAPIEndpoint postForm(kGateway, "/me/photos?access_token={t}", "POST", false);
    auto form = postForm.createRequest({"tok"}, nlohmann::json{{"caption", "A & B"}, {"url", "https://x.test/a.jpg"}});
    EXPECT_EQ(form.body, "caption=A%20%26%20B&url=https%3A%2F%2Fx.test%2Fa.jpg");
    EXPECT_EQ(form.header("Content-Type").value_or(""), "application/x-www-form-urlencoded");

    SocialAPIEndpoint get(kGateway, "/me");
    auto query = get.createRequest({}, nlohmann::json{{"fields", "id"}});
    EXPECT_TRUE(query.body.empty());
    EXPECT_EQ(query.fullUrl(), kGateway + "/me?fields=id");
    auto plain = get.createRequest({});
    EXPECT_EQ(plain.method, "GET");
    ASSERT_EQ(plain.headers.size(), 1u);
    EXPECT_FALSE(plain.header("Content-Type"));
}
