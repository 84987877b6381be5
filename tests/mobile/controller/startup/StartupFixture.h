#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/util/io/FileUtil.h"
#include "common/util/logging/Log.h"
#include "mobile/BrisolaMobileApp.h"
#include "mobile/ane/CorvaneExtension.h"
#include "mobile/controller/asset/GraphicAssetsManagerImpl.h"
#include "mobile/controller/startup/events/AppEvent.h"
#include "mobile/controller/startup/events/StartupEvent.h"
#include "mobile/controller/software/events/SoftwareEvent.h"
#include "mobile/controller/startup/events/AppEvent.h"
#include "mobile/controller/stock/build/BuildDataEvent.h"
#include "mobile/model/events/RetailerSelectEvent.h"
#include "mobile/model/events/StockEvent.h"
#include "mobile/controller/startup/facts/StartupFacts.h"
#include "mobile/model/app/AppInvocationState.h"
#include "mobile/controller/notifications/NotificationsLock.h"
#include "mobile/controller/startup/MapControllersCommand.h"
#include "mobile/controller/stock/RequestCommands.h"
#include "mobile/controller/stock/sync/DownloadCommands.h"
#include "mobile/model/Stock.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/local/ApplicationPropertiesImpl.h"
#include "mobile/service/local/LocalDataStore.h"
#include "mobile/service/local/LocalPersistenceEvent.h"
#include "mobile/service/stock/UpdateServiceRequestEvent.h"
#include "platform/framework/CommandMap.h"
#include "platform/io/Folders.h"
#include "mobile/startup/ProcessEvents.h"
#include "mobile/controller/startup/TestModules.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "mobile/controller/startup/ResolvedSoftwareInfo.h"
#include "platform/display/Stage.h"
#include "support/ScopedTempFolder.h"
#include "ui/UIEngine.h"

