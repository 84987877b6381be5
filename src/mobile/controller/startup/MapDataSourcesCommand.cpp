#include "mobile/controller/startup/MapDataSourcesCommand.h"

#include "mobile/model/dataSources/AccountSources.h"
#include "mobile/model/dataSources/BYODStoreStockSource.h"
#include "mobile/model/dataSources/BestSellersSource.h"
#include "mobile/model/dataSources/CatalogueSources.h"
#include "mobile/model/dataSources/DesignTemplatesSource.h"
#include "mobile/model/dataSources/StockLoadQueue.h"
#include "mobile/model/dataSources/StockSources.h"
#include "platform/framework/Injector.h"

namespace mobile::controller::startup {

void MapDataSourcesCommand::execute() {
    using namespace model::dataSources;
    auto& in = injector();
    in.mapSingleton<StockLoadQueue>();
    in.mapSingleton<MaincatsSource>();
    in.mapSingleton<PaperTypesSource>();
    in.mapSingleton<PageLayoutsSource>();
    in.mapSingleton<PromotionsSource>();
    in.mapSingleton<ProductPricesLksSources>();
    in.mapSingleton<GroupLevelsSource>();
    in.mapSingleton<GroupLevelNodeSources>();
    in.mapSingleton<StatesSource>();
    in.mapSingleton<CountriesSource>();
    in.mapSingleton<BYODStoresSource>();
    in.mapSingleton<LogisticStoresSource>();
    in.mapSingleton<LogisticsSource>();
    in.mapSingleton<DesignTemplatesSource>();
    in.mapSingleton<AllProductPricesLksSource>();
    in.mapSingleton<BestSellersSource>();
    in.mapSingleton<OrdersSource>();
    in.mapSingleton<AddressesSource>();
    in.mapSingleton<CartItemsSource>();
    in.mapSingleton<RetailersSource>();
    in.mapSingleton<BYODStoreStockSource>();
}

}  // namespace mobile::controller::startup
