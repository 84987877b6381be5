#include "mobile/controller/startup/StockSteps.h"

#include "mobile/controller/startup/StartupNavigation.h"

#include <charconv>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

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
#include "mobile/util/AssetResolver.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"

namespace mobile::controller::startup {

using common::util::logging::Log;
using events::StartupEvent;
using service::local::ApplicationProperties;
using service::local::LocalPersistenceEvent;

namespace {

// The texts of the application's language: their version and their file
// (the downloaded one, or the copy the application carries). A first start
// stores them after the languages and writes their file after storing their
// version, so a start killed in between leaves the rest without them. Before
// a language is chosen (a database the application carries, first opened)
// the start takes the retailer's default language among those stored: the
// texts of some stored language must then be whole.
bool textsStored(platform::Injector& injector, const ApplicationProperties& properties,
                 const service::stock::StockDataVersions& versions) {
    constexpr const char* entity = "Localization";
    std::vector<std::string> languages;
    if (const int32_t chosen = properties.languageId(); chosen != -1) {
        if (versions.hasLocalVersion(entity, std::to_string(chosen))) languages.push_back(std::to_string(chosen));
    } else {
        languages = versions.localValues(entity);
    }
    auto resolver = injector.tryGet<mobile::util::AssetResolver>();
    for (const auto& value : languages) {
        int32_t language = 0;
        const char* end = value.data() + value.size();
        if (auto [stop, error] = std::from_chars(value.data(), end, language); error != std::errc() || stop != end)
            continue;
        if (!resolver) return true;
        std::error_code ec;
        if (std::filesystem::is_regular_file(resolver->getLocaleFile(language, false), ec) ||
            std::filesystem::is_regular_file(resolver->getLocaleFile(language, true), ec))
            return true;
    }
    return false;
}

}  // namespace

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
    if (!textsStored(injector(), *properties, versions)) return false;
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
