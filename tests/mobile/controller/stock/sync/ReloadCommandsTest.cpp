/*
 * Drives the stock reload commands through the event bus and checks what they do as one ordered
 * list of text lines. The recorder takes the place of the alerts, the navigation and the update
 * monitor, and the fixture adds the events it hears on the bus to the same list, so an expected
 * list also fixes the order between them. A test sets the run properties and the start-up state,
 * triggers a failed download or a reload, and compares what takeLog() hands back. Failures lead to
 * a prompt or to the end of a data build; reloads lead to a download request and, once the stock
 * is complete, to a finish or a reset.
 */
#include "mobile/controller/stock/sync/ReloadCommands.h"

#include "mobile/controller/software/events/ResetSoftwareEvent.h"
#include "mobile/controller/stock/build/BuildDataEvent.h"
#include "mobile/controller/stock/sync/ReloadCollaborators.h"
#include "mobile/model/app/AppInvocationState.h"
#include "mobile/model/domain/PaperType.h"
#include "mobile/model/domain/Product.h"
#include "mobile/model/domain/ProductPriceBreak.h"
#include "mobile/model/domain/Store.h"
#include "mobile/model/events/StockEvent.h"
#include "mobile/service/local/StockPersistenceQueue.h"
#include "mobile/service/stock/sync/SyncFixture.h"
#include "mobile/service/stock/sync/UpdateCheckServices.h"
#include "mobile/service/stock/sync/UpdatesMonitor.h"
#include "mobile/ui/dialogues/RecordedAlerts.h"
#include "platform/core/FrameLoop.h"
#include "platform/framework/CommandMap.h"

