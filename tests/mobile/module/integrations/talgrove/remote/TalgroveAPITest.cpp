// The retailer's customer API client on loopback, retries on the virtual clock.
#include "mobile/module/integrations/talgrove/remote/TalgroveAPI.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "common/util/logging/Log.h"
#include "platform/core/Clock.h"
#include "support/LoopbackHttpServer.h"
#include "support/TurnUntil.h"

namespace {

using mobile::module::integrations::talgrove::remote::TalgroveAPI;
using test_support::RecordedRequest;
using test_support::ScriptedResponse;

// What one callback was given. The status starts at -1 because 0 is a real value here: the client
// reports it when no attempt got a status.
struct Heard {
    std::string body;
    int status = -1;
};

// Answers the n-th request (from 0) of a path with answers[n], the last
// one for any later request.
ScriptedResponse nth(const std::vector<ScriptedResponse>& answers, std::atomic<int>& counter) {
    // Counts from 0 and stays at the last answer: with two answers the third request has n = 2,
    // and min(2, 1) picks answers[1]. The list may not be empty, as size() - 1 would then wrap
    // round to a huge number.
    int n = counter++;
    return answers[std::min<std::size_t>(n, answers.size() - 1)];
}

// The server closes the connection without a word, so the client has no status to report for this
// attempt.
ScriptedResponse dropped() {
    ScriptedResponse r;
    r.mode = ScriptedResponse::Mode::CloseWithoutAnswer;
    return r;
}

// Two kinds of time meet here: exchanges with the loopback server are real and need turnUntil,
// while retry delays run on the virtual clock and pass only through loop.advance.
class TalgroveAPITest : public ::testing::Test {
protected:
    // Declared first, so the virtual clock is in place before the loop and the client are built
    // and is taken away after they are gone.
    platform::ScopedVirtualClock clock{0};
    platform::FrameLoop loop;
    test_support::LoopbackHttpServer server;
    // Each case of a table starts on a client of its own, so that no case
    // meets a kept-alive connection that an earlier one left.
    std::unique_ptr<platform::HttpClient> client = std::make_unique<platform::HttpClient>(loop);
    // Holds a reference to the client, so it is declared after it and thereby destroyed before it.
    std::unique_ptr<TalgroveAPI> made = std::make_unique<TalgroveAPI>(*client);
    platform::HttpClient& http() { return *client; }
    TalgroveAPI& api() { return *made; }
    void fresh() {
        // The API goes first, because replacing the client would otherwise leave it referring to a
        // destroyed one. The new API has no endpoint until it is set again below. heard and served
        // are left alone; a test with several cases resets them itself.
        made.reset();
        client = std::make_unique<platform::HttpClient>(loop);
        made = std::make_unique<TalgroveAPI>(*client);
        made->setEndpoint(server.url(""));
    }
    std::vector<Heard> heard;
    // Atomic because the server's handlers run on a thread other than the test's.
    std::atomic<int> served{0};

    void SetUp() override { api().setEndpoint(server.url("")); }

    // Each callback made here adds to the same list, so heard shows how often and in which order
    // the calls were answered.
    TalgroveAPI::Callback record() {
        return [this](const std::string& body, int status) { heard.push_back({body, status}); };
    }
    bool turnUntil(const std::function<bool()>& done) { return test_support::turnUntil(loop, http(), done); }
    // The current attempt has ended (its exchange is over).
    bool attemptOver() {
        // Counts the HTTP client's exchanges and not the API's requests: a request waiting for its
        // retry has no exchange open, so this is true between two attempts.
        return turnUntil([&] { return http().activeCount() == 0; });
    }
    void answerAuthWith(std::vector<ScriptedResponse> answers) {
        // The answers are copied into the handler, which outlives this call, while the counter is
        // the fixture's, so setting served to 0 starts again at the first answer.
        server.on("/v1/customers/auth/", [this, answers](const RecordedRequest&) { return nth(answers, served); });
    }
};

TEST_F(TalgroveAPITest, RequestsGoOneAtATimeInArrivalOrder) {
    std::mutex m;
    std::condition_variable cv;
    bool open = false;
    server.on("/v1/customers/auth/", [&](const RecordedRequest& r) {
        std::unique_lock lock(m);
        // Holds the first request at the server, so the test can look at the queue while one
        // request is out and the other waits.
        cv.wait(lock, [&] { return open; });
        // The token repeats the logon id sent, so each answer shows which request it belongs to.
        return ScriptedResponse::json(R"({"tokenId":")" + r.header("tg-logon-id").value_or("") + R"("})");
    });
    api().auth("first", "pw1", record());
    api().auth("second", "pw2", record());
    ASSERT_TRUE(turnUntil([&] { return server.requestCount() >= 1; }));
    EXPECT_EQ(api().queue().current()->id(), "auth");
    EXPECT_EQ(api().queue().pendingCount(), 1u) << "the second waits while the first is out";
    {
        std::lock_guard lock(m);
        // Set under the lock, so the handler cannot miss the wake-up between checking the flag and
        // going to sleep. The second request finds it already true and passes straight through.
        open = true;
    }
    cv.notify_all();
    ASSERT_TRUE(turnUntil([&] { return heard.size() == 2; }));
    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].header("tg-logon-id"), "first");
    EXPECT_EQ(requests[1].header("tg-logon-id"), "second");
    EXPECT_EQ(heard[0].body, R"({"tokenId":"first"})");
    EXPECT_EQ(heard[1].body, R"({"tokenId":"second"})");
}

