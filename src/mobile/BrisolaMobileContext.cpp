/*
 * Lays out the start-up sequence as a table of event-to-command rows and then sets it going with
 * one dispatch. startup() prepares the ground first: it binds the module list, sets up logging and
 * subscribes a logger to the phases. From there no method here drives the sequence; each later
 * step waits for the event named in its row, so the order of start-up is read by following event
 * names rather than the order of the lines. Nearly all rows are one-shot, which matters wherever a
 * part of the chain has to run twice.
 */
#include "mobile/BrisolaMobileContext.h"

#include <exception>

#include "common/util/logging/Log.h"
#include "mobile/ane/analytics/FacebookSDK.h"
#include "mobile/controller/device/DeviceCommands.h"
#include "mobile/controller/startup/ChainSteps.h"
#include "mobile/controller/startup/CheckVersionUpgradeCommand.h"
#include "mobile/controller/startup/DataServicesSteps.h"
#include "mobile/controller/startup/DatabaseSteps.h"
#include "mobile/controller/startup/ValidateAppModeCommand.h"
#include "mobile/controller/startup/MapControllersCommand.h"
#include "mobile/controller/startup/LocaleSteps.h"
#include "mobile/controller/startup/MapDataSourcesCommand.h"
#include "mobile/controller/startup/UiSteps.h"
#include "mobile/controller/startup/events/StartupEvent.h"
#include "mobile/controller/startup/StockSteps.h"
#include "mobile/controller/startup/ApplicationModule.h"
#include "mobile/controller/startup/RegisteredStep.h"
#include "mobile/controller/software/events/SoftwareEvent.h"
#include "mobile/model/events/RetailerSelectEvent.h"
#include "mobile/model/events/StockEvent.h"
#include "mobile/controller/stock/sync/StockSyncMappings.h"