namespace {

using namespace sync_test;
using mobile::controller::software::events::ResetSoftwareEvent;
using mobile::controller::stock::build::BuildDataEvent;
using mobile::controller::stock::sync::RetryRetrieveStockDataCommand;
using mobile::model::events::StockEvent;
using mobile::service::stock::RemoteDataEvent;

// The alerts, the navigation and the update monitor, in one log.
struct Recorder : mobile_test::RecordedAlerts,
                  mobile::controller::stock::sync::NavManager,
                  mobile::service::stock::sync::UpdatesMonitor {
    // A reference to the alerts' own list, not a second list: prompts and wait panels land between
    // the lines pushed here in the order they happened, and emptying one empties the other.
    Lines& log = shown;
    bool splash = false;
    void setCurrentProcess(const std::string& processClass, bool, bool) override { log.push_back("current " + processClass); }
    // Answers for the splash screen alone, so a command that asks about another process is told it
    // is not active.
    bool isActiveProcess(const std::string& processClass) const override { return splash && processClass == "SplashProcess"; }
    void start() override { log.push_back("monitor start"); }
    void stop() override { log.push_back("monitor stop"); }
    void check() override {}
    bool notificationsState() const override { return false; }
    void pause() override {}
    void resume() override {}
    void setNotificationsState(bool) override {}
};

class ReloadCommandsTest : public SyncTest {
protected:
    void SetUp() override {
        SyncTest::SetUp();
        injector.mapValue<mobile::service::local::LocalPersistence>(store);
        injector.mapValue<mobile::service::local::RawDataManipulator>(store);
        // One recorder serves three interfaces. Separate objects would lose the order between an
        // alert, a monitor call and a navigation.
        injector.mapValue<mobile::ui::dialogues::CommunicationProxy>(recorder);
        injector.mapValue<mobile::controller::stock::sync::NavManager>(recorder);
        injector.mapValue<mobile::service::stock::sync::UpdatesMonitor>(recorder);
        injector.mapValue(appState);
        mobile::controller::stock::sync::mapStockReloadCommands(commands);
        // The error text is part of the logged line, so a build that ended without errors would
        // show as a bare "end " and fail the comparisons.
        subs.push_back(bus->subscribe(BuildDataEvent::LOAD_COMPLETE, [this](platform::Event& e) {
            log().push_back("end " + static_cast<BuildDataEvent&>(e).errors);
        }));
        for (const char* type : {RemoteDataEvent::RETRIEVE_ALL_STOCK_REQUESTED, StockEvent::STOCK_UPDATE_FINISHED,
                                 "shutdownRequested"})
            subs.push_back(bus->subscribe(type, [this](platform::Event& e) { log().push_back(e.type()); }));
        // The flag is spelled out in the line because the tests must tell a reset that keeps the
        // data from one that drops it.
        subs.push_back(bus->subscribe(ResetSoftwareEvent::RESET_SOFTWARE_DATA_REQUESTED, [this](platform::Event& e) {
            log().push_back(std::string("reset") + (static_cast<ResetSoftwareEvent&>(e).resetData ? " with data" : ""));
        }));
    }
    Lines& log() { return recorder->log; }
    // The versions the start-up looks for before it takes the stored stock
    // as complete, saved (all but `missing`).
    void storeStartUpVersions(const std::string& missing = "") {
        // An entity named in `missing` gets no version at all, which lets a test hold back exactly
        // one of the seven.
        for (const char* entity : {"GeneralSettings", "RetailerAsset", "Language", "Maincat", "GroupLevel", "Country",
                                   "State"})
            if (entity != missing) versions->setVersionNumber(entity, 3);
        settle();
    }
    // Swaps in an empty list, so the next expectation sees just what came after this call. Calling
    // it without using the result discards lines that are not under test, such as a prompt already
    // covered elsewhere.
    Lines takeLog() { return std::exchange(recorder->log, {}); }
    // Nothing is downloaded: the failure is registered on the stock directly, and the mapped
    // commands react to that.
    void failDownload() { stock->registerLoadFailure(); }
    // Returns when the last line is the download request, so everything the reload does before the
    // download is already in the log. It looks at that last line alone; earlier lines may stay in
    // front of it.
    void reload() {
        bus->dispatchEvent(std::make_shared<RemoteDataEvent>(RemoteDataEvent::UPDATE_ALL_STOCK_REQUESTED));
        until([&] { return !log().empty() && log().back() == RemoteDataEvent::RETRIEVE_ALL_STOCK_REQUESTED; });
    }

    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    std::shared_ptr<mobile::model::app::AppInvocationState> appState =
        std::make_shared<mobile::model::app::AppInvocationState>();
    // Initialised from *bus while the fixture is being constructed, so the base class must have
    // the bus ready before SetUp runs. As the last member it is destroyed first, ahead of the
    // recorder and the state declared above it.
    platform::CommandMap commands{*bus, injector};
};

TEST_F(ReloadCommandsTest, ADataBuildEndsWithTheLinesOfWhatIsMissingInOrder) {
    props->dataMode = true;
    fillStandardParts();
    stock->setLocalization(nullptr);
    stock->setMaincats(nullptr);
    // Empty lists next to the null parts above: the expected text has no line naming logistics or
    // promotions, so an empty list there does not count as a failed download, while the group
    // levels do bring a line.
    stock->setLogistics(listOf<domain::Logistic>());
    stock->setPromotions(listOf<domain::Promotion>());
    stock->setGroupLevels(listOf<domain::GroupLevel>());
    failDownload();
    // The adjacent literals join into a single log entry. A comma between them would turn it into
    // five entries and break the comparison.
    EXPECT_EQ(takeLog(), Lines{"end - Failed to download localization data\r\n"
                               "- Failed to download maincats data\r\n"
                               "- Failed to download all products data\r\n"
                               "- Failed to download all products price breaks data\r\n"
                               "- Failed to download group level products data\r\n"});
}

// With the standard parts filled, none of the specific lines applies. The end event must still
// carry some error text, or the failed build would look like a successful one, hence the general
// line.
TEST_F(ReloadCommandsTest, ADataBuildFailureWithoutALineOfItsOwnStillEndsWithAnError) {
    props->dataMode = true;
    props->brisolaAir = true;
    fillStandardParts();  // only the page layouts, say, failed
    failDownload();
    EXPECT_EQ(takeLog(), Lines{"end - Failed to download stock data\r\n"});
}

// One row of the prompt table. The expected prompt is title, message and then the buttons, joined
// by bars.
struct PromptCase {
    const char* name;
    bool byod, modeSelection;
    const util::system::Platform* platform;
    const char* prompt;
};

TEST_F(ReloadCommandsTest, TheFailurePromptFollowsConnectionModeAndPlatform) {
    // The first row has both flags set and gets the kiosk message, so byod outranks modeSelection.
    // The second row runs on iOS and still offers genericCancel: the platform matters only when
    // both flags are off, and then iOS gets no exit button.
    const std::vector<PromptCase> cases = {
        {"kiosk", true, true, &util::system::Platform::ANDROID,
         "dataUnavailable|setupIssueChangeSelection|genericCancel|genericRetry"},
        {"mode selection", false, true, &util::system::Platform::IOS,
         "dataUnavailable|setupIssueChangeMode|genericCancel|genericRetry"},
        {"Android", false, false, &util::system::Platform::ANDROID,
         "dataUnavailable|setupIssue|exit|genericRetry"},
        {"iOS", false, false, &util::system::Platform::IOS, "dataUnavailable|setupIssueiOS|genericRetry"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        props->byod = c.byod;
        props->modeSelection = c.modeSelection;
        props->runningOn = c.platform;
        failDownload();
        EXPECT_EQ(takeLog(), Lines{c.prompt});
        recorder->answer("genericRetry");
        EXPECT_EQ(stock->failureCount() > 0, true);  // a retry keeps the count
        // Drops what the retry logged, so that the next case compares its own prompt alone.
        takeLog();
    }
}

// Software resolved and valid, connection absent: the connection is the one thing left that can
// change the notice.
struct Offline : mobile::service::stock::sync::UpdateCheckServices {
    bool isSoftwareResolved() const override { return true; }
    bool isSoftwareValid() const override { return true; }
    void loadSoftwareInfo() override {}
    void checkVersion() override {}
    bool hasConnection() const override { return false; }
    std::string softwareVersion() const override { return "1"; }
    void loadUpdate(const std::string&) override {}
};

TEST_F(ReloadCommandsTest, OfflineTheNoticeNamesTheConnectionAndClosingItRetries) {
    injector.mapValue<mobile::service::stock::sync::UpdateCheckServices>(std::make_shared<Offline>());
    // Kiosk mode is set on purpose: online it would give the change-selection prompt, so this
    // shows that the missing connection is considered before the mode.
    props->byod = true;
    failDownload();
    EXPECT_EQ(takeLog(), Lines{"dataUnavailable|pleaseEnsureYouAreConnectedToTheInternet|retry"});
    recorder->close();  // by its button or dismissed
    EXPECT_EQ(takeLog(), (Lines{"wait storeLoadingData", "retrieveAllStockRequested"}));
    // One failure was registered and the retry left it counted. Exit and the kiosk cancel, in
    // contrast, bring the count back to 0.
    EXPECT_EQ(stock->failureCount(), 1);
}

TEST_F(ReloadCommandsTest, ExitResetsTheCountAndRequestsTheShutdown) {
    failDownload();
    takeLog();
    recorder->answer("exit");
    EXPECT_EQ(takeLog(), Lines{"shutdownRequested"});
    EXPECT_EQ(stock->failureCount(), 0);
}

// Four cancels in a row on the same fixture. The properties add up and the start-up, once
// complete, stays complete, so the order of the steps is part of the test.
TEST_F(ReloadCommandsTest, CancelBacksOutAsTheModeAndBuildWant) {
    props->modeSelection = true;
    failDownload();
    takeLog();
    recorder->answer("genericCancel");  // a retailer build during start-up
    EXPECT_EQ(takeLog(), Lines{"reset"});
    EXPECT_EQ(props->calls, Lines{"clearModeChangedFlags"});

    // Still during start-up and still with mode selection, but now a generic build: the reset
    // takes the data with it.
    props->generic = true;
    failDownload();
    takeLog();
    recorder->answer("genericCancel");
    EXPECT_EQ(takeLog(), Lines{"reset with data"});

    // The same properties as the step before; the finished start-up alone turns the reset into no
    // logged action.
    appState->setStartupComplete();
    failDownload();
    takeLog();
    recorder->answer("genericCancel");
    EXPECT_TRUE(takeLog().empty());

    props->byod = true;
    // The earlier cancels left their own calls in this list; without clearing it the comparison
    // below would see them too.
    props->calls.clear();
    failDownload();
    takeLog();
    recorder->answer("genericCancel");
    EXPECT_TRUE(takeLog().empty());
    EXPECT_EQ(props->calls, Lines{"clearExtendedProperties"});
    EXPECT_EQ(stock->failureCount(), 0);
}

// The same failure and answer twice, with just the active process changed. While the splash screen
// is active the retry goes straight to the download request.
TEST_F(ReloadCommandsTest, RetryShowsTheWaitPanelOnlyOutsideTheSplashScreen) {
    props->modeSelection = true;
    recorder->splash = true;
    failDownload();
    takeLog();
    recorder->answer("genericRetry");
    EXPECT_EQ(takeLog(), Lines{"retrieveAllStockRequested"});
    recorder->splash = false;
    failDownload();
    takeLog();
    recorder->answer("genericRetry");
    EXPECT_EQ(takeLog(), (Lines{"wait storeLoadingData", "retrieveAllStockRequested"}));
}

TEST_F(ReloadCommandsTest, AReloadAfterStartUpClearsEverythingDownloadsAndFinishesOnce) {
    appState->setStartupComplete();
    fillStandardParts();
    stock->setComplete();
    reload();
    // A second reload before the first has finished. If each left its own listener for the
    // completed stock, the finishing lines below would appear twice.
    reload();
    EXPECT_EQ(takeLog(), (Lines{"wait processing", "monitor stop", "clearWait", "retrieveAllStockRequested",
                                "wait processing", "monitor stop", "clearWait", "retrieveAllStockRequested"}));
    EXPECT_FALSE(stock->isComplete());
    EXPECT_EQ(stock->maincats(), nullptr);
    fillStandardParts();
    stock->setComplete();
    EXPECT_EQ(takeLog(), (Lines{"clearWait", "stockUpdateFinished", "monitor start", "current HomeProcess"}));
    // Completes the stock once more without a reload. The empty log shows that the finish belongs
    // to a requested reload and does not stay attached to later completions.
    stock->clear();
    stock->setComplete();
    EXPECT_TRUE(takeLog().empty());
}

// The chosen store's catalogue as the store choice left it: paper types and
// two categories, one of them without price breaks.
struct KioskStock : mobile::controller::stock::sync::KioskStoreStock {
    std::shared_ptr<platform::orm::Record> held;
    mobile::model::RecordList<domain::PaperType> types = listOf<domain::PaperType>({std::make_shared<domain::PaperType>()});
    std::map<std::string, mobile::model::RecordList<domain::Product>> products = {
        {"C", listOf<domain::Product>({std::make_shared<domain::Product>(70)})},
        {"D", listOf<domain::Product>({std::make_shared<domain::Product>(80)})}};
    mobile::model::RecordList<domain::ProductPriceBreak> breaks = listOf<domain::ProductPriceBreak>();
    bool cleared = false;
    mobile::model::RecordList<domain::PaperType> productPaperTypes() const override { return types; }
    mobile::model::RecordList<domain::Product> productsForMaincat(const std::string& code) override { return products[code]; }
    // "C" has a list that is empty but present, "D" has none at all. The test expects a stored
    // version for the first and none for the second, so empty and null must stay distinct.
    mobile::model::RecordList<domain::ProductPriceBreak> priceBreaksForMaincat(const std::string& code) override {
        return code == "C" ? breaks : nullptr;
    }
    std::shared_ptr<platform::orm::Record> store() const override { return cleared ? nullptr : held; }
    std::vector<std::string> maincatCodes() const override { return {"C", "D"}; }
    int getPaperTypesVersion() const override { return 4; }
    int getProductsVersion(const std::string& code) const override { return code == "C" ? 5 : 6; }
    int getPriceBreaksVersion(const std::string& code) const override { return code == "C" ? 7 : -9999; }
    // Sets a flag and leaves the lists alone, so the test can still compare them with the stock
    // after the reload has cleared this object.
    void clear() override { cleared = true; }
};

TEST_F(ReloadCommandsTest, AKioskReloadStoresTheChosenStoresCatalogueBeforeDownloading) {
    auto kiosk = std::make_shared<KioskStock>();
    kiosk->held = std::make_shared<domain::Store>();
    // The current store is the very record the catalogue was held for, which is the condition for
    // keeping the catalogue.
    props->currentStore = kiosk->held;
    props->byod = true;
    injector.mapValue<mobile::controller::stock::sync::KioskStoreStock>(kiosk);
    reload();
    EXPECT_TRUE(kiosk->cleared);
    EXPECT_EQ(stock->productsForMaincat("C"), kiosk->products["C"]);
    EXPECT_EQ(stock->productsForMaincat("D"), kiosk->products["D"]);
    EXPECT_EQ(stock->priceBreaksForMaincat("C"), kiosk->breaks);
    EXPECT_EQ(stock->productPaperTypes(), kiosk->types);
    // Lets pending work finish before the versions and the records are read back.
    settle();
    EXPECT_TRUE(versions->hasLocalVersion("Product", std::string("D")));
    EXPECT_TRUE(versions->hasLocalVersion("ProductPriceBreak", std::string("C")));
    EXPECT_FALSE(versions->hasLocalVersion("ProductPriceBreak", std::string("D")));
    // Product 70 of "C" and product 80 of "D": both categories reached the database, not just the
    // first.
    EXPECT_EQ(read<domain::Product>().size(), 2u);
    EXPECT_EQ(read<domain::PaperType>().size(), 1u);
}

TEST_F(ReloadCommandsTest, AKioskCatalogueOfAnotherStoreIsNotKept) {
    auto kiosk = std::make_shared<KioskStock>();
    kiosk->held = std::make_shared<domain::Store>();
    auto other = std::make_shared<domain::Store>();
    // Sets the current store apart from the one the catalogue is held for. The reload must then
    // leave the held catalogue uncleared and put none of its paper types into the stock.
    other->userGroupRemoteId = 99;
    props->currentStore = other;
    props->byod = true;
    injector.mapValue<mobile::controller::stock::sync::KioskStoreStock>(kiosk);
    reload();
    EXPECT_FALSE(kiosk->cleared);
    EXPECT_EQ(stock->productPaperTypes(), nullptr);
}

TEST_F(ReloadCommandsTest, AReloadAfterAModeChangeRebuildsTheApplication) {
    appState->setStartupComplete();
    props->modeChanged = true;
    reload();
    takeLog();
    // Saved before the stock completes, because the reset waits for these versions. Without them
    // the log would still be empty at the comparison.
    storeStartUpVersions();
    stock->setComplete();
    // The reset takes the place of the usual finish: no stockUpdateFinished, no monitor start, no
    // change to the home process. It is also the reset without data, so the fresh download is
    // kept.
    EXPECT_EQ(takeLog(), Lines{"reset"});
}

// The stock is complete before the group levels' answer is stored: a
// rebuild then would find the stored stock incomplete, erase it and, in the
// kiosk mode, the store just chosen with it.
TEST_F(ReloadCommandsTest, AReloadAfterAModeChangeRebuildsTheApplicationOnceTheStartUpsVersionsAreSaved) {
    appState->setStartupComplete();
    props->modeChanged = true;
    props->byod = true;
    reload();
    takeLog();
    storeStartUpVersions("GroupLevel");
    stock->setComplete();
    // There is no condition to wait for when nothing should happen, so a fixed number of frames
    // gives an early reset its chance to show up.
    for (int frame = 0; frame < 20; ++frame) platform::FrameLoop::main().runFrame();
    EXPECT_TRUE(takeLog().empty()) << "rebuilt without the group levels' version";
    // Known from the update check but never stored: the start-up would not find it either.
    versions->setLatestVersion("GroupLevel", 3);
    // Guards the premise of this step: the entry exists in memory but is not stored. If it were
    // already stored, the empty log below would prove nothing.
    ASSERT_FALSE(versions->find("GroupLevel")->hasBeenPersisted());
    for (int frame = 0; frame < 20; ++frame) platform::FrameLoop::main().runFrame();
    EXPECT_TRUE(takeLog().empty()) << "rebuilt with the group levels' version only in memory";
    versions->setVersionNumber("GroupLevel", 3);
    // Stops at the first logged line. The limit of 1000 frames turns a reset that does not come
    // into a failed comparison instead of an endless loop.
    for (int frame = 0; frame < 1000 && log().empty(); ++frame) platform::FrameLoop::main().runFrame();
    EXPECT_TRUE(versions->find("GroupLevel")->hasBeenPersisted());
    EXPECT_EQ(takeLog(), Lines{"reset"});
}

// The rebuilt application reads the stock back from the store: it must not
// start before the queued writes of the fresh stock are done.
TEST_F(ReloadCommandsTest, AReloadAfterAModeChangeRebuildsTheApplicationOnceTheFreshStockIsStored) {
    auto queue = std::make_shared<mobile::service::local::StockPersistenceQueue>(store, props);
    injector.mapValue(queue);
    appState->setStartupComplete();
    props->modeChanged = true;
    reload();
    takeLog();
    mobile::service::local::Records maincats;
    for (int i = 0; i < 250; ++i) maincats.push_back(maincat("M" + std::to_string(i)));
    // With the versions out of the way, the queued writes are the one thing left to hold back the
    // reset.
    storeStartUpVersions();
    queue->scheduleCreation(maincats);
    stock->setComplete();
    EXPECT_TRUE(takeLog().empty());
    for (int frame = 0; frame < 1000 && log().empty(); ++frame) {
        // Reached only while no reset is logged, so the queue must still hold work here. The reset
        // therefore has to come in the same frame that empties the queue, neither before it nor
        // some frames after.
        EXPECT_NE(queue->queueCount(), 0u);
        platform::FrameLoop::main().runFrame();
    }
    EXPECT_EQ(queue->queueCount(), 0u);
    EXPECT_EQ(takeLog(), Lines{"reset"});
    EXPECT_EQ(read<domain::Maincat>().size(), 250u);
}

// The start-up is not marked complete here, so the reload still requests the download, but the
// completed stock brings no finish, monitor start or navigation from these commands.
TEST_F(ReloadCommandsTest, AReloadDuringStartUpLeavesTheEndToTheStartUp) {
    reload();
    takeLog();
    stock->setComplete();
    EXPECT_TRUE(takeLog().empty());
}

}  // namespace
