/*
 * Binds the shared data sources in the injector, together with the adapter through which they
 * reach the rest of the application. A source that needs data calls the adapter, which turns the
 * call into an event on the context's bus, where the command mappings pick it up; version
 * questions go straight to the stored data versions.
 */
#include "mobile/controller/startup/MapDataSourcesCommand.h"

#include "mobile/model/dataSources/AccountSources.h"
#include "mobile/model/dataSources/BYODStoreStockSource.h"
#include "mobile/model/dataSources/BestSellersSource.h"
#include "mobile/model/dataSources/CatalogueSources.h"
#include "mobile/model/dataSources/DesignTemplatesSource.h"
#include "mobile/model/dataSources/IStockSourceServices.h"
#include "mobile/model/dataSources/StockLoadQueue.h"
#include "mobile/model/dataSources/StockSources.h"
#include "mobile/service/local/LocalPersistenceEvent.h"
#include "mobile/service/stock/StockDataVersions.h"
#include "mobile/service/stock/UpdateServiceRequestEvent.h"
#include "platform/core/EventDispatcher.h"
#include "platform/framework/Injector.h"

namespace mobile::controller::startup {

using namespace model::dataSources;

namespace {

// The pipeline as the stock sources see it: requests go out as events on
// the context's bus; versions are the stored data versions.
class StockSourceServices : public IStockSourceServices {
public:
    // Both objects are fetched when the adapter is made, so they must be resolvable by then. The
    // shared pointers keep them alive as long as the adapter.
    explicit StockSourceServices(platform::Injector& in)
        : bus_(in.get<platform::EventDispatcher>()), versions_(in.get<service::stock::StockDataVersions>()) {}

    // The type string picks the command: GET_MAINCATS_REQUESTED, for instance, starts
    // GetMaincatsCommand through the pipeline's mappings. Nothing is returned, so the caller has
    // to learn of the result by another way.
    void requestFromBackend(const std::string& type, const Value& value) override {
        bus_->dispatchEvent(std::make_shared<service::stock::UpdateServiceRequestEvent>(type, value));
    }
    // Same pattern for local data, with the event's middle argument left empty.
    void requestFromDatabase(const std::string& type, const Value& value) override {
        bus_->dispatchEvent(std::make_shared<service::local::LocalPersistenceEvent>(type, std::nullopt, value));
    }
    bool hasLocalVersion(const std::string& entity, const Value& value) const override {
        return versions_->hasLocalVersion(entity, value);
    }
    bool isEntityUpToDate(const std::string& entity, const Value& value) const override {
        return versions_->isEntityUpToDate(entity, value);
    }

private:
    std::shared_ptr<platform::EventDispatcher> bus_;
    std::shared_ptr<service::stock::StockDataVersions> versions_;
};

}  // namespace

void MapDataSourcesCommand::execute() {
    auto& in = injector();
    in.mapSingletonOf<IStockSourceServices, StockSourceServices>();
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
    // Not to be confused with BYODStoreStockSource at the end of the list; the two are separate
    // bindings with separate instances.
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
