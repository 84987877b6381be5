#include "mobile/controller/startup/StockSteps.h"

#include "mobile/controller/startup/StartupNavigation.h"

#include "common/util/logging/Log.h"
#include "mobile/controller/startup/ValidateAppModeCommand.h"
#include "mobile/controller/startup/events/StartupEvent.h"
#include "mobile/model/Stock.h"
#include "mobile/service/local/AppModeSettingsHelper.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/local/LocalPersistence.h"
#include "mobile/service/local/LocalPersistenceEvent.h"
#include "mobile/service/stock/StockDataVersions.h"
#include "mobile/service/stock/UpdateServiceRequestEvent.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"

namespace mobile::controller::startup {

using common::util::logging::Log;
using events::StartupEvent;
using service::local::ApplicationProperties;
using service::local::LocalPersistenceEvent;

void LoadRetailerAssetsCommand::execute() {
    // A data-build run stores everything afresh (see isComplete): what it
    // read now would stand in for what it must fetch.
    if (injector().get<ApplicationProperties>()->isDataMode()) return;
    if (injector().get<service::local::LocalPersistence>()->didDatabaseExist())
        dispatch<LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_ASSETS_REQUESTED);
}

bool CheckLocalStockDataCompletenessCommand::isComplete() {
    if (!injector().get<service::local::LocalPersistence>()->didDatabaseExist()) return false;
    auto properties = injector().get<ApplicationProperties>();
    // A data-build run makes its folder from the backend as it is now.
    // Whatever the folder holds from before (a finished run, a killed one, a
    // normal start's database, the bundled seed) is erased and fetched again:
    // only a download brings the catalogue parts the run ends on.
    if (properties->isDataMode()) return false;
    if (properties->isBYOD() && !properties->store()) return false;
    const auto& versions = *injector().get<service::stock::StockDataVersions>();
    for (const char* entity : {"GeneralSettings", "RetailerAsset", "Language"})
        if (!versions.hasLocalVersion(entity)) return false;
    if (properties->isBrisolaAir()) return true;
    for (const char* entity : {"Maincat", "GroupLevel", "Country", "State"})
        if (!versions.hasLocalVersion(entity)) return false;
    return true;
}

void CheckLocalStockDataCompletenessCommand::execute() {
    if (!isComplete()) {
        Log::d("Stock data incomplete", TAG);
        dispatch<StartupEvent>(StartupEvent::LOCAL_STOCK_DATA_INCOMPLETE);
        return;
    }
    auto properties = injector().get<ApplicationProperties>();
    auto stock = injector().get<model::Stock>();
    if (properties->isBrisolaAir()) {
        stock->setInitialSource(true);
    } else {
        Log::d("Stock data complete", TAG);
        if (!properties->wasModeChanged()) stock->setInitialSource(true);
    }
    dispatch<LocalPersistenceEvent>(LocalPersistenceEvent::ALL_LOCAL_DATA_REQUESTED);
}

void RequestMissingDataCommand::execute() {
    Log::d("execute", TAG);
    const bool asked = event() && event()->type() == StartupEvent::APP_MODE_VALIDATED_STOCK_REQUIRED;
    if (asked) ValidateAppModeCommand::unmapFollowUps(commandMap());
    if (asked || injector().get<ApplicationProperties>()->wasModeChanged())
        requestStock();
    else
        requestAppModeSettings();
}

void RequestMissingDataCommand::requestStock() {
    auto properties = injector().get<ApplicationProperties>();
    if (!properties->isBYOD()) {
        dispatch<service::stock::RemoteDataEvent>(service::stock::RemoteDataEvent::RETRIEVE_ALL_STOCK_REQUESTED);
        return;
    }
    if (properties->isDataMode()) {
        dispatch<StartupEvent>(StartupEvent::LOAD_BYOD_DATA_REQUESTED);
        return;
    }
    // The kiosk's store choice is the initial process; the chain goes on
    // when that store's stock completes the model.
    if (auto nav = injector().tryGet<StartupNavigation>()) nav->setCurrentProcess("InitialProcess");
    else Log::w("No store is chosen and the store choice is not in this build", TAG);
}

void RequestMissingDataCommand::requestAppModeSettings() {
    commandMap().mapEvent<RequestMissingDataCommand, StartupEvent>(StartupEvent::APP_MODE_VALIDATED_STOCK_REQUIRED,
                                                                   true);
    ValidateAppModeCommand::mapFollowUps(commandMap());
    injector().get<service::local::AppModeSettingsHelper>()->update(false, false, false, -1);
    dispatch<service::stock::UpdateServiceRequestEvent>(
        service::stock::UpdateServiceRequestEvent::GET_APP_MODE_SETTINGS_REQUESTED);
}

}  // namespace mobile::controller::startup
