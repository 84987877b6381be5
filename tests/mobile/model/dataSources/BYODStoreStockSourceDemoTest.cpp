// The kiosk store's stock source against the real demo backend: another
// store of the demo retailer is asked for the catalogue it sells, with its
// own user group, and what the source holds afterwards is compared with the
// demo data.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "mobile/controller/stock/StockPipelineDemoFixture.h"
#include "mobile/model/dataSources/BYODStoreStockSource.h"
#include "mobile/service/remote/ResponseError.h"

using mobile::model::dataSources::BYODStoreStockSource;
using mobile::ui::DataList;
using mobile::ui::ErrorLocale;
using nlohmann::json;

namespace {

// The demo's stock methods, stock.json and catalogue.json together.
json demoMethods() {
    // Array data from both files is appended; object data is merged by key, and catalogue.json,
    // read second, replaces a value that stock.json has under the same key.
    json methods = json::object();
    for (const char* file : {"stock.json", "catalogue.json"}) {
        std::ifstream in(std::string(BRISOLA_SOURCE_DIR) + "/demo/data/" + file);
        const json doc = json::parse(in);
        for (const auto& [name, spec] : doc.at("methods").items()) {
            if (!spec.contains("data")) continue;  // settings of a method only (a store's own fields)
            // Indexing creates the entry when the method is new, with null as its data. That null
            // is how the array branch knows it must start an empty array before inserting.
            json& into = methods[name]["data"];
            const json& data = spec.at("data");
            if (data.is_array()) {
                if (into.is_null()) into = json::array();
                into.insert(into.end(), data.begin(), data.end());
            } else {
                for (const auto& [key, value] : data.items()) into[key] = value;
            }
        }
    }
    return methods;
}

// Adds the source under test to the pipeline fixture, whose SetUp() has to run first because the
// source is built from the injector.
class BYODStoreDemo : public stock_test::StockPipelineDemoFixture {
protected:
    void SetUp() override {
        StockPipelineDemoFixture::SetUp();
        source = std::make_shared<BYODStoreStockSource>(injector);
    }
    // done separates a load that never called back from one that came back with neither codes nor
    // an error.
    struct Outcome {
        bool done = false;
        std::vector<std::string> codes;
        ErrorLocale error;
    };
    // The callback shares ownership of the outcome instead of pointing into this frame. An answer
    // that arrives after the wait has ended then still writes to live memory, and the caller gets
    // a copy with done false.
    Outcome load() {
        auto outcome = std::make_shared<Outcome>();
        source->load(mobile::ui::makeLoadCallback([outcome](const DataList& d, const ErrorLocale& e) {
            outcome->done = true;
            if (d) outcome->codes = *d.as<std::string>();
            outcome->error = e;
        }));
        turnUntil([&outcome] { return outcome->done; });
        return *outcome;
    }
    // Only the user group is filled in, since that is what these tests choose a store by.
    static std::shared_ptr<mobile::model::domain::Store> store(int32_t group) {
        auto s = std::make_shared<mobile::model::domain::Store>();
        s->userGroupRemoteId = group;
        return s;
    }

