/*
 * Drives stock data sources against a real Stock, event dispatcher and load queue, with a fake for
 * the services that would send requests. A test fills the fake's sets of stored and up-to-date
 * versions, calls synchronize and load, then plays the backend or the database by updating the
 * stock or dispatching a failure event. Requests and callback results go into one shared text log,
 * so an expectation checks their order as well as their content. Taking the log empties it, so the
 * next expectation sees just what happened since.
 */
#include "mobile/model/dataSources/StockSources.h"

#include <gtest/gtest.h>

#include <set>

#include "mobile/model/events/StockEvent.h"
#include "platform/core/Clock.h"

namespace {

using namespace mobile::model::dataSources;
using mobile::model::RecordList;
using mobile::model::Stock;
using mobile::ui::DataList;
using mobile::ui::ErrorLocale;
namespace domain = mobile::model::domain;
using Lines = std::vector<std::string>;

// An empty vector still gives a non-null list, which the sources report as data of size 0 and not
// as a failure.
template <class T>
RecordList<T> listOf(std::vector<std::shared_ptr<T>> items) {
    return std::make_shared<const std::vector<std::shared_ptr<T>>>(std::move(items));
}

// Records the requests; versions are named "Entity" or "Entity_value".
struct FakeServices : IStockSourceServices {
    // Null until the fixture's constructor assigns it; both request methods dereference it
    // unchecked.
    std::shared_ptr<Lines> log;
    // Two independent sets of keys: a version that is both stored and up to date has to be
    // inserted into each.
    std::set<std::string> local, current;
    // "Product" with value "D" gives "Product_D"; "Country" without a value stays "Country".
    static std::string key(const std::string& e, const Value& v) { return v ? e + "_" + *v : e; }
    void requestFromBackend(const std::string& type, const Value& v) override {
        // Records the request and answers nothing, so a load stays pending until the test sends
        // the answer itself.
        log->push_back("backend " + type + (v ? " " + *v : ""));
    }
    void requestFromDatabase(const std::string& type, const Value& v) override {
        log->push_back("database " + type + (v ? " " + *v : ""));
    }
    bool hasLocalVersion(const std::string& e, const Value& v) const override { return local.count(key(e, v)); }
    bool isEntityUpToDate(const std::string& e, const Value& v) const override { return current.count(key(e, v)); }
};

struct StockSources : ::testing::Test {
    // Declared first, so it is constructed before the stock and the queue and destroyed after
    // them.
    platform::ScopedVirtualClock clock{1000};
    std::shared_ptr<Lines> log = std::make_shared<Lines>();
    std::shared_ptr<platform::EventDispatcher> bus = std::make_shared<platform::EventDispatcher>();
    std::shared_ptr<FakeServices> services = std::make_shared<FakeServices>();
    std::shared_ptr<StockLoadQueue> queue = std::make_shared<StockLoadQueue>();
    platform::Injector injector;
    std::shared_ptr<Stock> stock;

