/*
 * Runs remoting calls against a loopback HTTP server and follows each answer along its path:
 * received by the HTTP client, decoded on the background worker, then posted to the frame loop,
 * which hands the outcome to the callback. The tests turn the loop themselves, so nothing is heard
 * until they do. A WorkerGate holds the worker back, which lets a test put an event, such as a
 * cancel, between receipt and decoding. Draining the worker and turning the loop once more shows
 * that no further outcome follows.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/BackgroundWork.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/WorkerThread.h"
#include "platform/net/HttpClient.h"
#include "platform/net/amf/AmfEnvelope.h"
#include "platform/net/amf/AmfRemoting.h"
#include "platform/net/amf/ClassAliasRegistry.h"
#include "support/LoopbackHttpServer.h"
#include "support/TurnUntil.h"
#include "support/WorkerGate.h"

using namespace platform;
using test_support::RecordedRequest;
using test_support::ScriptedResponse;

namespace {

// Wraps the body in an envelope with a single message. The target is the same for every answer, so
// it also serves a second call made on the same object.
std::string resultBytes(const Value& body) {
    AmfEnvelope envelope;
    envelope.messages.push_back({"/1/onResult", "", body});
    auto bytes = encodeAmfEnvelope(envelope);
    return std::string(bytes.begin(), bytes.end());
}

// Indexes run from 0 to count - 1 and all rows share the name. The callbacks read the name from
// row 0, so an answer needs at least one row.
Value rows(const std::string& name, int count) {
    Value list = Value::array();
    for (int i = 0; i < count; ++i) {
        Value row = Value::object();
        row.set("name", name);
        row.set("index", i);
        list.push(row);
    }
    return list;
}

using test_support::WorkerGate;

// Call this only when no gate holds the worker, as it waits for the queued work to finish.
void drainWorker() { drainBackgroundWorker(); }

class AmfRemotingCallTest : public ::testing::Test {
protected:
    // The client is built on the loop, so the loop has to be declared first; it is then also
    // destroyed after the client.
    FrameLoop loop;
    HttpClient http{loop};
    test_support::LoopbackHttpServer server;
    ClassAliasRegistry aliases;

    void SetUp() override {
        aliases.registerAlias("vo.Product");
        server.on("/gateway", [](const RecordedRequest& r) {
            // The remoting name decides the answer: "S.big" gets many rows.
            bool big = r.body.find("S.big") != std::string::npos;
            // The size matters as much as the name: 20000 rows take far longer to decode than one,
            // which gives a small answer the chance to overtake a big one.
            Value body = rows(big ? "big" : "small", big ? 20000 : 1);
            return ScriptedResponse::text(resultBytes(body), 200, "application/x-amf");
        });
    }

    // The bound only turns a hang into a failure; nothing waits on time.
    bool runUntil(const std::function<bool()>& done) { return test_support::turnUntil(loop, http, done); }

    // Every answer received by the client (its decoding handed over).
    bool allReceived() { return runUntil([&] { return http.activeCount() == 0; }); }
};

}  // namespace

TEST_F(AmfRemotingCallTest, DecodedAnswerIsPostedToTheLoop) {
    Value typed = Value::typedObject("vo.Product", {{"id", 7}});
    server.on("/typed", ScriptedResponse::text(resultBytes(Value::array({typed})), 200, "application/x-amf"));

    AmfRemotingCall call(http, aliases);
    std::vector<AmfCallOutcome> outcomes;
    call.call(server.url("/typed"), "S.typed", Value::array(), 5000, [&](const AmfCallOutcome& o) {
        outcomes.push_back(o);
    });
    ASSERT_TRUE(runUntil([&] { return !outcomes.empty(); }));
    // The first outcome has arrived; finishing the worker and turning once more would bring out a
    // second delivery, which the size check below would catch.
    drainWorker();
    loop.turn(false);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].kind, AmfCallOutcome::Kind::Result);
    EXPECT_EQ(outcomes[0].body, Value::array({typed}));
    EXPECT_EQ(outcomes[0].body[0].asObject().classAlias(), "vo.Product");
    EXPECT_EQ(call.detail(), "");
}

TEST_F(AmfRemotingCallTest, UnreadableAnswerFailsWithItsReasonInDetail) {
    server.on("/broken", ScriptedResponse::text("\x00\x03garbage", 200, "application/x-amf"));
    AmfRemotingCall call(http, aliases);
    std::vector<AmfCallOutcome> outcomes;
    call.call(server.url("/broken"), "S.m", Value::array(), 5000, [&](const AmfCallOutcome& o) {
        outcomes.push_back(o);
    });
    ASSERT_TRUE(runUntil([&] { return !outcomes.empty(); }));
    EXPECT_EQ(outcomes[0].kind, AmfCallOutcome::Kind::Failed);
    EXPECT_EQ(outcomes[0].status, "NetConnection.Call.BadVersion");
    // The detail is empty after a good answer, as the test above checks, so any text here comes
    // from the failure.
    EXPECT_NE(call.detail(), "");
}

TEST_F(AmfRemotingCallTest, AnswersReachTheLoopInTheOrderTheyWereReceived) {
    // A large answer received first must not be overtaken by a small one
    // received after it, however long its decoding takes.
    WorkerGate gate;
    AmfRemotingCall first(http, aliases), second(http, aliases);
    std::vector<std::string> heard;
    auto record = [&](const AmfCallOutcome& o) { heard.push_back(o.body[0]["name"].toString()); };
    first.call(server.url("/gateway"), "S.big", Value::array(), 5000, record);
    // Waiting here settles the order of receipt: the second request is not sent until the first
    // answer is in.
    ASSERT_TRUE(allReceived());
    second.call(server.url("/gateway"), "S.small", Value::array(), 5000, record);
    ASSERT_TRUE(allReceived());
    EXPECT_TRUE(heard.empty());  // both wait behind the gate
    gate.open();
    ASSERT_TRUE(runUntil([&] { return heard.size() == 2; }));
    EXPECT_EQ(heard, (std::vector<std::string>{"big", "small"}));
}

// The registry is destroyed after receipt but before decoding, so the decoding may not reach back
// into it; the alias must still be found.
TEST_F(AmfRemotingCallTest, RegistryMayGoWhileTheAnswerIsDecoded) {
    WorkerGate gate;
    auto registry = std::make_unique<ClassAliasRegistry>();
    registry->registerAlias("vo.Product");
    Value typed = Value::typedObject("vo.Product");
    server.on("/typed", ScriptedResponse::text(resultBytes(typed), 200, "application/x-amf"));
    std::vector<AmfCallOutcome> outcomes;
    {
        // The call was built on the registry that is about to go, so it lives in this block and
        // starts no further request.
        AmfRemotingCall call(http, *registry);
        call.call(server.url("/typed"), "S.typed", Value::array(), 5000,
                  [&](const AmfCallOutcome& o) { outcomes.push_back(o); });
        ASSERT_TRUE(allReceived());
        registry.reset();
        gate.open();
        ASSERT_TRUE(runUntil([&] { return !outcomes.empty(); }));
    }
    EXPECT_EQ(outcomes[0].body.asObject().classAlias(), "vo.Product");
}

TEST_F(AmfRemotingCallTest, CancelledOrDestroyedCallDropsTheDecodedAnswer) {
    // Both endings must have the same effect, though after a cancel the object lives on and after
    // a reset it is gone.
    const std::vector<std::pair<const char*, std::function<void(std::unique_ptr<AmfRemotingCall>&)>>> endings = {
        {"cancelled", [](std::unique_ptr<AmfRemotingCall>& c) { c->cancel(); }},
        {"destroyed", [](std::unique_ptr<AmfRemotingCall>& c) { c.reset(); }},
    };
    for (const auto& [name, end] : endings) {
        SCOPED_TRACE(name);
        int heard = 0;
        auto call = std::make_unique<AmfRemotingCall>(http, aliases);
        {
            WorkerGate gate;
            call->call(server.url("/gateway"), "S.big", Value::array(), 5000,
                       [&](const AmfCallOutcome&) { ++heard; });
            ASSERT_TRUE(allReceived());
            end(call);
        }
        drainWorker();  // the decoded answer was posted (and dropped) before this returns
        // If the answer were still waiting in the loop, these turns would deliver it and raise the
        // count above 0.
        loop.turn(false);
        loop.turn(false);
        EXPECT_EQ(heard, 0);
    }
}

TEST_F(AmfRemotingCallTest, CallAgainAfterCancelIsAnsweredOnce) {
    AmfRemotingCall call(http, aliases);
    std::vector<std::string> heard;
    auto record = [&](const AmfCallOutcome& o) { heard.push_back(o.body[0]["name"].toString()); };
    {
        WorkerGate gate;
        call.call(server.url("/gateway"), "S.big", Value::array(), 5000, record);
        ASSERT_TRUE(allReceived());
        // The second call takes the place of the first, whose answer is already received but not
        // decoded. From here on "big" must not be heard.
        call.call(server.url("/gateway"), "S.small", Value::array(), 5000, record);
        ASSERT_TRUE(allReceived());
    }
    ASSERT_TRUE(runUntil([&] { return !heard.empty(); }));
    // "small" has been heard by now; this gives a late "big" the time to show itself.
    drainWorker();
    loop.turn(false);
    EXPECT_EQ(heard, (std::vector<std::string>{"small"}));
}

TEST(BackgroundRelease, ValueStillHeldOnTheLoopSurvives) {
    Value list = rows("kept", 3);
    Value holder = Value::array({list});
    releaseInBackground(holder);
    // With holder cleared, list is the only variable here that still refers to the rows when the
    // worker lets go of its share.
    holder = Value();
    drainWorker();
    EXPECT_EQ(list, rows("kept", 3));
}
