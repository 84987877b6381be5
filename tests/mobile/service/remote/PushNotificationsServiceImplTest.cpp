/*
 * Runs the push notification service between a scripted native device and a loopback gateway,
 * under a virtual clock. Tokens and pushes enter as native status events; what leaves is seen as
 * gateway calls, native calls, bus announcements and the attributes kept in Env. Tests on
 * PushFixture call start themselves and choose whether push is supported, while those on PushTest
 * begin already initialised and registered. Gateway answers are handled only when the loop is
 * turned, so settle has to come before checks that depend on an answer.
 */
#include "mobile/service/remote/PushNotificationsServiceImpl.h"

#include <map>

#include <gtest/gtest.h>

#include "common/util/logging/Log.h"
#include "mobile/ane/CorvaneExtension.h"
#include "mobile/ane/events/NotificationEvent.h"
#include "mobile/ane/notifications/NotificationsManager.h"
#include "mobile/service/events/PushNotificaitonEvent.h"
#include "mobile/service/remote/BackendTestFixture.h"
#include "mobile/startup/ProcessEvents.h"
#include "platform/core/BackgroundWork.h"
#include "platform/core/Clock.h"
#include "platform/framework/ContextEvent.h"
#include "platform/native/ScriptedNativeRuntime.h"

namespace mobile::service::remote::test {
namespace {

using events::PushNotificaitonEvent;
using platform::NativeValue;
using platform::Value;

// Holds in memory what the service stores between runs, so a test can lay down an earlier run's
// state and read the result. An attribute that was never stored reads as an empty string, just
// like one that was emptied; only a comparison of the whole map tells them apart.
struct Env : PushEnvironment {
    std::map<std::string, std::string> attributes;
    std::optional<std::string> customer;
    bool enabled = true;
    std::string stored(const std::string& a) const override {
        auto it = attributes.find(a);
        return it == attributes.end() ? "" : it->second;
    }
    void store(const std::string& a, const std::string& v) override { attributes[a] = v; }
    std::optional<std::string> loggedInCustomerId() const override { return customer; }
    std::string sessionId() const override { return "sess"; }
    int headOfficeUserGroupId() const override { return 5; }
    bool notificationsEnabled() const override { return enabled; }
    std::string applicationName() const override { return "Prints Shop"; }
};

// Never probes: the tests make the monitor connected by hand.
struct SilentLoader : util::net::IUrlLoader {
    // The callback is dropped, so a started load never finishes and cannot change the monitor's
    // state during a test.
    LoadId load(const platform::HttpRequest&, Done) override { return ++next; }
    void cancel(LoadId) override {}
    LoadId next = 0;
};

// The service over the scripted native side of an Android phone whose
// notifications are enabled (`supported`), against a loopback gateway.
class PushFixture : public BackendTest {
protected:
    // Lets the retry tests step through waits of minutes without real time passing.
    platform::ScopedVirtualClock clock{0};
    TestBackendProperties props;
    Env env;
    ConnectionMonitorImpl pushMonitor{nullptr, std::make_shared<SilentLoader>()};
    platform::EventDispatcher application;
    std::shared_ptr<platform::ScriptedNativeRuntime> runtime = std::make_shared<platform::ScriptedNativeRuntime>();
    std::unique_ptr<platform::ScopedNativeRuntime> runtimeScope;
    // Set by start, and null when push is not supported, so the helpers that deliver events or
    // list native calls need start(true).
    std::shared_ptr<platform::ScriptedNativeContext> native;  // the notifications context
    std::unique_ptr<PushNotificationsServiceImpl> push;
    std::vector<std::string> calls;  // method and arguments, as the gateway got them
    std::vector<std::string> announced;  // "pushNotificationReceived" as data JSON and pending flag
    platform::Subscription announcements;
    bool failing = false;

