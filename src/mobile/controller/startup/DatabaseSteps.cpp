#include "mobile/controller/startup/DatabaseSteps.h"

#include "common/data/SoftwareVersion.h"
#include "common/util/date/Date.h"
#include "common/util/logging/Log.h"
#include "mobile/controller/startup/ServiceBindings.h"
#include "mobile/controller/startup/events/StartupEvent.h"
#include "mobile/controller/startup/standins/StartupProperties.h"
#include "mobile/service/local/AppModeSettingsHelper.h"
#include "mobile/service/local/ApplicationPropertiesImpl.h"
#include "mobile/service/local/LocalDataStore.h"
#include "mobile/service/local/MutablePropertyStore.h"
#include "mobile/service/local/migration/InstallationRegistrar.h"
#include "mobile/service/local/migration/Migrator.h"
#include "mobile/service/remote/ConnectionMonitorImpl.h"
#include "mobile/service/remote/ServerImpl.h"
#include "mobile/service/stock/StockDataVersions.h"
#include "mobile/util/FileCacheUtil.h"
#include "platform/framework/Injector.h"
#include "platform/orm/Fields.h"

namespace mobile::controller::startup {

using common::util::logging::Log;
using events::StartupEvent;
using namespace service::local;

void LoadAppPropertiesCommand::execute() {
    Log::d("execute", TAG);
    auto startup = injector().get<standins::StartupProperties>();
    auto properties = injector().get<ApplicationPropertiesImpl>();
    if (startup->isDataMode() && !properties->isDataMode()) properties->enableDataMode(*startup->dataFolder);
    properties->load();
    applyBackendTrust(injector());
    startup->absorb(*properties);
    dispatch<StartupEvent>(StartupEvent::APP_PROPERTIES_COMPLETE);
}

void PreInitialiseDataServicesCommand::execute() {
    Log::d("execute", TAG);
    detain();
    injector().get<mobile::util::FileCacheUtil>()->init([this] { onCacheReady(); });
}

void PreInitialiseDataServicesCommand::onCacheReady() {
    auto server = injector().get<service::remote::ServerImpl>();
    injector().get<service::remote::ConnectionMonitorImpl>()->start(server->connectionMonitorUrl());
    injector().get<LocalPersistence>()->createStorage([this](bool) {
        release();
        dispatch<StartupEvent>(StartupEvent::DATA_SERVICES_PREINITIALISED);
    });
}

void CheckInstallationCommand::execute() {
    Log::d("Executing", TAG);
    detain();
    auto persistence = injector().get<LocalPersistence>();
    if (!persistence->didDatabaseExist()) {
        injector().get<migration::InstallationRegistrar>()->registerInstallation(common::util::date::Date::now());
        initialiseAndAnnounce();
        return;
    }
    persistence->retrieveCurrentInstallation([this](Records latest) {
        if (latest.empty()) {
            Log::e("No installtion found", TAG);
            injector().get<migration::InstallationRegistrar>()->registerInstallation(common::util::date::Date::now());
            initialiseAndAnnounce();
            return;
        }
        auto& current = *latest.front();
        std::string text = platform::orm::field(current, "softwareVersionString").toString();
        auto stored = common::data::SoftwareVersion::parse(text);
        const auto& running = injector().get<ApplicationProperties>()->softwareVersion();
        bool isCurrent = stored && stored->isEqualTo(running);
        Log::d("Recent installation: " + text + ", isCurrent=" + (isCurrent ? "true" : "false"), TAG);
        bool migrated = migration::isMigrated(current);
        if (!isCurrent) {
            // The new record is the one examined next, and it was never migrated.
            injector().get<migration::InstallationRegistrar>()->registerInstallation(common::util::date::Date(0));
            migrated = false;
        }
        examine(migrated);
    });
}

void CheckInstallationCommand::examine(bool migrated) {
    if (!migrated) {
        Log::v("Installation was never migrated", TAG);
        release();
        dispatch<StartupEvent>(StartupEvent::CURRENT_INSTALLATION_REQUIRES_MIGRATION);
        return;
    }
    Log::v("Installation was already migrated", TAG);
    initialiseAndAnnounce();
}

void CheckInstallationCommand::initialiseAndAnnounce() {
    auto persistence = injector().get<LocalPersistence>();
    // Checked again in the same start: the tables are there, and a second
    // initialise would never answer.
    if (persistence->isInitialised()) {
        release();
        dispatch<StartupEvent>(StartupEvent::LOCAL_DATABASE_READY);
        return;
    }
    persistence->initialise([this] {
        release();
        dispatch<StartupEvent>(StartupEvent::LOCAL_DATABASE_READY);
    });
}

void RunMigrationsCommand::execute() { injector().get<migration::Migrator>()->migrate(); }

void InitLocalDataServicesCommand::execute() {
    detain();
    injector().get<service::stock::StockDataVersions>()->initialise([this] { onLoaded(); });
    injector().get<MutablePropertyStore>()->load([this] { onLoaded(); });
}

void InitLocalDataServicesCommand::onLoaded() {
    if (--pending_ > 0) return;
    injector().get<AppModeSettingsHelper>()->load();
    auto properties = injector().get<ApplicationProperties>();
    if (!properties->isBYOD()) return finish();
    auto store = injector().get<LocalDataStore>();
    store->retrieveRecords(store->table("Store"), [this, properties](Records stores) {
        if (!stores.empty()) properties->assignExtendedProperties(stores.front());
        finish();
    });
}

void InitLocalDataServicesCommand::finish() {
    release();
    dispatch<StartupEvent>(StartupEvent::LOCAL_DATA_SERVICES_READY);
}

void ClearIncompleteDataCommand::execute() {
    auto persistence = injector().get<LocalPersistence>();
    if (!persistence->didDatabaseExist()) {
        dispatch<StartupEvent>(StartupEvent::LOCAL_INCOMPLETE_DATA_DELETED);
        return;
    }
    auto properties = injector().get<ApplicationProperties>();
    if (properties->isBYOD() && properties->store()) properties->clearExtendedProperties();
    injector().get<service::stock::StockDataVersions>()->clear();
    detain();
    persistence->eraseStockData(true, [this](bool) {
        release();
        dispatch<StartupEvent>(StartupEvent::LOCAL_INCOMPLETE_DATA_DELETED);
    });
}

}  // namespace mobile::controller::startup
