#include "mobile/service/remote/PushNotificationsServiceImpl.h"

#include <map>

#include <gtest/gtest.h>

#include "mobile/service/remote/BackendTestFixture.h"
#include "platform/core/BackgroundWork.h"
#include "platform/core/Clock.h"

namespace mobile::service::remote::test {
namespace {

using platform::Value;

struct Env : PushEnvironment {
    std::map<std::string, std::string> attributes;
    std::optional<std::string> customer;
    bool enabled = true;
    bool isPushSupported() const override { return true; }
    void registerForPush() override {}
    std::string stored(const std::string& a) const override {
        auto it = attributes.find(a);
        return it == attributes.end() ? "" : it->second;
    }
    void store(const std::string& a, const std::string& v) override { attributes[a] = v; }
    std::optional<std::string> loggedInCustomerId() const override { return customer; }
    std::string sessionId() const override { return "sess"; }
    int headOfficeUserGroupId() const override { return 5; }
    bool notificationsEnabled() const override { return enabled; }
};

// Never probes: the tests make the monitor connected by hand.
struct SilentLoader : util::net::IUrlLoader {
    LoadId load(const platform::HttpRequest&, Done) override { return ++next; }
    void cancel(LoadId) override {}
    LoadId next = 0;
};

class PushTest : public BackendTest {
protected:
    platform::ScopedVirtualClock clock{0};
    TestBackendProperties props;
    Env env;
    ConnectionMonitorImpl pushMonitor{nullptr, std::make_shared<SilentLoader>()};
    std::unique_ptr<PushNotificationsServiceImpl> push;
    std::vector<std::string> calls;  // method and arguments, as the gateway got them
    bool failing = false;

    void SetUp() override {
        BackendTest::SetUp();
        pushMonitor.start("https://h/check.php");
        pushMonitor.resetTimer();
        push = std::make_unique<PushNotificationsServiceImpl>(*connection, props, pushMonitor, env);
        server.on("/gateway.php", [this](const test_support::RecordedRequest& r) {
            auto m = amfRequestOf(r).messages.at(0);
            test_support::ScriptedResponse out;
            out.body = failing ? amfAnswer(Value::object({{"faultString", "DOWN"}}), true) : amfAnswer(true);
            calls.push_back(m.target.substr(m.target.rfind('.') + 1) + m.body.toJsonText());
            return out;
        });
        push->initialize();
        push->register_();
    }
    void TearDown() override {
        push.reset();
        BackendTest::TearDown();
    }
    // Answers are decoded on the background thread: once it is drained, one
    // turn delivers them.
    void settle(std::size_t count) {
        ASSERT_TRUE(runUntil([&] { return calls.size() == count && !pendingHttp(); }));
        platform::drainBackgroundWorker();
        loop.turn(false);
    }
    bool pendingHttp() { return http.activeCount() > 0; }
};

TEST_F(PushTest, AFirstTokenRegistersAndSubscribes) {
    push->tokenReceived("t1");
    EXPECT_EQ(env.stored("status"), "registered");
    settle(1);
    loop.turn(false);
    EXPECT_EQ(calls, (std::vector<std::string>{R"(subscribeToNotifications["t1",5,"MobileIOS","2.1"])"}));
    EXPECT_EQ(env.stored("status"), "subscribed");
}

TEST_F(PushTest, TwoTokenChangesKeepTheSubscribedTokenAsTheOldOne) {
    env.attributes = {{"status", "subscribed"}, {"token", "t1"}};
    pushMonitor.invalidateConnection();  // hold the calls back
    push->tokenReceived("t2");
    push->tokenReceived("t3");
    EXPECT_EQ(env.stored("oldToken"), "t1");
    EXPECT_EQ(env.stored("token"), "t3");
    pushMonitor.resetTimer();  // the connection returns
    settle(1);
    loop.turn(false);
    EXPECT_EQ(calls, (std::vector<std::string>{R"(updateNotificationSubscription["","t3","t1",5,"MobileIOS","2.1"])"}));
    EXPECT_EQ(env.stored("oldToken"), "");
}

TEST_F(PushTest, ACustomerChangeUpdatesWithTheSessionAndRecordsTheCustomer) {
    env.attributes = {{"status", "subscribed"}, {"token", "t1"}, {"customer", "4"}};
    env.customer = "9";
    push->tokenReceived("t1");
    settle(1);
    loop.turn(false);
    EXPECT_EQ(calls, (std::vector<std::string>{R"(updateNotificationSubscription["sess","t1","",5,"MobileIOS","2.1"])"}));
    EXPECT_EQ(env.stored("customer"), "9");
}

TEST_F(PushTest, DisablingUnsubscribesOnceWithTheOldTokenFirst) {
    env.attributes = {{"status", "subscribed"}, {"token", "t2"}, {"oldToken", "t1"}, {"customer", "4"}};
    env.enabled = false;
    push->update();
    settle(1);
    loop.turn(false);
    EXPECT_EQ(calls, (std::vector<std::string>{R"(unsubscribeFromNotifications["t1",5,"MobileIOS","2.1"])"}));
    EXPECT_EQ(env.attributes, (std::map<std::string, std::string>{
                                  {"status", "registered"}, {"token", "t2"}, {"oldToken", ""}, {"customer", ""}}));
    push->update();
    loop.turn(false);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(PushTest, NothingIsSentBeforeATokenArrivedInThisRun) {
    env.attributes = {{"status", "registered"}, {"token", "t1"}};
    push->update();
    loop.turn(false);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(http.activeCount(), 0u);
}

TEST_F(PushTest, FailuresBackOffFromThirtySecondsDoublingAndASuccessResetsTheDelay) {
    failing = true;
    push->tokenReceived("t1");
    settle(1);
    for (double wait : {30000.0, 60000.0, 120000.0}) {
        SCOPED_TRACE(wait);
        std::size_t before = calls.size();
        platform::FrameLoop::main().advance(wait - 1);
        EXPECT_EQ(calls.size(), before);
        EXPECT_EQ(http.activeCount(), 0u);
        platform::FrameLoop::main().advance(1);
        settle(before + 1);
    }
    failing = false;
    platform::FrameLoop::main().advance(240000);
    settle(5);
    loop.turn(false);
    EXPECT_EQ(env.stored("status"), "subscribed");
    EXPECT_EQ(push->retryDelay(), PushNotificationsServiceImpl::RETRY_DELAY);
}

}  // namespace
}  // namespace mobile::service::remote::test
