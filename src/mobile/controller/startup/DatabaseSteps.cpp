/*
 * Carries start-up from the application properties to an opened and checked local database, each
 * step handing on through a StartupEvent. A waiting step calls detain() before its first
 * asynchronous call and release() just before it announces its result. The installation check can
 * run twice in one start: a record of another version leads to the migrator, which may ask for the
 * check again. Services needed in later callbacks are mostly kept as members, so that those
 * callbacks need not ask the injector.
 */
#include "mobile/controller/startup/DatabaseSteps.h"

#include <charconv>

#include "common/data/SoftwareVersion.h"
#include "common/util/date/Date.h"
#include "common/util/io/FileUtil.h"
#include "common/util/logging/Log.h"
#include "mobile/controller/startup/BindingSupport.h"
#include "mobile/controller/startup/DataBuildWatchdog.h"
#include "mobile/controller/startup/InstallationSettings.h"
#include "mobile/controller/startup/events/StartupEvent.h"
#include "mobile/controller/startup/facts/StartupFacts.h"
#include "mobile/controller/stock/sync/DownloadCommands.h"
#include "mobile/model/Stock.h"
#include "mobile/model/domain/StoredCredential.h"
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
#include "platform/net/HttpClient.h"
#include "platform/orm/Fields.h"

namespace mobile::controller::startup {

using common::util::logging::Log;
using events::StartupEvent;
using namespace service::local;

// Falls back to the default stall time unless the setting is a whole positive number. An absent or
// empty setting does so silently, a malformed one with a warning.
void LoadAppPropertiesCommand::watchDataBuild(const ApplicationPropertiesImpl& properties) {
    int seconds = DataBuildWatchdog::DEFAULT_STALL_SECONDS;
    if (const auto text = properties.dataBuildStallSeconds(); text && !text->empty()) {
        int value = 0;
        const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
        // The whole text must be consumed: "900" is taken, while "900s" stops early, "0" and "-5"
        // are not positive, and a leading space or a number too large for int is an error. All of
        // these leave the default of 600.
        if (ec == std::errc() && end == text->data() + text->size() && value > 0)
            seconds = value;
        else
            Log::w("data_build_stall_seconds is not a positive number of seconds; " + std::to_string(seconds) +
                       " used",
                   TAG);
    }
    auto stock = injector().get<model::Stock>();
    auto appProperties = injector().get<ApplicationProperties>();
    // Mapping the watchdog as a value keeps it alive with the injector. Its callback holds the
    // stock and the properties by shared pointer and reads them only when the stall line is built,
    // so the line names what is missing at that moment.
    injector().mapValue(std::make_shared<DataBuildWatchdog>(eventDispatcher(), static_cast<double>(seconds),
                                                            [stock, appProperties] {
                                                                return stock->isComplete()
                                                                           ? std::vector<std::string>{}
                                                                           : stock::sync::missingStockParts(
                                                                                 *stock, *appProperties);
                                                            }));
}

void LoadAppPropertiesCommand::execute() {
    Log::d("execute", TAG);
    auto startup = injector().get<facts::StartupFacts>();
    auto properties = injector().get<ApplicationPropertiesImpl>();
    // The data folder has to be set before load(), which reads the properties for the mode then in
    // force.
    if (startup->isDataMode() && !properties->isDataMode()) properties->enableDataMode(*startup->dataFolder);
    properties->load();
    // This step runs again after a retailer is saved. The watchdog mapped by the first pass is
    // kept then, along with its stall time and last phase.
    if (properties->isDataMode() && !injector().tryGet<DataBuildWatchdog>()) watchDataBuild(*properties);
    applyBackendTrust(platform::HttpClient::shared());
    InstallationSettings::loadFromApplicationFolder(common::util::io::FileUtil::applicationDirectory());
    // A data-build run keeps no credentials: its folder must hold no key.
    if (!properties->isDataMode()) model::domain::StoredCredential::checkKey();
    // The facts take over the loaded values before the phase goes out, so its listeners find them
    // up to date.
    startup->absorb(*properties);
    dispatch<StartupEvent>(StartupEvent::APP_PROPERTIES_COMPLETE);
}

void PreInitialiseDataServicesCommand::execute() {
    Log::d("execute", TAG);
    server_ = injector().get<service::remote::ServerImpl>();
    monitor_ = injector().get<service::remote::ConnectionMonitorImpl>();
    persistence_ = injector().get<LocalPersistence>();
    detain();
    injector().get<mobile::util::FileCacheUtil>()->init(bound(life_, [this] { onCacheReady(); }));
}

// Runs once the file cache has answered. The storage callback ignores its bool, so the next phase
// follows whatever the outcome was.
void PreInitialiseDataServicesCommand::onCacheReady() {
    monitor_->start(server_->connectionMonitorUrl());
    persistence_->createStorage(bound<bool>(life_, [this](bool) {
        release();
        dispatch<StartupEvent>(StartupEvent::DATA_SERVICES_PREINITIALISED);
    }));
}

void StartConnectionMonitorCommand::execute() {
    auto server = injector().get<service::remote::ServerImpl>();
    injector().get<service::remote::ConnectionMonitorImpl>()->start(server->connectionMonitorUrl());
}

// A database created in this start has nothing to migrate: it is registered with the present time,
// which marks it as migrated, and goes straight to initialisation. An existing one is judged by
// its latest record.
void CheckInstallationCommand::execute() {
    Log::d("Executing", TAG);
    persistence_ = injector().get<LocalPersistence>();
    registrar_ = injector().get<migration::InstallationRegistrar>();
    running_ = injector().get<ApplicationProperties>()->softwareVersion();
    detain();
    if (!persistence_->didDatabaseExist()) {
        registrar_->registerInstallation(common::util::date::Date::now());
        initialiseAndAnnounce();
        return;
    }
    persistence_->retrieveCurrentInstallation(bound<Records>(life_, [this](Records latest) { examine(latest); }));
}

// Example: the program runs 2.1.0. A record of 2.1.0 already migrated leads to initialisation; one
// of 2.1.0 not yet migrated leads to the migrator; one of 2.0.5 first gets a new record for the
// running version, then leads to the migrator too.
void CheckInstallationCommand::examine(const Records& latest) {
    if (latest.empty()) {
        Log::e("No installtion found", TAG);
        registrar_->registerInstallation(common::util::date::Date::now());
        initialiseAndAnnounce();
        return;
    }
    auto& current = *latest.front();
    std::string text = platform::orm::field(current, "softwareVersionString").toString();
    auto stored = common::data::SoftwareVersion::parse(text);
    // A version text that cannot be parsed counts as another version.
    bool isCurrent = stored && stored->isEqualTo(running_);
    Log::d("Recent installation: " + text + ", isCurrent=" + (isCurrent ? "true" : "false"), TAG);
    // The migration mark counts only on a record of the running version; an older version's mark
    // says nothing about this one.
    bool migrated = isCurrent && migration::isMigrated(current);
    // Another version: the new record, never migrated, is the one examined.
    if (!isCurrent) registrar_->registerInstallation(common::util::date::Date(0));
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
    // Checked again in the same start: the tables are there, and a second
    // initialise would never answer.
    if (persistence_->isInitialised()) {
        release();
        dispatch<StartupEvent>(StartupEvent::LOCAL_DATABASE_READY);
        return;
    }
    persistence_->initialise(bound(life_, [this] {
        release();
        dispatch<StartupEvent>(StartupEvent::LOCAL_DATABASE_READY);
    }));
}

// The step ends at once without detaining itself, since the migrator sends the next phase.
void RunMigrationsCommand::execute() { injector().get<migration::Migrator>()->migrate(); }

void InitLocalDataServicesCommand::execute() {
    modeSettings_ = injector().get<AppModeSettingsHelper>();
    properties_ = injector().get<ApplicationProperties>();
    store_ = injector().get<LocalDataStore>();
    detain();
    // The two loads may answer in either order, even before these calls return: pending_ already
    // stands at 2 and the step is already detained.
    injector().get<service::stock::StockDataVersions>()->initialise(bound(life_, [this] { onLoaded(); }));
    injector().get<MutablePropertyStore>()->load(bound(life_, [this] { onLoaded(); }));
}

void InitLocalDataServicesCommand::onLoaded() {
    // The first answer takes the count from 2 to 1 and stops here; the second takes it to 0 and
    // goes on.
    if (--pending_ > 0) return;
    modeSettings_->load();
    if (!properties_->isBYOD()) return finish();
    // Only the first stored store is used. With none stored, the extended properties stay as they
    // are and the phase still goes out.
    store_->retrieveRecords(store_->table("Store"), bound<Records>(life_, [this](Records stores) {
        if (!stores.empty()) properties_->assignExtendedProperties(stores.front());
        finish();
    }));
}

void InitLocalDataServicesCommand::finish() {
    release();
    dispatch<StartupEvent>(StartupEvent::LOCAL_DATA_SERVICES_READY);
}

// With no earlier database there is nothing to erase, so the step answers at once and leaves the
// properties and data versions alone.
void ClearIncompleteDataCommand::execute() {
    auto persistence = injector().get<LocalPersistence>();
    if (!persistence->didDatabaseExist()) {
        dispatch<StartupEvent>(StartupEvent::LOCAL_INCOMPLETE_DATA_DELETED);
        return;
    }
    auto properties = injector().get<ApplicationProperties>();
    // The extended properties came from a stored store, which the erase below removes, so they
    // must not outlive it.
    if (properties->isBYOD() && properties->store()) properties->clearExtendedProperties();
    // The versions go with the data they describe; if kept, they would vouch for stock that is no
    // longer stored.
    injector().get<service::stock::StockDataVersions>()->clear();
    detain();
    persistence->eraseStockData(true, bound<bool>(life_, [this](bool) {
        // What was read of the erased stock (the retailer's assets, read
        // before the test) goes too: the download must fetch and store it
        // again, or it stays missing from the database.
        if (auto stock = injector().tryGet<model::Stock>()) stock->clear();
        release();
        dispatch<StartupEvent>(StartupEvent::LOCAL_INCOMPLETE_DATA_DELETED);
    }));
}

}  // namespace mobile::controller::startup
