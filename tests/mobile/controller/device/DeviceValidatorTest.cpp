// The retailer's device allow-list and the start-up's device check.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mobile/controller/device/DeviceValidator.h"
#include "mobile/controller/device/HardwareEvent.h"
#include "mobile/controller/notifications/NotificationsLock.h"
#include "mobile/ui/dialogues/RecordedAlerts.h"
#include "mobile/controller/software/ResetSoftwareCommand.h"
#include "mobile/controller/software/events/ResetSoftwareEvent.h"
#include "mobile/service/events/UpdateServiceEvents.h"
#include "mobile/controller/startup/StartupFixture.h"
#include "util/system/Platform.h"

namespace {

using mobile::controller::device::DeviceValidator;
using mobile::model::domain::GeneralSettings;
using mobile::model::domain::ValidDevice;

// Builds the settings a test row describes. A name written as "<missing>" becomes a null pointer
// in the device list, so a row can hold an absent entry; other names become a ValidDevice.
GeneralSettings settings(std::string restriction, std::vector<std::string> names) {
    GeneralSettings s;
    s.deviceRestriction = std::move(restriction);
    std::vector<std::shared_ptr<ValidDevice>> devices;
    for (auto& n : names) devices.push_back(n == "<missing>" ? nullptr : std::make_shared<ValidDevice>(n));
    s.setValidDevices(std::move(devices));
    return s;
}

// One row of the allow-list table. The restriction and list go into the settings, model and
// manufacturer are what the device reports, and name labels a failing row.
struct Case {
    const char* name;
    std::string restriction;
    std::vector<std::string> list;
    std::string model, manufacturer;
    bool valid;
};

// Matching compares whole names without regard to letter case, and does not trim: "PIXEL 7 pro"
// passes for "Pixel 7 Pro", while "Pixel" or "Pixel 7 " does not pass for "Pixel 7". The
// restriction word itself is case-sensitive, so "device" restricts nothing and admits even with an
// empty list.
TEST(DeviceValidator, AllowListTable) {
    const Case table[] = {
        {"model in other letter case", "DEVICE", {"Pixel 7 Pro"}, "PIXEL 7 pro", "Google", true},
        {"first word of the model only", "DEVICE", {"Pixel"}, "Pixel 7", "Google", false},
        {"entry with a trailing blank", "DEVICE", {"Pixel 7 "}, "Pixel 7", "Google", false},
        {"model among others, missing entries skipped", "DEVICE", {"<missing>", "SM-G991B", "Pixel 7"},
         "sm-g991b", "Samsung", true},
        {"manufacturer listed", "MANUFACTURER", {"samsung"}, "SM-G991B", "Samsung", true},
        {"manufacturer checked, model listed", "MANUFACTURER", {"SM-G991B"}, "SM-G991B", "Samsung", false},
        {"empty list refuses every device", "MANUFACTURER", {}, "x", "Samsung", false},
        {"nothing reported counts as unknown", "DEVICE", {"Unknown"}, "", "", true},
        {"no restriction", "", {}, "x", "y", true},
        {"restriction of another kind", "device", {}, "x", "y", true},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        // The two functions capture the row by reference, which holds because the validator lives
        // no longer than this pass of the loop. Passing true marks the platform as one where the
        // check applies.
        DeviceValidator validator(true, [&] { return row.model; }, [&] { return row.manufacturer; });
        validator.refresh(settings(row.restriction, row.list));
        EXPECT_EQ(validator.isValid(), row.valid);
    }
}

// With the first argument false the verdict stays valid even though DEVICE is set with nothing
// listed.
TEST(DeviceValidator, UnsupportedPlatformStaysValid) {
    DeviceValidator validator(false, [] { return "x"; }, [] { return "y"; });
    validator.refresh(settings("DEVICE", {}));
    EXPECT_TRUE(validator.isValid());
}

// A refusal is sticky. Model "x" against the list {"z"} is refused, and dropping the restriction
// does not lift that; a later refresh whose list matches does.
TEST(DeviceValidator, InvalidDeviceStaysInvalidWhenTheRestrictionGoes) {
    DeviceValidator validator(true, [] { return "x"; }, [] { return "y"; });
    validator.refresh(settings("DEVICE", {"z"}));
    ASSERT_FALSE(validator.isValid());
    validator.refresh(settings("", {}));
    EXPECT_FALSE(validator.isValid());
    // "X" admits the model "x" because letter case is ignored, and this real match is what clears
    // the earlier refusal.
    validator.refresh(settings("DEVICE", {"X"}));
    EXPECT_TRUE(validator.isValid());
}

}  // namespace

