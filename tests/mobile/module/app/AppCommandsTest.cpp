// Activation and deactivation of the application: what the background work
// does when the application leaves and comes back.
#include "mobile/module/app/AppCommands.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mobile/controller/navDef/SourceManagerStub.h"
#include "mobile/controller/startup/events/AppEvent.h"
#include "mobile/model/Stock.h"
#include "mobile/service/local/ApplicationPropertiesImpl.h"
#include "mobile/model/domain/Maincat.h"
#include "mobile/service/local/StockPersistenceQueue.h"
#include "mobile/service/stock/StockStoreFixture.h"
#include "mobile/service/stock/sync/UpdatesMonitor.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"

using mobile::controller::startup::events::AppEvent;
using mobile::module::app::DoAppMappingCommand;

namespace {

using CommandLog = std::vector<std::string>;

struct Monitor : mobile::service::stock::sync::UpdatesMonitor {
    explicit Monitor(CommandLog& log) : log(log) {}
    void start() override {}
    void stop() override {}
    void check() override {}
    void pause() override { log.push_back("monitor paused"); }
    void resume() override { log.push_back("monitor resumed"); }
    void setNotificationsState(bool) override {}
    bool notificationsState() const override { return false; }
    CommandLog& log;
};

struct Device : mobile::model::transient::AlbumSource {
    explicit Device(CommandLog& log) : log(log) {}
    std::string id() const override { return "device"; }
    mobile::model::domain::AlbumImagePtr findImageByExternalId(std::string_view) const override { return nullptr; }
    void refreshRequested() override { log.push_back("device marked"); }
    CommandLog& log;
};

struct Sources : navdef_test::SourceManagerStub {
    Sources(CommandLog& log, bool withDevice) : log(log), device(withDevice ? std::make_shared<Device>(log) : nullptr) {}
    void updateRefreshStatus(bool active) override { log.push_back(active ? "refresh on" : "refresh off"); }
    std::shared_ptr<mobile::model::transient::AlbumSource> deviceAlbumType() const override { return device; }
    CommandLog& log;
    std::shared_ptr<Device> device;
};

// The application module of one context over a real stock persistence
// queue, with the update monitor and the photo sources recorded.
class AppModule : public stock_test::StockStoreTest {
protected:
    void TearDown() override {
        commands.reset();
        queue.reset();
        StockStoreTest::TearDown();
    }
    void compose(bool completeStock, const char* sources) {
        injector.mapValue(bus);
        injector.mapValue<mobile::service::stock::sync::UpdatesMonitor>(std::make_shared<Monitor>(log));
        if (std::string(sources) != "none")
            injector.mapValue<mobile::controller::navDef::SourceManager>(
                std::make_shared<Sources>(log, std::string(sources) == "with device"));
        auto stock = std::make_shared<mobile::model::Stock>(injector);
        if (completeStock) stock->setComplete();
        injector.mapValue(stock);
        queue = std::make_shared<mobile::service::local::StockPersistenceQueue>(
            store,
            std::make_shared<mobile::service::local::ApplicationPropertiesImpl>());
        injector.mapValue(queue);
        commands = std::make_unique<platform::CommandMap>(*bus, injector);
        commands->execute<DoAppMappingCommand>();
    }
    void send(const char* type) { bus->dispatchEvent(std::make_shared<AppEvent>(type)); }

    CommandLog log;
    std::shared_ptr<platform::EventDispatcher> bus = std::make_shared<platform::EventDispatcher>();
    platform::Injector injector;
    std::unique_ptr<platform::CommandMap> commands;
    std::shared_ptr<mobile::service::local::StockPersistenceQueue> queue;
};

struct ActivationCase {
    const char* name;
    bool completeStock;
    const char* sources;
    CommandLog done;
};

class Activation : public AppModule, public ::testing::WithParamInterface<ActivationCase> {};

TEST_P(Activation, ResumesOnlyWithCompleteStockAndAlwaysMarksTheDeviceSource) {
    compose(GetParam().completeStock, GetParam().sources);
    send(AppEvent::APP_ACTIVATE);
    EXPECT_EQ(log, GetParam().done);
    log.clear();
    send(AppEvent::APP_ACTIVATE);
    EXPECT_EQ(log, GetParam().done) << "every activation, not once";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Activation,
    ::testing::Values(
        ActivationCase{"CompleteStock", true, "with device", {"monitor resumed", "refresh on", "device marked"}},
        ActivationCase{"IncompleteStock", false, "with device", {"device marked"}},
        ActivationCase{"NoDeviceSource", true, "without device", {"monitor resumed", "refresh on"}},
        ActivationCase{"NoDeviceSourceIncompleteStock", false, "without device", {}},
        ActivationCase{"NoPhotoSourcesComposed", true, "none", {"monitor resumed"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppModule, DeactivationPausesThenWritesEveryQueuedRecordBeforeItReturns) {
    compose(true, "with device");
    mobile::service::local::Records rows;
    for (int i = 0; i < 250; ++i) {
        auto maincat = std::make_shared<mobile::model::domain::Maincat>();
        maincat->code = "M" + std::to_string(i);
        rows.push_back(maincat);
    }
    queue->scheduleCreation(rows);
    send(AppEvent::APP_DEACTIVATE);
    EXPECT_EQ(log, (CommandLog{"monitor paused", "refresh off"}));
    EXPECT_FALSE(queue->isRunning()) << "nothing is left for later frames";
    settle();
    EXPECT_EQ(read<mobile::model::domain::Maincat>().size(), 250u);
}

TEST_F(AppModule, DeactivationWithAnEmptyQueueWritesNothing) {
    compose(false, "with device");
    send(AppEvent::APP_DEACTIVATE);
    send(AppEvent::APP_DEACTIVATE);
    EXPECT_EQ(log, (CommandLog{"monitor paused", "refresh off", "monitor paused", "refresh off"}));
    settle();
    EXPECT_TRUE(read<mobile::model::domain::Maincat>().empty());
}

TEST_F(AppModule, InvocationsAndResetsAreLeftToOtherModules) {
    compose(true, "with device");
    send(AppEvent::APP_INVOKED);
    send(AppEvent::APP_RESET);
    EXPECT_TRUE(log.empty());
}

}  // namespace
