// The app-mode check against the retailer's settings, and a failed fetch of
// those settings reported as what it is: an unreachable backend, a refused
// certificate or an answer that could not be read.
#include <fstream>

// First: the stock model's headers name ::util as util.
#include "mobile/service/stock/sync/AppModeEvent.h"
#include "mobile/model/Stock.h"

#include "mobile/controller/notifications/NotificationsLock.h"
#include "mobile/ui/dialogues/RecordedAlerts.h"
#include "mobile/controller/software/ResetSoftwareCommand.h"
#include "mobile/controller/software/events/ResetSoftwareEvent.h"
#include "mobile/controller/startup/ValidateAppModeCommand.h"
#include "mobile/service/events/UpdateServiceEvents.h"
#include "mobile/service/local/ApplicationPropertiesImpl.h"
#include "mobile/service/local/LocalPersistenceEvent.h"
#include "mobile/service/stock/UpdateServiceRequestEvent.h"
#include "mobile/ui/UIEvent.h"
#include "mobile/controller/startup/StartupFixture.h"
#include "platform/io/Folders.h"
#include "support/ScopedTempFolder.h"

namespace mobile_test {
namespace {

using mobile::controller::startup::ValidateAppModeCommand;
using mobile::service::events::UpdateServiceFailureEvent;
using mobile::service::local::ApplicationPropertiesImpl;
using mobile::service::local::LocalPersistenceEvent;
namespace fs = std::filesystem;

// Drives the check from outside: prepare() puts the application just before it, settingsStored()
// or settingsFailed() sends the event that starts it, and the names recorded in `seen` are the
// result. Expectations are read straight after the dispatch, so the check has to finish within it.
class AppMode : public StartupFixture {
protected:
    // The context mapped, the properties loaded in `mode`, nothing of the chain run.
    void prepare(const std::string& mode, bool mobile, bool byod, bool transfers, bool stockComplete) {
        // The stream below creates a file but no folder. Without this the write would fail
        // silently and load() would not find the mode.
        fs::create_directories(platform::Folders::storage());
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before load() reads it.
        std::ofstream(platform::Folders::storage() / ApplicationPropertiesImpl::DYNAMIC_PROPERTIES_FILE_NAME)
            << "app_mode=" << mode << "\n";
        build();
        auto& in = app->context()->injector();
        // The core modules and the styles the chain would have mapped and loaded before the mode is checked.
        TestModules::mapCoreModules(app->context()->commandMap());
        dispatch<mobile::ui::UIEvent>();
        // Mapped before any check can run, so that alerts end up in `alerts`, where a test reads
        // them and presses their buttons.
        in.mapValue<mobile::ui::dialogues::CommunicationProxy>(alerts);
        properties = in.get<ApplicationPropertiesImpl>();
        properties->load();
        // The flags are set directly and after load(), so each test decides what the retailer
        // allows while the file decides just the current mode.
        properties->updateModeSettings(mobile, byod, transfers);
        if (stockComplete) in.get<mobile::model::Stock>()->setComplete();
        ValidateAppModeCommand::mapFollowUps(app->context()->commandMap());
        recordAlso({"appModeSettingsInvalidated", "appModeChangeRequested", "resetSoftwareDataRequested",
                    "getAppModeSettingsRequested"});
        // Drops what the preparation itself recorded. Otherwise first() could return an event from
        // here instead of the outcome of the check.
        seen.clear();
    }
    void settingsStored() { dispatch<LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_APP_MODE_SETTINGS_UPDATED); }
    // Without a fault the failure stands for a fetch that gives no further reason; it is reported
    // like a connection error.
    void settingsFailed(mobile::service::remote::ResponseFaultPtr fault = nullptr) {
        dispatch<UpdateServiceFailureEvent>(UpdateServiceFailureEvent::GET_APP_MODE_SETTINGS_FAILURE, std::move(fault));
    }
    // An empty string for an empty record makes a comparison fail normally, where front() on an
    // empty vector would be undefined.
    std::string first() const { return seen.empty() ? "" : seen.front(); }