    std::shared_ptr<BYODStoreStockSource> source;
};

// Expected values are worked out from the demo files rather than written down, so the data can
// grow without changes here. Only the categories D and Q are fixed.
TEST_F(BYODStoreDemo, AnotherStoresCatalogueIsItsPaperTypesProductsAndPricedEntries) {
    const json methods = demoMethods();
    const int32_t group = methods.at("getStores").at("data").at(0).at("user_group_id");
    source->assignStore(store(group), {"D", "Q"});
    const Outcome outcome = load();
    ASSERT_TRUE(outcome.done);
    ASSERT_EQ(outcome.error, std::nullopt);
    EXPECT_EQ(outcome.codes, (std::vector<std::string>{"D", "Q"}));

    // The set removes repeats and sorts: rows for paper types 2, 1, 1 give 1, 2. The source must
    // therefore hold each paper type once, in ascending order.
    std::set<int> paperTypes;
    for (const json& row : methods.at("getPaperTypes").at("data")) paperTypes.insert(row.at("paper_type_id").get<int>());
    std::vector<int> heldPaperTypes;
    for (const auto& p : *source->productPaperTypes()) heldPaperTypes.push_back(p->getRemoteId());
    EXPECT_EQ(heldPaperTypes, std::vector<int>(paperTypes.begin(), paperTypes.end()));

    for (const std::string code : {"D", "Q"}) {
        SCOPED_TRACE(code);
        // The category's products, with the add-on products they name among them.
        const json& answer = methods.at("getProducts").at("data").at(code);
        // Both lists go into one and are sorted, but repeats are kept, so the source must hold
        // exactly as many products as the answer lists.
        std::vector<int> products;
        for (const char* list : {"data", "prod_id_add_on"})
            for (const json& row : answer.at(list)) products.push_back(row.at("product_id").get<int>());
        std::sort(products.begin(), products.end());
        // An entry for each product with its price breaks.
        std::map<int, std::size_t> breaks;
        // Counts the price rows of each product. A product without a row gets no key at all, which
        // matters for the comparison of the two maps below.
        for (const json& row : methods.at("getProductPrices").at("data").at(code)) ++breaks[row.at("product_id").get<int>()];
        std::vector<int> held;
        for (const auto& p : *source->productsForMaincat(code)) held.push_back(p->getRemoteId());
        EXPECT_EQ(held, products);
        // As many price breaks as there are rows, so none was dropped or merged on the way.
        EXPECT_EQ(source->priceBreaksForMaincat(code)->size(), methods.at("getProductPrices").at("data").at(code).size());
        // Gets a key only where the source has an entry. The maps are equal only if unpriced
        // products have no entry and priced ones hold as many breaks as they have rows. An entry
        // without a list is noted as 0, which can't match, as counted products have at least 1.
        std::map<int, std::size_t> priced;
        for (int id : products)
            if (auto entry = source->getProductsPriceBreaksLksById(id, code)) priced[id] = entry->getPriceBreaks() ? entry->getPriceBreaks()->size() : 0;
        EXPECT_EQ(priced, breaks);
    }
}

// The backend rejects the group, and the load ends with the locale of that very error. No paper
// types are held afterwards.
TEST_F(BYODStoreDemo, AStoreTheBackendDoesNotKnowEndsTheLoadWithItsError) {
    source->assignStore(store(4799), {"D"});
    const Outcome outcome = load();
    ASSERT_TRUE(outcome.done);
    EXPECT_EQ(outcome.error,
              std::optional(mobile::service::remote::ResponseError::fromCode("INVALID_USER_GROUP")->locale()));
    EXPECT_EQ(source->productPaperTypes(), nullptr);
}

// The first load fills D while the backend runs. Assigning the same group again with Q added keeps
// D, so the second load has to go back to the stopped backend for Q, and fails with the connection
// error. D must still be there and Q must not.
TEST_F(BYODStoreDemo, AStoppedBackendEndsTheLoadAndWhatArrivedStays) {
    const int32_t group = demoMethods().at("getStores").at("data").at(1).at("user_group_id");
    source->assignStore(store(group), {"D"});
    ASSERT_EQ(load().error, std::nullopt);
    stopBackend();
    source->assignStore(store(group), {"D", "Q"});
    const Outcome outcome = load();
    ASSERT_TRUE(outcome.done);
    EXPECT_EQ(outcome.error, std::optional(mobile::service::remote::ResponseError::CONNECTION_ERROR()->locale()));
    EXPECT_NE(source->productsForMaincat("D"), nullptr);
    EXPECT_EQ(source->productsForMaincat("Q"), nullptr);
}

}  // namespace

namespace {

// The pop-up kiosk sells less than the retailer: no print 103, and print 102
// on its first paper type only, so that a cart moved there has items to give up.
TEST_F(BYODStoreDemo, ThePopUpKioskLacksOnePrintAndOffersOnePaperTypeForAnother) {
    source->assignStore(store(4715), {"D"});
    const Outcome outcome = load();
    ASSERT_TRUE(outcome.done);
    ASSERT_EQ(outcome.error, std::nullopt);

    std::vector<int> held;
    for (const auto& p : *source->productsForMaincat("D")) held.push_back(p->getRemoteId());
    // Counting instead of searching also catches repeats: print 101 has to be there exactly once.
    EXPECT_EQ(std::count(held.begin(), held.end(), 103), 0);
    EXPECT_EQ(std::count(held.begin(), held.end(), 101), 1);
    EXPECT_EQ(source->getProductsPriceBreaksLksById(103, "D"), nullptr);

    // A missing entry or a missing list gives 0, so the checks below fail with a readable number
    // instead of reading through null.
    auto paperTypesOf = [this](int product) {
        const auto entry = source->getProductsPriceBreaksLksById(product, "D");
        return entry && entry->paperType ? entry->paperType->size() : std::size_t{0};
    };
    EXPECT_EQ(paperTypesOf(102), 1u);
    EXPECT_EQ(paperTypesOf(101), 2u);

    // Print 102's one paper type is the first one, ordered under the product
    // the store's row for print 102 names.
    const json methods = demoMethods();
    // Stays at -1 if the demo data has no such row, so the comparison at the end fails rather than
    // passing by accident.
    int rowsProduct = -1;
    for (const json& row : methods.at("getPaperTypes").at("data"))
        if (row.at("paper_type_id") == 1 && row.at("product_id") == 102) rowsProduct = row.at("paper_type_product_id");
    const auto entry = source->getProductsPriceBreaksLksById(102, "D");
    // Stops the test here unless there is exactly one paper type, because the lines below read the
    // first element directly.
    ASSERT_TRUE(entry && entry->paperType && entry->paperType->size() == 1u);
    EXPECT_EQ(entry->paperType->front()->getRemoteId(), 1);
    EXPECT_EQ(entry->paperType->front()->getProductRemoteId(), rowsProduct);
}

}  // namespace