namespace mobile_test {

using mobile::controller::startup::events::AppEvent;
using mobile::controller::startup::events::StartupEvent;
using mobile::controller::startup::facts::StartupFacts;
using mobile::controller::software::events::SoftwareEvent;
using mobile::controller::startup::events::AppEvent;
using mobile::controller::stock::build::BuildDataEvent;
using mobile::model::events::RetailerSelectEvent;
using mobile::model::events::StockEvent;

// The application on a headless stage, as a fresh process would start it,
// with every event of the chain recorded in order from "mappingComplete" on
// (the context maps and dispatches "mapping" inside its construction).
class StartupFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ui::UIEngine::sharedEngine().resetForTesting();
        mobile::ane::CorvaneExtension::resetForTesting();
        mobile::model::app::AppInvocationState::resetProcessForTesting();
        // A fresh installation: no database, retailer style, native images or
        // changed settings (a mode an earlier test chose) of an earlier test.
        std::filesystem::remove(platform::Folders::storage() / "brisola_database_cache.db");
        std::filesystem::remove(platform::Folders::storage() /
                                mobile::service::local::ApplicationPropertiesImpl::DYNAMIC_PROPERTIES_FILE_NAME);
        std::filesystem::remove_all(platform::Folders::storage() / "style");
        loadGraphicLibrary();
        mobile::controller::startup::MapControllersCommand::afterMappingForTesting() = fakeBackendStock;
        stage = std::make_shared<platform::Stage>(320, 480);
        stage->setAutoRender(false);
    }
    void TearDown() override {
        if (app) settle();
        app.reset();
        platform::FrameLoop::main().turn(false);
        // A test whose start-up ended the run (a data-build run, a shutdown) told the loop to quit.
        platform::FrameLoop::main().resetQuitForTesting();
        // The notifications' lock is the process's: a prompt an earlier test left waiting must not hold the next.
        mobile::controller::notifications::NotificationsLock::resetForNewContext();
        ui::UIEngine::sharedEngine().resetForTesting();
        mobile::ane::CorvaneExtension::resetForTesting();
        mobile::model::app::AppInvocationState::resetProcessForTesting();
        mobile::controller::startup::MapControllersCommand::afterMappingForTesting() = nullptr;
    }

    // Builds the application; `needsRetailer` makes it a generic build
    // without a chosen retailer. Nothing runs past "mapping" until invoke().
    // The software resolves to the facts the test sets unless `fakeSoftware`
    // was cleared before.
    void build(bool needsRetailer = false) {
        app = mobile::BrisolaMobileApp::create(*stage, modules);
        if (fakeSoftware) ResolvedSoftwareInfo::bindIn(app->context()->injector());
        properties()->needsRetailer = needsRetailer;
        properties()->pinned = true;
        record();
    }
    // The backend's side of the start-up, answered at once: the software
    // resolves to the facts the test sets (ResolvedSoftwareInfo, bound in each
    // context once its services are mapped), the retailer allows the
    // standard mode, and the whole stock arrives complete.
    static void fakeBackendStock(platform::CommandMap& map) {
        using mobile::service::stock::RemoteDataEvent;
        bindResolvedSoftwareOnceMapped(map.injector());
        using mobile::service::stock::UpdateServiceRequestEvent;
        map.unmapEvent<mobile::controller::stock::GetAppModeSettingsCommand, UpdateServiceRequestEvent>(
            UpdateServiceRequestEvent::GET_APP_MODE_SETTINGS_REQUESTED);
        map.mapEvent<FakeAppModeSettingsAnswer, UpdateServiceRequestEvent>(
            UpdateServiceRequestEvent::GET_APP_MODE_SETTINGS_REQUESTED);
        map.unmapEvent<mobile::controller::stock::sync::RetrieveAllStockDataCommand, RemoteDataEvent>(
            RemoteDataEvent::RETRIEVE_ALL_STOCK_REQUESTED);
        map.mapEvent<FakeStockDownload, RemoteDataEvent>(RemoteDataEvent::RETRIEVE_ALL_STOCK_REQUESTED);
    }
    // The services are mapped after the controllers; "mappingComplete" comes
    // before anything asks for the resolver.
    static void bindResolvedSoftwareOnceMapped(platform::Injector& injector) {
        auto bus = injector.get<platform::EventDispatcher>();
        auto id = std::make_shared<platform::ListenerId>();
        *id = bus->addEventListener(
            StartupEvent::MAPPING_COMPLETE,
            [&injector, bus = bus.get(), id](platform::Event&) {
                bus->removeEventListener(*id);
                ResolvedSoftwareInfo::bindIn(injector);
            },
            100);
    }
    class FakeAppModeSettingsAnswer : public platform::Command {
    public:
        void execute() override {
            // In memory only: the stored settings are the chain's own.
            injector().get<mobile::service::local::ApplicationProperties>()->updateModeSettings(true, false, false);
            dispatch<mobile::service::local::LocalPersistenceEvent>(
                mobile::service::local::LocalPersistenceEvent::LOCAL_APP_MODE_SETTINGS_UPDATED);
        }
    };
    // A complete stock holds the general settings (the update monitor and the device check read them).
    class FakeStockDownload : public platform::Command {
    public:
        void execute() override {
            auto stock = injector().get<mobile::model::Stock>();
            // Those a test gave the stock beforehand are the retailer's.
            if (!stock->generalSettings())
                stock->setGeneralSettings(std::make_shared<mobile::model::domain::GeneralSettings>());
            stock->setComplete();
        }
    };
    void invoke(std::vector<std::string> arguments = {}) {
        mobile::startup::ProcessEvents::invoke("standard", std::move(arguments));
        settle();
    }
    // Turns the loop until no file operation or database transaction is
    // outstanding (the database steps answer from the loop); the idle turns
    // move the virtual clock a frame each, so short delayed calls (the native
    // images' completion) come due.
    void settle() {
        if (!app) return;
        // The bound is real time only to turn a hang into a failure.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        for (int idle = 0; idle < IDLE_FRAMES && std::chrono::steady_clock::now() < deadline;) {
            auto store = app->context()->injector().tryGet<mobile::service::local::LocalDataStore>();
            bool busy = common::util::io::FileUtil::pendingOperations() > 0 ||
                        (store && store->mapper() && store->mapper()->waitingTransactions() > 0);
            idle = busy ? 0 : idle + 1;
            if (busy) {
                platform::FrameLoop::main().turn(false);
                std::this_thread::yield();
            } else {
                platform::FrameLoop::main().advance(FRAME_MS);
            }
        }
    }
    static constexpr int IDLE_FRAMES = 20;
    static constexpr double FRAME_MS = 20;

    // The library is the process's and outlives every context; loaded here,
    // the chain runs in the same order in the first test as in the others.
    static void loadGraphicLibrary() {
        auto& library = *mobile::controller::asset::GraphicAssetsManagerImpl::instance();
        if (library.isLoaded()) return;
        library.load(platform::Folders::application() / "style/assets/default.gfxlib", {});
        while (library.isLoading()) platform::FrameLoop::main().turn(false);
    }

    std::shared_ptr<StartupFacts> properties() {
        return app->context()->injector().get<StartupFacts>();
    }
    std::shared_ptr<ResolvedSoftwareInfo> software() {
        return app->context()->injector().get<ResolvedSoftwareInfo>();
    }
    std::shared_ptr<mobile::model::app::AppInvocationState> state() {
        return app->context()->injector().get<mobile::model::app::AppInvocationState>();
    }
    template <class E, class... A>
    void dispatch(A&&... args) {
        app->context()->dispatch(std::make_shared<E>(std::forward<A>(args)...));
    }

    // Records the chain's events on the current context's bus, each before
    // the steps it starts (a higher priority than the mappings').
    void record() {
        recorders.clear();
        seen.clear();
        std::vector<std::string> types(StartupEvent::ALL_TYPES.begin(), StartupEvent::ALL_TYPES.end());
        for (const char* t : {AppEvent::APP_ACTIVATE, AppEvent::APP_DEACTIVATE, AppEvent::APP_INVOKED,
                              AppEvent::APP_RESET, SoftwareEvent::SOFTWARE_VALIDATION_REQUESTED,
                              SoftwareEvent::SOFTWARE_VERSION_FOR_GENERIC_VALIDATED,
                              StockEvent::STOCK_COMPLETE, BuildDataEvent::BUILD_DATA_LOAD_COMPLETE})
            types.emplace_back(t);
        for (const auto& t : types)
            recorders.push_back(app->context()->eventDispatcher().subscribe(t, [this](platform::Event& e) {
                auto* build = dynamic_cast<BuildDataEvent*>(&e);
                seen.push_back(build && !build->errors.empty() ? e.type() + ": " + build->errors : e.type());
            }, 1));
    }
    // Records these types too, on the current context's bus.
    void recordAlso(std::initializer_list<const char*> types) {
        for (const char* t : types)
            recorders.push_back(app->context()->eventDispatcher().subscribe(
                t, [this](platform::Event& e) { seen.push_back(e.type()); }, 1));
    }
    bool saw(const std::string& type) const { return std::find(seen.begin(), seen.end(), type) != seen.end(); }

    // First, so it outlives the application.
    platform::ScopedVirtualClock clock;
    std::shared_ptr<platform::Stage> stage;
    std::shared_ptr<mobile::BrisolaMobileApp> app;
    // The module list build() hands the application.
    std::shared_ptr<const mobile::controller::startup::ApplicationModule> modules = std::make_shared<TestModules>();
    std::vector<std::string> seen;
    std::vector<platform::Subscription> recorders;
    bool fakeSoftware = true;
};

