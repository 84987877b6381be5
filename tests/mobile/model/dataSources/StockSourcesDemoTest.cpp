// Each stock data source once against the real demo backend, composed as the
// application composes it: the sources' services over the bus, the update
// service, the store commands into a real SQLite database and the stock
// model. A first load asks the backend; a second one is answered locally.
// The table runs in order: the catalogue of a category is made from what the
// rows before it stored.
#include <gtest/gtest.h>

#include <functional>

#include "mobile/controller/startup/MapDataSourcesCommand.h"
#include "mobile/controller/stock/StockPipelineDemoFixture.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/transient/CartItemFixtures.h"
#include "mobile/model/dataSources/BestSellersSource.h"
#include "mobile/model/dataSources/CatalogueSources.h"
#include "mobile/model/dataSources/IRemoteDataSource.h"
#include "mobile/model/dataSources/StockSources.h"
#include "mobile/service/remote/StockServiceImpl.h"

namespace remote = mobile::service::remote;
using namespace mobile::model::dataSources;
using mobile::ui::DataList;
using mobile::ui::ErrorLocale;

namespace {

class StockSourcesDemo : public stock_test::StockPipelineDemoFixture {
protected:
    void SetUp() override {
        StockPipelineDemoFixture::SetUp();
        injector.mapValue<remote::StockService>(std::make_shared<remote::StockServiceImpl>(bus, *connection, props));
        commands.mapEvent<mobile::controller::startup::MapDataSourcesCommand, platform::Event>("mapping", true);
        bus.dispatchEvent(std::make_shared<platform::Event>("mapping"));
    }

    struct Outcome {
        bool done = false;
        std::size_t size = 0;
        ErrorLocale error;
    };
    // Loads `source` until it answers.
    Outcome loadOnce(const std::shared_ptr<IRemoteDataSource>& source, bool fromBackend) {
        return loadOnce(source, fromBackend, [](const DataList&) {});
    }
    Outcome loadOnce(const std::shared_ptr<IRemoteDataSource>& source, bool fromBackend,
                     const std::function<void(const DataList&)>& inspect) {
        auto outcome = std::make_shared<Outcome>();
        auto done = mobile::ui::makeLoadCallback([outcome, inspect](const DataList& d, const ErrorLocale& e) {
            inspect(d);
            outcome->done = true;
            outcome->size = d ? d.size() : 0;
            outcome->error = e;
        });
        if (fromBackend) source->synchronize();
        source->load(done);
        turnUntil([&outcome] { return outcome->done; });
        return *outcome;
    }
    // Counts the backend requests of the given types from now on.
    std::shared_ptr<std::size_t> countRequests(const std::vector<std::string>& types) {
        auto count = std::make_shared<std::size_t>(0);
        for (const auto& type : types)
            subscriptions.push_back(bus.subscribe(type, [count](platform::Event&) { ++*count; }));
        return count;
    }