namespace mobile_test {
namespace {

using mobile::controller::device::HardwareEvent;
using mobile::model::domain::GeneralSettings;
using mobile::model::domain::ValidDevice;

// Runs the start-up as if on Android. The simulated platform is state shared by the whole process,
// so it has to be put back after each test or later tests would see a phone.
class DeviceCheck : public StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        // Remembered before the simulation starts; read afterwards, it would name Android and the
        // real platform could not be restored.
        previous_ = &::util::system::Platform::current();
        ::util::system::Platform::simulatePlatform(::util::system::Platform::ANDROID);
    }
    // The base fixture is torn down first, while Android is still simulated, and the previous
    // platform returns last.
    void TearDown() override {
        StartupFixture::TearDown();
        ::util::system::Platform::simulatePlatform(*previous_);
    }
    // Points at the platform object that current() returned and does not own it. It is null until
    // SetUp has run, and TearDown dereferences it.
    const ::util::system::Platform* previous_ = nullptr;
};

// Start-up with a refused device stops at the lock event. Each unlock event then causes a fresh
// check: the first still refuses and asks again, the second finds the device listed and lets
// start-up finish.
TEST_F(DeviceCheck, InvalidDeviceLocksThenContinuesWhenUnlocked) {
    build();
    // The retailer's settings as the stock holds them: an empty list, so no device is allowed.
    auto general = std::make_shared<GeneralSettings>();
    general->deviceRestriction = "MANUFACTURER";
    // The stock shares this object with the test, so the later edits through general take effect
    // without setting it again.
    app->context()->injector().get<mobile::model::Stock>()->setGeneralSettings(general);
    // The subscription adds the lock event to seen, next to the types the fixture records. It is
    // kept in a local so that it lasts for the test.
    auto lock = app->context()->eventDispatcher().subscribe(HardwareEvent::LOCK_INVALID_DEVICE,
                                                            [this](platform::Event& e) { seen.push_back(e.type()); });
    invoke();
    EXPECT_TRUE(saw("lockInvalidDevice"));
    EXPECT_FALSE(saw("deviceValidated"));

    // Emptied so that the exact comparison below covers just the events of this step.
    seen.clear();
    general->deviceRestriction = "";  // the validator keeps its refusal
    dispatch<HardwareEvent>(HardwareEvent::INVALID_DEVICE_UNLOCKED);
    EXPECT_EQ(seen, std::vector<std::string>{"lockInvalidDevice"}) << "asks again, once more";

    seen.clear();
    *general = GeneralSettings();
    // The settings were overwritten in place, not replaced by a new pointer, so the stock still
    // refers to them. The restriction now asks for the model.
    general->deviceRestriction = "DEVICE";
    general->setValidDevices({std::make_shared<ValidDevice>("pc")});  // the model off a phone
    dispatch<HardwareEvent>(HardwareEvent::INVALID_DEVICE_UNLOCKED);
    settle();  // the native images are written in the background
    EXPECT_TRUE(saw("deviceValidated"));
    EXPECT_TRUE(saw("startupComplete"));
}