// The same with a storage folder of the test's own, for tests whose stored
// files or settings (a mode change, a reset's deletions) the next test must
// not find.
class OwnStorageFixture : public StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        platform::Folders::set(platform::Folders::Kind::Storage, storage.path());
    }
    void TearDown() override {
        StartupFixture::TearDown();
        platform::Folders::reset();
    }
    test_support::ScopedTempFolder storage;
};

// The bound build's whole chain after "mapping". The invocation's own
// notice ends the synchronous part of the chain: it comes once the chain
// waits for the default texts.
inline const std::vector<std::string> kBoundChain = {
    "mappingComplete", "appPropertiesComplete", "appInvoked", "defaultLocaleLoaded", "startCoreModulesMapping",
    "coreModulesMapped", "assetsLoaded", "appTypeResolved", "stylesLoadingComplete", "splashScreenActivated",
    "startSubModulesMapping", "subModulesMapped", "dataServicesPreInitialised", "localDatabaseCheckRequired",
    "localDatabaseReady", "localDataServicesReady", "localStockDataIncomplete", "localIncompleteDataDeleted",
    "appModeValidatedStockRequired", "stockComplete", "appModeValidated", "allStockImagesLoaded",
    "deviceValidated", "nativeAssetsGenerated", "finaliseStartupRequested", "startupComplete", "appActivate"};

}  // namespace mobile_test
