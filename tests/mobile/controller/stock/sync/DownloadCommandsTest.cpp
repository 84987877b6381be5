#include "mobile/controller/stock/sync/DownloadCommands.h"

#include "mobile/controller/software/events/SoftwareEvent.h"
#include "mobile/model/app/AppInvocationState.h"
#include "mobile/model/events/StockEvent.h"
#include "mobile/service/local/LocalPersistenceEvent.h"
#include "mobile/service/local/migration/Migrator.h"
#include "mobile/service/remote/SoftwareInfoResolver.h"
#include "mobile/service/stock/sync/StockDownloaderImpl.h"
#include "mobile/service/stock/sync/SyncFixture.h"
#include "mobile/ui/dialogues/RecordedAlerts.h"
#include "platform/framework/CommandMap.h"

namespace {

using namespace sync_test;
using mobile::controller::software::events::SoftwareEvent;
using mobile::controller::stock::sync::CheckLocalStockDataAvailabilityCommand;
using mobile::model::events::StockEvent;
using mobile::service::local::LocalPersistenceEvent;
using mobile::service::stock::RemoteDataEvent;

// Starts out resolved, so tests that do not care about software validation go straight to the
// download; clearing the flag sends retrieve() down the validation path.
struct Resolver : mobile::service::remote::SoftwareInfoResolver {
    bool resolved = true;
    bool isSoftwareResolved() const override { return resolved; }
    bool isSoftwareValid() const override { return true; }
    std::optional<common::data::SoftwareVersion> coreVersion() const override { return std::nullopt; }
    void load() override {}
    void checkVersion() override {}
};

class DownloadCommandsTest : public SyncTest {
protected:
    void SetUp() override {
        SyncTest::SetUp();
        injector.mapValue<mobile::service::remote::SoftwareInfoResolver>(resolver);
        injector.mapValue<mobile::ui::dialogues::CommunicationProxy>(panel);
        injector.mapValue(appState);
        downloader = std::make_shared<mobile::service::stock::sync::StockDownloaderImpl>(injector);
        // The commands get the same object the fixture holds, so a test can call load() and
        // isLoading() on the very downloader a command started.
        injector.mapValue<mobile::service::stock::sync::StockDownloader>(downloader);
        mobile::controller::stock::sync::mapStockDownloadCommands(commands);
        // Only these ten types reach heard. Service requests are recorded separately and read with
        // takeRequests, and an event of another type leaves no trace in takeHeard.
        for (const char* type : {RemoteDataEvent::ALL_STOCK_DATA_LOADING, SoftwareEvent::SOFTWARE_VALIDATION_REQUESTED,
                                 StockEvent::STOCK_COMPLETE, LocalPersistenceEvent::LOCAL_GENERAL_SETTINGS_REQUESTED,
                                 LocalPersistenceEvent::LOCAL_LANGUAGES_REQUESTED,
                                 LocalPersistenceEvent::LOCAL_SOCIAL_INTEGRATIONS_REQUESTED,
                                 LocalPersistenceEvent::LOCAL_MAINCATS_REQUESTED,
                                 LocalPersistenceEvent::LOCAL_COUNTRIES_REQUESTED,
                                 LocalPersistenceEvent::LOCAL_STATES_REQUESTED,
                                 LocalPersistenceEvent::LOCAL_PAYMENT_CONFIGS_REQUESTED})
            subs.push_back(bus->subscribe(type, [this](platform::Event& e) { heard.push_back(e.type()); }));
    }
    void retrieve() { bus->dispatchEvent(std::make_shared<RemoteDataEvent>(RemoteDataEvent::RETRIEVE_ALL_STOCK_REQUESTED)); }
    // Asks the command map, for each of the fifteen stock change types, whether the completeness
    // test is mapped to it, and adds one for each yes. The tests below expect 15 in a standard
    // data build, 8 in the plain standard mode and 4 for BrisolaAir.
    int armedTypes() {
        int n = 0;
        // The types are spelled as text and must match the events' own strings exactly, including
        // the lower-case p in stockpageLayoutsUpdated, or the count drops.
        for (const char* type :
             {"stockGeneralSettingsUpdated", "stockAssetsUpdated", "stockLanguagesUpdated", "stockLocalizationUpdated",
              "stockMaincatsUpdated", "stockGroupLevelsUpdated", "stockCountriesUpdated", "stockStatesUpdated",
              "stockPaperTypesUpdated", "stockLogisticsUpdated", "stockProductsUpdated", "stockProductsPricesUpdated",
              "stockPromotionsUpdated", "stockGroupLevelProductsUpdated", "stockpageLayoutsUpdated"})
            n += commands.hasEventCommand<CheckLocalStockDataAvailabilityCommand, StockEvent>(type);
        return n;
    }
    // Ends the running download with every request failed.
    void failEverything() {
        using F = mobile::service::events::UpdateServiceFailureEvent;
        // The localization request is not in this list because it is sent only after the languages
        // have been verified, which never happens when the languages request fails.
        for (const char* type : {F::GET_GENERAL_SETTINGS_FAILURE, F::GET_LANGUAGES_FAILURE, F::GET_ASSETS_FAILURE,
                                 F::GET_MAINCATS_FAILURE, F::GET_GROUP_LEVELS_FAILURE, F::GET_STATES_FAILURE,
                                 F::GET_COUNTRIES_FAILURE})
            fail(type);
        // ASSERT macros need a function returning void, and a failure here leaves only this
        // helper, not the calling test.
        ASSERT_FALSE(downloader->isLoading());
    }
    // Returns the types heard since the last call and leaves the record empty for the next step.
    Lines takeHeard() { return std::exchange(heard, {}); }

