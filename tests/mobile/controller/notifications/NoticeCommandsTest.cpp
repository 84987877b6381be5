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
#include "common/util/app/AppUtil.h"
#include "mobile/ane/CorvaneExtension.h"
#include "mobile/ane/ExtensionConfig.h"
#include "mobile/ane/events/NotificationEvent.h"
#include "mobile/ane/notifications/NotificationsManager.h"
#include "mobile/controller/notifications/RunningWithAlerts.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/controller/startup/RecordedNavigation.h"
#include "mobile/controller/stock/sync/UpdateCommand.h"
#include "mobile/service/stock/sync/SynchronisationEvent.h"
#include "mobile/service/stock/sync/UpdatesMonitor.h"
#include "mobile/controller/startup/StartupFixture.h"

namespace mobile_test {
namespace {

using common::util::logging::Log;
using namespace mobile::controller::notifications;
using mobile::service::stock::sync::SynchronisationEvent;
using mobile::service::stock::sync::UpdatesMonitor;

// Drives the application's mapped commands by dispatching events, then reads the results from
// three places: the texts in `alerts->shown`, the event types in `seen`, and the process-wide
// NotificationsLock.
class Notices : public RunningWithAlerts {
protected:
    void SetUp() override {
        // The base set-up builds and starts the application and calls beforeBuild() on the way, so
        // push support is already configured when it returns.
        RunningWithAlerts::SetUp();
        recordAlso({SynchronisationEvent::UPDATE_ALL_REQUESTED,
                    mobile::controller::device::HardwareEvent::LOCK_INVALID_DEVICE});
    }
    // This device has push, so the start-up chain initialised the push
    // registration over the notifications facade.
    void beforeBuild() override {
        // Starts from the application's own configuration file and changes one flag, so the other
        // settings keep their loaded values.
        auto path = platform::Folders::application() / mobile::ane::ExtensionConfig::FILE_PATH;
        auto config = mobile::ane::ExtensionConfig::load(path.string());
        config.notificationsSupported = true;
        mobile::ane::CorvaneExtension::init(config);
    }
    // A push arrives from the device, as the facade hands it on; without a
    // body it has no message, only data.
    void push(std::string title, std::optional<std::string> body) {
        auto payload = std::make_shared<mobile::ane::notifications::NotificationPayload>();
        // The title travels only with a body. An empty title still makes a notification, but a
        // missing body leaves the whole notification unset, whatever title was passed.
        if (body) payload->notification = mobile::ane::notifications::Notification{title, body};
        payload->data = platform::Value::object();
        // A marker value: the first test searches the log for exactly this text, so the two must
        // stay the same.
        payload->data.set("secret", "do not log me");
        // Sent through the manager and not through the context, so the test also covers the way
        // from the facade into the application.
        mobile::ane::NotificationsManager::manager()->dispatch<mobile::ane::events::NotificationEvent>(
            mobile::ane::events::NotificationEvent::NOTIFICATION_RECEIVED, payload);
    }
    void notices(const char* type) { dispatch<AutomaticNotificationEvent>(type); }
    void TearDown() override {
        RunningWithAlerts::TearDown();
        // The descriptor is static state. Clearing it keeps the application name set by one test
        // from titling pushes in the next.
        common::util::app::AppUtil::setDescriptor(std::nullopt);
    }
};

TEST_F(Notices, PushWaitsForTheHomeScreenAndIsShownAsWritten) {
    // Drops the start-up lines, so the loop below looks only at what handling the push has logged.
    Log::clearHistory();
    push("%title", "Your prints are ready");
    EXPECT_TRUE(alerts->shown.empty()) << "automatic notices are off";
    for (const auto& line : Log::lines()) EXPECT_EQ(line.message.find("do not log me"), std::string::npos);
    notices(AutomaticNotificationEvent::ENABLE);
    // The push that arrived earlier is shown as soon as notices are enabled. The percent sign
    // comes through unchanged, so the title is not looked up as a text key.
    EXPECT_EQ(alerts->shown, std::vector<std::string>{"%title|Your prints are ready|close"});
    ASSERT_TRUE(NotificationsLock::isHeld());
    // Plays the customer closing the alert: this is the handler the command gave to show(), and
    // running it releases the lock.
    alerts->close();
    EXPECT_FALSE(NotificationsLock::isHeld());
}

TEST_F(Notices, SecondPushReplacesTheFirstAndOneCloseFreesTheLock) {
    // The application's name, read when first needed, titles a push without one.
    common::util::app::AppUtil::setDescriptor(
        "<application xmlns=\"http://ns.adobe.com/air/application/33.1\"><name>Prints Shop</name></application>");
    notices(AutomaticNotificationEvent::ENABLE);
    notices(AutomaticNotificationEvent::ENABLE);  // enabling twice leaves one mapping
    push("", "one");
    // Copied now because the next show() overwrites `alerts->close` with the second alert's
    // handler.
    auto firstClose = alerts->close;
    push("Sale", "two");
    // Both alerts are shown although the first was never closed, so a second push does not queue
    // behind it. The empty title became the descriptor's name, while "Sale" was kept.
    EXPECT_EQ(alerts->shown, (std::vector<std::string>{"Prints Shop|one|close", "Sale|two|close"}));
    firstClose();
    EXPECT_TRUE(NotificationsLock::isHeld()) << "the replaced alert's close is not the holder's";
    alerts->close();
    EXPECT_FALSE(NotificationsLock::isHeld());
}

TEST_F(Notices, DisabledNoticesKeepThePushPending) {
    notices(AutomaticNotificationEvent::ENABLE);
    notices(AutomaticNotificationEvent::DISABLE);
    // The monitor's state follows the same switch: false after DISABLE, and true again after the
    // ENABLE below.
    EXPECT_FALSE(app->context()->injector().get<UpdatesMonitor>()->notificationsState());
    push("t", "b");
    EXPECT_TRUE(alerts->shown.empty());
    notices(AutomaticNotificationEvent::ENABLE);
    // The push that came while notices were off was held, not dropped, and enabling delivers it
    // without a second push.
    EXPECT_EQ(alerts->shown, std::vector<std::string>{"t|b|close"});
    EXPECT_TRUE(app->context()->injector().get<UpdatesMonitor>()->notificationsState());
}

TEST_F(Notices, ADataOnlyPushShowsNothing) {
    // Enabled first, so that the empty list can only come from the missing message and not from
    // notices being off.
    notices(AutomaticNotificationEvent::ENABLE);
    push("", std::nullopt);
    EXPECT_TRUE(alerts->shown.empty());
    EXPECT_FALSE(NotificationsLock::isHeld());
}

TEST_F(Notices, AnEmptyUpdateCompletesAtOnceAndFreesTheLock) {
    // The request, its completion and the release all happen inside this one dispatch, so the
    // checks need no waiting.
    dispatch<SynchronisationEvent>(SynchronisationEvent::UPDATES_AVAILABLE);
    EXPECT_EQ(seen, std::vector<std::string>{"updateAllRequested"});
    // The recorder writes the seconds times ten as a whole number, so 25 means a toast of 2.5
    // seconds.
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
    // The recorded question reads title, message, then the options in order. The answer below must
    // be one of those option keys.
    EXPECT_EQ(alerts->shown.back(), "updatesFailed|checkConnectionUpdatesFailed|genericCancel|genericRetry");
    // Runs the question's handler synchronously, so the second request is already in `seen` on the
    // next line.
    alerts->answer("genericRetry");
    EXPECT_EQ(seen, (std::vector<std::string>{"updateAllRequested", "updateAllRequested"}));
    // Failure and retry keep the same hold on the lock; only the completed update gives it up.
    EXPECT_TRUE(NotificationsLock::isHeld());
    dispatch<SynchronisationEvent>(SynchronisationEvent::LOCAL_STOCK_DATA_UPDATED);
    EXPECT_EQ(alerts->shown.back(), "toast yourDataUpdateIsComplete 25");
    EXPECT_FALSE(NotificationsLock::isHeld());
}

TEST_F(Notices, ACompletedUpdateGoesHomeAtOnceOutsideTheTransferMode) {
    auto nav = std::make_shared<RecordedNavigation>();
    // Mapped after start-up, so the recorder sees only the navigation that the completed update
    // causes.
    app->context()->injector().mapValue<mobile::controller::startup::StartupNavigation>(nav);
    auto properties = app->context()->injector().get<mobile::service::local::ApplicationProperties>();
    const struct {
        const char* name;
        bool transfersOnly;
        std::vector<std::string> made;
    } table[] = {
        {"ordering", false, {"HomeProcess animate=0 force=1"}},
        {"BrisolaAir", true, {}},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        // Both rows share one recorder, so the first row's move must be removed before the second
        // row is compared.
        nav->made.clear();
        // The first argument is the opposite of the third: the ordering row passes true, false,
        // false and the transfer row false, false, true.
        properties->updateModeSettings(!row.transfersOnly, false, row.transfersOnly);
        dispatch<SynchronisationEvent>(SynchronisationEvent::LOCAL_STOCK_DATA_UPDATED);
        EXPECT_EQ(nav->made, row.made);
        // The toast is expected in both modes; only the move to the home screen depends on the
        // mode.
        EXPECT_EQ(alerts->shown.back(), "toast yourDataUpdateIsComplete 25");
    }
}

TEST_F(Notices, UpdateFinishedElsewhereDoesNotFreeTheDeviceLock) {
    // A holder that does nothing and never releases itself, so the lock stays taken until the test
    // ends.
    class DeviceLock : public NotificationLockTask {
    public:
        void run() override {}
    };
    auto device = std::make_shared<DeviceLock>();
    // The lock is free after set-up, so this task becomes the holder at once and the update notice
    // has to queue.
    NotificationsLock::acquire(device, NotificationsLock::PRIORITY_HIGH);
    dispatch<SynchronisationEvent>(SynchronisationEvent::UPDATES_AVAILABLE);
    EXPECT_TRUE(seen.empty()) << "the update notice waits behind the device lock";
    dispatch<SynchronisationEvent>(SynchronisationEvent::LOCAL_STOCK_DATA_UPDATED);
    EXPECT_EQ(alerts->shown.front(), "clearWait") << "the wait panel still goes";
    // Completion releases on behalf of the update's task, which is not the holder, so the device
    // task keeps the lock.
    EXPECT_EQ(NotificationsLock::currentTask(), device.get());
}

TEST_F(Notices, EnablingReRaisesTheDeviceLockWhileTheDeviceIsInvalid) {
    mobile::model::domain::GeneralSettings refusing;
    refusing.deviceRestriction = "DEVICE";
    // The two functions return different values, "x" and "y", which under the restriction above
    // makes the device count as invalid.
    auto validator = std::make_shared<mobile::controller::device::DeviceValidator>(
        true, [] { return "x"; }, [] { return "y"; });
    validator->refresh(refusing);
    // Replaces the validator of the running application, so it has to be mapped before the ENABLE
    // that consults it.
    app->context()->injector().mapValue<mobile::controller::device::DeviceValidator>(validator);
    notices(AutomaticNotificationEvent::ENABLE);
    EXPECT_EQ(seen.front(), "lockInvalidDevice");
}

}  // namespace
}  // namespace mobile_test