TEST_F(TalgroveAPITest, EachFailureIsSentAgainHalfASecondLaterAndCallsBackOnceWithTheSecondAnswer) {
    struct Case {
        const char* name;
        ScriptedResponse first;
    };
    const Case cases[] = {
        {"503", ScriptedResponse::json(R"({"busy":true})", 503)},
        {"401", ScriptedResponse::json(R"({"errors":[]})", 401)},
        {"dropped connection", dropped()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        served = 0;
        fresh();
        answerAuthWith({c.first, ScriptedResponse::json(R"({"tokenId":"t2"})", 201)});
        // The server and its count are shared by all cases, so each compares with its own start:
        // every case sends two requests, which makes this 0, 2 and 4.
        const auto before = server.requestCount();
        api().auth("ann", "pw", record());
        ASSERT_TRUE(turnUntil([&] { return server.requestCount() >= before + 1; }));
        ASSERT_TRUE(attemptOver());
        // One more turn lets the client act on the ended exchange, so that the retry delay is
        // running before the clock is moved.
        loop.turn(false);
        // Stops one millisecond short of the 500 ms delay; the advance by 1 below then reaches it.
        // Together they pin the delay from both sides.
        loop.advance(499);
        ASSERT_TRUE(api().queue().current()) << "the request ended after one attempt";
        EXPECT_EQ(api().queue().current()->attemptCount(), 1) << "no retry before 500 ms";
        EXPECT_EQ(server.requestCount(), before + 1);
        loop.advance(1);
        // The second attempt may already be over within that millisecond's turn.
        if (auto current = api().queue().current()) {
            EXPECT_EQ(current->attemptCount(), 2);
        }
        ASSERT_TRUE(turnUntil([&] { return !heard.empty(); }));
        EXPECT_EQ(server.requestCount(), before + 2);
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].body, R"({"tokenId":"t2"})");
        EXPECT_EQ(heard[0].status, 201);
    }
}

// The status and the body do not have to come from the same attempt: after a 409 and then a
// dropped connection the callback hears 409, but with the empty body of the second attempt and not
// the first one's "{}".
TEST_F(TalgroveAPITest, TwoFailuresCallBackOnceWithTheLastStatusOrZeroWithoutAny) {
    struct Case {
        const char* name;
        ScriptedResponse first, second;
        int status;
        std::string body;
    };
    const Case cases[] = {
        {"two statuses", ScriptedResponse::json("{}", 500), ScriptedResponse::json(R"({"e":2})", 503), 503,
         R"({"e":2})"},
        {"a status, then a drop", ScriptedResponse::json("{}", 409), dropped(), 409, ""},
        {"no status at all", dropped(), dropped(), 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        served = 0;
        fresh();
        answerAuthWith({c.first, c.second});
        api().auth("ann", "pw", record());
        ASSERT_TRUE(attemptOver());
        ASSERT_TRUE(turnUntil([&] {
            // The delay passes in steps of 100 ms, the retry being due after five, while the turns
            // in between give the real exchange time to finish.
            loop.advance(100);
            return !heard.empty();
        }));
        // Four times the retry delay, so a second callback would have come by now and would make
        // the count below 2.
        loop.advance(2000);
        loop.turn(false);
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].status, c.status);
        EXPECT_EQ(heard[0].body, c.body);
    }
}

TEST_F(TalgroveAPITest, AThrowingCallbackDoesNotStopTheQueue) {
    // One answer serves both requests, as nth repeats the last one.
    answerAuthWith({ScriptedResponse::json(R"({"tokenId":"t"})")});
    api().auth("ann", "pw", [](const std::string&, int) { throw std::runtime_error("caller fault"); });
    api().auth("bob", "pw", record());
    // Only the second call records, so anything in heard proves that the queue went on after the
    // exception.
    ASSERT_TRUE(turnUntil([&] { return !heard.empty(); }));
    EXPECT_EQ(heard[0].status, 200);
}

