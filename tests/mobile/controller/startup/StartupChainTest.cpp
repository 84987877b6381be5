// The start-up chain from "mapping" to "startupComplete", its branches and
// the rules of the steps this subsystem owns.
#include "mobile/controller/startup/ChainSteps.h"
#include "mobile/controller/startup/DatabaseSteps.h"
#include "mobile/controller/startup/StockSteps.h"
#include "mobile/controller/startup/UiSteps.h"
#include "mobile/controller/stock/build/BuildDataCommands.h"
#include "mobile/model/Stock.h"
#include "mobile/service/local/LocalPersistenceEvent.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/startup/RunOutcome.h"
#include "mobile/controller/startup/StartupFixture.h"
#include "support/ScopedTempFolder.h"

namespace mobile_test {
namespace {

using mobile::controller::startup::LoadStylesCommand;

// record() subscribes only after create() has returned, so "mapping", which is dispatched during
// construction, can never appear in seen. An entry at this point would mean a phase ran without
// invoke().
TEST_F(StartupFixture, ChainWaitsForTheFirstInvocation) {
    build();
    EXPECT_TRUE(seen.empty());
    // The style reload is the UI module's, mapped with the core modules after the invocation.
    EXPECT_EQ(app->context()->commandMap().mappingCount(), 151u)
        << "36 chain rows left after \"mapping\", the 106 rows of the running application, "
           "the account module's 4 data commands, the retailer module's 3 list commands "
           "and the test list's 2 core modules";
}

// The comparison is of whole vectors, so a missing, repeated, extra or swapped event fails the
// test just as a wrong name does.
TEST_F(StartupFixture, BoundBuildRunsEveryPhaseInOrder) {
    build();
    invoke();
    EXPECT_EQ(seen, kBoundChain);
    EXPECT_TRUE(state()->isStartupComplete());
    EXPECT_FALSE(state()->isLaunch());
}

TEST_F(StartupFixture, OnlyThePersistentRowOutlivesTheChain) {
    build();
    invoke();
    // Rows of the generic path and the data-build run stay unused; row 26 stays for good.
    auto& map = app->context()->commandMap();
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's argument in two.
    EXPECT_TRUE((map.hasEventCommand<mobile::controller::startup::CheckInstallationCommand,
                                     StartupEvent>(StartupEvent::LOCAL_DATABASE_CHECK_REQUIRED)));
    seen.clear();
    // The check answers with "localDatabaseReady" a second time. "localDataServicesReady" does not
    // follow, because the row that led there was used up by the first pass.
    dispatch<StartupEvent>(StartupEvent::LOCAL_DATABASE_CHECK_REQUIRED);
    settle();
    EXPECT_EQ(seen, (std::vector<std::string>{"localDatabaseCheckRequired", "localDatabaseReady"}))
        << "the database is checked again, but its one-shot follow-ups are gone";
}

TEST_F(StartupFixture, StockCompleteOfAnotherClassDoesNotValidateTheMode) {
    build();
    // The chain stops at the stock model when stockComplete never comes as a StockEvent.
    app->context()->commandMap().unmapEvent<
        mobile::controller::startup::CheckLocalStockDataCompletenessCommand, StartupEvent>(
        StartupEvent::LOCAL_DATA_SERVICES_READY);
    // With the completeness check unmapped, the run halts after the data services are ready. The
    // faked mode answer and stock download further down are therefore not reached, and the test
    // supplies their results by hand below.
    invoke();
    seen.clear();
    // The type string is the stock's but the class is StartupEvent. The recorder listens by type
    // alone and notes it, while the command mapped for StockEvent must not start, so nothing
    // follows in seen.
    dispatch<StartupEvent>(StockEvent::STOCK_COMPLETE);
    EXPECT_EQ(seen, std::vector<std::string>{"stockComplete"});
    auto& injector = app->context()->injector();
    // These are the values FakeAppModeSettingsAnswer would set. They and the general settings go
    // in before setComplete(), whose completion sets off the steps that read them.
    injector.get<mobile::service::local::ApplicationProperties>()->updateModeSettings(true, false, false);
    injector.get<mobile::model::Stock>()->setGeneralSettings(std::make_shared<mobile::model::domain::GeneralSettings>());
    injector.get<mobile::model::Stock>()->setComplete();
    settle();  // the native images are written in the background
    EXPECT_TRUE(saw("startupComplete"));
}

// Two runs in one context: the first ends at the retailer choice, the second starts from the saved
// retailer and goes through to the end.
TEST_F(StartupFixture, GenericBuildWaitsForRetailerThenRunsTheKnownRetailerPath) {
    build(true);
    invoke();
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "mappingComplete", "appPropertiesComplete", "appInvoked", "defaultLocaleLoaded",
                        "startCoreModulesMapping", "coreModulesMapped", "assetsLoaded",
                        "appTypeResolvedRetailerNeeded", "stylesLoadingComplete", "genericSplashScreenActivated",
                        "softwareValidationRequested", "softwareVersionForGenericValidated"}))
        << "no native assets phase while a retailer is needed; retailer selection waits for the user";

    seen.clear();
    // The fact is changed before the dispatch, as the app type is resolved again during the second
    // run and would otherwise ask for a retailer once more.
    properties()->needsRetailer = false;
    dispatch<RetailerSelectEvent>(RetailerSelectEvent::SELECTED_RETAILER_SAVED);
    settle();
    std::vector<std::string> expected = {"remappingEventsAfterSavingRetailerCompleted", "appPropertiesComplete",
                                         "appTypeResolved", "stylesLoadingComplete", "splashScreenActivated"};
    // This must stop the test on failure, since the next line forms seen.begin() +
    // expected.size(), which is out of range for a shorter list.
    ASSERT_GE(seen.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + expected.size()), expected);
    // The locale, the core modules and the graphic library remain from the first run and are not
    // brought up again.
    EXPECT_FALSE(saw("defaultLocaleLoaded"));
    EXPECT_FALSE(saw("coreModulesMapped"));
    EXPECT_FALSE(saw("assetsLoaded"));
    EXPECT_TRUE(saw("nativeAssetsGenerated"));
    EXPECT_EQ(seen.back(), "appActivate");
}