    std::vector<platform::Subscription> subscriptions;
};

using Make = std::function<std::shared_ptr<IRemoteDataSource>(platform::Injector&)>;
template <class S>
Make singleton() {
    return [](platform::Injector& in) { return in.get<S>(); };
}
template <class Registry>
Make registryFor(const char* code) {
    return [code](platform::Injector& in) { return in.get<Registry>()->getSourceForMaincat(code); };
}
template <class S>
Make forMaincat(const char* code) {
    return [code](platform::Injector& in) { return std::make_shared<S>(in, code); };
}

struct Row {
    const char* name;
    Make make;
    std::vector<std::string> requests;  // the backend request events the source sends
    std::size_t rows;                   // demo/data/stock.json and catalogue.json together
    bool versioned;                     // else held, not read back from the database
    // Made of the sources above: built from what they stored, asking nothing.
    bool composite = false;
};

std::vector<std::string> catalogueRequests() {
    return {"getProductsRequested",    "getProductsPricesRequested", "getPaperTypesRequested",
            "getPromotionsRequested",  "getPageLayoutRequested",     "getGroupLevelsRequested",
            "getMainCatGroupLevelProductsRequested"};
}

const std::vector<Row>& rows() {
    static const std::vector<Row> table{
        {"main categories", singleton<MaincatsSource>(), {"getMaincatsRequested"}, 8, true},
        // One paper type per paper type id, whatever products it is offered for.
        {"paper types", singleton<PaperTypesSource>(), {"getPaperTypesRequested"}, 8, true},
        {"page layouts", singleton<PageLayoutsSource>(), {"getPageLayoutRequested"}, 7, true},
        {"promotions", singleton<PromotionsSource>(), {"getPromotionsRequested"}, 1, true},  // the automatic one
        {"group levels", singleton<GroupLevelsSource>(), {"getGroupLevelsRequested"}, 8, true},
        {"states", singleton<StatesSource>(), {"getStatesRequested"}, 3, true},
        {"countries", singleton<CountriesSource>(), {"getCountriesRequested"}, 2, true},
        {"logistics", singleton<LogisticsSource>(), {"getLogisticsRequested"}, 57, true},
        {"logistic stores", singleton<LogisticStoresSource>(), {"getStoresRequested", "getCountriesRequested"}, 4,
         false},
        {"BYOD stores", singleton<BYODStoresSource>(), {"getBYODStoresRequested", "getCountriesRequested"}, 4,
         false},
        {"products of D", forMaincat<ProductsSource>("D"), {"getProductsRequested"}, 3, true},
        {"price breaks of D", forMaincat<ProductPricesSource>("D"), {"getProductsPricesRequested"}, 6, true},
        {"group level links of D", forMaincat<GroupLevelProductsSource>("D"),
         {"getMainCatGroupLevelProductsRequested"}, 3, true},
        {"priced catalogue of D", registryFor<ProductPricesLksSources>("D"), catalogueRequests(), 3, true, true},
        {"category tree of D", registryFor<GroupLevelNodeSources>("D"), catalogueRequests(), 1, true, true},
    };
    return table;
}

TEST_F(StockSourcesDemo, EachSourceLoadsTheDemoRowsFromTheBackendThenAnswersWithoutIt) {
    for (const auto& row : rows()) {
        SCOPED_TRACE(row.name);
        auto source = row.make(injector);
        auto requests = countRequests(row.requests);
        const Outcome first = loadOnce(source, true);
        ASSERT_TRUE(first.done);
        EXPECT_EQ(first.error, std::nullopt);
        EXPECT_EQ(first.size, row.rows);
        if (row.composite)
            EXPECT_EQ(*requests, 0u);
        else
            EXPECT_GE(*requests, 1u);

        *requests = 0;
        if (row.versioned) stock->clear();
        const Outcome second = loadOnce(source, false);
        ASSERT_TRUE(second.done);
        EXPECT_EQ(second.error, std::nullopt);
        EXPECT_EQ(second.size, row.rows);
        EXPECT_EQ(*requests, 0u);
        subscriptions.clear();
    }
}

// The demo backend names the products of every category in turn, round by
// round; each category's catalogue is fetched on the way and the priced
// entries keep the backend's order.
TEST_F(StockSourcesDemo, BestSellersArePricedProductsInTheBackendsOrder) {
    std::vector<std::string> seen;
    const Outcome outcome =
        loadOnce(injector.get<BestSellersSource>(), true, [&seen](const DataList& d) {
            if (!d) return;
            for (const auto& entry : *d.as<mobile::model::transient::ProductPriceBreaksLksPtr>())
                seen.push_back(entry->getProduct()->maincatCode + std::to_string(entry->getProduct()->getRemoteId()));
        });
    ASSERT_TRUE(outcome.done);
    EXPECT_EQ(outcome.error, std::nullopt);
    EXPECT_EQ(seen, (std::vector<std::string>{"C701", "D101", "F201", "G901", "L1001", "Q601", "S501", "Y801",
                                              "D102", "F202", "Q602", "S502", "D103", "F203", "Q603",
                                              "S503", "Q604"}));
}

// What the search shows: the priced entries of every category the demo
// sells, from "S" back to "C", each category's as its own source has them.
TEST_F(StockSourcesDemo, AllProductsAreTheCategoriesPricedEntriesFromTheLastCodeToTheFirst) {
    using Entries = std::vector<mobile::model::transient::ProductPriceBreaksLksPtr>;
    Entries all;
    const Outcome outcome = loadOnce(injector.get<AllProductPricesLksSource>(), true, [&all](const DataList& d) {
        if (d) all = *d.as<mobile::model::transient::ProductPriceBreaksLksPtr>();
    });
    ASSERT_TRUE(outcome.done);
    ASSERT_EQ(outcome.error, std::nullopt);

    Entries expected;
    for (const char* code : {"S", "Q", "L", "F", "Y", "G", "D", "C"}) {
        loadOnce(injector.get<ProductPricesLksSources>()->getSourceForMaincat(code), false, [&expected](const DataList& d) {
            if (d) {
                const auto entries = d.as<mobile::model::transient::ProductPriceBreaksLksPtr>();
                expected.insert(expected.end(), entries->begin(), entries->end());
            }
        });
    }
    EXPECT_FALSE(all.empty());
    EXPECT_EQ(all, expected);
}

// The cart's items wait only for the catalogues of the cart's categories.
TEST_F(StockSourcesDemo, CartItemsComeOnceTheirCategoriesArePricedAndNoOtherIsFetched) {
    auto pricedOf = [this](const char* code, int productId) {
        mobile::model::transient::ProductPriceBreaksLksPtr found;
        loadOnce(injector.get<ProductPricesLksSources>()->getSourceForMaincat(code), true, [&](const DataList& d) {
            if (!d) return;
            for (const auto& e : *d.as<mobile::model::transient::ProductPriceBreaksLksPtr>())
                if (e->getProduct()->getRemoteId() == productId) found = e;
        });
        return found;
    };
    cart_test::mapCartServices(injector);
    auto cart = std::make_shared<mobile::model::ShoppingCart>(injector);
    injector.mapValue(cart);
    const auto card = pricedOf("Q", 601), print = pricedOf("D", 101);
    ASSERT_TRUE(card && print);
    cart->addCartItem(card);
    cart->addCartItem(print);
    stock->clear();  // the stored catalogues come again from the database

    auto products = countRequests({"getProductsRequested"});
    std::vector<std::string> items;
    const Outcome outcome = loadOnce(injector.get<CartItemsSource>(), true, [&items](const DataList& d) {
        if (!d) return;
        for (const auto& item : *d.as<mobile::model::transient::CartItemPtr>()) items.push_back(*item->maincatCode());
    });
    ASSERT_TRUE(outcome.done);
    EXPECT_EQ(outcome.error, std::nullopt);
    EXPECT_EQ(items, (std::vector<std::string>{"Q", "D"}));
    EXPECT_EQ(*products, 0u);
    EXPECT_NE(stock->productsForMaincat("Q"), nullptr);
    EXPECT_NE(stock->productsForMaincat("D"), nullptr);
    EXPECT_EQ(stock->productsForMaincat("S"), nullptr);
}

}  // namespace
