// An update run end to end against the demo backend: a database filled by
// the first download, a data version raised on the backend, then the real
// update monitor and stock synchroniser on the virtual clock with the real
// request, store and load commands until the run ends.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include "mobile/controller/localisation/LocalizationManagerImpl.h"
#include "mobile/controller/localisation/LocalizedAssetResolverImpl.h"
#include "mobile/controller/stock/AssetCommands.h"
#include "mobile/controller/stock/LanguageCommands.h"
#include "mobile/controller/stock/LocaleStockFixture.h"
#include "mobile/controller/stock/LocalizationCommands.h"
#include "mobile/controller/stock/StockPipelineDemoFixture.h"
#include "mobile/controller/stock/sync/StockSyncMappings.h"
#include "mobile/controller/stock/sync/UpdateCommand.h"
#include "mobile/model/domain/DataVersion.h"
#include "mobile/model/domain/MutableProperty.h"
#include "mobile/model/events/StockEvent.h"
#include "mobile/service/local/AppSettings.h"
#include "mobile/service/events/SoftwareInfoResolutionEvent.h"
#include "mobile/service/events/UpdateServiceEvents.h"
#include "mobile/service/local/AppModeSettingsHelper.h"
#include "mobile/service/local/LocalPersistenceEvent.h"
#include "mobile/service/local/MutablePropertyStoreImpl.h"
#include "mobile/service/stock/UpdateServiceRequestEvent.h"
#include "mobile/service/stock/sync/StockDownloader.h"
#include "mobile/service/stock/sync/StockSynchroniser.h"
#include "mobile/service/stock/sync/SynchronisationEvent.h"
#include "mobile/service/stock/sync/UpdateCheckServices.h"
#include "mobile/service/stock/sync/UpdatesMonitor.h"
#include "mobile/util/AssetResolver.h"
#include "platform/core/Clock.h"
#include "platform/crypto/Encoding.h"
#include "support/CapturedDiagnostics.h"
#include "support/SqlOnFile.h"

namespace {

namespace d = mobile::model::domain;
namespace s = mobile::service::stock::sync;
using mobile::model::events::StockEvent;
using mobile::service::local::LocalPersistenceEvent;
using mobile::service::stock::UpdateServiceRequestEvent;
using Lines = std::vector<std::string>;

// The monitor's checks: data checks through the real stock-data service,
// a software that is resolved and valid, always a connection. An
// application check answers "success" on the next turn.
class DemoUpdateChecks : public s::UpdateCheckServices {
public:
    DemoUpdateChecks(mobile::service::remote::UpdateService& updates, platform::EventDispatcher& bus)
        : updates_(updates), bus_(bus) {}
    bool isSoftwareResolved() const override { return true; }
    bool isSoftwareValid() const override { return true; }
    void loadSoftwareInfo() override {}
    void checkVersion() override {
        platform::FrameLoop::main().post([this] {
            bus_.dispatchEvent(std::make_shared<mobile::service::events::SoftwareInfoResolutionEvent>(
                mobile::service::events::SoftwareInfoResolutionEvent::SOFTWARE_VERSION_CHECKED, "success"));
        });
    }
    bool hasConnection() const override { return true; }
    std::string softwareVersion() const override { return "1.0.0"; }
    void loadUpdate(const std::string& version) override {
        ++dataChecks;
        updates_.loadUpdate(version);
    }
    int dataChecks = 0;

private:
    mobile::service::remote::UpdateService& updates_;
    platform::EventDispatcher& bus_;
};

class UpdateRunDemo : public stock_test::StockPipelineDemoFixture {
protected:
    void SetUp() override {
        StockPipelineDemoFixture::SetUp();
        appFolder_.emplace(tmp / "app");
        properties->storage = tmp / "storage";
        properties->language = 1;
        injector.mapValue<mobile::service::local::ApplicationProperties>(properties);
        auto propertyStore = std::make_shared<mobile::service::local::MutablePropertyStoreImpl>(
            store, d::MutableProperty::table());
        injector.mapValue(std::make_shared<mobile::service::local::AppSettings>(propertyStore));
        injector.mapValue(std::make_shared<mobile::service::local::AppModeSettingsHelper>(propertyStore, properties));
        injector.mapValue(std::make_shared<mobile::util::AssetResolver>(properties));
        injector.mapValue<mobile::controller::localisation::LocalizationManager>(
            std::make_shared<mobile::controller::localisation::LocalizationManagerImpl>(texts));
        checks = std::make_shared<DemoUpdateChecks>(*injector.get<mobile::service::remote::UpdateService>(), bus);
        injector.mapValue<s::UpdateCheckServices>(checks);
        mobile::controller::stock::sync::mapStockSyncServices(injector);
        mobile::controller::stock::mapLanguageCommands(commands);
        mobile::controller::stock::mapLocalizationCommands(commands);
        mobile::controller::stock::mapAssetCommands(commands);
        commands.mapEvent<mobile::controller::stock::sync::UpdateCommand, s::SynchronisationEvent>(
            s::SynchronisationEvent::UPDATE_ALL_REQUESTED);
        common::util::logging::Log::setRecordingHistory(true);
        downloadAllStock();
        if (HasFatalFailure()) return;
        listenToTheRun();
        common::util::logging::Log::clearHistory();
        diagnostics.emplace();
    }
    void TearDown() override {
        diagnostics.reset();
        common::util::logging::Log::clearHistory();
        if (auto monitor = injector.get<s::UpdatesMonitor>()) monitor->stop();
        appFolder_.reset();
        StockPipelineDemoFixture::TearDown();
    }

