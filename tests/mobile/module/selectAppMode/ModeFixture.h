/*
 * Lets a test drive the app-mode commands in one process and read back what they did. A test calls
 * configure(), adds withDatabase() if it needs tables, and sends an event over the bus; the mapped
 * commands react, and their traces collect in `calls`, `heard` and the recorded alerts. Work on
 * the database and on files finishes only while the frame loop turns, so settle() belongs between
 * an event and a check on rows or files. The application and platform folders are process-wide
 * settings, which is why they are redirected before each test and put back after it.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/util/io/FileUtil.h"
#include "mobile/controller/software/events/ResetSoftwareEvent.h"
#include "mobile/ui/dialogues/RecordedAlerts.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/Stock.h"
#include "mobile/model/domain/DomainTables.h"
#include "mobile/model/transient/CartItemFixtures.h"
#include "mobile/module/selectAppMode/DoSelectAppModeMappingCommand.h"
#include "mobile/service/local/ApplicationPropertiesImpl.h"
#include "mobile/service/local/DomainRecordRelations.h"
#include "mobile/service/local/LocalDataStore.h"
#include "mobile/service/local/StoreTurns.h"
#include "mobile/service/media/NoUploads.h"
#include "mobile/service/stock/sync/AppModeEvent.h"
#include "mobile/service/stock/sync/UpdatesMonitor.h"
#include "mobile/util/AssetResolver.h"
#include "platform/core/FrameLoop.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"
#include "platform/io/Folders.h"
#include "support/ScopedTempFolder.h"

namespace mode_test {

using mobile::service::stock::sync::AppModeEvent;
using Lines = std::vector<std::string>;

// The update checks as the mode commands drive them.
struct RecordedMonitor : mobile::service::stock::sync::UpdatesMonitor {
    // The list belongs to the fixture and is held by reference, so a command's call shows there at
    // once.
    explicit RecordedMonitor(Lines& calls) : calls(calls) {}
    void start() override { calls.push_back("monitor start"); }
    void stop() override { calls.push_back("monitor stop"); }
    void check() override { calls.push_back("monitor check"); }
    void pause() override { calls.push_back("monitor pause"); }
    void resume() override { calls.push_back("monitor resume"); }
    void setNotificationsState(bool) override {}
    bool notificationsState() const override { return true; }
    Lines& calls;
};

// The media services' upload queues, holding what is queued until cleared.
struct QueuedUploads : media_test::NoUploads {
    std::map<std::string, std::vector<media_test::ImageUploadPtr>> queues;
    // Tells a name that was never queued (no value) from a queue that was emptied (an empty list).
    // The caller gets a copy, not the live queue.
    std::optional<std::vector<media_test::ImageUploadPtr>> getUploadQueue(const std::string& name) const override {
        auto at = queues.find(name);
        if (at == queues.end()) return std::nullopt;
        return at->second;
    }
    void queueImageUploads(const std::string& name, std::vector<media_test::ImageUploadPtr> uploads, bool) override {
        queues[name] = std::move(uploads);
    }
    void clearUploads() override {
        // Empties the queues but keeps their names, so getUploadQueue("online") still has a value
        // afterwards and a test can read its size as 0.
        for (auto& [name, queue] : queues) queue.clear();
    }
};

// The app-mode module mapped over real properties, stock and cart of a
// build in a temporary application and storage folder, with recorded
// alerts and update checks; `withDatabase()` adds the real local database.
class ModeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        savedApp_ = common::util::io::FileUtil::applicationDirectory();
        common::util::io::FileUtil::setApplicationDirectory(folder / "app");
        platform::Folders::set(platform::Folders::Kind::Storage, folder / "storage");
        platform::Folders::set(platform::Folders::Kind::Cache, folder / "cache");
        std::filesystem::create_directories(folder / "storage");
        injector.mapValue(bus);
        // The recorders are mapped under the interfaces and not under their own types, and before
        // configure() runs the module's mapping command.
        injector.mapValue<mobile::ui::dialogues::CommunicationProxy>(alerts);
        injector.mapValue<mobile::service::stock::sync::UpdatesMonitor>(std::make_shared<RecordedMonitor>(calls));
        injector.mapValue<mobile::service::media::ImageUploadService>(uploads);
    }
    void TearDown() override {
        // Pending work has to end while the database and the temporary folders are still in place;
        // only then is the database released and the folders put back.
        settle();
        store.reset();
        common::util::io::FileUtil::setApplicationDirectory(savedApp_);
        platform::Folders::reset();
    }

    // The build (fixed properties), its dynamic properties, the retailer's
    // mode settings as known before, then the module's mapping.
    void configure(const std::string& fixed, const std::string& dynamic, bool mobile, bool byod, bool transfers) {
        // The two files go where SetUp() pointed the application and storage folders, and they
        // must exist before load() reads them.
        folder.write("app/config/brisola_mobile.properties", fixed);
        folder.write("storage/brisola_mobile_dynamic.properties", dynamic);
        properties = std::make_shared<mobile::service::local::ApplicationPropertiesImpl>();
        properties->load();
        properties->updateModeSettings(mobile, byod, transfers);
        injector.mapValue<mobile::service::local::ApplicationProperties>(properties);
        stock = std::make_shared<mobile::model::Stock>(injector);
        injector.mapValue(stock);
        cart_test::mapCartServices(injector);
        // Mapped a second time so that these properties are the ones in force whatever
        // mapCartServices() maps. The cart is built from the injector afterwards and so comes
        // after both.
        injector.mapValue<mobile::service::local::ApplicationProperties>(properties);
        cart = std::make_shared<mobile::model::ShoppingCart>(injector);
        injector.mapValue(cart);
        injector.mapValue(std::make_shared<mobile::util::AssetResolver>(properties));
        commands.execute<mobile::module::selectAppMode::DoSelectAppModeMappingCommand>();
        // Drops the listeners of an earlier configure(); otherwise a test that configures once per
        // table row would record each event twice.
        subscriptions.clear();
        // The request for a settings update is not in this list, so a test that sends it finds
        // just the events that follow from it in `heard`.
        for (const char* type : {AppModeEvent::APP_MODE_CHANGE_REQUESTED, AppModeEvent::APP_MODE_SETTINGS_UPDATE_COMPLETE,
                                 AppModeEvent::APP_MODE_SETTINGS_UPDATE_FAILED, AppModeEvent::APP_MODE_SETTINGS_INVALIDATED,
                                 AppModeEvent::APP_MODE_BRISOLA_AIR_CHANGED, "getAppModeSettingsRequested",
                                 "updateAllStockRequested", "resetSoftwareDataRequested"})
            subscriptions.push_back(bus->subscribe(type, [this](platform::Event& e) { heard.push_back(describe(e)); }, 1));
    }
    // A bound build has its user group in the fixed properties. The generic one has none there,
    // and a test can supply it through the dynamic properties.
    static constexpr const char* BOUND = "retailer_choice_method=retailer_driven\nuser_group_id=4711\n";
    static constexpr const char* GENERIC = "retailer_choice_method=code_driven\n";

    // Turns an event into one comparable line: a request for mode_standard that the user did not
    // make reads "appModeChangeRequested mode_standard forced", while a mode event with an empty
    // mode is its type alone. A reset adds "with data" or "keeping data".
    static std::string describe(platform::Event& e) {
        if (auto* mode = dynamic_cast<AppModeEvent*>(&e)) {
            std::string line = e.type();
            if (!mode->mode.empty()) line += " " + mode->mode + (mode->isUserInitiated ? " by the user" : " forced");
            return line;
        }
        if (auto* reset = dynamic_cast<mobile::controller::software::events::ResetSoftwareEvent*>(&e))
            return e.type() + (reset->resetData ? " with data" : " keeping data");
        return e.type();
    }

    // The real local database, open and with every table.
    void withDatabase() {
        store = std::make_shared<mobile::service::local::LocalDataStore>(
            mobile::service::local::LocalDataStore::Files{folder / "storage/brisola_database_cache.db",
                                                          folder / "seed.db"},
            mobile::model::domain::allTables(), nullptr,
            std::make_shared<mobile::service::local::DomainRecordRelations>());
        // Optional, so that a refusal ends the wait as well as a success does. Initialising starts
        // only after the storage has answered.
        std::optional<bool> opened;
        store->createStorage([&](bool ok) { opened = ok; });
        local_test::turnUntil([&] { return opened.has_value(); });
        bool ready = false;
        store->initialise([&] { ready = true; });
        local_test::turnUntil([&] { return ready; });
        injector.mapValue<mobile::service::local::LocalPersistence>(store);
        injector.mapValue<mobile::service::local::RawDataManipulator>(store);
    }
    // The number of rows of a table.
    std::size_t rows(const std::string& table) {
        // The table is looked up by name. An unknown name or a query without an answer gives 999,
        // so a misspelt table fails a check for 0 or 1 rows instead of passing as empty.
        for (const auto* t : mobile::model::domain::allTables())
            if (t->name() == table) {
                std::optional<std::size_t> count;
                store->retrieveRecords(*t, [&](auto records) { count = records.size(); });
                local_test::turnUntil([&] { return count.has_value(); });
                return count.value_or(999);
            }
        return 999;
    }
    void settle() {
        local_test::settleStore(store.get());
        // File operations are waited for after the database, for at most 500 turns so that one
        // that never ends cannot hang the test. The last turn lets through what the final
        // operation may have queued.
        for (int i = 0; i < 500 && common::util::io::FileUtil::pendingOperations() > 0; ++i)
            platform::FrameLoop::main().turn(false);
        platform::FrameLoop::main().turn(false);
    }
    void send(const char* type, std::string mode = {}, bool byUser = false) {
        bus->dispatchEvent(std::make_shared<AppModeEvent>(type, std::move(mode), byUser));
    }

    // Declared first and so destroyed last: the folder outlives the database and properties that
    // use files in it. In the same way the bus and the injector come before the command map that
    // refers to them.
    test_support::ScopedTempFolder folder{"app-mode"};
    std::shared_ptr<platform::EventDispatcher> bus = std::make_shared<platform::EventDispatcher>();
    platform::Injector injector;
    platform::CommandMap commands{*bus, injector};
    std::shared_ptr<mobile_test::RecordedAlerts> alerts = std::make_shared<mobile_test::RecordedAlerts>();
    std::shared_ptr<QueuedUploads> uploads = std::make_shared<QueuedUploads>();
    std::shared_ptr<mobile::service::local::ApplicationPropertiesImpl> properties;
    std::shared_ptr<mobile::model::Stock> stock;
    std::shared_ptr<mobile::model::ShoppingCart> cart;
    std::shared_ptr<mobile::service::local::LocalDataStore> store;
    Lines calls;
    Lines heard;
    // Declared after `heard`, so the listeners are gone before the list they write to.
    std::vector<platform::Subscription> subscriptions;

private:
    std::filesystem::path savedApp_;
};

}  // namespace mode_test