    std::shared_ptr<ApplicationPropertiesImpl> properties;
    // Created once per test object and not by prepare(), so a test that prepares several times
    // sees the alerts of earlier passes unless it clears them.
    std::shared_ptr<RecordedAlerts> alerts = std::make_shared<RecordedAlerts>();
};

// One row of settings and its expected result. The three flags go to updateModeSettings() in this
// order, `complete` decides whether the stock is marked complete, and `outcome` is the first event
// recorded.
struct ModeCase {
    const char* name;
    const char* mode;
    bool mobile, byod, transfers, complete;
    const char* outcome;
};

// Standard mode is accepted with the mobile or the transfers flag, kiosk mode just with byod. If
// the current mode is refused but a flag allows the other, a change is requested: kiosk with
// transfers alone gives appModeChangeRequested, since transfers count for standard. With no flag
// set the settings are invalid. The stock matters once the mode is accepted, and then chooses
// between the two validated events.
TEST_F(AppMode, SettingsDecideBetweenValidatedChangeAndInvalid) {
    const ModeCase table[] = {
        {"standard allowed, stock complete", "mode_standard", true, false, false, true, "appModeValidated"},
        {"standard allowed, stock missing", "mode_standard", true, false, false, false,
         "appModeValidatedStockRequired"},
        {"transfers only (BrisolaAir)", "mode_standard", false, false, true, true, "appModeValidated"},
        {"only kiosk allowed", "mode_standard", false, true, false, true, "appModeChangeRequested"},
        {"kiosk allowed", "mode_byod_kiosk", false, true, false, false, "appModeValidatedStockRequired"},
        {"only standard allowed in kiosk mode", "mode_byod_kiosk", true, false, false, true,
         "appModeChangeRequested"},
        {"kiosk with transfers only", "mode_byod_kiosk", false, false, true, true, "appModeChangeRequested"},
        {"nothing allowed", "mode_standard", false, false, false, true, "appModeSettingsInvalidated"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        // Each row gets a fresh context. GoogleTest has already called SetUp before the body and
        // calls TearDown again after it, so both must bear being repeated.
        SetUp();
        prepare(row.mode, row.mobile, row.byod, row.transfers, row.complete);
        settingsStored();
        EXPECT_EQ(first(), row.outcome);
        TearDown();
    }
}

TEST_F(AppMode, AChangeRequestNamesTheOtherModeAndIsNotTheUsers) {
    prepare("mode_byod_kiosk", true, false, false, true);
    std::string mode;
    // Starts at the opposite of the expected value, so the test also fails if the event never
    // arrives.
    bool byUser = true;
    auto sub = app->context()->eventDispatcher().subscribe("appModeChangeRequested", [&](platform::Event& e) {
        auto& change = static_cast<mobile::service::stock::sync::AppModeEvent&>(e);
        mode = change.mode;
        byUser = change.isUserInitiated;
    });
    settingsStored();
    EXPECT_EQ(mode, "mode_standard");
    EXPECT_FALSE(byUser);
}

TEST_F(AppMode, TheFollowUpsGoOnceTheStockIsCompleteAndComeBackWhileNothingIsAllowed) {
    prepare("mode_standard", true, false, false, true);
    auto& map = app->context()->commandMap();
    settingsStored();
    // The extra parentheses keep the commas between the template arguments from being read as
    // separators of macro arguments.
    EXPECT_FALSE((map.hasEventCommand<ValidateAppModeCommand, LocalPersistenceEvent>(
        LocalPersistenceEvent::LOCAL_APP_MODE_SETTINGS_UPDATED)));
    EXPECT_FALSE((map.hasEventCommand<ValidateAppModeCommand, UpdateServiceFailureEvent>(
        UpdateServiceFailureEvent::GET_APP_MODE_SETTINGS_FAILURE)));
    // Takes back every permission without sending an event. The follow-ups are gone by now, so the
    // next check has to be started by the mapping added below.
    properties->updateModeSettings(false, false, false);
    // The chain's own mapping was spent when the stock completed; a later check.
    map.mapEvent<ValidateAppModeCommand, StockEvent>(StockEvent::STOCK_COMPLETE, true);
    dispatch<StockEvent>(StockEvent::STOCK_COMPLETE);
    EXPECT_TRUE(saw("appModeSettingsInvalidated"));
    EXPECT_TRUE((map.hasEventCommand<ValidateAppModeCommand, LocalPersistenceEvent>(
        LocalPersistenceEvent::LOCAL_APP_MODE_SETTINGS_UPDATED)))
        << "settings stored later validate the mode again";
}

TEST_F(AppMode, AModeChangedAfterTheModulesMappedResetsKeepingTheData) {
    // Both modes are allowed, so neither a refused mode nor invalid settings can explain the
    // outcome; the reset comes from the mode change alone.
    prepare("mode_standard", true, true, false, true);
    // Starts true so that an event that never arrives cannot pass for one that keeps the data.
    bool resetData = true;
    auto sub = app->context()->eventDispatcher().subscribe("resetSoftwareDataRequested", [&](platform::Event& e) {
        resetData = static_cast<mobile::controller::software::events::ResetSoftwareEvent&>(e).resetData;
    }, 2);
    properties->changeMode("mode_byod_kiosk", true);
    // Only the recording: the reset itself would rebuild the context.
    app->context()->commandMap().unmapEvent<mobile::controller::software::ResetSoftwareCommand,
                                            mobile::controller::software::events::ResetSoftwareEvent>(
        "resetSoftwareDataRequested");
    settingsStored();
    EXPECT_EQ(first(), "resetSoftwareDataRequested");
    EXPECT_FALSE(resetData);
}

TEST_F(AppMode, AFailedFetchIsReportedAsTheUnreachableBackendWithARetry) {
    // No flag is set, so a check that judged these settings after the failure would call them
    // invalid. The absence of that event shows that the failure is handled first.
    prepare("mode_standard", false, false, false, false);
    settingsFailed();
    EXPECT_FALSE(saw("appModeSettingsInvalidated")) << "not the retailer's settings at fault";
    // A recorded alert is its title, its message and its buttons joined by bars; here there is a
    // single button, genericRetry.
    ASSERT_EQ(alerts->shown, std::vector<std::string>{"connectionError|checkConnectionAppModeSettingsFailed|genericRetry"});
    const auto before = seen.size();
    alerts->answer("genericRetry");
    // An assertion that stops the test, because the next line would read past the end if the
    // answer had caused no event.
    ASSERT_GT(seen.size(), before);
    EXPECT_EQ(seen[before], "getAppModeSettingsRequested");
    EXPECT_TRUE((app->context()->commandMap().hasEventCommand<ValidateAppModeCommand, LocalPersistenceEvent>(
        LocalPersistenceEvent::LOCAL_APP_MODE_SETTINGS_UPDATED)))
        << "settings stored after the retry validate the mode";
}

// The backend answered, but serves no core version for this application
// version: the upgrade is demanded rather than a connection retry offered.
TEST_F(AppMode, AFetchRefusedForAnUnservedVersionDemandsTheUpgrade) {
    // The same refusal is run twice: the application asks the user, while a data build has nobody
    // to ask and must end with an error line.
    for (bool dataMode : {false, true}) {
        SCOPED_TRACE(dataMode ? "data-build run" : "application");
        SetUp();
        test_support::ScopedTempFolder out{"brisola-app-mode-run"};
        prepare("mode_standard", false, false, false, true);
        // The first pass leaves the upgrade alert in the shared record, and the data-build pass
        // expects that record to be empty.
        alerts->shown.clear();
        // Resolved but not valid is the state that turns a failed fetch into a demand for the
        // upgrade. The stock is complete here, so it plays no part in the outcome.
        auto software = ResolvedSoftwareInfo::bindIn(app->context()->injector());
        software->resolved = true;
        software->valid = false;
        if (dataMode) {
            // Data mode is switched on in two places, the properties and the startup facts, and
            // both have to agree for this pass.
            properties->enableDataMode(out.path());
            app->context()->injector().get<StartupFacts>()->enableDataMode(out.path());
        }
        recordAlso({"softwareUpdateRequired"});
        settingsFailed();
        if (dataMode) {
            // The whole sequence is compared, so the order counts: the update is demanded first,
            // then the build ends with its reason.
            EXPECT_EQ(seen, (std::vector<std::string>{"softwareUpdateRequired",
                                                      "buildDataLoadComplete: - Version is not setup correctly, core "
                                                      "version could not be found"}));
            EXPECT_TRUE(alerts->shown.empty());
        } else {
            EXPECT_EQ(seen, std::vector<std::string>{"softwareUpdateRequired"});
            // The empty part before the first bar is a missing title; the last two parts are the
            // buttons.
            EXPECT_EQ(alerts->shown, std::vector<std::string>{"|yourApplicationIsOutOfDate|quit|upgrade"});
        }
        // The lock is reached through its class and not through the injector, so a new context
        // alone does not reset it for the next pass.
        mobile::controller::notifications::NotificationsLock::resetForNewContext();
        TearDown();
    }
}

TEST_F(AppMode, DataBuildRunEndsWithTheLineOfWhatWentWrong) {
    using mobile::service::remote::ResponseError;
    using mobile::service::remote::ResponseFault;
    using mobile::service::remote::ResponseFaultPtr;
    // A row with fetchFailed sends the failure event with its fault. Otherwise the settings are
    // reported as stored, and since prepare() allows no mode they are invalid.
    struct Case {
        bool fetchFailed;
        ResponseFaultPtr fault;
        std::string line;
    } table[] = {
        {true, nullptr, ValidateAppModeCommand::FETCH_FAILED_ERROR},
        {true, std::make_shared<const ResponseFault>(ResponseError::CONNECTION_ERROR(), "AMF IO error"),
         ValidateAppModeCommand::FETCH_FAILED_ERROR},
        {true, ResponseFault::certificateRefused("security error"), ValidateAppModeCommand::CERTIFICATE_REFUSED_ERROR},
        {true, ResponseFault::unreadableAnswer(ResponseError::CONNECTION_ERROR(), "getAppSettings", "AMF error"),
         "- App mode settings could not be fetched: the backend's answer to getAppSettings could not be read"},
        {true,
         ResponseFault::unreadableAnswer(ResponseError::UNKNOWN_ERROR(), "GET /4711/MobileAndroid/app_update/2.3.0",
                                         "Parse error"),
         "- App mode settings could not be fetched: the backend's answer to GET /4711/MobileAndroid/app_update/2.3.0 "
         "could not be read"},
        {false, nullptr, ValidateAppModeCommand::INVALID_SETTINGS_ERROR}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.line);
        SetUp();
        test_support::ScopedTempFolder out{"brisola-app-mode-run"};
        prepare("mode_standard", false, false, false, true);
        // Switched on after prepare() and before the event, because the way a failure is reported
        // depends on it.
        properties->enableDataMode(out.path());
        if (row.fetchFailed) settingsFailed(row.fault);
        else settingsStored();
        // Comparing the full record proves that the closing line stands alone. Even for invalid
        // settings appModeSettingsInvalidated is not sent, although it is being recorded. An
        // unreadable answer names its request, such as getAppSettings, whichever ResponseError it
        // carries.
        EXPECT_EQ(seen, std::vector<std::string>{"buildDataLoadComplete: " + row.line});
        EXPECT_TRUE(alerts->shown.empty());
        TearDown();
    }
}

}  // namespace
}  // namespace mobile_test