    // The first download as the start-up asks for it: the app-mode settings
    // first, then every part the standard mode needs.
    void downloadAllStock() {
        bool modeSettings = false;
        auto stored = bus.subscribe(LocalPersistenceEvent::LOCAL_APP_MODE_SETTINGS_UPDATED,
                                    [&](platform::Event&) { modeSettings = true; });
        bus.dispatchEvent(
            std::make_shared<UpdateServiceRequestEvent>(UpdateServiceRequestEvent::GET_APP_MODE_SETTINGS_REQUESTED));
        turnUntil([&] { return modeSettings; });
        ASSERT_TRUE(modeSettings);
        auto downloader = injector.get<s::StockDownloader>();
        downloader->load();
        turnUntil([&] { return !downloader->isLoading(); });
        ASSERT_FALSE(downloader->isLoading());
        ASSERT_EQ(stock->failureCount(), 0);
        ASSERT_TRUE(stock->generalSettings() && stock->languages() && stock->localization() && stock->assets() &&
                    stock->maincats() && stock->states() && stock->countries() && stock->groupLevels());
        storedBefore = storedVersions();
        ASSERT_EQ(text("appTitle"), "Brisola Demo Photo") << "the downloaded texts apply";
    }
    std::string text(std::string_view key) const { return texts->getLocalizedText(key, {}, "").value_or(""); }
    void listenToTheRun() {
        using R = UpdateServiceRequestEvent;
        using Sync = s::SynchronisationEvent;
        for (const char* type :
             {Sync::UPDATES_CHECK_COMPLETE, Sync::UPDATES_CHECK_FAILED, Sync::UPDATES_AVAILABLE,
              Sync::LOCAL_STOCK_DATA_ALREADY_UP_TO_DATE, Sync::LOCAL_STOCK_DATA_UPDATED,
              Sync::UPDATE_ALL_PROCESS_FAILED, R::GET_GENERAL_SETTINGS_REQUESTED, R::GET_LANGUAGES_REQUESTED,
              R::GET_LOCALIZATION_REQUESTED, R::GET_ASSETS_REQUESTED, R::GET_MAINCATS_REQUESTED,
              R::GET_STATES_REQUESTED, R::GET_COUNTRIES_REQUESTED, R::GET_GROUP_LEVELS_REQUESTED,
              R::GET_PRODUCTS_REQUESTED, R::GET_PRODUCTS_PRICES_REQUESTED, R::GET_APP_MODE_SETTINGS_REQUESTED,
              mobile::service::events::UpdateServiceResponseEvent::GET_LOCALIZATION_RESPONSE,
              StockEvent::STOCK_LOCALIZATION_UPDATED, StockEvent::STOCK_GENERAL_SETTINGS_UPDATED,
              StockEvent::STOCK_LANGUAGES_UPDATED,
              StockEvent::STOCK_ASSETS_UPDATED, StockEvent::STOCK_STATES_UPDATED})
            subscriptions.push_back(bus.subscribe(type, [this](platform::Event& e) {
                auto* request = dynamic_cast<UpdateServiceRequestEvent*>(&e);
                heard.push_back(e.type() + (request && request->value ? ":" + *request->value : ""));
            }));
        // The notice's part: under the lock it asks for the update (heard
        // here, since the update command runs inside the dispatch).
        subscriptions.push_back(bus.subscribe(Sync::UPDATES_AVAILABLE, [this](platform::Event&) {
            heard.push_back(Sync::UPDATE_ALL_REQUESTED);
            bus.dispatchEvent(std::make_shared<Sync>(Sync::UPDATE_ALL_REQUESTED));
        }));
    }
    // Raises a service's data version on the backend; its new version.
    std::int64_t raise(const std::string& service) {
        const std::string origin = addresses.base.substr(0, addresses.base.find("/quenlowPHP"));
        platform::HttpRequest request("POST", origin + "/admin/versions/" + service + "/raise");
        request.setHeader("Authorization", "Basic " + platform::base64Encode(std::string("mobile_app:R5342@mojv8Q")));
        std::optional<platform::HttpResponse> answer;
        http.send(std::move(request), [&](const platform::HttpResponse& r) { answer = r; });
        turnUntil([&] { return answer.has_value(); });
        EXPECT_TRUE(answer && answer->status == 200);
        return answer ? nlohmann::json::parse(answer->body)["data"]["version_no"].get<std::int64_t>() : -1;
    }
    // Starts the synchroniser and the monitor as the start-up's last step does.
    void startMonitoring() {
        injector.get<s::StockSynchroniser>()->initialise();
        auto monitor = injector.get<s::UpdatesMonitor>();
        monitor->setNotificationsState(true);
        monitor->start();
    }
    bool runEnded() const {
        return std::any_of(heard.begin(), heard.end(), [](const std::string& t) {
            return t == s::SynchronisationEvent::LOCAL_STOCK_DATA_UPDATED ||
                   t == s::SynchronisationEvent::UPDATE_ALL_PROCESS_FAILED ||
                   t == s::SynchronisationEvent::LOCAL_STOCK_DATA_ALREADY_UP_TO_DATE;
        });
    }
    std::map<std::string, int> storedVersions() {
        std::map<std::string, int> out;
        for (const auto& v : read<d::DataVersion>()) out[v->entityName] = v->versionNumber;
        return out;
    }
    // The stored versions that differ from those after the first download.
    std::map<std::string, int> changedVersions() {
        std::map<std::string, int> changed;
        for (const auto& [name, version] : storedVersions())
            if (auto before = storedBefore.find(name); before == storedBefore.end() || before->second != version)
                changed[name] = version;
        return changed;
    }

