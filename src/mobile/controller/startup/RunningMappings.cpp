/*
 * Ties the stock pipeline's commands to the events that start them, in one function that adds rows
 * to the command map and keeps no state. The rows roughly follow the path of the data: requests
 * start the Get commands, backend responses start the Create commands, and local-persistence
 * events start the Retrieve commands. Rows for whole-stock loading, updating and retrying stand
 * around these groups. The position of a row matters wherever two rows listen to the same event
 * type.
 */
#include "mobile/controller/startup/RunningMappings.h"

#include "mobile/controller/startup/PipelineCommands.h"
#include "mobile/model/events/StockEvent.h"
#include "mobile/service/events/StyleServiceEvent.h"
#include "mobile/service/events/UpdateServiceEvents.h"
#include "mobile/service/local/LocalPersistenceEvent.h"
#include "mobile/service/stock/UpdateServiceRequestEvent.h"
#include "mobile/service/stock/sync/SynchronisationEvent.h"
#include "platform/framework/CommandMap.h"

namespace mobile::controller::startup {

using namespace pipeline;  // the table's names of the pipeline's commands
using model::events::StockEvent;
using service::stock::sync::SynchronisationEvent;
using service::events::StyleServiceEvent;
using service::events::UpdateServiceResponseEvent;
using service::local::LocalPersistenceEvent;
using service::stock::RemoteDataEvent;
using service::stock::UpdateServiceRequestEvent;

// Numbers are the rows of the running application's table; rows sharing an
// event type run in this order.
void mapStockPipeline(platform::CommandMap& m) {
    m.mapEvent<RetrieveAllStockDataCommand, RemoteDataEvent>(RemoteDataEvent::RETRIEVE_ALL_STOCK_REQUESTED);  // 1
    m.mapEvent<UpdateAllStockCommand, RemoteDataEvent>(RemoteDataEvent::UPDATE_ALL_STOCK_REQUESTED);  // 2
    // The retry listens to the model's StockEvent, while the rows that start a full retrieval or
    // update listen to RemoteDataEvent.
    m.mapEvent<RetryRetrieveStockDataCommand, StockEvent>(StockEvent::STOCK_DATA_FAILURE);  // 3
    m.mapEvent<MapLocalDataCheckCommand, RemoteDataEvent>(RemoteDataEvent::ALL_STOCK_DATA_LOADING);  // 4
    // ALL_LOCAL_DATA_REQUESTED is mapped twice: here and at row 57 for LoadLocalStockCommand. One
    // such event therefore starts the local data check first and the load second; moving this row
    // below row 57 would turn that round.
    m.mapEvent<MapLocalDataCheckCommand, LocalPersistenceEvent>(LocalPersistenceEvent::ALL_LOCAL_DATA_REQUESTED);  // 5
    // From here to row 26 a request event starts a Get command. When a stock source calls
    // requestFromBackend() with GET_MAINCATS_REQUESTED, the adapter dispatches an
    // UpdateServiceRequestEvent of that type and this row starts GetMaincatsCommand.
    m.mapEvent<GetMaincatsCommand, UpdateServiceRequestEvent>(UpdateServiceRequestEvent::GET_MAINCATS_REQUESTED);  // 6
    m.mapEvent<GetLanguagesCommand, UpdateServiceRequestEvent>(UpdateServiceRequestEvent::GET_LANGUAGES_REQUESTED);  // 7
    m.mapEvent<GetSkinsCommand, UpdateServiceRequestEvent>(UpdateServiceRequestEvent::GET_SKINS_REQUESTED);  // 8
    m.mapEvent<GetStatesCommand, UpdateServiceRequestEvent>(UpdateServiceRequestEvent::GET_STATES_REQUESTED);  // 9
    m.mapEvent<GetAssetsCommand, UpdateServiceRequestEvent>(UpdateServiceRequestEvent::GET_ASSETS_REQUESTED);  // 10
    m.mapEvent<GetPromotionsCommand, UpdateServiceRequestEvent>(UpdateServiceRequestEvent::GET_PROMOTIONS_REQUESTED);  // 11
    m.mapEvent<GetPaperTypesCommand, UpdateServiceRequestEvent>(UpdateServiceRequestEvent::GET_PAPER_TYPES_REQUESTED);  // 12
    // The request constant says LAYOUT, the response constant at row 53 says LAYOUTS; neither can
    // be derived from the other by swapping the ending.
    m.mapEvent<GetPageLayoutsCommand, UpdateServiceRequestEvent>(UpdateServiceRequestEvent::GET_PAGE_LAYOUT_REQUESTED);  // 13
    m.mapEvent<GetLocalizationCommand, UpdateServiceRequestEvent>(UpdateServiceRequestEvent::GET_LOCALIZATION_REQUESTED);  // 14
    m.mapEvent<GetCountriesCommand, UpdateServiceRequestEvent>(UpdateServiceRequestEvent::GET_COUNTRIES_REQUESTED);  // 15
    m.mapEvent<GetLogisticsCommand, UpdateServiceRequestEvent>(UpdateServiceRequestEvent::GET_LOGISTICS_REQUESTED);  // 16
    m.mapEvent<GetProductsPricesCommand, UpdateServiceRequestEvent>(UpdateServiceRequestEvent::GET_PRODUCTS_PRICES_REQUESTED);  // 17
    m.mapEvent<GetProductsCommand, UpdateServiceRequestEvent>(UpdateServiceRequestEvent::GET_PRODUCTS_REQUESTED);  // 18
    // This call adds its five rows at once, so 42, 43 and 56 are registered ahead of row 21 and
    // not where their numbers would put them. That makes a difference only if one of them shares
    // an event type with a row mapped in between.
    stock::mapCartPriceRefreshCommands(m);  // 19, 20, 42, 43, 56: the cart price refresh
    m.mapEvent<GetGroupLevelsCommand, UpdateServiceRequestEvent>(UpdateServiceRequestEvent::GET_GROUP_LEVELS_REQUESTED);  // 21
    m.mapEvent<GetGroupLevelProductsCommand, UpdateServiceRequestEvent>(UpdateServiceRequestEvent::GET_GROUP_LEVEL_PRODUCTS_REQUESTED);  // 22
    // Ordinary and BYOD stores go to the same command; the two rows differ in nothing but the
    // event type, so the command can tell the requests apart only by the event it receives.
    m.mapEvent<GetStoresCommand, UpdateServiceRequestEvent>(UpdateServiceRequestEvent::GET_STORES_REQUESTED);  // 23
    m.mapEvent<GetStoresCommand, UpdateServiceRequestEvent>(UpdateServiceRequestEvent::GET_BYOD_STORES_REQUESTED);  // 24
    m.mapEvent<GetGeneralSettingsCommand, UpdateServiceRequestEvent>(UpdateServiceRequestEvent::GET_GENERAL_SETTINGS_REQUESTED);  // 25
    m.mapEvent<GetAppModeSettingsCommand, UpdateServiceRequestEvent>(UpdateServiceRequestEvent::GET_APP_MODE_SETTINGS_REQUESTED);  // 26
    m.mapEvent<UpdateCommand, SynchronisationEvent>(SynchronisationEvent::UPDATE_ALL_REQUESTED);  // 27
    // The numbering jumps from 27 to 33 here, and again further down. A row keeps its number from
    // the table even where its neighbours are not mapped in this function, so the numbers are
    // labels and not a count of the calls.
    m.mapEvent<AppModeSettingsCreateCommand, UpdateServiceResponseEvent>(UpdateServiceResponseEvent::GET_APP_MODE_SETTINGS_RESPONSE);  // 33
    // Skins do not wait for an UpdateServiceResponseEvent as the neighbouring rows do, but for the
    // style service's own event that its download is complete.
    m.mapEvent<SkinsCreateCommand, StyleServiceEvent>(StyleServiceEvent::STYLES_DOWNLOAD_COMPLETE);  // 34
    m.mapEvent<AssetsCreateCommand, UpdateServiceResponseEvent>(UpdateServiceResponseEvent::GET_ASSETS_RESPONSE);  // 38
    m.mapEvent<LanguagesCreateCommand, UpdateServiceResponseEvent>(UpdateServiceResponseEvent::GET_LANGUAGES_RESPONSE);  // 40
    m.mapEvent<LocalizationCreateCommand, UpdateServiceResponseEvent>(UpdateServiceResponseEvent::GET_LOCALIZATION_RESPONSE);  // 41
    m.mapEvent<PopulateStoresCommand, UpdateServiceResponseEvent>(UpdateServiceResponseEvent::GET_STORES_RESPONSE);  // 44
    // One general-settings response starts three commands in turn: payment configuration, social
    // integration, then the general settings themselves. Each takes its part from the same event
    // type, so a change to that response concerns all three rows.
    m.mapEvent<PaymentConfigCreateCommand, UpdateServiceResponseEvent>(UpdateServiceResponseEvent::GET_GENERAL_SETTINGS_RESPONSE);  // 45
    m.mapEvent<SocialIntegrationConfigCreateCommand, UpdateServiceResponseEvent>(UpdateServiceResponseEvent::GET_GENERAL_SETTINGS_RESPONSE);  // 46
    m.mapEvent<GeneralSettingsCreateCommand, UpdateServiceResponseEvent>(UpdateServiceResponseEvent::GET_GENERAL_SETTINGS_RESPONSE);  // 47
    m.mapEvent<ProductsCreateCommand, UpdateServiceResponseEvent>(UpdateServiceResponseEvent::GET_PRODUCTS_RESPONSE);  // 48
    // Paper types have two response types, the second for a request by ids, and both end in the
    // same Create command.
    m.mapEvent<PaperTypesCreateCommand, UpdateServiceResponseEvent>(UpdateServiceResponseEvent::GET_PAPER_TYPES_RESPONSE);  // 51
    m.mapEvent<PaperTypesCreateCommand, UpdateServiceResponseEvent>(UpdateServiceResponseEvent::GET_PAPER_TYPES_BY_IDS_RESPONSE);  // 52
    m.mapEvent<PageLayoutCreateCommand, UpdateServiceResponseEvent>(UpdateServiceResponseEvent::GET_PAGE_LAYOUTS_RESPONSE);  // 53
    m.mapEvent<LoadLocalStockCommand, LocalPersistenceEvent>(LocalPersistenceEvent::ALL_LOCAL_DATA_REQUESTED);  // 57
    // From here to row 92 most entities have a pair of rows, UPDATED and REQUESTED, that start the
    // same Retrieve command, so data that has just changed and data that is asked for take one
    // path. An entity added with only one of the two rows would not react to the other event.
    m.mapEvent<MaincatsRetrieveCommand, LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_MAINCATS_UPDATED);  // 58
    // A stock source reaches a row like this through requestFromDatabase(): called with
    // LOCAL_MAINCATS_REQUESTED, it dispatches a LocalPersistenceEvent of that type.
    m.mapEvent<MaincatsRetrieveCommand, LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_MAINCATS_REQUESTED);  // 59
    m.mapEvent<LanguagesRetrieveCommand, LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_LANGUAGES_UPDATED);  // 60
    m.mapEvent<LanguagesRetrieveCommand, LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_LANGUAGES_REQUESTED);  // 61
    m.mapEvent<LocalizationRetrieveCommand, LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_LOCALIZATION_UPDATED);  // 62
    m.mapEvent<LocalizationRetrieveCommand, LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_LOCALIZATION_REQUESTED);  // 63
    // No REQUESTED row goes with this one, so in this function only the UPDATED event starts the
    // command.
    m.mapEvent<GenericLocalizationRetrieveCommand, LocalPersistenceEvent>(LocalPersistenceEvent::GENERIC_LOCALIZATION_UPDATED);  // 64
    m.mapEvent<StatesRetrieveCommand, LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_STATES_UPDATED);  // 65
    m.mapEvent<StatesRetrieveCommand, LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_STATES_REQUESTED);  // 66
    m.mapEvent<AssetsRetrieveCommand, LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_ASSETS_UPDATED);  // 67
    // The trailing true belongs to this row alone of the pair; the UPDATED row above omits it for
    // the same command.
    m.mapEvent<AssetsRetrieveCommand, LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_ASSETS_REQUESTED, true);  // 68
    m.mapEvent<CountriesRetrieveCommand, LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_COUNTRIES_UPDATED);  // 69
    m.mapEvent<CountriesRetrieveCommand, LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_COUNTRIES_REQUESTED);  // 70
    m.mapEvent<PaperTypesRetrieveCommand, LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_PAPER_TYPES_UPDATED);  // 71
    m.mapEvent<PaperTypesRetrieveCommand, LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_PAPER_TYPES_REQUESTED);  // 72
    m.mapEvent<ProductsRetrieveCommand, LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_PRODUCTS_UPDATED);  // 73
    m.mapEvent<ProductsRetrieveCommand, LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_PRODUCTS_REQUESTED);  // 74
    // Rows 75 to 80 are the reading side of what rows 45 to 47 take from a single response. Here
    // general settings, payment configs and social integrations each have their own events, so one
    // can be read again without the other two.
    m.mapEvent<GeneralSettingsRetrieveCommand, LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_GENERAL_SETTINGS_UPDATED);  // 75
    m.mapEvent<GeneralSettingsRetrieveCommand, LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_GENERAL_SETTINGS_REQUESTED);  // 76
    m.mapEvent<PaymentConfigRetrieveCommand, LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_PAYMENT_CONFIGS_UPDATED);  // 77
    m.mapEvent<PaymentConfigRetrieveCommand, LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_PAYMENT_CONFIGS_REQUESTED);  // 78
    m.mapEvent<SocialIntegrationConfigRetrieveCommand, LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_SOCIAL_INTEGRATIONS_UPDATED);  // 79
    m.mapEvent<SocialIntegrationConfigRetrieveCommand, LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_SOCIAL_INTEGRATIONS_REQUESTED);  // 80
    m.mapEvent<LogisticsRetrieveCommand, LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_LOGISTICS_UPDATED);  // 81
    m.mapEvent<LogisticsRetrieveCommand, LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_LOGISTICS_REQUESTED);  // 82
    // Price breaks are read on their own events. LOCAL_PRODUCTS_UPDATED at row 73 starts
    // ProductsRetrieveCommand and not this command.
    m.mapEvent<ProductsPriceBreaksRetrieveCommand, LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_PRODUCTS_PRICE_BREAKS_UPDATED);  // 83
    m.mapEvent<ProductsPriceBreaksRetrieveCommand, LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_PRODUCTS_PRICE_BREAKS_REQUESTED);  // 84
    m.mapEvent<PromotionsRetrieveCommand, LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_PROMOTIONS_UPDATED);  // 85
    m.mapEvent<PromotionsRetrieveCommand, LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_PROMOTIONS_REQUESTED);  // 86
    m.mapEvent<PageLayoutsRetrieveCommand, LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_PAGE_LAYOUTS_UPDATED);  // 87
    m.mapEvent<PageLayoutsRetrieveCommand, LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_PAGE_LAYOUTS_REQUESTED);  // 88
    m.mapEvent<GroupLevelsRetrieveCommand, LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_GROUP_LEVELS_UPDATED);  // 89
    m.mapEvent<GroupLevelsRetrieveCommand, LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_GROUP_LEVELS_REQUESTED);  // 90
    // Likewise, the products of group levels have events apart from those of the levels; a
    // LOCAL_GROUP_LEVELS_UPDATED event does not reach this row.
    m.mapEvent<GroupLevelProductsRetrieveCommand, LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_GROUP_LEVEL_PRODUCTS_UPDATED);  // 91
    m.mapEvent<GroupLevelProductsRetrieveCommand, LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_GROUP_LEVEL_PRODUCTS_REQUESTED);  // 92
    // STOCK_PROMOTIONS_UPDATED is a StockEvent and distinct from LOCAL_PROMOTIONS_UPDATED at row
    // 85, which starts PromotionsRetrieveCommand instead.
    m.mapEvent<StockPromotionsUpdatedCommand, StockEvent>(StockEvent::STOCK_PROMOTIONS_UPDATED);  // 93
    // Backgrounds have no request row here; they are started by the stock reporting itself
    // complete.
    m.mapEvent<GetBackgroundsCommand, StockEvent>(StockEvent::STOCK_COMPLETE, true);  // 105
}

}  // namespace mobile::controller::startup