    StockSources() {
        services->log = log;
        injector.mapValue(bus);
        // Converted to the interface pointer so that the mapping is deduced for
        // IStockSourceServices, not for FakeServices.
        injector.mapValue(std::shared_ptr<IStockSourceServices>(services));
        injector.mapValue(queue);
        // The stock is built from the injector, so the dispatcher, services and queue are mapped
        // before it, and the stock itself after.
        stock = std::make_shared<Stock>(injector);
        injector.mapValue(stock);
        injector.mapSingleton<CountriesSource>();
    }
    // Null data is what marks a failure: a list of two logs "D got 2", null data logs "D failed "
    // plus the error key, or "none" without one.
    mobile::ui::LoadCallback caller(const std::string& name) {
        return mobile::ui::makeLoadCallback([this, name](const DataList& d, const ErrorLocale& e) {
            log->push_back(name + (d ? " got " + std::to_string(d.size()) : " failed " + e.value_or("none")));
        });
    }
    // The event has a type but no category, so it cannot tell which category's request failed.
    void fail(const std::string& type) { bus->dispatch(type); }
    // Swaps the contents and keeps the vector object, so the pointer held by the fake stays on the
    // same log.
    Lines take() { return std::exchange(*log, {}); }
    RecordList<domain::Product> products(int n) {
        std::vector<std::shared_ptr<domain::Product>> v;
        for (int i = 0; i < n; ++i) v.push_back(std::make_shared<domain::Product>(i + 1));
        return listOf(std::move(v));
    }
};

// The three product sources take turns because they share an entity, while prices belong to
// another entity and go out beside D. S was asked for after F, so it is served before it.
TEST_F(StockSources, OnePerCategorySourceOfAnEntityLoadsAtATimeLastComeFirstServed) {
    for (const char* code : {"D", "F", "S"}) services->local.insert(std::string("Product_") + code);
    services->local.insert("ProductPriceBreak_D");
    ProductsSource d(injector, "D"), f(injector, "F"), s(injector, "S");
    ProductPricesSource prices(injector, "D");
    // After synchronize, a version that is stored but not in the current set is asked from the
    // backend instead of the database.
    for (auto* src : std::initializer_list<StockDataSource*>{&d, &f, &s, &prices}) src->synchronize();
    d.load(caller("D"));
    f.load(caller("F"));
    s.load(caller("S"));
    prices.load(caller("prices"));
    EXPECT_EQ(take(), (Lines{"backend getProductsRequested D", "backend getProductsPricesRequested D"}));
    stock->updateProducts(products(2), "D");
    EXPECT_EQ(take(), (Lines{"D got 2", "backend getProductsRequested S"}));
    stock->updateProducts(products(1), "F");  // not S's answer
    EXPECT_EQ(take(), Lines{});
    stock->updateProducts(products(3), "S");
    EXPECT_EQ(take(), (Lines{"S got 3", "backend getProductsRequested F"}));
    // F never heard its own answer, so it is not cached: its stored version
    // is read from the database.
    fail("getProductsFailure");
    EXPECT_EQ(take(), (Lines{"database localProductsRequested F"}));
    // The load survived the failed backend request; the database's answer arrives through the same
    // stock update and ends it.
    stock->updateProducts(products(4), "F");
    EXPECT_EQ(take(), (Lines{"F got 4"}));
}

TEST_F(StockSources, PerCategoryListsAreTheStocksOwnArrays) {
    services->local.insert("Product_D");
    services->current.insert("Product_D");
    ProductsSource d(injector, "D");
    d.synchronize();
    d.load(caller("first"));
    // Kept in a local variable so the address compared at the end belongs to a list that is still
    // alive.
    const auto held = products(2);
    stock->updateProducts(held, "D");
    const void* got = nullptr;
    // False means nothing is left pending: the callback has already run inside load.
    EXPECT_FALSE(d.load(mobile::ui::makeLoadCallback([&](const DataList& data, const ErrorLocale&) {
        got = data.identity();
    })));
    EXPECT_EQ(got, held.get());
}

TEST_F(StockSources, ACurrentHeldEntityAnswersWithinLoadWithoutARequest) {
    services->local.insert("Maincat");
    services->current.insert("Maincat");
    stock->setMaincats(listOf<domain::Maincat>({std::make_shared<domain::Maincat>()}));
    MaincatsSource source(injector);
    source.synchronize();
    EXPECT_FALSE(source.load(caller("A")));
    EXPECT_EQ(take(), (Lines{"A got 1"}));
}

// With no stored version and no synchronize there is nothing to ask, so the error arrives inside
// load and no request is logged.
TEST_F(StockSources, NeverStoredAndNotSynchronisedFailsAtOnce) {
    LogisticsSource source(injector);
    EXPECT_FALSE(source.load(caller("A")));
    EXPECT_EQ(take(), (Lines{"A failed loadStockSourceError"}));
}

TEST_F(StockSources, AStoredVersionNotYetReadGoesToTheDatabaseAndAFailedReadEndsTheLoad) {
    services->local.insert("Logistic");
    LogisticsSource source(injector);
    EXPECT_TRUE(source.load(caller("A")));
    // The empty list is a valid answer: A gets 0 records, and B is then served from it without a
    // second read.
    stock->setLogistics(listOf<domain::Logistic>({}));
    EXPECT_FALSE(source.load(caller("B")));  // cached now: the held list
    EXPECT_EQ(take(), (Lines{"database localLogisticsRequested", "A got 0", "B got 0"}));
    EXPECT_FALSE(source.isLoading());
    PromotionsSource promotions(injector);
    services->local.insert("Promotion");
    promotions.load(caller("P"));
    // A failed database read is reported by the same event type as a failed backend request. With
    // no list held, the load ends in an error.
    fail("getPromotionsFailure");
    EXPECT_EQ(take(), (Lines{"database localPromotionsRequested", "P failed loadStockSourceError"}));
}

TEST_F(StockSources, StockClearedEndsAWaitingCachedSourceSilentlyAndStartsTheNext) {
    for (const char* code : {"D", "F"}) services->local.insert(std::string("Product_") + code);
    ProductsSource d(injector, "D"), f(injector, "F");
    // Without synchronize this load reads the database, which leaves D with a cached list before
    // the backend round starts.
    d.load(caller("D"));
    stock->updateProducts(products(1), "D");  // the database read
    d.synchronize();
    f.synchronize();
    d.load(caller("D2"));
    f.load(caller("F"));
    take();
    // D2 is in flight and F is queued. Clearing logs neither "got" nor "failed" for D2, but it
    // frees the turn for F.
    stock->clear();
    EXPECT_EQ(take(), (Lines{"backend getProductsRequested F"}));
    stock->updateProducts(products(2), "D");  // D no longer waits
    EXPECT_EQ(take(), Lines{});
    EXPECT_FALSE(d.isLoading());
}

TEST_F(StockSources, AClearedQueueEndsTheLoadsStillWaiting) {
    ProductsSource d(injector, "D"), f(injector, "F");
    d.synchronize();
    f.synchronize();
    d.load(caller("D"));
    f.load(caller("F"));
    // D's request is already out and survives the clearing; F is still queued and fails at once.
    queue->clear();
    EXPECT_EQ(take(), (Lines{"backend getProductsRequested D", "F failed loadStockSourceError"}));
    EXPECT_TRUE(d.isLoading());  // its answer still ends it
    stock->updateProducts(products(1), "D");
    EXPECT_EQ(take(), (Lines{"D failed loadStockSourceError"}));  // no local version was stored
}

TEST_F(StockSources, CountriesWaitEndsOnTheCountriesFailureNotTheStatesOne) {
    services->local.insert("Country");
    // An empty list is held from the start, which is what the source falls back to at the end.
    stock->setCountries(std::make_shared<std::vector<std::shared_ptr<domain::Country>>>());
    auto countries = injector.get<CountriesSource>();
    countries->synchronize();
    countries->load(caller("C"));
    fail("getStatesFailure");
    EXPECT_EQ(take(), (Lines{"backend getCountriesRequested"}));
    fail("getCountriesFailure");
    EXPECT_EQ(take(), (Lines{"C got 0"}));  // trusted: the held list
}

TEST_F(StockSources, TheStoreSourceTakesTheListAndIsFreshForFiveMinutes) {
    // Countries are stored, up to date and held, and the log then shows no request besides the one
    // for stores.
    services->local.insert("Country");
    services->current.insert("Country");
    stock->setCountries(std::make_shared<std::vector<std::shared_ptr<domain::Country>>>());
    LogisticStoresSource stores(injector);
    stores.synchronize();
    stores.load(caller("A"));
    stock->setStores(listOf<domain::Store>({std::make_shared<domain::Store>()}));
    EXPECT_EQ(take(), (Lines{"backend getStoresRequested", "A got 1"}));
    // The source has taken the list off the stock and holds it itself.
    EXPECT_EQ(stock->stores(), nullptr);
    ASSERT_TRUE(stores.stores());

    // Five minutes are 300000 ms. At 299999 the list still answers at once; one more makes exactly
    // 300000, and that already asks the backend again.
    clock.advance(299999);
    stores.synchronize();
    EXPECT_FALSE(stores.load(caller("B")));
    EXPECT_EQ(take(), (Lines{"B got 1"}));
    clock.advance(1);
    stores.synchronize();
    stores.load(caller("C"));
    EXPECT_EQ(take(), (Lines{"backend getStoresRequested"}));
    fail("getStoresFailure");
    EXPECT_EQ(take(), (Lines{"C got 1"}));  // the held list
    // Clearing the stock also drops the list that the source had taken over.
    stock->clear();
    EXPECT_EQ(stores.stores(), nullptr);
}

}  // namespace