TEST_F(TalgroveAPITest, EachOperationSendsItsMethodPathAndHeaders) {
    // Answers any path, so a wrong one shows up as a differing target below and not as a failed
    // request that is sent again. The 202 is a success other than 200, and five calls must make
    // exactly five requests.
    server.setFallback([](const RecordedRequest&) { return ScriptedResponse::json("{}", 202); });
    api().auth("a b@c.de", "p@ss word", record());
    api().authGuest(record());
    api().logout("tok-1", record());
    api().passwordReset("a b@c.de", record());
    api().passwordReset("x-_.!~*'()y/ü", record());
    ASSERT_TRUE(turnUntil([&] { return heard.size() == 5; }));
    auto r = server.requests();
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[0].method + " " + r[0].target, "GET /v1/customers/auth/");
    // Header values go out as they are, whereas the same address in a path is percent-encoded, as
    // the password requests below show.
    EXPECT_EQ(r[0].header("tg-logon-id"), "a b@c.de");
    EXPECT_EQ(r[0].header("tg-logon-password"), "p@ss word");
    EXPECT_EQ(r[1].method + " " + r[1].target, "GET /v1/customers/auth/guest/");
    EXPECT_FALSE(r[1].header("tg-logon-id"));
    EXPECT_EQ(r[2].method + " " + r[2].target, "DELETE /v1/customers/auth/");
    EXPECT_EQ(r[2].header("tg-auth-token"), "tok-1");
    EXPECT_EQ(r[3].method + " " + r[3].target, "DELETE /v1/customers/password/a%20b%40c.de");
    // The marks - _ . ! ~ * ' ( ) stay as they are. The slash becomes %2F, so it cannot split the
    // path, and ü is encoded as its two UTF-8 bytes, C3 and BC.
    EXPECT_EQ(r[4].target, "/v1/customers/password/x-_.!~*'()y%2F%C3%BC");
    for (const auto& h : heard) EXPECT_EQ(h.status, 202);
}

TEST_F(TalgroveAPITest, TheRegistrationBodyHasTheTenMembersWithNullForWhatIsMissing) {
    server.on("/v1/customers/register/personal", ScriptedResponse::json(R"({"tokenId":"n"})", 201));
    // The missing value is the phone number, which must arrive as null and not be left out. The
    // second address line is no argument at all and is sent as an empty string; the title is
    // passed in but not sent.
    api().register_("Mrs.", "ann@example.com", "abc123", "Ann", "Lee", std::nullopt, "1 Quay St", "Auckland", "AKL",
                  "1010", record());
    ASSERT_TRUE(turnUntil([&] { return !heard.empty(); }));
    auto r = server.requests().at(0);
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.header("Content-Type"), "application/json");
    auto body = nlohmann::json::parse(r.body);
    // Both sides are parsed, so the order of members does not matter, but one too many or too few
    // fails.
    EXPECT_EQ(body, nlohmann::json::parse(R"({"logonId":"ann@example.com","logonPassword":"abc123",
        "firstName":"Ann","lastName":"Lee","phone1":null,"address1":"1 Quay St","address2":"","city":"Auckland",
        "state":"AKL","postCode":"1010"})"))
        << "no title member";
}

TEST_F(TalgroveAPITest, WithoutAnEndpointNothingIsSentAndTheCallbackHearsZero) {
    api().setEndpoint(std::nullopt);
    api().auth("ann", "pw", record());
    ASSERT_TRUE(turnUntil([&] {
        // Moves the virtual clock along, so the callback is heard even if it comes only after a
        // retry delay.
        loop.advance(100);
        return !heard.empty();
    }));
    EXPECT_EQ(heard[0].status, 0);
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(TalgroveAPITest, TheClientLogsTheStatusAndNeverTheCredentials) {
    namespace logging = common::util::logging;
    logging::Log::setRecordingHistory(true);
    // The history is shared by the whole process; lines left from earlier tests must not count
    // here.
    logging::Log::clearHistory();
    answerAuthWith({ScriptedResponse::json(R"({"tokenId":"secret-token"})")});
    api().auth("ann-logon", "hunter2pw", record());
    ASSERT_TRUE(turnUntil([&] { return !heard.empty(); }));
    bool statusLine = false;
    for (const auto& line : logging::Log::lines()) {
        EXPECT_EQ(line.message.find("hunter2pw"), std::string::npos);
        EXPECT_EQ(line.message.find("ann-logon"), std::string::npos);
        EXPECT_EQ(line.message.find("secret-token"), std::string::npos);
        if (line.message.find("status: 200") != std::string::npos) statusLine = true;
    }
    // Also shows that the history was being recorded: with an empty one the three searches above
    // would pass without checking a line.
    EXPECT_TRUE(statusLine);
    logging::Log::setRecordingHistory(false);
}

}  // namespace
