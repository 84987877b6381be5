/*
 * Drives the first load of the stock and decides when it is complete. An announced load, local or
 * remote, arms a completeness test on the stock's change events before the parts are read or
 * fetched. As parts arrive, their events rerun the test, which compares the shared Stock with what
 * the current mode needs and marks it complete once nothing is missing. STOCK_COMPLETE then
 * disarms the test until the next announced load. Arming has to come first, or the events of early
 * parts would pass unheard.
 */
#include "mobile/controller/stock/sync/DownloadCommands.h"

#include <vector>

#include "common/util/logging/Log.h"
#include "mobile/controller/software/events/SoftwareEvent.h"
#include "mobile/controller/stock/sync/OptionalServices.h"
#include "mobile/model/Stock.h"
#include "mobile/model/app/AppInvocationState.h"
#include "mobile/model/events/StockEvent.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/local/LocalPersistenceEvent.h"
#include "mobile/service/local/migration/Migrator.h"
#include "mobile/service/remote/SoftwareInfoResolver.h"
#include "mobile/service/stock/UpdateServiceRequestEvent.h"
#include "mobile/service/stock/sync/StockDownloader.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"

namespace mobile::controller::stock::sync {

using common::util::logging::Log;
using model::events::StockEvent;
using service::local::ApplicationProperties;
using service::local::LocalPersistenceEvent;
using service::stock::RemoteDataEvent;
using software::events::SoftwareEvent;

namespace {

const std::vector<const char*> ALWAYS = {StockEvent::STOCK_GENERAL_SETTINGS_UPDATED, StockEvent::STOCK_ASSETS_UPDATED,
                                         StockEvent::STOCK_LANGUAGES_UPDATED, StockEvent::STOCK_LOCALIZATION_UPDATED};
const std::vector<const char*> NOT_AIR = {StockEvent::STOCK_MAINCATS_UPDATED, StockEvent::STOCK_GROUP_LEVELS_UPDATED,
                                          StockEvent::STOCK_COUNTRIES_UPDATED, StockEvent::STOCK_STATES_UPDATED};
const std::vector<const char*> DATA_BUILD = {
    StockEvent::STOCK_PAPER_TYPES_UPDATED, StockEvent::STOCK_LOGISTICS_UPDATED,
    StockEvent::STOCK_PRODUCTS_UPDATED,    StockEvent::STOCK_PRODUCTS_PRICES_UPDATED,
    StockEvent::STOCK_PROMOTIONS_UPDATED,  StockEvent::STOCK_GROUP_LEVEL_PRODUCTS_UPDATED,
    StockEvent::STOCK_PAGE_LAYOUTS_UPDATED};

}  // namespace

void RunMigrationsCommand::execute() {
    Log::d("Executing", "RunMigrationsCommand");
    injector().get<service::local::migration::Migrator>()->migrate();
}

void RetrieveAllStockDataCommand::execute() {
    Log::d("execute", "RetrieveAllStockDataCommand");
    auto resolver = injector().tryGet<service::remote::SoftwareInfoResolver>();
    // Without a bound resolver there is nothing to wait for, and the load goes ahead.
    if (resolver && !resolver->isSoftwareResolved()) {
        // Mapped before the validation is requested, so that an answer given during the dispatch
        // still reruns this command. The guard keeps repeated requests made while waiting from
        // mapping it twice.
        if (!commandMap().hasEventCommand<RetrieveAllStockDataCommand, SoftwareEvent>(
                SoftwareEvent::SOFTWARE_VERSION_VALIDATED))
            commandMap().mapEvent<RetrieveAllStockDataCommand, SoftwareEvent>(SoftwareEvent::SOFTWARE_VERSION_VALIDATED,
                                                                                true);
        dispatch<SoftwareEvent>(SoftwareEvent::SOFTWARE_VALIDATION_REQUESTED);
        return;
    }
    auto& props = *injector().get<ApplicationProperties>();
    // The loading event runs MapLocalDataCheckCommand, so it goes out before load() can deliver
    // parts. After a failure the count is above zero and this block is skipped: the test is still
    // armed from the first attempt, and the retry command shows its own panel.
    if (injector().get<model::Stock>()->failureCount() == 0) {
        dispatch<RemoteDataEvent>(RemoteDataEvent::ALL_STOCK_DATA_LOADING);
        if (!props.isBrisolaAir() && (props.isBYOD() || isStartupComplete(injector())))
            showWaitPanel(injector(), "storeLoadingData");
    }
    injector().get<service::stock::sync::StockDownloader>()->load();
}

void MapLocalDataCheckCommand::execute() {
    auto& props = *injector().get<ApplicationProperties>();
    // The local load and the download may both run this command before the stock is complete; the
    // guard makes the second pass add nothing, so one event runs the test once.
    auto arm = [this](const std::vector<const char*>& types) {
        for (const char* type : types)
            if (!commandMap().hasEventCommand<CheckLocalStockDataAvailabilityCommand, StockEvent>(type))
                commandMap().mapEvent<CheckLocalStockDataAvailabilityCommand, StockEvent>(type);
    };
    arm(ALWAYS);
    if (!props.isBrisolaAir()) arm(NOT_AIR);
    if (props.isDataMode()) arm(DATA_BUILD);
    if (!commandMap().hasEventCommand<UnmapLocalDataCheckCommand, StockEvent>(StockEvent::STOCK_COMPLETE))
        commandMap().mapEvent<UnmapLocalDataCheckCommand, StockEvent>(StockEvent::STOCK_COMPLETE, true);
}

void UnmapLocalDataCheckCommand::execute() {
    // Walks the three lists whatever the mode is now, so it relies on unmapEvent accepting types
    // that were not mapped, such as the DATA_BUILD ones outside the data mode.
    for (const auto* list : {&ALWAYS, &NOT_AIR, &DATA_BUILD})
        for (const char* type : *list) commandMap().unmapEvent<CheckLocalStockDataAvailabilityCommand, StockEvent>(type);
}

std::vector<std::string> missingStockParts(model::Stock& s, const ApplicationProperties& props) {
    std::vector<std::string> missing;
    auto need = [&missing](bool present, const char* name) {
        if (!present) missing.emplace_back(name);
    };
    need(s.languages() != nullptr, "languages");
    need(s.localization() != nullptr, "texts");
    need(s.assets() != nullptr, "retailer assets");
    need(s.generalSettings() != nullptr, "general settings");
    need(s.socialIntegrations() != nullptr, "social integrations");
    // BrisolaAir stops after five parts, even in the data mode. The other modes need eight, and
    // the data mode fourteen, or fifteen when online.
    if (props.isBrisolaAir()) return missing;
    need(s.maincats() != nullptr, "main categories");
    need(s.countries() != nullptr, "countries");
    need(s.states() != nullptr, "states");
    if (!props.isDataMode()) return missing;
    need(s.hasAllProducts(), "products");
    need(s.hasAllPriceBreaks(), "price breaks");
    need(s.hasAllGroupLevelProducts(), "group-level products");
    need(s.groupLevels() != nullptr, "group levels");
    need(s.promotions() != nullptr, "promotions");
    need(s.pageLayoutsGroups() != nullptr, "page layouts");
    if (props.isOnline()) need(s.logistics() != nullptr, "logistics");
    return missing;
}

void CheckLocalStockDataAvailabilityCommand::execute() {
    Log::d("execute", "CheckLocalStockDataAvailabilityCommand");
    // Having the parts is not enough while the downloader is still busy; a later stock event has
    // to run the test again.
    if (injector().get<service::stock::sync::StockDownloader>()->isLoading()) return;
    auto& s = *injector().get<model::Stock>();
    if (missingStockParts(s, *injector().get<ApplicationProperties>()).empty()) s.setComplete();
}

void LoadLocalStockCommand::execute() {
    auto ask = [this](const char* type) { dispatch<LocalPersistenceEvent>(type); };
    ask(LocalPersistenceEvent::LOCAL_GENERAL_SETTINGS_REQUESTED);
    ask(LocalPersistenceEvent::LOCAL_LANGUAGES_REQUESTED);
    ask(LocalPersistenceEvent::LOCAL_SOCIAL_INTEGRATIONS_REQUESTED);
    // The split matches missingStockParts, which asks BrisolaAir for no main categories, countries
    // or states either. Payment configurations are loaded here but do not count towards
    // completeness.
    if (injector().get<ApplicationProperties>()->isBrisolaAir()) return;
    ask(LocalPersistenceEvent::LOCAL_MAINCATS_REQUESTED);
    ask(LocalPersistenceEvent::LOCAL_COUNTRIES_REQUESTED);
    ask(LocalPersistenceEvent::LOCAL_STATES_REQUESTED);
    ask(LocalPersistenceEvent::LOCAL_PAYMENT_CONFIGS_REQUESTED);
}

void mapStockDownloadCommands(platform::CommandMap& commands) {
    commands.mapEvent<RetrieveAllStockDataCommand, RemoteDataEvent>(RemoteDataEvent::RETRIEVE_ALL_STOCK_REQUESTED);
    commands.mapEvent<MapLocalDataCheckCommand, RemoteDataEvent>(RemoteDataEvent::ALL_STOCK_DATA_LOADING);
    commands.mapEvent<MapLocalDataCheckCommand, LocalPersistenceEvent>(LocalPersistenceEvent::ALL_LOCAL_DATA_REQUESTED);
    commands.mapEvent<LoadLocalStockCommand, LocalPersistenceEvent>(LocalPersistenceEvent::ALL_LOCAL_DATA_REQUESTED);
}

}  // namespace mobile::controller::stock::sync
