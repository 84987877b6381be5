/*
 * Shared fixture for tests that drive the localisation commands against a real store without
 * touching the user's folders or waiting on real time. SetUp maps the store, services and stock
 * model into one injector, which the command map uses when an event on the bus starts a command. A
 * test then dispatches an event, calls until() to push frames and loop turns forward under a
 * virtual clock, and checks the recorded events, the log, the files and the stored rows. The
 * application folder and the log history are process-wide, so both are set up per test and put
 * back or emptied in TearDown.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/util/io/FileUtil.h"
#include "common/util/logging/Log.h"
#include "mobile/controller/localisation/LocalizationManagerImpl.h"
#include "mobile/controller/localisation/LocalizedAssetResolverImpl.h"
#include "mobile/model/domain/MutableProperty.h"
#include "mobile/service/local/AppSettings.h"
#include "mobile/service/local/MutablePropertyStoreImpl.h"
#include "mobile/model/Stock.h"
#include "mobile/model/domain/DataVersion.h"
#include "mobile/service/local/ApplicationPropertiesImpl.h"
#include "mobile/service/remote/vo/TransferClasses.h"
#include "mobile/service/stock/StockDataVersions.h"
#include "mobile/service/stock/StockStoreFixture.h"
#include "mobile/service/stock/translator/ObjectTranslatorImpl.h"
#include "mobile/util/AssetResolver.h"
#include "platform/core/Clock.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"
#include "support/SqlOnFile.h"
#include "util/concurrency/AsyncTaskExecutor.h"

namespace stock_test {

// Application properties with a language id, a run mode and a storage folder
// of the test's own.
class RunProperties : public mobile::service::local::ApplicationPropertiesImpl {
public:
    std::filesystem::path storage;
    int32_t language = -1;
    std::vector<int32_t> changes;
    bool dataMode = false;
    bool byod = false;
    bool needsRetailer = false;

    const util::system::Platform& platform() const override { return util::system::Platform::ANDROID; }
    std::filesystem::path storageDirectory() const override { return storage; }
    int32_t languageId() const override { return language; }
    // Keeps the new id as well as recording it, so a later languageId() call answers with the
    // language a command switched to, while changes shows how often and in which order that
    // happened.
    void changeLanguage(int32_t id) override {
        language = id;
        changes.push_back(id);
    }
    bool isDataMode() const override { return dataMode; }
    bool isBYOD() const override { return byod; }
    bool doesAppNeedRetailer() const override { return needsRetailer; }
};

// Points the application folder at `folder` (made when missing) for as long
// as it lives.
class ScopedApplicationFolder {
public:
    explicit ScopedApplicationFolder(const std::filesystem::path& folder)
        : saved_(common::util::io::FileUtil::applicationDirectory()) {
        std::filesystem::create_directories(folder);
        common::util::io::FileUtil::setApplicationDirectory(folder);
    }
    ~ScopedApplicationFolder() { common::util::io::FileUtil::setApplicationDirectory(saved_); }
    // A copy would restore the saved folder when it died, while the first object still relied on
    // the temporary one.
    ScopedApplicationFolder(const ScopedApplicationFolder&) = delete;
    ScopedApplicationFolder& operator=(const ScopedApplicationFolder&) = delete;

private:
    std::filesystem::path saved_;
};

// The local database, the stock model, the data versions, the translator,
// the text dictionaries and the file layout under a temporary folder, with
// an application folder of its own; records the types of the events heard.
class LocaleStockTest : public StockStoreTest {
protected:
    void SetUp() override {
        StockStoreTest::SetUp();
        appFolder_.emplace(tmp / "app");
        properties->storage = tmp / "storage";
        versions = std::make_shared<mobile::service::stock::StockDataVersions>(*store);
        injector.mapValue(bus);
        // The one store object is mapped under two interfaces, so code asking for either of them
        // works on the same database.
        injector.mapValue<mobile::service::local::LocalPersistence>(store);
        injector.mapValue<mobile::service::local::RawDataManipulator>(store);
        injector.mapValue<mobile::service::stock::translator::ObjectTranslator>(
            std::make_shared<mobile::service::stock::translator::ObjectTranslatorImpl>());
        injector.mapValue(versions);
        injector.mapValue<mobile::service::local::ApplicationProperties>(properties);
        settings = std::make_shared<mobile::service::local::AppSettings>(
            std::make_shared<mobile::service::local::MutablePropertyStoreImpl>(
                store, mobile::model::domain::MutableProperty::table()));
        injector.mapValue(settings);
        resolver = std::make_shared<mobile::util::AssetResolver>(properties);
        injector.mapValue(resolver);
        injector.mapValue<mobile::controller::localisation::LocalizationManager>(manager);
        // Built after the mappings above because it receives the injector, and mapped itself
        // afterwards so that commands share the instance the tests inspect.
        stock = std::make_shared<mobile::model::Stock>(injector);
        injector.mapValue(stock);
        // Recording is switched on before the clear, so logged() searches lines written from here
        // on and not those of an earlier test.
        common::util::logging::Log::setRecordingHistory(true);
        common::util::logging::Log::clearHistory();
    }
    // Undoes SetUp in reverse: pending tasks are cancelled first so they don't go on against a
    // restored application folder, and the base class tears down last.
    void TearDown() override {
        ::util::concurrency::AsyncTaskExecutor::cancelAll();
        appFolder_.reset();
        common::util::logging::Log::clearHistory();
        StockStoreTest::TearDown();
    }
    // Listeners append in the order events reach them. A test that calls this after mapping its
    // commands hears an event after the commands mapped to it have been started.
    void listen(std::initializer_list<const char*> types) {
        for (const char* type : types)
            subscriptions.push_back(bus->subscribe(type, [this](platform::Event& e) { heard.push_back(e.type()); }));
    }
    // Runs frames (time-sliced conversions) and loop turns (commits, file
    // reads) until the event is heard, then lets the store settle.
    void until(const std::string& type) {
        auto count = [&] { return std::count(heard.begin(), heard.end(), type); };
        // Gives up after 500 rounds of 40, or 20000 on the virtual clock, without failing, so the
        // caller has to check the outcome. If the event is already in heard, no round runs and
        // only settle() is called; clear heard before waiting for a second event of the same type.
        for (int i = 0; i < 500 && count() == 0; ++i) {
            clock.advance(40);
            platform::FrameLoop::main().runFrame();
            platform::FrameLoop::main().turn(false);
        }
        settle();
    }
    bool logged(const std::string& part) const {
        for (const auto& line : common::util::logging::Log::lines())
            if (line.message.find(part) != std::string::npos) return true;
        return false;
    }
    // The alias comes from the transfer class looked up by name, and the result is dereferenced
    // unchecked, so the name must be a registered one.
    static platform::Value typed(const char* transferClass, std::initializer_list<platform::Value::Entry> fields) {
        return platform::Value::typedObject(mobile::service::remote::vo::transferClass(transferClass)->alias, fields);
    }
    // The database refuses every later insert into the table.
    void refuseInserts(const std::string& table) {
        // ABORT makes the insert statement fail, which the store sees as a failed write. The
        // trigger's name is fixed, so a second call on the same database would clash with the
        // first.
        test_support::runSqlOn(tmp / "brisola_database_cache.db",
                               "CREATE TRIGGER refuse BEFORE INSERT ON `" + table + "` BEGIN SELECT RAISE(ABORT, 'no'); END");
    }
    // Names are matched whole, key included, as in "Localization_3". An empty result means no such
    // row, which differs from a stored version of 0.
    std::optional<int> storedVersion(const std::string& name) {
        for (const auto& v : read<mobile::model::domain::DataVersion>())
            if (v->entityName == name) return v->versionNumber;
        return std::nullopt;
    }

    platform::ScopedVirtualClock clock{5000};
    std::shared_ptr<platform::EventDispatcher> bus = std::make_shared<platform::EventDispatcher>();
    platform::Injector injector;
    // Holds on to the bus and the injector, so both are declared above it and are destroyed after
    // it.
    platform::CommandMap commands{*bus, injector};
    std::shared_ptr<RunProperties> properties = std::make_shared<RunProperties>();
    std::shared_ptr<mobile::service::local::AppSettings> settings;
    std::shared_ptr<mobile::service::stock::StockDataVersions> versions;
    std::shared_ptr<mobile::util::AssetResolver> resolver;
    std::shared_ptr<mobile::controller::localisation::LocalizedAssetResolverImpl> engine =
        std::make_shared<mobile::controller::localisation::LocalizedAssetResolverImpl>();
    // Must stay below engine, which its initialiser passes in; tests read texts from engine after
    // changing them through manager.
    std::shared_ptr<mobile::controller::localisation::LocalizationManagerImpl> manager =
        std::make_shared<mobile::controller::localisation::LocalizationManagerImpl>(engine);
    std::shared_ptr<mobile::model::Stock> stock;
    std::vector<platform::Subscription> subscriptions;
    std::vector<std::string> heard;

private:
    // Optional so that the folder can be switched in SetUp and put back in TearDown, rather than
    // when the fixture is built and destroyed.
    std::optional<ScopedApplicationFolder> appFolder_;
};

}  // namespace stock_test