// The lock prompt: its three questions, verification through the general
// settings, and the lock freed only for an admitted device.
class DeviceLock : public DeviceCheck {
protected:
    // Order matters: the static lock is reset before anything is built, and the injector is
    // reached through the application that build() creates. The mappings and settings are in place
    // before a test sends its first lock event.
    void SetUp() override {
        DeviceCheck::SetUp();
        mobile::controller::notifications::NotificationsLock::resetForNewContext();
        build();
        auto& in = app->context()->injector();
        // Prompts go to a recorder instead of the screen, so a test reads the texts from shown and
        // picks a button by its key.
        in.mapValue<mobile::ui::dialogues::CommunicationProxy>(questions);
        general->deviceRestriction = "MANUFACTURER";  // nobody is allowed
        in.get<mobile::model::Stock>()->setGeneralSettings(general);
        // Without this mapping a shutdown request is just an event to record, and answering "exit"
        // does not run the shutdown command in the test process.
        app->context()->commandMap().unmapEvent<mobile::controller::software::ShutdownRequestCommand,
                                                mobile::controller::software::events::ShutdownEvent>(
            "shutdownRequested");
        // Adds these types to what seen collects, so the tests can compare the requests in the
        // order they were sent.
        recordAlso({"getGeneralSettingsRequested", "shutdownRequested", "invalidDeviceUnlocked"});
    }
    // The notifications lock is static and would outlive the fixture. The refusal test ends with
    // it held, so it is reset here for whichever test comes next.
    void TearDown() override {
        mobile::controller::notifications::NotificationsLock::resetForNewContext();
        DeviceCheck::TearDown();
    }
    // Announces that general settings have arrived. The verdict depends on what general holds at
    // that moment, so a test edits it before calling this.
    void settingsIn() { dispatch<StockEvent>(StockEvent::STOCK_GENERAL_SETTINGS_UPDATED); }
    void settingsFailed() {
        dispatch<mobile::service::events::UpdateServiceFailureEvent>(
            mobile::service::events::UpdateServiceFailureEvent::GET_GENERAL_SETTINGS_FAILURE, nullptr);
    }
    std::shared_ptr<RecordedAlerts> questions = std::make_shared<RecordedAlerts>();
    // The same object the stock holds; changing it is how a test alters the retailer's rules.
    std::shared_ptr<GeneralSettings> general = std::make_shared<GeneralSettings>();
};

// Follows the prompt through failure and refusal. "verify" shows the wait and sends a request, the
// failure offers a retry, "genericRetry" waits and asks again, and settings that still admit
// nobody leave "exit" as the sole button.
TEST_F(DeviceLock, FailedThenRefusedVerificationLeavesOnlyTheWayOut) {
    dispatch<HardwareEvent>(HardwareEvent::LOCK_INVALID_DEVICE);
    dispatch<HardwareEvent>(HardwareEvent::LOCK_INVALID_DEVICE);  // while it shows: ignored
    questions->answer("verify");
    settingsFailed();
    questions->answer("genericRetry");
    settingsIn();
    questions->answer("exit");
    EXPECT_EQ(questions->shown, (std::vector<std::string>{
                                    "deviceValidationTitle|deviceValidationRequired|exit|verify",
                                    "wait verifyingDevice",
                                    "deviceValidationTitle|deviceVerificationError|exit|genericRetry",
                                    "wait verifyingDevice",
                                    "deviceValidationTitle|deviceInvalidMessage|exit",
                                    "deviceValidationTitle|deviceInvalidMessage|exit"}));
    // One request comes from "verify", one from "genericRetry", then the shutdown from "exit". No
    // unlock event is among them.
    EXPECT_EQ(seen, (std::vector<std::string>{"getGeneralSettingsRequested", "getGeneralSettingsRequested",
                                              "shutdownRequested"}));
    EXPECT_TRUE(mobile::controller::notifications::NotificationsLock::isHeld());
}

TEST_F(DeviceLock, AnAdmittedDeviceFreesTheLockAndIsAnnounced) {
    dispatch<HardwareEvent>(HardwareEvent::LOCK_INVALID_DEVICE);
    questions->answer("verify");
    // Changed after the request and before the reply, as if the retailer had just listed the
    // device. The reply then finds "pc" allowed and the prompt announces the unlock.
    general->deviceRestriction = "DEVICE";
    general->setValidDevices({std::make_shared<ValidDevice>("pc")});
    settingsIn();
    EXPECT_EQ(seen, (std::vector<std::string>{"getGeneralSettingsRequested", "invalidDeviceUnlocked"}));
    EXPECT_FALSE(mobile::controller::notifications::NotificationsLock::isHeld());
    // A late failure after admission must change nothing. The count stays at two, the first
    // question and the wait panel; a listener still attached would add a third.
    settingsFailed();
    EXPECT_EQ(questions->shown.size(), 2u) << "no longer listening once admitted";
}

}  // namespace
}  // namespace mobile_test