    std::shared_ptr<Resolver> resolver = std::make_shared<Resolver>();
    std::shared_ptr<mobile_test::RecordedAlerts> panel = std::make_shared<mobile_test::RecordedAlerts>();
    std::shared_ptr<mobile::model::app::AppInvocationState> appState =
        std::make_shared<mobile::model::app::AppInvocationState>();
    std::shared_ptr<mobile::service::stock::sync::StockDownloaderImpl> downloader;
    // This initializer dereferences bus while the fixture is being constructed, so the base class
    // must have created the bus by then; doing so in SetUp would be too late.
    platform::CommandMap commands{*bus, injector};
    Lines heard;
};

TEST_F(DownloadCommandsTest, UnresolvedSoftwareIsValidatedBeforeTheDownloadStarts) {
    resolver->resolved = false;
    retrieve();
    EXPECT_EQ(takeHeard(), Lines{"softwareValidationRequested"});
    // Nothing may be requested while the software is unresolved; the only effect of the trigger is
    // the validation request.
    EXPECT_TRUE(takeRequests().empty());
    // Flipped before the event, so the resolver already agrees with what the event reports when
    // the commands react to it.
    resolver->resolved = true;
    bus->dispatchEvent(std::make_shared<SoftwareEvent>(SoftwareEvent::SOFTWARE_VERSION_VALIDATED));
    EXPECT_EQ(takeHeard(), Lines{"allStockDataLoading"});
    EXPECT_FALSE(takeRequests().empty());
    // The validation mapping was one-shot.
    bus->dispatchEvent(std::make_shared<SoftwareEvent>(SoftwareEvent::SOFTWARE_VERSION_VALIDATED));
    EXPECT_TRUE(takeHeard().empty());
}

// One row of the wait panel table: the three mode flags are the input, shown is the expected
// result, and name labels a failing row in the test output.
struct PanelCase {
    const char* name;
    bool brisolaAir, byod, startupComplete;
    bool shown;
};

TEST_F(DownloadCommandsTest, OnlyTheFirstAttemptAnnouncesItselfAndShowsTheWaitPanelWhereTheModeWantsIt) {
    // In the standard mode the panel depends on start-up being complete. The kiosk row, which sets
    // byod, shows it even during start-up, and the BrisolaAir row hides it even afterwards.
    const std::vector<PanelCase> cases = {{"standard during start-up", false, false, false, false},
                                          {"standard after start-up", false, false, true, true},
                                          {"kiosk during start-up", false, true, false, true},
                                          {"BrisolaAir after start-up", true, false, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        props->brisolaAir = c.brisolaAir;
        props->byod = c.byod;
        // A fresh state per row, because an earlier row may have marked start-up complete; it has
        // to be mapped again since the injector still holds the previous object.
        appState = std::make_shared<mobile::model::app::AppInvocationState>();
        if (c.startupComplete) appState->setStartupComplete();
        injector.mapValue(appState);
        // The previous row ended with failures on record. Clearing them makes this retrieve a
        // first attempt again and lets the count below be exactly 1.
        stock->resetFailures();
        retrieve();
        EXPECT_EQ(takeHeard(), Lines{"allStockDataLoading"});
        // Takes the panel's record as well as comparing it, so the later check for an empty record
        // covers the retry alone.
        EXPECT_EQ(std::exchange(panel->shown, {}), c.shown ? Lines{"wait storeLoadingData"} : Lines{});
        // Let this download end with a failure: the retry is quiet.
        failEverything();
        EXPECT_EQ(stock->failureCount(), 1);
        // Drops what the first attempt left behind; otherwise its requests would satisfy the check
        // that the retry asks for something.
        takeHeard();
        takeRequests();
        retrieve();
        EXPECT_TRUE(takeHeard().empty());
        EXPECT_TRUE(panel->shown.empty());
        EXPECT_FALSE(takeRequests().empty());
        // Ends the retry too, so the next row does not start with a download still running under
        // other mode flags.
        failEverything();
        takeHeard();
    }
}

TEST_F(DownloadCommandsTest, BothTriggersArmOneTestPerTypeAndStockCompleteDisarmsThemAll) {
    props->dataMode = true;
    bus->dispatchEvent(std::make_shared<LocalPersistenceEvent>(LocalPersistenceEvent::ALL_LOCAL_DATA_REQUESTED));
    bus->dispatchEvent(std::make_shared<RemoteDataEvent>(RemoteDataEvent::ALL_STOCK_DATA_LOADING));
    // Two triggers were sent, yet the count is 15 and not 30: the second one finds the types
    // already armed.
    EXPECT_EQ(armedTypes(), 15);
    // No data has been stored; marking the stock complete is enough to remove the tests.
    stock->setComplete();
    EXPECT_EQ(armedTypes(), 0);
}

TEST_F(DownloadCommandsTest, BrisolaAirArmsOnlyTheFourAlwaysNeededTypes) {
    props->brisolaAir = true;
    bus->dispatchEvent(std::make_shared<RemoteDataEvent>(RemoteDataEvent::ALL_STOCK_DATA_LOADING));
    EXPECT_EQ(armedTypes(), 4);
}

TEST_F(DownloadCommandsTest, TheLocalLoadAsksForTheStoredPartsInOrderAfterArming) {
    bus->dispatchEvent(std::make_shared<LocalPersistenceEvent>(LocalPersistenceEvent::ALL_LOCAL_DATA_REQUESTED));
    EXPECT_EQ(armedTypes(), 8);
    // The comparison covers order as well as content. The spelling localContriesRequested is the
    // event's own text and has to stay as it is.
    EXPECT_EQ(takeHeard(), (Lines{"localGeneralSettingsRequested", "localLanguagesRequested",
                                  "localSocialIntegrationsRequested", "localMaincatsRequested",
                                  "localContriesRequested", "localStatesRequested", "localPaymentConfigsRequested"}));
    // With the flag set, the same trigger stops after the first three parts: main categories,
    // countries, states and payment configs are no longer asked for.
    props->brisolaAir = true;
    bus->dispatchEvent(std::make_shared<LocalPersistenceEvent>(LocalPersistenceEvent::ALL_LOCAL_DATA_REQUESTED));
    EXPECT_EQ(takeHeard(), (Lines{"localGeneralSettingsRequested", "localLanguagesRequested",
                                  "localSocialIntegrationsRequested"}));
}

TEST_F(DownloadCommandsTest, StandardStockIsCompleteWithoutGroupLevelsOutsideADataBuild) {
    // Dispatched directly instead of through retrieve(), so the tests are armed with no download
    // pending and completion rests on the stock's contents alone.
    bus->dispatchEvent(std::make_shared<RemoteDataEvent>(RemoteDataEvent::ALL_STOCK_DATA_LOADING));
    fillStandardParts();
    EXPECT_TRUE(stock->isComplete());
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments;
    // a list with one entry does not need them.
    EXPECT_EQ(takeHeard(), (Lines{"allStockDataLoading", "stockComplete"}));
}

TEST_F(DownloadCommandsTest, MissingSocialIntegrationsOrAPendingDownloadKeepTheStockIncomplete) {
    bus->dispatchEvent(std::make_shared<RemoteDataEvent>(RemoteDataEvent::ALL_STOCK_DATA_LOADING));
    // Emptied first so that the load below has a reason to request group levels.
    stock->setGroupLevels(nullptr);
    downloader->load();  // asks for everything, group levels included
    fillStandardParts();
    // Every part needed is present, but the downloader still has open requests and that alone
    // holds completion back.
    EXPECT_FALSE(stock->isComplete());
    using Res = mobile::service::events::UpdateServiceResponseEvent;
    for (const char* type : {Res::GET_GENERAL_SETTINGS_RESPONSE, Res::GET_ASSETS_RESPONSE, Res::GET_STATES_RESPONSE,
                             Res::GET_COUNTRIES_RESPONSE, Res::GET_GROUP_LEVELS_RESPONSE})
        answer(type);
    // Main categories and languages are finished by these stock events rather than by a response
    // event, which is why they are absent from the list above.
    bus->dispatchEvent(std::make_shared<StockEvent>(StockEvent::STOCK_MAINCATS_UPDATED));
    bus->dispatchEvent(std::make_shared<StockEvent>(StockEvent::STOCK_LANGUAGES_VERIFIED));
    EXPECT_TRUE(downloader->isLoading());  // the texts of the verified language
    answer(Res::GET_LOCALIZATION_RESPONSE, "1");
    EXPECT_FALSE(downloader->isLoading());
    EXPECT_FALSE(stock->isComplete());  // an answer is no stock change
    stock->setSocialIntegrations(nullptr);
    // Setting the states runs the mapped test, which now fails only because the social
    // integrations are null, the downloader being idle.
    stock->setStates(listOf<domain::State>());
    EXPECT_FALSE(stock->isComplete());
    // Their own change event does not run the test; the next mapped one does.
    stock->setSocialIntegrations(listOf<domain::SocialIntegrationConfig>());
    EXPECT_FALSE(stock->isComplete());
    // Serves purely as a trigger: the states were already there, but their change event makes the
    // test look at the stock again.
    stock->setStates(listOf<domain::State>());
    EXPECT_TRUE(stock->isComplete());
}

TEST_F(DownloadCommandsTest, ADataBuildNeedsEveryCategoryAndLogisticsOnlyInTheStandardMode) {
    props->dataMode = true;
    // Takes the data build out of the standard mode, so completion is reached below without this
    // test adding any logistics.
    props->byod = true;
    bus->dispatchEvent(std::make_shared<RemoteDataEvent>(RemoteDataEvent::ALL_STOCK_DATA_LOADING));
    fillStandardParts();
    stock->setGroupLevels(listOf<domain::GroupLevel>());
    stock->setPromotions(listOf<domain::Promotion>());
    stock->setPageLayoutsGroups(listOf<domain::PageLayoutGroup>());
    // Products, prices and group level links are stored per category code, here C.
    stock->updateProducts(listOf<domain::Product>(), "C");
    stock->updatePriceBreaks(listOf<domain::ProductPriceBreak>(), "C");
    // The group level links of C are the one part still missing; adding them next completes the
    // stock.
    EXPECT_FALSE(stock->isComplete());
    stock->updateGroupLevelProdLks(listOf<domain::GroupLevelProductLk>(), "C");
    EXPECT_TRUE(stock->isComplete());
}

}  // namespace

namespace {

struct CountingMigrator : mobile::service::local::migration::Migrator {
    int runs = 0;
    void migrate() override { ++runs; }
};

TEST_F(DownloadCommandsTest, TheMigrationStepRunsTheMigratorOnce) {
    auto migrator = std::make_shared<CountingMigrator>();
    // Must be mapped before the command is executed, because the command obtains the migrator
    // through the injector.
    injector.mapValue<mobile::service::local::migration::Migrator>(migrator);
    // Executes the command directly, with no event or mapping involved, so the count reflects this
    // single run.
    commands.execute<mobile::controller::stock::sync::RunMigrationsCommand>();
    EXPECT_EQ(migrator->runs, 1);
}

}  // namespace