namespace mobile {

using common::util::logging::Log;
using namespace controller;
using namespace controller::startup;
using events::StartupEvent;
using model::events::RetailerSelectEvent;
using model::events::StockEvent;
using software::events::SoftwareEvent;

// Only stores its arguments; the mapping waits for startup(). The shared module list stays alive
// as long as this context does.
BrisolaMobileContext::BrisolaMobileContext(platform::ViewPtr contextView,
                                           std::shared_ptr<const controller::startup::ApplicationModule> modules)
    : Context(std::move(contextView)), modules_(std::move(modules)) {}

void BrisolaMobileContext::startup() {
    // The injector binding uses the non-const type, hence the cast. With a null list nothing is
    // bound.
    if (modules_) injector().mapValue(std::const_pointer_cast<ApplicationModule>(modules_));
    Log::setContext("corvane");
    Log::setMinimumLevel(Log::VERBOSE);
    try {
        // Held by the facade until its first initialisation, like every call before it.
        if (auto* facebook = ane::FacebookSDK::instance()) facebook->enableDebugging();
    } catch (const std::exception&) {
        // Debugging output is a convenience; the context starts without it.
    }
    // Must come before mapStartupCommands(), which ends by dispatching the first phase; a logger
    // added later could miss it.
    logPhases();
    mapStartupCommands();
}

// Makes one subscription per startup event type and keeps them all in phaseLog_, so their lifetime
// is tied to the context. Software, retailer and stock events are not in this list, so those links
// of the chain leave no line of their own here.
void BrisolaMobileContext::logPhases() {
    // Added before any mapping, so each phase is logged before its steps run.
    for (const char* type : StartupEvent::ALL_TYPES)
        phaseLog_.push_back(eventDispatcher().subscribe(
            type, [](platform::Event& e) { Log::i(e.type(), "startup"); }));
}

// The second template argument is the event class, and it has to match the family the event name
// comes from: most rows use StartupEvent, a few use SoftwareEvent, RetailerSelectEvent or
// StockEvent.
void BrisolaMobileContext::mapStartupCommands() {
    Log::d("mapStartupCommands", TAG);
    auto& m = commandMap();
    constexpr bool once = true;
    // Six commands share MAPPING. The next rows wait for MAPPING_COMPLETE, a separate event, so
    // they do not start on MAPPING itself.
    m.mapEvent<MapControllersCommand, StartupEvent>(StartupEvent::MAPPING, once);
    m.mapEvent<MapModelsCommand, StartupEvent>(StartupEvent::MAPPING, once);
    m.mapEvent<MapServicesCommand, StartupEvent>(StartupEvent::MAPPING, once);
    m.mapEvent<MapDataSourcesCommand, StartupEvent>(StartupEvent::MAPPING, once);
    m.mapEvent<SetupModulesCommand, StartupEvent>(StartupEvent::MAPPING, once);
    m.mapEvent<MapViewsCommand, StartupEvent>(StartupEvent::MAPPING, once);
    m.mapEvent<CheckVersionUpgradeCommand, StartupEvent>(StartupEvent::MAPPING_COMPLETE, once);
    m.mapEvent<LoadAppPropertiesCommand, StartupEvent>(StartupEvent::MAPPING_COMPLETE, once);
    m.mapEvent<PreloadAlbumsCommand, StartupEvent>(StartupEvent::MAPPING_COMPLETE, once);
    // The main line goes on from the properties: APP_PROPERTIES_COMPLETE, DEFAULT_LOCALE_LOADED,
    // CORE_MODULES_MAPPED, then ASSETS_LOADED. If one of these events is not dispatched, the rows
    // after it stay idle.
    m.mapEvent<LoadLocaleCommand, StartupEvent>(StartupEvent::APP_PROPERTIES_COMPLETE, once);
    m.mapEvent<MapCoreModulesCommand, StartupEvent>(StartupEvent::DEFAULT_LOCALE_LOADED, once);
    m.mapEvent<LoadAssetsCommand, StartupEvent>(StartupEvent::CORE_MODULES_MAPPED, once);
    m.mapEvent<CheckApplicationTypeCommand, StartupEvent>(StartupEvent::ASSETS_LOADED, once);
    // Two branches follow the type check. APP_TYPE_CHECKED_RETAILER_NEEDED enters the generic rows
    // here, while APP_TYPE_CHECKED enters further down; both load styles, so LoadStylesCommand has
    // a row for each.
    m.mapEvent<LoadStylesCommand, StartupEvent>(StartupEvent::APP_TYPE_CHECKED_RETAILER_NEEDED, once);
    m.mapEvent<GenerateNativeAssetsCommand, StartupEvent>(StartupEvent::GENERIC_SPLASH_SCREEN_ACTIVATED, once);
    m.mapEvent<StartConnectionMonitorCommand, StartupEvent>(StartupEvent::GENERIC_SPLASH_SCREEN_ACTIVATED, once);
    m.mapEvent<ValidateSoftwareForStartupCommand, StartupEvent>(StartupEvent::GENERIC_SPLASH_SCREEN_ACTIVATED,
                                                                once);
    m.mapEvent<InitGenericStep, SoftwareEvent>(SoftwareEvent::SOFTWARE_VERSION_FOR_GENERIC_VALIDATED, once);
    m.mapEvent<ResolveApplicationTypeCommand, SoftwareEvent>(SoftwareEvent::SOFTWARE_VERSION_FOR_GENERIC_VALIDATED,
                                                             once);
    // Saving the retailer leads out of the generic branch and back to the properties step. The
    // one-shot rows already used on the first pass are gone by then, so a second pass needs them
    // mapped again.
    m.mapEvent<RemapStartupEventsAfterSavingRetailerCommand, RetailerSelectEvent>(
        RetailerSelectEvent::SELECTED_RETAILER_SAVED, once);
    // The same command as under MAPPING_COMPLETE, but bound to the event that ends the remapping,
    // so the properties are loaded again without repeating the mapping phase.
    m.mapEvent<LoadAppPropertiesCommand, StartupEvent>(
        StartupEvent::REMAPPING_EVENTS_AFTER_SAVING_RETAILER_COMPLETED, once);
    m.mapEvent<LoadStylesCommand, StartupEvent>(StartupEvent::APP_TYPE_CHECKED, once);
    m.mapEvent<ActivateSplashCommand, StartupEvent>(StartupEvent::STYLES_LOADING_COMPLETE, once);
    m.mapEvent<MapSubModulesCommand, StartupEvent>(StartupEvent::SPLASH_SCREEN_ACTIVATED, once);
    m.mapEvent<PreInitialiseDataServicesCommand, StartupEvent>(StartupEvent::SUB_MODULES_MAPPED, once);
    // The software check has a second row here because the generic branch runs it from another
    // event; each row is used up separately.
    m.mapEvent<ValidateSoftwareForStartupCommand, StartupEvent>(StartupEvent::DATA_SERVICES_PREINITIALISED, once);
    // The only persistent row: a migrator that re-created the database checks it again.
    m.mapEvent<CheckInstallationCommand, StartupEvent>(StartupEvent::LOCAL_DATABASE_CHECK_REQUIRED);
    // The installation check above may run repeatedly, but this row fires once, so a repeated
    // check does not start the migrations again through it.
    m.mapEvent<RunMigrationsCommand, StartupEvent>(StartupEvent::CURRENT_INSTALLATION_REQUIRES_MIGRATION, once);
    m.mapEvent<InitLocalDataServicesCommand, StartupEvent>(StartupEvent::LOCAL_DATABASE_READY, once);
    m.mapEvent<LoadRetailerAssetsCommand, StartupEvent>(StartupEvent::LOCAL_DATA_SERVICES_READY, once);
    m.mapEvent<CheckLocalStockDataCompletenessCommand, StartupEvent>(StartupEvent::LOCAL_DATA_SERVICES_READY, once);
    // Incomplete stock takes a detour: the data is cleared first, and only
    // LOCAL_INCOMPLETE_DATA_DELETED lets the request for the missing data start.
    m.mapEvent<ClearIncompleteDataCommand, StartupEvent>(StartupEvent::LOCAL_STOCK_DATA_INCOMPLETE, once);
    m.mapEvent<RequestMissingDataCommand, StartupEvent>(StartupEvent::LOCAL_INCOMPLETE_DATA_DELETED, once);
    m.mapEvent<ValidateAppModeCommand, StockEvent>(StockEvent::STOCK_COMPLETE, once);
    // Adds the stock sync rows to the same map, so it too has to run before the dispatch below.
    stock::sync::mapDataBuildCommands(m);
    m.mapEvent<device::ValidateDeviceCommand, StartupEvent>(StartupEvent::ALL_STOCK_IMAGES_LOADED, once);
    m.mapEvent<GenerateNativeAssetsCommand, StartupEvent>(StartupEvent::DEVICE_VALIDATED, once);
    m.mapEvent<FinaliseStartupCommand, StartupEvent>(StartupEvent::NATIVE_ASSETS_GENERATED, once);
    m.mapEvent<InitSourcesStep, StartupEvent>(StartupEvent::FINALISE_STARTUP_REQUESTED, once);
    m.mapEvent<InitDataServicesCommand, StartupEvent>(StartupEvent::FINALISE_STARTUP_REQUESTED, once);
    // Stays last, so that every row is in place before the first event starts the chain.
    dispatch<StartupEvent>(StartupEvent::MAPPING);
}

}  // namespace mobile
