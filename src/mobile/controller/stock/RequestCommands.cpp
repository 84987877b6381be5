/*
 * Turns each stock request event into a single call on UpdateService, or on StyleDownloader for
 * skins. mapStockRequestCommands binds the event types to command classes; when such an event is
 * dispatched, the shared execute() hands the injected service and the typed event to the
 * subclass's request(). Most commands use only the fact that the event arrived, while the product,
 * price, group-level-product and localization ones also read its value. No command keeps a result
 * or waits for one.
 */
#include "mobile/controller/stock/RequestCommands.h"

#include "common/util/logging/Log.h"
#include "common/util/types/Lax.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/remote/StyleDownloader.h"
#include "mobile/service/remote/UpdateService.h"
#include "mobile/service/stock/UpdateServiceRequestEvent.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"
#include "util/system/Platform.h"

namespace mobile::controller::stock {

using common::util::logging::Log;
using service::remote::UpdateService;
using service::stock::UpdateServiceRequestEvent;
using E = UpdateServiceRequestEvent;

namespace {

// The event's value is optional; value_or spares the callers a check and lets the load call go out
// even when the request named no code.
std::string codeOf(const UpdateServiceRequestEvent& event) { return event.value.value_or(""); }

}  // namespace

// The service is resolved when the command is constructed, so it has to be registered with the
// injector before a mapped event can start one of these commands.
StockRequestCommand::StockRequestCommand(platform::Injector& injector)
    : service_(injector.get<UpdateService>()) {}

// The cast relies on the mapping below, which registers these commands for
// UpdateServiceRequestEvent only; mapping one to another event class would break it.
void StockRequestCommand::execute() { request(*service_, eventAs<UpdateServiceRequestEvent>()); }

void GetGeneralSettingsCommand::request(UpdateService& s, const E&) {
    Log::v("execute()", "GetGeneralSettingsCommand");
    s.loadGeneralSettings();
}

void GetAppModeSettingsCommand::request(UpdateService& s, const E&) {
    Log::d("execute", "GetAppModeSettingsCommand");
    s.loadAppModeSettings();
}

void GetLanguagesCommand::request(UpdateService& s, const E&) { s.loadLanguages(); }

void GetLocalizationCommand::request(UpdateService& s, const E& event) {
    Log::d("execute", "GetLocalizationCommand");
    // The text is wrapped in a platform::Value because the lenient conversion works on that type;
    // a value of "3" asks for localization 3.
    s.loadLocalization(event.value ? common::util::types::Lax::toInt(platform::Value(*event.value)) : 0);
}

void GetAssetsCommand::request(UpdateService& s, const E&) { s.loadAssets(); }
void GetMaincatsCommand::request(UpdateService& s, const E&) { s.loadMaincats(); }
void GetProductsCommand::request(UpdateService& s, const E& event) { s.loadProducts(codeOf(event)); }
void GetProductsPricesCommand::request(UpdateService& s, const E& event) { s.loadProductPrices(codeOf(event)); }
void GetGroupLevelsCommand::request(UpdateService& s, const E&) { s.loadGroupLevels(); }
void GetGroupLevelProductsCommand::request(UpdateService& s, const E& event) { s.loadGroupLevelProducs(codeOf(event)); }

void GetStatesCommand::request(UpdateService& s, const E&) {
    Log::d("execute()", "GetStatesCommand");
    s.loadStates();
}

void GetCountriesCommand::request(UpdateService& s, const E&) {
    Log::d("execute()", "GetCountriesCommand");
    s.loadCountries();
}

void GetLogisticsCommand::request(UpdateService& s, const E&) {
    Log::d("execute()", "GetLogisticsCommand");
    s.loadLogistics();
}

void GetPromotionsCommand::request(UpdateService& s, const E&) {
    Log::d("execute()", "GetPromotionsCommand");
    s.loadPromotions();
}

void GetPaperTypesCommand::request(UpdateService& s, const E&) {
    Log::d("execute()", "GetPaperTypesCommand");
    s.loadPaperTypes();
}

void GetPageLayoutsCommand::request(UpdateService& s, const E&) {
    Log::d("execute()", "GetPageLayoutsCommand");
    s.loadPageLayouts();
}

void GetStoresCommand::request(UpdateService& s, const E& event) {
    // Two event types are mapped to this class, so the type decides here, and the event's value is
    // not read. A third type mapped to it would end up in the BYOD branch.
    if (event.type() != E::GET_BYOD_STORES_REQUESTED) {
        s.loadStores();
        return;
    }
    const bool iOS = ::util::system::Platform::current() == ::util::system::Platform::IOS;
    s.loadStores(iOS ? "BYODIOS" : "BYODAndroid");
}

// Derives from Command directly because it needs no UpdateService. The user group is read when the
// event is handled, so a group changed beforehand is the one whose style is loaded.
void GetSkinsCommand::execute() {
    auto properties = injector().get<service::local::ApplicationProperties>();
    injector().get<service::remote::StyleDownloader>()->downloadStyle(properties->userGroupId());
}

// A new request type needs a line here, otherwise its event starts no command from this table.
// GetStoresCommand is listed twice on purpose, since it tells its two events apart itself.
void mapStockRequestCommands(platform::CommandMap& m) {
    m.mapEvent<GetGeneralSettingsCommand, E>(E::GET_GENERAL_SETTINGS_REQUESTED);
    m.mapEvent<GetAppModeSettingsCommand, E>(E::GET_APP_MODE_SETTINGS_REQUESTED);
    m.mapEvent<GetLanguagesCommand, E>(E::GET_LANGUAGES_REQUESTED);
    m.mapEvent<GetLocalizationCommand, E>(E::GET_LOCALIZATION_REQUESTED);
    m.mapEvent<GetAssetsCommand, E>(E::GET_ASSETS_REQUESTED);
    m.mapEvent<GetMaincatsCommand, E>(E::GET_MAINCATS_REQUESTED);
    m.mapEvent<GetProductsCommand, E>(E::GET_PRODUCTS_REQUESTED);
    m.mapEvent<GetProductsPricesCommand, E>(E::GET_PRODUCTS_PRICES_REQUESTED);
    m.mapEvent<GetGroupLevelsCommand, E>(E::GET_GROUP_LEVELS_REQUESTED);
    m.mapEvent<GetGroupLevelProductsCommand, E>(E::GET_GROUP_LEVEL_PRODUCTS_REQUESTED);
    m.mapEvent<GetStatesCommand, E>(E::GET_STATES_REQUESTED);
    m.mapEvent<GetCountriesCommand, E>(E::GET_COUNTRIES_REQUESTED);
    m.mapEvent<GetLogisticsCommand, E>(E::GET_LOGISTICS_REQUESTED);
    m.mapEvent<GetPromotionsCommand, E>(E::GET_PROMOTIONS_REQUESTED);
    m.mapEvent<GetPaperTypesCommand, E>(E::GET_PAPER_TYPES_REQUESTED);
    m.mapEvent<GetPageLayoutsCommand, E>(E::GET_PAGE_LAYOUT_REQUESTED);
    m.mapEvent<GetStoresCommand, E>(E::GET_STORES_REQUESTED);
    m.mapEvent<GetStoresCommand, E>(E::GET_BYOD_STORES_REQUESTED);
    m.mapEvent<GetSkinsCommand, E>(E::GET_SKINS_REQUESTED);
}

}  // namespace mobile::controller::stock
