// Automatic notices, push notifications and the data-update notices, run
// through the application's mappings.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mobile/controller/device/DeviceValidator.h"
#include "mobile/controller/device/HardwareEvent.h"
#include "mobile/controller/notifications/AutomaticNotificationEvent.h"
#include "mobile/controller/notifications/NotificationsLock.h"
#include "mobile/controller/notifications/standins/NoticeServices.h"
#include "mobile/controller/notifications/RecordedAlerts.h"
#include "mobile/controller/stock/sync/UpdateCommand.h"
#include "mobile/startup/StartupFixture.h"

namespace mobile_test {
namespace {

using common::util::logging::Log;
using namespace mobile::controller::notifications;
using namespace mobile::controller::notifications::standins;

class Notices : public RunningWithAlerts {
protected:
    void SetUp() override {
        RunningWithAlerts::SetUp();
        recordAlso({SynchronisationEvent::UPDATE_ALL_REQUESTED,
                    mobile::controller::device::HardwareEvent::LOCK_INVALID_DEVICE});
    }
    void push(std::string title, std::string body) {
        app->context()->injector().get<PushNotificationsService>()->setPendingNotification({title, body});
        platform::Value payload = platform::Value::object();
        payload.set("secret", "do not log me");
        dispatch<PushNotificaitonEvent>(PushNotificaitonEvent::PUSH_NOTIFICATION_RECEIVED, payload, true);
    }
    void notices(const char* type) { dispatch<AutomaticNotificationEvent>(type); }
};

TEST_F(Notices, PushWaitsForTheHomeScreenAndIsShownAsWritten) {
    Log::clearHistory();
    push("%title", "Your prints are ready");
    EXPECT_TRUE(alerts->shown.empty()) << "automatic notices are off";
    for (const auto& line : Log::lines()) EXPECT_EQ(line.message.find("do not log me"), std::string::npos);
    notices(AutomaticNotificationEvent::ENABLE);
    EXPECT_EQ(alerts->shown, std::vector<std::string>{"%title|Your prints are ready|close"});
    ASSERT_TRUE(NotificationsLock::isHeld());
    alerts->close();
    EXPECT_FALSE(NotificationsLock::isHeld());
}

TEST_F(Notices, SecondPushReplacesTheFirstAndOneCloseFreesTheLock) {
    notices(AutomaticNotificationEvent::ENABLE);
    notices(AutomaticNotificationEvent::ENABLE);  // enabling twice leaves one mapping
    push("", "one");
    auto firstClose = alerts->close;
    push("Sale", "two");
    EXPECT_EQ(alerts->shown, (std::vector<std::string>{"Brisola|one|close", "Sale|two|close"}));
    firstClose();
    EXPECT_TRUE(NotificationsLock::isHeld()) << "the replaced alert's close is not the holder's";
    alerts->close();
    EXPECT_FALSE(NotificationsLock::isHeld());
}

TEST_F(Notices, DisabledNoticesKeepThePushPending) {
    notices(AutomaticNotificationEvent::ENABLE);
    notices(AutomaticNotificationEvent::DISABLE);
    EXPECT_FALSE(app->context()->injector().get<UpdatesMonitor>()->notificationsState());
    push("t", "b");
    EXPECT_TRUE(alerts->shown.empty());
    notices(AutomaticNotificationEvent::ENABLE);
    EXPECT_EQ(alerts->shown, std::vector<std::string>{"t|b|close"});
    EXPECT_TRUE(app->context()->injector().get<UpdatesMonitor>()->notificationsState());
}

TEST_F(Notices, AnEmptyUpdateCompletesAtOnceAndFreesTheLock) {
    dispatch<SynchronisationEvent>(SynchronisationEvent::UPDATES_AVAILABLE);
    EXPECT_EQ(seen, std::vector<std::string>{"updateAllRequested"});
    EXPECT_EQ(alerts->shown.back(), "toast yourDataUpdateIsComplete 25");
    EXPECT_FALSE(NotificationsLock::isHeld());
}

TEST_F(Notices, FailedUpdateRetriesUnderTheLockUntilCompletion) {
    // The update is still running: nothing answers its request here.
    app->context()->commandMap().unmapEvent<mobile::controller::stock::sync::UpdateCommand, SynchronisationEvent>(
        SynchronisationEvent::UPDATE_ALL_REQUESTED);
    dispatch<SynchronisationEvent>(SynchronisationEvent::UPDATES_AVAILABLE);
    EXPECT_EQ(seen, std::vector<std::string>{"updateAllRequested"});
    dispatch<SynchronisationEvent>(SynchronisationEvent::UPDATE_ALL_PROCESS_FAILED);
    EXPECT_EQ(alerts->shown.back(), "updatesFailed|checkConnectionUpdatesFailed|genericCancel|genericRetry");
    alerts->answer("genericRetry");
    EXPECT_EQ(seen, (std::vector<std::string>{"updateAllRequested", "updateAllRequested"}));
    EXPECT_TRUE(NotificationsLock::isHeld());
    dispatch<SynchronisationEvent>(SynchronisationEvent::LOCAL_STOCK_DATA_UPDATED);
    EXPECT_EQ(alerts->shown.back(), "toast yourDataUpdateIsComplete 25");
    EXPECT_FALSE(NotificationsLock::isHeld());
}

TEST_F(Notices, UpdateFinishedElsewhereDoesNotFreeTheDeviceLock) {
    class DeviceLock : public NotificationLockTask {
    public:
        void run() override {}
    };
    auto device = std::make_shared<DeviceLock>();
    NotificationsLock::acquire(device, NotificationsLock::PRIORITY_HIGH);
    dispatch<SynchronisationEvent>(SynchronisationEvent::UPDATES_AVAILABLE);
    EXPECT_TRUE(seen.empty()) << "the update notice waits behind the device lock";
    dispatch<SynchronisationEvent>(SynchronisationEvent::LOCAL_STOCK_DATA_UPDATED);
    EXPECT_EQ(alerts->shown.front(), "clearWait") << "the wait panel still goes";
    EXPECT_EQ(NotificationsLock::currentTask(), device.get());
}

TEST_F(Notices, EnablingReRaisesTheDeviceLockWhileTheDeviceIsInvalid) {
    mobile::model::domain::GeneralSettings refusing;
    refusing.deviceRestriction = "DEVICE";
    auto validator = std::make_shared<mobile::controller::device::DeviceValidator>(
        true, [] { return "x"; }, [] { return "y"; });
    validator->refresh(refusing);
    app->context()->injector().mapValue<mobile::controller::device::DeviceValidator>(validator);
    notices(AutomaticNotificationEvent::ENABLE);
    EXPECT_EQ(seen.front(), "lockInvalidDevice");
}

}  // namespace
}  // namespace mobile_test
