/*
 * Binds each kind of stock list to the event types that request and announce it and to the place
 * in the stock model where it is read. The constructors mostly just pass a StockEntity and a
 * reader function to their base, and the sources for one main category add its code. Countries and
 * stores derive directly from StockDataSource and read the stock model in their own
 * getDataFromStockCache(). Stores alone name no local request event, which makes them unversioned:
 * they are not read from the database, and they age by time.
 */
#include "mobile/model/dataSources/StockSources.h"

#include "mobile/model/events/StockEvent.h"

namespace mobile::model::dataSources {

using events::StockEvent;

// The braces fill a StockEntity by position: entity, backend request, local request, failure,
// update. All five are strings, so two swapped ones would still compile, and the source would then
// send or await the wrong event.
CountriesSource::CountriesSource(platform::Injector& injector)
    : StockDataSource(injector, {"Country", "getCountriesRequested", "localContriesRequested", "getCountriesFailure",
                                 StockEvent::STOCK_COUNTRIES_UPDATED}) {}

void CountriesSource::init() {
    // Countries may already be in the stock model before this source's first load. Flagging them
    // as cached lets that load answer from memory when a local version exists, instead of reading
    // the database first.
    if (stock().countries()) flagCached();
}

ui::DataList CountriesSource::getDataFromStockCache() {
    const auto& held = stock().countries();
    if (!held) return {};
    // The vector is copied but its elements are shared: a caller's list keeps its own order and
    // length, while a change to a Country shows in both.
    return ui::DataList::of<std::shared_ptr<domain::Country>>(std::vector<std::shared_ptr<domain::Country>>(*held));
}

// The reader gets the Stock as a parameter because the base is still to be constructed at this
// point, so stock() cannot be called while the arguments are built.
StatesSource::StatesSource(platform::Injector& injector)
    : StockListSource(injector,
                      {"State", "getStatesRequested", "localStatesRequested", "getStatesFailure",
                       StockEvent::STOCK_STATES_UPDATED},
                      [](Stock& s) { return s.states(); }, true) {}

MaincatsSource::MaincatsSource(platform::Injector& injector)
    : StockListSource(injector,
                      {"Maincat", "getMaincatsRequested", "localMaincatsRequested", "getMaincatsFailure",
                       StockEvent::STOCK_MAINCATS_UPDATED},
                      [](Stock& s) { return s.maincats(); }, true) {}

LogisticsSource::LogisticsSource(platform::Injector& injector)
    : StockListSource(injector,
                      {"Logistic", "getLogisticsRequested", "localLogisticsRequested", "getLogisticsFailure",
                       StockEvent::STOCK_LOGISTICS_UPDATED},
                      [](Stock& s) { return s.logistics(); }) {}

PaperTypesSource::PaperTypesSource(platform::Injector& injector)
    : StockListSource(injector,
                      {"PaperType", "getPaperTypesRequested", "localPaperTypesRequested", "getPaperTypesFailure",
                       StockEvent::STOCK_PAPER_TYPES_UPDATED},
                      [](Stock& s) { return s.productPaperTypes(); }) {}

PromotionsSource::PromotionsSource(platform::Injector& injector)
    : StockListSource(injector,
                      {"Promotion", "getPromotionsRequested", "localPromotionsRequested", "getPromotionsFailure",
                       StockEvent::STOCK_PROMOTIONS_UPDATED},
                      [](Stock& s) { return s.promotions(); }) {}

// The entity name keys the data version and the other strings are matched as whole event types, so
// the singular and plural forms here are not interchangeable.
PageLayoutsSource::PageLayoutsSource(platform::Injector& injector)
    : StockListSource(injector,
                      {"PageLayoutGroup", "getPageLayoutRequested", "localPageLayoutsRequested",
                       "getPageLayoutsFailure", StockEvent::STOCK_PAGE_LAYOUTS_UPDATED},
                      [](Stock& s) { return s.pageLayoutsGroups(); }) {}

GroupLevelsSource::GroupLevelsSource(platform::Injector& injector)
    : StockListSource(injector,
                      {"GroupLevel", "getGroupLevelsRequested", "localGroupLevelsRequested", "getGroupLevelsFailure",
                       StockEvent::STOCK_GROUP_LEVELS_UPDATED},
                      [](Stock& s) { return s.groupLevels(); }, true) {}

// The code is moved into the base, so the reader captures nothing and receives the code again as
// its second parameter.
GroupLevelProductsSource::GroupLevelProductsSource(platform::Injector& injector, std::string code)
    : MaincatListSource(injector,
                        {"GroupLevelProductLk", "getMainCatGroupLevelProductsRequested",
                         "localGroupLevelProductsRequested", "getMainCatGroupLevelProductsFailure",
                         StockEvent::STOCK_GROUP_LEVEL_PRODUCTS_UPDATED},
                        std::move(code), [](Stock& s, const std::string& c) { return s.groupLevelProductsForMaincat(c); }) {}

// The entity name has no category code in it. StockLoadQueue compares just that name, so two codes
// of "Product" count as the same entity there, while "Product" and "ProductPriceBreak" do not.
ProductsSource::ProductsSource(platform::Injector& injector, std::string code)
    : MaincatListSource(injector,
                        {"Product", "getProductsRequested", "localProductsRequested", "getProductsFailure",
                         StockEvent::STOCK_PRODUCTS_UPDATED},
                        std::move(code), [](Stock& s, const std::string& c) { return s.productsForMaincat(c); }) {}

ProductPricesSource::ProductPricesSource(platform::Injector& injector, std::string code)
    : MaincatListSource(injector,
                        {"ProductPriceBreak", "getProductsPricesRequested", "localProductsPriceBreaksRequested",
                         "getProductsPricesFailure", StockEvent::STOCK_PRODUCTS_PRICES_UPDATED},
                        std::move(code), [](Stock& s, const std::string& c) { return s.priceBreaksForMaincat(c); }) {}

// The request event is the caller's choice, but the failure and update events are fixed, so
// sources built with different requests listen for the same answers. With std::nullopt as the
// local request, localPath() finds no local version and can only use the held list or report the
// error.
StoresSource::StoresSource(platform::Injector& injector, std::string serviceEventType)
    : StockDataSource(injector, {"Store", std::move(serviceEventType), std::nullopt, "getStoresFailure",
                                 StockEvent::STOCK_STORES_UPDATED}),
      countries_(injector.get<CountriesSource>()) {}

ui::DataList StoresSource::getDataFromStockCache() {
    if (const auto held = stock().stores()) {
        // The list is copied into stores_ before the stock model lets go of it, and later calls
        // answer from stores_ until the stock model holds a new list. isDataSynchronized() calls
        // this method too, so a mere check for freshness already takes the list out of the stock
        // model.
        stores_ = std::make_shared<const std::vector<std::shared_ptr<domain::Store>>>(*held);
        stock().setStores(nullptr);
    }
    return ui::DataList::of<std::shared_ptr<domain::Store>>(stores_);
}

}  // namespace mobile::model::dataSources
