#include "mobile/service/stock/sync/UpdatesMonitorImpl.h"

#include <gtest/gtest.h>

#include "mobile/controller/software/events/SoftwareEvent.h"
#include "mobile/model/Stock.h"
#include "mobile/service/events/ConnectionEvent.h"
#include "mobile/service/events/SoftwareInfoResolutionEvent.h"
#include "mobile/service/stock/sync/StockSynchroniser.h"
#include "mobile/service/stock/sync/SynchronisationEvent.h"
#include "mobile/service/stock/sync/UpdateCheckServices.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/framework/Injector.h"

namespace {

using mobile::service::events::SoftwareInfoResolutionEvent;
using mobile::service::stock::sync::SynchronisationEvent;
using mobile::service::stock::sync::UpdatesMonitorImpl;
using Lines = std::vector<std::string>;

constexpr double MIN = 60000;

struct Services : mobile::service::stock::sync::UpdateCheckServices {
    bool resolved = true, valid = true, online = true;
    Lines calls;
    bool isSoftwareResolved() const override { return resolved; }
    bool isSoftwareValid() const override { return valid; }
    void loadSoftwareInfo() override { calls.push_back("loadSoftwareInfo"); }
    void checkVersion() override { calls.push_back("checkVersion"); }
    bool hasConnection() const override { return online; }
    std::string softwareVersion() const override { return "4.2.0"; }
    void loadUpdate(const std::string& version) override { calls.push_back("loadUpdate " + version); }
};

struct Synchroniser : mobile::service::stock::sync::StockSynchroniser {
    bool updates = false;
    bool hasEntitiesToUpdate() const override { return updates; }
    bool isModeSettingsUpdateRequired() const override { return false; }
    void initialise() override {}
    void updateEntities() override {}
    void updateModeSettings() override {}
    void clear() override {}
};

// A monitor with a 60-minute data interval and a 30-minute application
// interval on the virtual clock.
class UpdatesMonitorTest : public ::testing::Test {
protected:
    void SetUp() override {
        injector.mapValue(bus);
        injector.mapValue<mobile::service::stock::sync::UpdateCheckServices>(services);
        injector.mapValue<mobile::service::stock::sync::StockSynchroniser>(synchroniser);
        stock = std::make_shared<mobile::model::Stock>(injector);
        injector.mapValue(stock);
        auto settings = std::make_shared<mobile::model::domain::GeneralSettings>();
        settings->updateCheckInterval = static_cast<int32_t>(60 * MIN);
        settings->appUpdateInterval = static_cast<int32_t>(30 * MIN);
        stock->setGeneralSettings(settings);
        monitor = std::make_shared<UpdatesMonitorImpl>(injector);
        for (const char* type : {SynchronisationEvent::UPDATES_AVAILABLE,
                                 SynchronisationEvent::LOCAL_STOCK_DATA_ALREADY_UP_TO_DATE,
                                 mobile::controller::software::events::SoftwareEvent::SOFTWARE_UPDATE_REQUIRED})
            subs.push_back(bus->subscribe(type, [this](platform::Event& e) { announced.push_back(e.type()); }));
    }
    void TearDown() override { monitor->stop(); }
    void advance(double ms) { platform::FrameLoop::main().advance(ms); }
    Lines calls() { return std::exchange(services->calls, {}); }
    void dataCheckCompletes() {
        bus->dispatchEvent(std::make_shared<SynchronisationEvent>(SynchronisationEvent::UPDATES_CHECK_COMPLETE));
    }
    void appCheckEnds(const std::string& details = "success") {
        bus->dispatchEvent(
            std::make_shared<SoftwareInfoResolutionEvent>(SoftwareInfoResolutionEvent::SOFTWARE_VERSION_CHECKED, details));
    }
    void connection(bool available) {
        bus->dispatchEvent(std::make_shared<mobile::service::events::ConnectionEvent>(
            mobile::service::events::ConnectionEvent::CONNECTION_STATUS_CHANGED, !available));
    }