    // The warnings and errors logged since the first download ended.
    Lines complaints() const {
        Lines out;
        for (const auto& line : common::util::logging::Log::lines())
            if (line.level.priority() >= common::util::logging::Log::WARN.priority()) out.push_back(line.message);
        for (const auto& m : diagnostics->messages) out.push_back(m.tag + ": " + m.text);
        return out;
    }

    platform::ScopedVirtualClock clock{10000};
    std::optional<test_support::CapturedDiagnostics> diagnostics;
    std::shared_ptr<stock_test::RunProperties> properties = std::make_shared<stock_test::RunProperties>();
    std::shared_ptr<DemoUpdateChecks> checks;
    std::shared_ptr<mobile::controller::localisation::LocalizedAssetResolverImpl> texts =
        std::make_shared<mobile::controller::localisation::LocalizedAssetResolverImpl>();
    std::map<std::string, int> storedBefore;
    std::vector<platform::Subscription> subscriptions;
    Lines heard;

private:
    std::optional<stock_test::ScopedApplicationFolder> appFolder_;
};

// After a fresh download the first data check comes one whole interval
// later; the raised entity alone is fetched, stored with its new version and
// loaded into the stock, and the run ends with its completion.
TEST_F(UpdateRunDemo, ARaisedSettingsVersionIsFetchedAloneAtTheNextCheckAndStoredWithIt) {
    const auto raised = raise("GET_STORE_INFO_MOBILE");
    ASSERT_GT(raised, storedBefore.at("GeneralSettings"));
    const auto oldSettings = stock->generalSettings();
    startMonitoring();
    const double interval = stock->generalSettings()->updateCheckInterval;
    ASSERT_EQ(interval, 30 * 60 * 1000) << "the demo retailer's 30 minutes";
    platform::FrameLoop::main().advance(interval - 1);
    EXPECT_EQ(checks->dataChecks, 0);
    platform::FrameLoop::main().advance(1);
    EXPECT_EQ(checks->dataChecks, 1);
    turnUntil([&] { return runEnded(); });

    EXPECT_EQ(heard, (Lines{"updatesCheckComplete", "updatesAvailable", "updateAllRequested",
                            "getGeneralSettingsRequested", "stockGeneralSettingsUpdated", "localStockDataUpdated"}));
    EXPECT_EQ(changedVersions(), (std::map<std::string, int>{{"GeneralSettings", static_cast<int>(raised)}}));
    EXPECT_NE(stock->generalSettings(), oldSettings) << "the stock holds the settings fetched again";
    EXPECT_TRUE(versions->isEntityUpToDate("GeneralSettings"));
    EXPECT_FALSE(injector.get<s::StockSynchroniser>()->hasEntitiesToUpdate());
    EXPECT_EQ(complaints(), Lines{});
}

// The stock came from the database: the check goes out at once. Of two
// raised entities the languages are fetched in the run; the states are only
// marked out of date, for their data source to fetch when next needed.
TEST_F(UpdateRunDemo, OnlyEntitiesOfTheUpdateRunAreFetchedOthersAreMarkedForTheirSources) {
    const auto languages = raise("GET_LANGUAGES_MOBILE");
    const auto states = raise("GET_STATES_MOBILE");
    stock->setInitialSource(true);
    startMonitoring();
    EXPECT_EQ(checks->dataChecks, 1);
    turnUntil([&] { return runEnded(); });

    EXPECT_EQ(heard, (Lines{"updatesCheckComplete", "updatesAvailable", "updateAllRequested", "getLanguagesRequested",
                            "stockLanguagesUpdated", "localStockDataUpdated"}));
    EXPECT_EQ(changedVersions(), (std::map<std::string, int>{{"Language", static_cast<int>(languages)}}));
    EXPECT_TRUE(versions->isEntityUpToDate("Language"));
    EXPECT_FALSE(versions->isEntityUpToDate("State")) << "newer version " << states << " recorded as the latest";
    EXPECT_EQ(storedVersions().at("State"), storedBefore.at("State"));
    EXPECT_EQ(complaints(), Lines{});
}

// Retailer assets answered alike are kept as they are; the run still hears
// the stock's assets again and ends.
TEST_F(UpdateRunDemo, RaisedAssetsAreFetchedAndTheRunEndsOnTheStocksAssets) {
    const auto raised = raise("SCREEN_TEMPLATE_ASSETS_MOBILE");
    stock->setInitialSource(true);
    startMonitoring();
    turnUntil([&] { return runEnded(); });
    EXPECT_EQ(heard, (Lines{"updatesCheckComplete", "updatesAvailable", "updateAllRequested", "getAssetsRequested",
                            "stockAssetsUpdated", "localStockDataUpdated"}));
    EXPECT_EQ(changedVersions(), (std::map<std::string, int>{{"RetailerAsset", static_cast<int>(raised)}}));
    EXPECT_EQ(complaints(), Lines{});
}

// The texts rows name their language: only the current language's texts
// are fetched, and stored with the raised version under that language. The
// texts answer itself ends their entry, so the run ends before the texts
// are stored and loaded.
TEST_F(UpdateRunDemo, RaisedTextsAreFetchedForTheCurrentLanguageOnly) {
    const auto raised = raise("GET_TRANSLATION_MOBILE");
    stock->setInitialSource(true);
    startMonitoring();
    turnUntil([&] { return runEnded() && heard.back() == StockEvent::STOCK_LOCALIZATION_UPDATED; });

    EXPECT_EQ(heard, (Lines{"updatesCheckComplete", "updatesAvailable", "updateAllRequested",
                            "getLocalizationRequested:1", "getLocalizationResponse", "localStockDataUpdated",
                            "stockLocalizationUpdated"}));
    EXPECT_EQ(text("appTitle"), "Brisola Demo Photo");
    EXPECT_EQ(changedVersions(), (std::map<std::string, int>{{"Localization_1", static_cast<int>(raised)}}));
    EXPECT_TRUE(versions->isEntityUpToDate("Localization", "1"));
    EXPECT_EQ(complaints(), Lines{});
}

// A fetch the backend refuses ends the run as failed once every answer has
// come; the entity stays queued, and the Retry fetches and stores it.
TEST_F(UpdateRunDemo, ARefusedFetchEndsTheRunAsFailedAndTheRetryFetchesWhatStayedQueued) {
    const auto raised = raise("GET_STORE_INFO_MOBILE");
    stock->setInitialSource(true);
    // The backend refuses another retailer's user group: every fetch of the run fails.
    auto refuse = bus.subscribe(
        s::SynchronisationEvent::UPDATES_AVAILABLE, [this](platform::Event&) { props.group = "999"; }, 1);
    startMonitoring();
    turnUntil([&] { return runEnded(); });
    EXPECT_EQ(heard, (Lines{"updatesCheckComplete", "updatesAvailable", "updateAllRequested",
                            "getGeneralSettingsRequested", "updateAllProcessFailed"}));
    EXPECT_TRUE(changedVersions().empty());
    EXPECT_TRUE(injector.get<s::StockSynchroniser>()->hasEntitiesToUpdate());

    props.group = "4711";
    heard.clear();
    bus.dispatchEvent(std::make_shared<s::SynchronisationEvent>(s::SynchronisationEvent::UPDATE_ALL_REQUESTED));
    turnUntil([&] { return runEnded(); });
    EXPECT_EQ(heard, (Lines{"getGeneralSettingsRequested", "stockGeneralSettingsUpdated", "localStockDataUpdated"}));
    EXPECT_EQ(changedVersions(), (std::map<std::string, int>{{"GeneralSettings", static_cast<int>(raised)}}));
    EXPECT_FALSE(injector.get<s::StockSynchroniser>()->hasEntitiesToUpdate());
}

// The database refuses the fetched settings: the run fails, the old version
// and the stock's settings stay, and the entity stays queued.
TEST_F(UpdateRunDemo, ACommitTheDatabaseRefusesFailsTheRunAndKeepsTheOldSettings) {
    raise("GET_STORE_INFO_MOBILE");
    ASSERT_NO_FATAL_FAILURE(test_support::runSqlOn(
        tmp / "brisola_database_cache.db",
        "CREATE TRIGGER refuse BEFORE INSERT ON `GeneralSettings` BEGIN SELECT RAISE(ABORT, 'no'); END"));
    const auto oldSettings = stock->generalSettings();
    stock->setInitialSource(true);
    startMonitoring();
    turnUntil([&] { return runEnded(); });
    EXPECT_EQ(heard, (Lines{"updatesCheckComplete", "updatesAvailable", "updateAllRequested",
                            "getGeneralSettingsRequested", "updateAllProcessFailed"}));
    EXPECT_TRUE(changedVersions().empty());
    EXPECT_EQ(stock->generalSettings(), oldSettings);
    EXPECT_TRUE(injector.get<s::StockSynchroniser>()->hasEntitiesToUpdate());
}

// Nothing raised: the check finds everything current and nothing is fetched.
TEST_F(UpdateRunDemo, ACheckWithNothingNewerAnnouncesThatTheStockIsCurrent) {
    stock->setInitialSource(true);
    startMonitoring();
    turnUntil([&] { return runEnded(); });
    EXPECT_EQ(heard, (Lines{"updatesCheckComplete", "localStockDataAlreadyUpToDate"}));
    EXPECT_TRUE(changedVersions().empty());
    EXPECT_EQ(complaints(), Lines{});
}

}  // namespace
