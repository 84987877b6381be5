#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "mobile/service/remote/BackendTestFixture.h"
#include "mobile/service/remote/ConnectionImpl.h"
#include "platform/core/BackgroundWork.h"
#include "support/WorkerGate.h"

// Answers are read, and the callers' preparations run, on the background
// thread; what comes back reaches the handlers on the loop in the order the
// answers arrived, and nothing of a request given up meanwhile.
namespace mobile::service::remote::test {
namespace {

using platform::Value;
using test_support::RecordedRequest;
using test_support::ScriptedResponse;
using test_support::WorkerGate;

constexpr const char* kService = "com.corvane.quenlow.MobileService";

ScriptedResponse amfReply(const Value& body) {
    ScriptedResponse r;
    r.headers.emplace_back("Content-Type", "application/x-amf");
    r.body = amfAnswer(body);
    return r;
}

// A preparation that notes the thread it ran on and wraps the result.
struct Noting {
    std::mutex mutex;
    std::vector<std::thread::id> threads;
    ResultPreparationPtr preparation(const std::string& tag, bool fails = false) {
        return std::make_shared<const ResultPreparation>(ResultPreparation{[this, tag, fails](const Value& result) {
            {
                std::lock_guard lock(mutex);
                threads.push_back(std::this_thread::get_id());
            }
            if (fails) throw std::runtime_error("unreadable");
            return Value::array({tag, result});
        }});
    }
};

class BackgroundAnswersTest : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        server.on("/gateway.php", amfReply(Value::object({{"rows", 2}})));
        server.on("/web/app.php/r", ScriptedResponse::json(R"({"status":"success","data":{"rows":3}})"));
    }
    // Logs "<who>:<prepared json>" or "<who>:none" for each answer.
    ResponseHandler noting(const std::string& who, ResultPreparationPtr preparation) {
        return [this, who, preparation](const Response& r) {
            const Value* made = r.preparedBy(preparation);
            log.push_back(who + ":" + (made ? made->toJsonText() : "none"));
        };
    }
    ResponseHandler failing(const std::string& who) {
        return [this, who](const Response& r) { log.push_back(who + ":err:" + r.fault()->description()); };
    }
    void callAmf(const std::string& who, ResultPreparationPtr p) {
        connection->callAMFMethod(kService, "getStores", Value::array({3}), noting(who, p), failing(who), -1,
                                  nullptr, true, p);
    }
    void callRest(const std::string& who, ResultPreparationPtr p, const std::string& route = "/r") {
        connection->callRESTfulService(route, noting(who, p), failing(who), nullptr, "GET", nullptr, p);
    }

    Noting noted;
    std::vector<std::string> log;
};

TEST_F(BackgroundAnswersTest, APreparationRunsOffTheLoopAndReachesItsCaller) {
    auto p = noted.preparation("amf");
    auto q = noted.preparation("rest");
    callAmf("a", p);
    callRest("r", q);
    ASSERT_TRUE(runUntil([&] { return log.size() == 2; }));
    std::sort(log.begin(), log.end());  // the two calls travel side by side
    EXPECT_EQ(log, (std::vector<std::string>{R"(a:["amf",{"rows":2}])", R"(r:["rest",{"rows":3}])"}));
    ASSERT_EQ(noted.threads.size(), 2u);
    for (const auto& id : noted.threads) EXPECT_NE(id, std::this_thread::get_id());
}

TEST_F(BackgroundAnswersTest, OnlyTheFirstCallersPreparationIsMadeAndAFailedOneIsNone) {
    server.on("/web/app.php/held", [&](const RecordedRequest&) {
        gate.waitOpen();
        return ScriptedResponse::json(R"({"status":"success","data":1})");
    });
    auto first = noted.preparation("first");
    auto second = noted.preparation("second");
    callRest("1", first, "/held");
    callRest("2", second, "/held");  // joins the first one's request
    callRest("3", noted.preparation("throws", true));
    gate.release(1);
    ASSERT_TRUE(runUntil([&] { return log.size() == 3; }));
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (std::vector<std::string>{R"(1:["first",1])", "2:none", "3:none"}));
    EXPECT_EQ(server.requestCount(), 2u);
}

TEST_F(BackgroundAnswersTest, AnswersReachTheLoopInTheOrderTheyArrived) {
    // Each order: the first answer arrives while the background thread is
    // held, the second after it; both are then read in that order.
    for (bool restFirst : {false, true}) {
        log.clear();
        server.on("/web/app.php/late", [&](const RecordedRequest&) {
            if (!restFirst) gate.waitOpen();
            return ScriptedResponse::json(R"({"status":"success","data":"rest"})");
        });
        server.on("/gateway.php", [&](const RecordedRequest&) {
            if (restFirst) gate.waitOpen();
            return amfReply(Value("amf"));
        });
        WorkerGate held;
        callAmf("amf", nullptr);
        callRest("rest", nullptr, "/late");
        ASSERT_TRUE(runUntil([&] { return http.activeCount() == 1; }));
        gate.release(1);
        ASSERT_TRUE(runUntil([&] { return http.activeCount() == 0; }));
        EXPECT_TRUE(log.empty());
        held.open();
        ASSERT_TRUE(runUntil([&] { return log.size() == 2; }));
        EXPECT_EQ(log, restFirst ? (std::vector<std::string>{"rest:none", "amf:none"})
                                 : (std::vector<std::string>{"amf:none", "rest:none"}));
    }
}

TEST_F(BackgroundAnswersTest, AnAnswerOfARequestGivenUpWhileItIsReadIsDropped) {
    {
        WorkerGate held;
        callRest("rest", noted.preparation("rest"));
        callAmf("amf", noted.preparation("amf"));
        ASSERT_TRUE(runUntil([&] { return http.activeCount() == 0 && server.requestCount() == 2; }));
        connection->close();
    }
    platform::drainBackgroundWorker();
    loop.turn(false);
    EXPECT_TRUE(log.empty());
    // Read all the same: dropping happens on the loop, not before reading.
    EXPECT_EQ(noted.threads.size(), 2u);
}

}  // namespace
}  // namespace mobile::service::remote::test
