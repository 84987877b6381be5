#include <gtest/gtest.h>

#include "social/SocialTestSupport.h"
#include "social/core/api/SocialAPIRequest.h"
#include "support/LoopbackHttpServer.h"

using social::core::api::SocialAPIRequest;
using test_support::LoopbackHttpServer;
using test_support::ScriptedResponse;

namespace {

// Follows "next" addresses and gathers "value"s; fails a reply with "fail".
class GatheringRequest : public SocialAPIRequest {
public:
    explicit GatheringRequest(const std::string& url) : SocialAPIRequest("GatheringRequest", {"GET", url}) {}
    std::vector<int> values;

protected:
    std::optional<platform::HttpRequest> onComplete(const Json& response) override {
        if (response.contains("fail")) {
            finishWithError(response["fail"].get<std::string>());
            return std::nullopt;
        }
        values.push_back(response.value("value", 0));
        if (response.contains("next")) return platform::HttpRequest("GET", response["next"].get<std::string>());
        return std::nullopt;
    }
};

struct Outcome {
    int completions = 0;
    int cancellations = 0;
};

void watch(SocialAPIRequest& r, Outcome& o) {
    r.requestComplete.connect([&o](SocialAPIRequest&) { ++o.completions; });
    r.requestCancelled.connect([&o](SocialAPIRequest&) { ++o.cancellations; });
}

}  // namespace

TEST(SocialAPIRequest, JudgesTheDecodedBody) {
    LoopbackHttpServer server;
    struct Case {
        std::string body;
        int status;
        std::string error;  // "" when none
    } cases[] = {
        {"null", 200, "Empty response received"},
        {"false", 200, "Empty response received"},
        {"0", 200, "Empty response received"},
        {"\"\"", 200, "Empty response received"},
        {"", 200, "Invalid JSON response: "},
        {"<html>oops</html>", 502, "Invalid JSON response: <html>oops</html>"},
        {R"({"value": 3})", 200, ""},
        // The status is never tested: a body of any status is decoded and judged.
        {R"({"value": 4})", 500, ""},
        {R"({"fail": "Missing property data"})", 400, "Missing property data"},
    };
    for (const auto& c : cases) {
        server.on("/reply", ScriptedResponse::text(c.body, c.status, "application/json"));
        auto request = std::make_shared<GatheringRequest>(server.url("/reply"));
        Outcome o;
        watch(*request, o);
        request->execute();
        ASSERT_TRUE(social_tests::turnUntil([&] { return o.completions == 1; })) << c.body;
        if (c.error.empty()) {
            EXPECT_FALSE(request->error()) << c.body;
        } else {
            ASSERT_TRUE(request->error()) << c.body;
            EXPECT_EQ(request->error()->description(), c.error);
            EXPECT_EQ(request->error()->requestName(), "GatheringRequest");
            EXPECT_EQ(request->error()->statusCode(), c.status);
        }
    }
}

TEST(SocialAPIRequest, FollowsUpBeforeCompletingOnce) {
    LoopbackHttpServer server;
    server.on("/p1", ScriptedResponse::json(R"({"value": 1, "next": ")" + server.url("/p2") + "\"}"));
    server.on("/p2", ScriptedResponse::json(R"({"value": 2, "next": ")" + server.url("/p3") + "\"}"));
    server.on("/p3", ScriptedResponse::json(R"({"value": 3})"));
    auto request = std::make_shared<GatheringRequest>(server.url("/p1"));
    Outcome o;
    watch(*request, o);
    request->execute();
    request->execute();  // a load is under way: nothing more
    ASSERT_TRUE(social_tests::turnUntil([&] { return o.completions > 0; }));
    EXPECT_EQ(o.completions, 1);
    EXPECT_EQ(request->values, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(server.requestCount(), 3u);
}

TEST(SocialAPIRequest, CancelBeforeExecuteFiresAtOnce) {
    auto request = std::make_shared<GatheringRequest>("http://127.0.0.1:9/never");
    Outcome o;
    watch(*request, o);
    request->cancel();
    EXPECT_EQ(o.cancellations, 1);
    EXPECT_EQ(o.completions, 0);
}

TEST(SocialAPIRequest, CancelDuringALoadWaitsForTheTransferThenFiresCancelledOnly) {
    LoopbackHttpServer server;
    server.on("/slow", [](const test_support::RecordedRequest&) {
        auto r = ScriptedResponse::json(R"({"value": 1})");
        r.delayMs = 200;
        return r;
    });
    auto request = std::make_shared<GatheringRequest>(server.url("/slow"));
    Outcome o;
    watch(*request, o);
    request->execute();
    request->cancel();
    EXPECT_EQ(o.cancellations, 0);  // not before the transfer ended
    EXPECT_TRUE(request->loading());
    ASSERT_TRUE(social_tests::turnUntil([&] { return o.cancellations == 1; }));
    EXPECT_EQ(o.completions, 0);
    EXPECT_TRUE(request->values.empty());
}

TEST(SocialAPIRequest, AnIoFailureCompletesWithItsDescription) {
    LoopbackHttpServer server;
    server.on("/gone", [](const test_support::RecordedRequest&) {
        ScriptedResponse r;
        r.mode = ScriptedResponse::Mode::CloseWithoutAnswer;
        return r;
    });
    auto request = std::make_shared<GatheringRequest>(server.url("/gone"));
    Outcome o;
    watch(*request, o);
    request->execute();
    ASSERT_TRUE(social_tests::turnUntil([&] { return o.completions == 1; }));
    ASSERT_TRUE(request->error());
    EXPECT_EQ(request->error()->description().rfind("IO Error: ", 0), 0u) << request->error()->description();
    EXPECT_GT(request->error()->description().size(), std::string("IO Error: ").size());
    EXPECT_EQ(request->error()->statusCode(), 0);
}

TEST(SocialAPIRequest, CanRunAgainAfterCompleting) {
    LoopbackHttpServer server;
    server.on("/v", ScriptedResponse::json(R"({"value": 7})"));
    auto request = std::make_shared<GatheringRequest>(server.url("/v"));
    Outcome o;
    watch(*request, o);
    request->execute();
    ASSERT_TRUE(social_tests::turnUntil([&] { return o.completions == 1; }));
    request->execute();
    ASSERT_TRUE(social_tests::turnUntil([&] { return o.completions == 2; }));
    EXPECT_EQ(request->values, (std::vector<int>{7, 7}));
}

TEST(SocialAPIError, TextFormNamesEverything) {
    social::core::api::SocialAPIError e("GetDropboxUserRequest", "User id missing", 200);
    EXPECT_EQ(e.toString(), "SocialAPIError(request=GetDropboxUserRequest, statusCode=200, description=User id missing)");
}