    platform::ScopedVirtualClock clock{1000};
    std::shared_ptr<platform::EventDispatcher> bus = std::make_shared<platform::EventDispatcher>();
    platform::Injector injector;
    std::shared_ptr<Services> services = std::make_shared<Services>();
    std::shared_ptr<Synchroniser> synchroniser = std::make_shared<Synchroniser>();
    std::shared_ptr<mobile::model::Stock> stock;
    std::shared_ptr<UpdatesMonitorImpl> monitor;
    Lines announced;
    std::vector<platform::Subscription> subs;
};

TEST_F(UpdatesMonitorTest, AStockReadFromTheDatabaseIsCheckedAtOnce) {
    stock->setInitialSource(true);
    monitor->start();
    EXPECT_EQ(calls(), Lines{"loadUpdate 4.2.0"});
}

TEST_F(UpdatesMonitorTest, AFreshDownloadIsFirstCheckedOneFullIntervalLater) {
    monitor->start();
    EXPECT_TRUE(calls().empty());
    advance(30 * MIN);
    EXPECT_EQ(calls(), Lines{"checkVersion"});
    appCheckEnds();
    advance(30 * MIN - 1);
    EXPECT_TRUE(calls().empty());
    advance(1);
    // The data check is due now, and so is the next application check,
    // which waits for the data check to end.
    EXPECT_EQ(calls(), Lines{"loadUpdate 4.2.0"});
    dataCheckCompletes();
    EXPECT_EQ(calls(), Lines{"checkVersion"});
    // A completed check marks the stock as local: the next start checks at once.
    monitor->stop();
    monitor->start();
    EXPECT_EQ(calls(), Lines{"loadUpdate 4.2.0"});
}

TEST_F(UpdatesMonitorTest, ResumeRestartsTheDataTimerWithWhatWasLeft) {
    stock->generalSettings()->appUpdateInterval = static_cast<int32_t>(600 * MIN);
    monitor->start();
    advance(10 * MIN);
    monitor->pause();
    advance(5 * MIN);
    monitor->resume();
    advance(45 * MIN - 1);
    EXPECT_TRUE(calls().empty());
    advance(1);
    EXPECT_EQ(calls(), Lines{"loadUpdate 4.2.0"});
    dataCheckCompletes();

    // Paused for 50 minutes or more: the check runs on resume.
    advance(10 * MIN);
    monitor->pause();
    advance(50 * MIN);
    EXPECT_TRUE(calls().empty());
    monitor->resume();
    EXPECT_EQ(calls(), Lines{"loadUpdate 4.2.0"});
}

TEST_F(UpdatesMonitorTest, ADataTickDuringTheApplicationCheckRunsWhenItEnds) {
    monitor->start();
    advance(30 * MIN);
    EXPECT_EQ(calls(), Lines{"checkVersion"});
    advance(30 * MIN);  // data tick while the application check is under way
    EXPECT_TRUE(calls().empty());
    appCheckEnds();
    EXPECT_EQ(calls(), Lines{"loadUpdate 4.2.0"});
}

TEST_F(UpdatesMonitorTest, OfflineChecksWaitForTheConnectionOneAfterTheOther) {
    services->online = false;
    monitor->start();
    monitor->check();
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(monitor->isWaitingForConnection());
    advance(30 * MIN);  // the application check falls due meanwhile
    EXPECT_TRUE(calls().empty());
    connection(false);
    EXPECT_TRUE(calls().empty());
    services->online = true;
    connection(true);
    EXPECT_EQ(calls(), Lines{"loadUpdate 4.2.0"});
    dataCheckCompletes();
    EXPECT_EQ(calls(), Lines{"checkVersion"});
}

TEST_F(UpdatesMonitorTest, PauseDropsTheWaitForTheConnection) {
    services->online = false;
    monitor->start();
    monitor->check();
    monitor->pause();
    EXPECT_FALSE(monitor->isWaitingForConnection());
    services->online = true;
    connection(true);
    EXPECT_TRUE(calls().empty());
    monitor->resume();
    EXPECT_EQ(calls(), Lines{"loadUpdate 4.2.0"});
}

TEST_F(UpdatesMonitorTest, AnnouncementsWaitForNotificationsToBeSwitchedOn) {
    synchroniser->updates = true;
    monitor->start();
    monitor->check();
    dataCheckCompletes();
    EXPECT_TRUE(announced.empty());
    monitor->setNotificationsState(true);
    EXPECT_EQ(announced, Lines{"updatesAvailable"});
    monitor->setNotificationsState(true);
    EXPECT_EQ(announced, Lines{"updatesAvailable"});
    synchroniser->updates = false;
    monitor->check();
    calls();
    dataCheckCompletes();
    EXPECT_EQ(announced, (Lines{"updatesAvailable", "localStockDataAlreadyUpToDate"}));
}

TEST_F(UpdatesMonitorTest, ASoftwareFoundInvalidIsAnnouncedOnceAndNothingIsCheckedAfter) {
    monitor->setNotificationsState(true);
    monitor->start();
    advance(30 * MIN);
    EXPECT_EQ(calls(), Lines{"checkVersion"});
    services->valid = false;
    appCheckEnds();
    EXPECT_EQ(announced, Lines{"softwareUpdateRequired"});
    advance(600 * MIN);
    monitor->check();
    appCheckEnds();
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(announced, Lines{"softwareUpdateRequired"});
}

TEST_F(UpdatesMonitorTest, AFailedApplicationCheckAnnouncesNothing) {
    monitor->setNotificationsState(true);
    monitor->start();
    advance(30 * MIN);
    services->valid = false;
    appCheckEnds("failure");
    EXPECT_TRUE(announced.empty());
}

TEST_F(UpdatesMonitorTest, UnresolvedSoftwareIsResolvedBeforeTheTimersStart) {
    services->resolved = false;
    stock->setInitialSource(true);
    monitor->start();
    EXPECT_EQ(calls(), Lines{"loadSoftwareInfo"});
    services->resolved = true;
    bus->dispatchEvent(std::make_shared<SoftwareInfoResolutionEvent>(SoftwareInfoResolutionEvent::SOFTWARE_INFO_RESOLVED));
    EXPECT_EQ(calls(), Lines{"loadUpdate 4.2.0"});
}

TEST_F(UpdatesMonitorTest, ACheckBeforeStartIsAProgrammingError) {
    try {
        monitor->check();
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "A check cannot be requested, monitor has not started by calling start()");
    }
}

TEST_F(UpdatesMonitorTest, StopSilencesTimersAndAnswers) {
    monitor->setNotificationsState(true);
    monitor->start();
    monitor->stop();
    advance(600 * MIN);
    dataCheckCompletes();
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(announced.empty());
}

}  // namespace
