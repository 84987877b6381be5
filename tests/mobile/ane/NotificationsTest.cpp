/*
 * Checks what NotificationsManager sends to the native side, how a push message reaches a listener
 * or waits for collection, and how the registration token is picked up. NotificationsTest inits
 * the facade with notifications supported and keeps the shared manager and its scripted context
 * for each test. Its receive() plays the native side by delivering one push message. The closing
 * test uses the plain fixture to see the manager without that support.
 */
#include <gtest/gtest.h>

#include "AneFixture.h"
#include "mobile/ane/events/NotificationEvent.h"
#include "mobile/ane/notifications/NotificationsManager.h"

using namespace mobile::ane;
using ane_test::AneFixture;
using ane_test::Collected;
using events::NotificationEvent;

class NotificationsTest : public AneFixture {
protected:
    void SetUp() override {
        AneFixture::SetUp();
        ExtensionConfig config;
        // Has to be set before init(): without it the manager gets no context, and `c` would have
        // nothing to script.
        config.notificationsSupported = true;
        init(config);
        manager = NotificationsManager::manager();
        c = ctx("NotificationsManager");
    }
    // The push is JSON text carried as a string inside the status object, so it is parsed
    // separately from the status around it. The flush means its effect is visible on return.
    void receive(const std::string& pushJson) {
        c->sendStatus("NotificationsManager.NotificationReceived",
                      NativeValue::object({{"message", pushJson}}));
        flush();
    }
    NotificationsManager* manager = nullptr;
    std::shared_ptr<platform::ScriptedNativeContext> c;
};

TEST_F(NotificationsTest, ConstructionInitsAndCallsPassTheirArguments) {
    manager->registerDevice();
    manager->presentLocalNotification("Title", "Body", true, 3);
    manager->clearLocalNotification();
    manager->unregister();
    // "init" comes first because SetUp() has already created the manager, and registerDevice()
    // appears under the native name "register".
    EXPECT_EQ(c->callNames(), (std::vector<std::string>{"init", "register", "presentLocalNotification",
                                                        "clearLocalNotification", "unregister"}));
    auto& a = c->lastArgs("presentLocalNotification");
    EXPECT_EQ(a[0].asText(), "Title");
    EXPECT_EQ(a[1].asText(), "Body");
    EXPECT_TRUE(a[2].asBool());
    EXPECT_EQ(a[3].toInt(), 3);
}

TEST_F(NotificationsTest, NotificationWithoutListenerWaitsOnce) {
    // No listener is attached, so the payload is kept. The badge given as text becomes the number
    // 3, and the sound name is reduced to a flag.
    receive(R"({"notification":{"title":"T","body":"B","sound":"default","badge":"3"},"data":{"x":1}})");
    auto p = manager->clearPendingNotificationPayload();
    ASSERT_TRUE(p);
    ASSERT_TRUE(p->notification);
    EXPECT_EQ(p->notification->title, "T");
    EXPECT_EQ(p->notification->body, "B");
    EXPECT_TRUE(p->notification->hasSound);
    EXPECT_EQ(p->notification->badge, 3);
    EXPECT_EQ(p->data.get("x").toInt(), 1);
    // Fetching the payload also clears it, so a second call finds nothing.
    EXPECT_EQ(manager->clearPendingNotificationPayload(), nullptr);
}

TEST_F(NotificationsTest, ListenerTakesTheNotificationAtOnce) {
    Collected<NotificationEvent> got;
    got.attach(*manager, NotificationEvent::NOTIFICATION_RECEIVED);
    // A fractional badge is cut, not rounded: 2.9 gives 2. The data part may be an array as well
    // as an object.
    receive(R"({"data":[1,2],"notification":{"badge":2.9}})");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].payload->notification->badge, 2);
    EXPECT_FALSE(got[0].payload->notification->hasSound);
    EXPECT_TRUE(got[0].payload->data.isArray());
    // A payload handed to a listener is not kept as pending too.
    EXPECT_EQ(manager->clearPendingNotificationPayload(), nullptr);
    receive(R"({"data":"only data"})");
    ASSERT_EQ(got.size(), 2u);
    EXPECT_FALSE(got[1].payload->notification);
    EXPECT_EQ(got[1].payload->data.asText(), "only data");
}

TEST_F(NotificationsTest, BadNotificationsAreDroppedAndLogged) {
    receive("not json");
    receive("[1]");
    // Here the status data itself is unreadable, whereas the two before it have a readable status
    // around a bad message.
    c->sendStatus("NotificationsManager.NotificationReceived", "broken");
    flush();
    EXPECT_EQ(manager->clearPendingNotificationPayload(), nullptr);
    EXPECT_TRUE(diagnostics.anyContains("Notification message is not a JSON object"));
}

TEST_F(NotificationsTest, RegistrationTokenFromAnyOtherStatus) {
    Collected<NotificationEvent> got;
    got.attach(*manager, NotificationEvent::REGISTRATION_TOKEN_RECEIVED);
    // The status name plays no part: what counts is a non-empty registrationId, so both TOKEN
    // statuses are ignored and "whatever" delivers the token.
    c->sendStatus("TOKEN", R"({"other":1})");
    c->sendStatus("TOKEN", R"({"registrationId":""})");
    flush();
    EXPECT_EQ(got.size(), 0u);
    EXPECT_FALSE(manager->registrationId());
    c->sendStatus("whatever", R"({"registrationId":"abc"})");
    flush();
    EXPECT_EQ(got.size(), 1u);
    EXPECT_EQ(manager->registrationId(), "abc");
}

TEST_F(AneFixture, UnsupportedNotificationsStillInitOnTheFacade) {
    init();
    auto* m = NotificationsManager::manager();
    // The manager object exists even without support; only its context is absent.
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(m->hasContext());
    EXPECT_TRUE(consoleHas("NotificationsManager.init: No context"));
    EXPECT_FALSE(m->registrationId());
}