    // The order matters: the extension is initialised inside the scripted runtime's scope, its
    // context is looked up after that, and the service is built last, over a monitor that already
    // counts as connected.
    void start(bool supported) {
        // The extension is static state, so whatever an earlier test left must go before it is
        // initialised with this test's configuration.
        ane::CorvaneExtension::resetForTesting();
        runtimeScope = std::make_unique<platform::ScopedNativeRuntime>(runtime);
        ane::ExtensionConfig config;
        config.notificationsSupported = supported;
        ane::CorvaneExtension::init(config);
        native = runtime->context(ane::NotificationsManager::CONTEXT_TYPE);
        pushMonitor.start("https://h/check.php");
        pushMonitor.resetTimer();
        push = std::make_unique<PushNotificationsServiceImpl>(
            PushNotificationsServiceImpl::Dependencies{*connection, props, pushMonitor, env, bus, application});
        server.on("/gateway.php", [this](const test_support::RecordedRequest& r) {
            auto m = amfRequestOf(r).messages.at(0);
            test_support::ScriptedResponse out;
            // The flag is read for each request, so a test can turn failures on or off between two
            // calls.
            out.body = failing ? amfAnswer(Value::object({{"faultString", "DOWN"}}), true) : amfAnswer(true);
            // Keeps the part of the target after its last dot and joins the JSON arguments to it
            // without a space. A target without a dot is kept whole, since npos + 1 wraps to 0.
            calls.push_back(m.target.substr(m.target.rfind('.') + 1) + m.body.toJsonText());
            return out;
        });
        announcements = bus.subscribe(PushNotificaitonEvent::NOTIFICATION_RECEIVED, [this](platform::Event& e) {
            auto& push = static_cast<PushNotificaitonEvent&>(e);
            announced.push_back(push.payload.toJsonText() + (push.hasPendingMessage ? " pending" : " no message"));
        });
    }
    void TearDown() override {
        // The service goes first, while the facade and the native runtime it was started over
        // still exist.
        push.reset();
        ane::CorvaneExtension::resetForTesting();
        runtimeScope.reset();
        BackendTest::TearDown();
    }
    // The device delivers a token, or a push notification (its JSON text).
    void token(const std::string& id) {
        native->deliverStatusNow("NotificationsManager.RegistrationToken", NativeValue::object({{"registrationId", id}}));
    }
    void receive(const std::string& pushJson) {
        native->deliverStatusNow("NotificationsManager.NotificationReceived", NativeValue::object({{"message", pushJson}}));
    }
    void deactivate() { application.dispatch<startup::ProcessEvent>(startup::ProcessEvent::DEACTIVATE); }
    void shutDownContext() { bus.dispatch<platform::ContextEvent>(platform::ContextEvent::SHUTDOWN); }
    std::vector<std::string> nativeCalls() const {
        auto names = native->callNames();
        names.erase(names.begin());  // "init", made with the facade
        return names;
    }
    // Answers are decoded on the background thread: once it is drained, one
    // turn delivers them.
    void settle(std::size_t count) {
        // The count is the total since the start of the test, not the number of new calls, and it
        // must match exactly once no request is open. A failure here returns from this helper
        // only; the test itself runs on.
        ASSERT_TRUE(runUntil([&] { return calls.size() == count && !pendingHttp(); }));
        platform::drainBackgroundWorker();
        loop.turn(false);
    }
    bool pendingHttp() { return http.activeCount() > 0; }
};

// Initialised and registered, as after the home screen asked for push.
class PushTest : public PushFixture {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        start(true);
        push->initialize();
        push->register_();
    }
};

TEST_F(PushTest, AFirstTokenRegistersAndSubscribes) {
    token("t1");
    // The token alone makes the status "registered"; it becomes "subscribed" only once the
    // gateway's answer has been handled.
    EXPECT_EQ(env.stored("status"), "registered");
    settle(1);
    loop.turn(false);
    EXPECT_EQ(calls, (std::vector<std::string>{R"(subscribeToNotifications["t1",5,"MobileIOS","2.1"])"}));
    EXPECT_EQ(env.stored("status"), "subscribed");
}

TEST_F(PushTest, TwoTokenChangesKeepTheSubscribedTokenAsTheOldOne) {
    env.attributes = {{"status", "subscribed"}, {"token", "t1"}};
    // With no connection both token changes happen before a call can leave, so a single update has
    // to cover them.
    pushMonitor.invalidateConnection();  // hold the calls back
    token("t2");
    token("t3");
    // The backend was last subscribed with t1, and t2 was never sent. The second change therefore
    // must not overwrite the old token with t2, or the update would name a token the backend does
    // not have.
    EXPECT_EQ(env.stored("oldToken"), "t1");
    EXPECT_EQ(env.stored("token"), "t3");
    pushMonitor.resetTimer();  // the connection returns
    settle(1);
    loop.turn(false);
    // The first argument is empty because no customer is logged in; then come the new token and
    // the one it replaces.
    EXPECT_EQ(calls, (std::vector<std::string>{R"(updateNotificationSubscription["","t3","t1",5,"MobileIOS","2.1"])"}));
    // Once the update has succeeded there is no old token left to replace.
    EXPECT_EQ(env.stored("oldToken"), "");
}

TEST_F(PushTest, ACustomerChangeUpdatesWithTheSessionAndRecordsTheCustomer) {
    env.attributes = {{"status", "subscribed"}, {"token", "t1"}, {"customer", "4"}};
    env.customer = "9";
    // The token is the stored one, so the change of customer from 4 to 9 is the only cause of the
    // update. That is why the session is sent and the old token is empty.
    token("t1");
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
    // While an old token is stored, it is the one the backend knows, so t1 is unsubscribed and not
    // t2.
    EXPECT_EQ(calls, (std::vector<std::string>{R"(unsubscribeFromNotifications["t1",5,"MobileIOS","2.1"])"}));
    // The current token survives and the status falls back to "registered", while the old token
    // and the customer are emptied but keep their entries.
    EXPECT_EQ(env.attributes, (std::map<std::string, std::string>{
                                  {"status", "registered"}, {"token", "t2"}, {"oldToken", ""}, {"customer", ""}}));
    // The status is no longer "subscribed", so a second update has nothing to undo.
    push->update();
    loop.turn(false);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(PushTest, NothingIsSentBeforeATokenArrivedInThisRun) {
    // A token stored by an earlier run is not enough; the device has to deliver one in this run
    // before a call is made.
    env.attributes = {{"status", "registered"}, {"token", "t1"}};
    push->update();
    loop.turn(false);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(http.activeCount(), 0u);
}

TEST_F(PushTest, FailuresBackOffFromThirtySecondsDoublingAndASuccessResetsTheDelay) {
    failing = true;
    token("t1");
    settle(1);
    // Each wait is checked from both sides: one millisecond short of it nothing is sent, and the
    // last millisecond brings exactly one more call, which fails and doubles the next wait.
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
    // Four calls have failed by now, the first and three retries, so the next wait is twice
    // 120000. The fifth call is the one that succeeds.
    platform::FrameLoop::main().advance(240000);
    settle(5);
    loop.turn(false);
    EXPECT_EQ(env.stored("status"), "subscribed");
    EXPECT_EQ(push->retryDelay(), PushNotificationsServiceImpl::RETRY_DELAY);
}

TEST_F(PushTest, TheTokenComesFromTheDeviceOnceRegistrationWasAskedFor) {
    // The setup has already registered, so this second request must not reach the device again.
    push->register_();
    EXPECT_EQ(nativeCalls(), std::vector<std::string>{"register"});
    token("t1");
    EXPECT_EQ(env.stored("token"), "t1");
}

TEST_F(PushFixture, WithoutPushEveryCallDoesNothing) {
    start(false);
    env.attributes = {{"status", "subscribed"}, {"token", "t1"}};
    env.enabled = false;  // would unsubscribe
    push->initialize();
    push->register_();
    push->update();
    deactivate();
    EXPECT_EQ(push->clearPendingNotification(), std::nullopt);
    loop.turn(false);
    EXPECT_EQ(native, nullptr) << "no notifications context is made";
    // The facade exists even without push support; what must be missing is the service's listener
    // on it and on the application.
    auto* facade = ane::NotificationsManager::manager();
    ASSERT_NE(facade, nullptr);
    EXPECT_FALSE(facade->hasEventListener(ane::events::NotificationEvent::NOTIFICATION_RECEIVED));
    EXPECT_FALSE(application.hasEventListener(startup::ProcessEvent::DEACTIVATE));
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(http.activeCount(), 0u);
    EXPECT_EQ(env.stored("status"), "subscribed");
}

TEST_F(PushFixture, InitialisingTwiceListensOnceAndRegisterNeedsItFirst) {
    start(true);
    push->register_();
    EXPECT_TRUE(nativeCalls().empty()) << "register before initialize";
    // Drops the lines logged so far, so that only the two initialisations below are counted.
    common::util::logging::Log::clearHistory();
    push->initialize();
    push->initialize();
    int supportedLines = 0;
    for (const auto& line : common::util::logging::Log::lines())
        supportedLines += line.message.find("Push notifications supported") != std::string::npos;
    EXPECT_EQ(supportedLines, 1);
    receive(R"({"notification":{"title":"T"},"data":{"order":7}})");
    // A second listener would have announced the same push twice.
    EXPECT_EQ(announced, std::vector<std::string>{R"({"order":7} pending)"});
    push->register_();
    push->register_();
    EXPECT_EQ(nativeCalls(), std::vector<std::string>{"register"});
}

TEST_F(PushFixture, ATokenBeforeRegistrationWaitsUntilTheNextUpdate) {
    start(true);
    push->initialize();
    // The token is not stored yet, but it is not lost either: after registration the next update
    // subscribes with it, without the device delivering it again.
    token("t1");
    push->update();
    loop.turn(false);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(env.stored("token"), "");
    push->register_();
    push->update();
    settle(1);
    EXPECT_EQ(calls, (std::vector<std::string>{R"(subscribeToNotifications["t1",5,"MobileIOS","2.1"])"}));
}

TEST_F(PushFixture, TheNotificationThatOpenedTheApplicationIsProcessedAtInitialisation) {
    start(true);
    // The push comes in before the service listens, so the facade holds it until initialisation
    // picks it up.
    receive(R"({"notification":{"title":"Sale","body":"20% off"},"data":{"promo":"X"}})");
    EXPECT_TRUE(announced.empty()) << "nobody listened yet";
    push->initialize();
    EXPECT_EQ(announced, std::vector<std::string>{R"({"promo":"X"} pending)"});
    // Initialisation took the payload out of the facade, so it cannot be processed a second time
    // from there.
    EXPECT_EQ(ane::NotificationsManager::manager()->clearPendingNotificationPayload(), nullptr);
    auto pending = push->clearPendingNotification();
    ASSERT_TRUE(pending);
    EXPECT_EQ(pending->title, "Sale");
    EXPECT_EQ(pending->body, "20% off");
}

// What a received push announces and leaves pending, after an earlier push
// with a message that nobody took.
struct Received {
    const char* name;
    const char* push;
    bool enabled;
    std::vector<std::string> announced;
    // Empty both when nothing is pending and when the pending message has no body, because the
    // test compares the body alone.
    std::optional<std::string> pendingBody;
};

class ReceivedNotification : public PushTest, public ::testing::WithParamInterface<Received> {};

TEST_P(ReceivedNotification, AnnouncesItsDataAndKeepsItsMessage) {
    const auto& row = GetParam();
    // Sent while notifications are still enabled, so that every row starts with a pending message
    // which the second push either replaces or leaves.
    receive(R"({"notification":{"body":"earlier"}})");
    announced.clear();
    env.enabled = row.enabled;
    receive(row.push);
    EXPECT_EQ(announced, row.announced);
    auto pending = push->clearPendingNotification();
    EXPECT_EQ(pending ? pending->body : std::nullopt, row.pendingBody);
}

// A push without a message still clears the earlier one, so an old text is not kept beside newer
// data. With notifications disabled the push is ignored altogether: nothing is announced and
// "earlier" stays pending. Missing data is announced as null.
INSTANTIATE_TEST_SUITE_P(
    Pushes, ReceivedNotification,
    ::testing::Values(
        Received{"WithMessage", R"({"notification":{"title":"T","body":"new"},"data":{"a":1}})", true,
                 {R"({"a":1} pending)"}, "new"},
        Received{"MessageWithoutData", R"({"notification":{"body":"new"}})", true, {"null pending"}, "new"},
        Received{"DataOnlyReplacesTheEarlierMessage", R"({"data":[1,2]})", true, {"[1,2] no message"}, std::nullopt},
        Received{"NotificationsDisabled", R"({"notification":{"body":"new"},"data":{"a":1}})", false, {},
                 "earlier"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PushTest, ClearingThePendingNotificationTakesItOnceAndClearsTheTray) {
    EXPECT_EQ(push->clearPendingNotification(), std::nullopt);
    EXPECT_EQ(native->count("clearLocalNotification"), 0u) << "nothing pending: the tray is left alone";
    // The sound is a name and the badge is text here; they are read as true and 3. The
    // deactivation test below sends both as numbers.
    receive(R"({"notification":{"title":"T","body":"B","sound":"default","badge":"3"}})");
    auto pending = push->clearPendingNotification();
    ASSERT_TRUE(pending);
    EXPECT_EQ(pending->title, "T");
    EXPECT_TRUE(pending->hasSound);
    EXPECT_EQ(pending->badge, 3);
    EXPECT_EQ(push->clearPendingNotification(), std::nullopt);
    EXPECT_EQ(nativeCalls(), (std::vector<std::string>{"register", "clearLocalNotification"}));
    deactivate();
    EXPECT_EQ(native->count("presentLocalNotification"), 0u) << "a taken notification is not presented";
}

TEST_F(PushTest, DeactivationPresentsThePendingNotificationOnce) {
    receive(R"({"notification":{"title":"","body":"Your prints are ready","sound":1,"badge":2}})");
    deactivate();
    // Presenting takes the pending notification, so the second deactivation finds none, and
    // neither does the clear at the end.
    deactivate();
    ASSERT_EQ(native->count("presentLocalNotification"), 1u);
    auto& args = native->lastArgs("presentLocalNotification");
    EXPECT_EQ(args[0].asText(), "Prints Shop") << "an empty title gives the application's name";
    EXPECT_EQ(args[1].asText(), "Your prints are ready");
    EXPECT_TRUE(args[2].asBool());
    EXPECT_EQ(args[3].toInt(), 2);
    EXPECT_EQ(push->clearPendingNotification(), std::nullopt);
}

TEST_F(PushTest, DeactivationWithADataOnlyPushPresentsNothing) {
    receive(R"({"data":{"a":1}})");
    deactivate();
    EXPECT_EQ(native->count("presentLocalNotification"), 0u);
}

TEST_F(PushTest, DeactivationPresentsTheTitleAsWritten) {
    // A percent sign would show whether the title is treated as a format on its way to the device.
    receive(R"({"notification":{"title":"%sale","body":"b"}})");
    deactivate();
    EXPECT_EQ(native->lastArgs("presentLocalNotification")[0].asText(), "%sale");
}

TEST_F(PushTest, ShutdownStopsListeningAndRetrying) {
    // The failed call leaves a retry due, and the push leaves a message pending; shutdown has to
    // drop the one and keep the other from being presented.
    failing = true;
    token("t1");
    settle(1);
    receive(R"({"notification":{"body":"b"}})");
    announced.clear();
    shutDownContext();
    // Four times the first delay is well past the moment when the retry would have been sent.
    platform::FrameLoop::main().advance(PushNotificationsServiceImpl::RETRY_DELAY * 4);
    loop.turn(false);
    EXPECT_EQ(calls.size(), 1u) << "no retry after shutdown";
    token("t2");
    receive(R"({"notification":{"body":"c"}})");
    deactivate();
    push->update();
    loop.turn(false);
    // The token t2 came after shutdown and was not taken in.
    EXPECT_EQ(env.stored("token"), "t1");
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(native->count("presentLocalNotification"), 0u);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(http.activeCount(), 0u);
}

TEST_F(PushTest, AReplyThatOutlivedShutdownStartsNoRetry) {
    failing = true;
    token("t1");
    // Shutdown falls between the request and the handling of its fault, so the fault arrives when
    // no retry may be scheduled any more.
    shutDownContext();
    settle(1);
    platform::FrameLoop::main().advance(PushNotificationsServiceImpl::RETRY_DELAY);
    loop.turn(false);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(push->retryDelay(), 0);
}

}  // namespace
}  // namespace mobile::service::remote::test