TEST_F(StartupFixture, RetailerSelectionInABoundBuildIsRefusedWithItsMessage) {
    build();
    invoke();
    // Emptying the history leaves only lines logged from the dispatch on, so back() below can't be
    // a line of the start-up.
    common::util::logging::Log::clearHistory();
    dispatch<SoftwareEvent>(SoftwareEvent::SOFTWARE_VERSION_FOR_GENERIC_VALIDATED);
    ASSERT_FALSE(common::util::logging::Log::lines().empty());
    EXPECT_NE(common::util::logging::Log::lines().back().message.find("Incorrect Entry. Cann't continue."),
              std::string::npos);
}

TEST_F(StartupFixture, StylesStartedByAnotherPhaseThrow) {
    build();
    try {
        // execute() runs the command directly, without a mapping, and hands it an event of the
        // wrong phase. LoadStylesCommand is expected to check the type of the event that started
        // it.
        app->context()->commandMap().execute<LoadStylesCommand, StartupEvent>(
            std::make_shared<StartupEvent>(StartupEvent::SPLASH_SCREEN_ACTIVATED));
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        // The text is compared character by character, including the three m's in its first word.
        EXPECT_STREQ(e.what(), "Commmand executed at incorrect time in start up sequence");
    }
}

TEST_F(StartupFixture, EveryPhaseIsLoggedAtInfoByItsName) {
    // The history is cleared before build() because "mapping" is logged while the application is
    // constructed.
    common::util::logging::Log::clearHistory();
    build();
    invoke();
    // The data services log their own start at INFO too; the phases carry the tag "startup".
    std::vector<std::string> logged;
    for (const auto& line : common::util::logging::Log::lines())
        if (line.level == common::util::logging::Log::INFO && line.message.find(":startup INFO]") != std::string::npos)
            logged.push_back(line.message);
    // kBoundChain has 27 entries. Three of them, "appInvoked", "stockComplete" and "appActivate",
    // are not StartupEvents, which leaves 24 phases, and "mapping" makes 25.
    ASSERT_EQ(logged.size(), 25u) << "\"mapping\" and the 24 phases after it";
    EXPECT_NE(logged.front().find("mapping"), std::string::npos);
    EXPECT_NE(logged.back().find("startupComplete"), std::string::npos);
}

}  // namespace
}  // namespace mobile_test

namespace mobile_test {
namespace {

// RunOutcome is static and outlives the fixture, so the test resets it both before the run and
// after its checks.
TEST_F(StartupFixture, DataBuildRunEndsAtTheBuildDataAndRecordsItsErrors) {
    mobile::startup::RunOutcome::resetForTesting();
    build();
    test_support::ScopedTempFolder out;
    invoke({"storage", out.path().string()});
    // Without kiosk mode allowed the run ends after its images.
    std::vector<std::string> tail(seen.end() - 3, seen.end());
    // These must be the last three events recorded. An error would also show here, since the
    // recorder appends a BuildDataEvent's errors to its type.
    EXPECT_EQ(tail, (std::vector<std::string>{"stockComplete", "appModeValidated", "buildDataLoadComplete"}));
    EXPECT_FALSE(saw("loadBYODDataRequested"));
    EXPECT_FALSE(saw("allStockImagesLoaded"));
    // An empty error text alone would prove little, so the test first requires that the run has
    // finished.
    ASSERT_TRUE(mobile::startup::RunOutcome::hasFinished());
    EXPECT_EQ(mobile::startup::RunOutcome::errors(), "");
    mobile::startup::RunOutcome::resetForTesting();
}

TEST_F(StartupFixture, UncaughtErrorEndsTheDataBuildRunWithItsText) {
    mobile::startup::RunOutcome::resetForTesting();
    build();
    // The run stops before its images, as a download would still be running.
    app->context()->commandMap().unmapEvent<mobile::controller::stock::build::LoadStockImagesCommand, StartupEvent>(
        StartupEvent::APP_MODE_VALIDATED);
    test_support::ScopedTempFolder out;
    invoke({"storage", out.path().string()});
    // The outcome must still be open here, so that the text read below can only come from the
    // uncaught error and not from a normal end.
    ASSERT_FALSE(mobile::startup::RunOutcome::hasFinished());
    mobile::startup::ProcessEvents::uncaughtError("disk full");
    EXPECT_EQ(mobile::startup::RunOutcome::errors(), "Uncaught error caught by global error handler: disk full");
    mobile::startup::RunOutcome::resetForTesting();
}

}  // namespace
}  // namespace mobile_test

namespace mobile_test {
namespace {

// The whole chain has run, yet the row is still mapped: the test modules leave the cart's
// read-back unanswered, so its event has not come to use the row up.
TEST_F(StartupFixture, TheFirstProcessWaitsForTheCartOutsideTheTransferMode) {
    build();
    invoke();
    auto& map = app->context()->commandMap();
    EXPECT_TRUE((map.hasEventCommand<mobile::controller::startup::SetPostStartupProcessCommand,
                                     mobile::service::local::LocalPersistenceEvent>("localCartItemsRetrieved")));
    EXPECT_FALSE((map.hasEventCommand<mobile::controller::startup::SetPostStartupProcessCommand, StartupEvent>(
        "startupComplete")));
}

}  // namespace
}  // namespace mobile_test
