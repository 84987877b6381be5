/*
 * Drives the cart price refresh over a real event bus, stock, cart and local store, with a fake
 * update service and connection monitor standing at the remote end. A test seeds the stock with
 * hold, then plays the server by dispatching responses through answer and answerAddOns, and
 * settled runs the loop until a closing announcement arrives. Announced events are flattened to
 * one text line each in a shared list, so one comparison covers order, category and contents.
 * Seeding clears that list, so hold must come before the answer under test.
 */
#include "mobile/controller/stock/CartPriceRefreshCommands.h"

#include <gtest/gtest.h>

#include "mobile/model/ShoppingCart.h"
#include "mobile/model/Stock.h"
#include "mobile/model/UploadSettings.h"
#include "mobile/model/transient/CartItemFixtures.h"
#include "mobile/model/events/StockEvent.h"
#include "mobile/model/transient/TransientProductPriceBreakUpdateData.h"
#include "mobile/service/events/UpdateServiceEvents.h"
#include "mobile/service/local/LocalPersistenceEvent.h"
#include "mobile/service/remote/ConnectionMonitor.h"
#include "mobile/service/remote/UpdateService.h"
#include "mobile/service/stock/StockStoreFixture.h"
#include "mobile/service/stock/UpdateServiceRequestEvent.h"
#include "mobile/service/remote/FakeUpdateService.h"
#include "platform/framework/CommandMap.h"

namespace {

namespace d = mobile::model::domain;
using mobile::model::events::StockEvent;
using mobile::service::events::UpdateServiceResponseEvent;
using mobile::service::local::LocalPersistenceEvent;
using mobile::service::local::Records;
using mobile::service::stock::UpdateServiceRequestEvent;
using platform::Value;
using Lines = std::vector<std::string>;

using update_test::FakeUpdateService;

// Reports a connection at once, inside the call, so a requested remote call is already in the fake
// service's list when dispatchEvent returns. Invalidations are counted because the requests are
// expected to cause one each.
struct FakeMonitor : mobile::service::remote::ConnectionMonitor {
    int invalidated = 0;
    void checkConnection(std::function<void(bool)> handler) override { handler(true); }
    void resetTimer() override {}
    bool isHttps() const override { return false; }
    void invalidateConnection() override { ++invalidated; }
};

using Translator = update_test::ProductReadingTranslator;

class CartPriceRefresh : public stock_test::StockStoreTest {
protected:
    // The bus, the store and the service fakes are mapped before Stock and ShoppingCart are built,
    // since both take the injector, and the commands are mapped once both models are in it.
    void SetUp() override {
        StockStoreTest::SetUp();
        injector.mapValue(bus);
        // One store object is mapped under two interfaces, so whichever of them a command asks
        // for, it works on the same database that the tests read back.
        injector.mapValue<mobile::service::local::LocalPersistence>(store);
        injector.mapValue<mobile::service::local::RawDataManipulator>(store);
        injector.mapValue<mobile::service::stock::translator::ObjectTranslator>(std::make_shared<Translator>());
        injector.mapValue<mobile::service::remote::UpdateService>(service);
        injector.mapValue<mobile::service::remote::ConnectionMonitor>(monitor);
        injector.mapValue(holder);
        cart_test::mapCartServices(injector);
        stock = std::make_shared<mobile::model::Stock>(injector);
        injector.mapValue(stock);
        cart = std::make_shared<mobile::model::ShoppingCart>(injector);
        injector.mapValue(cart);
        mobile::controller::stock::mapCartPriceRefreshCommands(commands);
        std::vector<std::shared_ptr<d::Maincat>> maincats;
        // Only D and F are main categories here. EP, which hold gives to some products, is
        // deliberately not among them.
        for (const char* code : {"D", "F"}) {
            maincats.push_back(std::make_shared<d::Maincat>());
            maincats.back()->code = code;
        }
        stock->setMaincats(std::make_shared<const std::vector<std::shared_ptr<d::Maincat>>>(maincats));
        for (const char* type : {LocalPersistenceEvent::LOCAL_PRODUCTS_PRICE_BREAKS_UPDATED,
                                 LocalPersistenceEvent::LOCAL_PRODUCTS_UPDATED,
                                 LocalPersistenceEvent::LOCAL_PRODUCTS_ADD_ON_LKS_UPDATED,
                                 StockEvent::STOCK_PRODUCTS_PRICES_UPDATED})
            bus->addEventListener(type, [this](platform::Event& e) { record(e); });
    }
    // Turns an event into a line such as "localProductsPriceBreaksUpdated D: 7@4 12@3". A missing
    // dataString prints as "-", while missing records print like an empty list, so these lines
    // cannot tell those two apart. Events of other classes leave just their type.
    void record(platform::Event& e) {
        std::string line = e.type();
        if (auto* local = dynamic_cast<LocalPersistenceEvent*>(&e)) {
            line += " " + local->dataString.value_or("-") + ":";
            for (const auto& r : local->data.value_or(Records{})) {
                if (auto b = std::dynamic_pointer_cast<d::ProductPriceBreak>(r))
                    line += " " + std::to_string(b->productRemoteId) + "@" + price(b->price);
                if (auto p = std::dynamic_pointer_cast<d::Product>(r)) line += " " + std::to_string(p->getRemoteId());
            }
        }
        announced.push_back(line);
    }
    // The %g format drops trailing zeros, so 4.0 becomes "4" and 0.25 stays "0.25", which keeps
    // the expected lines short. Its longest output with default precision fits the 16 bytes.
    static std::string price(double p) {
        char text[16];
        std::snprintf(text, sizeof text, "%g", p);
        return text;
    }
    // Fills the stock for one category but writes nothing to the store, so a row found there later
    // was put there by the refresh or by the test itself.
    void hold(const std::string& code, const std::vector<int>& products,
              const std::vector<std::pair<int, double>>& breaks) {
        std::vector<d::ProductPtr> ps;
        for (int id : products) {
            ps.push_back(std::make_shared<d::Product>(id));
            // Ids 40 to 49 count as extra pages: hold("F", {31, 45, 52}) files all three under F,
            // but 45 itself carries the code EP.
            ps.back()->maincatCode = id >= 40 && id < 50 ? "EP" : code;
        }
        stock->updateProducts(std::make_shared<const std::vector<d::ProductPtr>>(ps), code);
        std::vector<d::ProductPriceBreakPtr> bs;
        for (auto [id, p] : breaks) bs.push_back(std::make_shared<d::ProductPriceBreak>(p, 1, id));
        // Keeps the very pointers handed to the stock, so a test can later ask whether an old
        // break was invalidated or survived as the same object.
        heldBreaks[code] = bs;
        stock->updatePriceBreaks(std::make_shared<const std::vector<d::ProductPriceBreakPtr>>(bs), code);
        announced.clear();  // the stock's own announcements
    }
    // Builds the response as a two-element array with the link rows first and the price rows
    // second; the order matters because neither part is named. The asked ids travel with the
    // event, which is how a product that was asked for but got no price can be told from one that
    // was never asked for.
    void answer(const std::vector<int>& asked, const std::vector<std::pair<int, double>>& prices,
                const std::vector<std::pair<int, int>>& links = {}) {
        auto linkRows = Value::array(), priceRows = Value::array(), ids = Value::array();
        for (auto [product, addOn] : links)
            linkRows.asArray().push_back(Value::object({{"product_id", product}, {"add_on_product_id", addOn}}));
        for (auto [product, p] : prices)
            priceRows.asArray().push_back(Value::object({{"product_id", product}, {"qty", 1}, {"break_price", p}}));
        for (int id : asked) ids.asArray().push_back(Value(id));
        bus->dispatchEvent(std::make_shared<UpdateServiceResponseEvent>(
            UpdateServiceResponseEvent::GET_PRICES_FOR_SPECIFIC_PRODUCTS_RESPONSE, Value::array({linkRows, priceRows}),
            UpdateServiceResponseEvent::NO_VERSION, std::nullopt, ids));
    }
    void answerAddOns(const std::vector<std::pair<int, double>>& products) {
        auto rows = Value::array();
        for (auto [id, p] : products) rows.asArray().push_back(Value::object({{"product_id", id}, {"retail_price", p}}));
        bus->dispatchEvent(std::make_shared<UpdateServiceResponseEvent>(
            UpdateServiceResponseEvent::GET_SPECIFIC_PRODUCTS_ADD_ON_RESPONSE, rows));
    }
    // A refresh closes either with price breaks for a category or, when no held category changed,
    // with the stock's own prices event, so both prefixes end the wait. With two categories the
    // first announcement already ends it, and settle lets the second one arrive.
    void settled() {
        until([&] { return !announced.empty() && (announced.back().rfind("localProductsPriceBreaksUpdated", 0) == 0 ||
                                                  announced.back().rfind("stockProductsPricesUpdated", 0) == 0); });
        settle();
    }
    // Lists the stored breaks as id, price and category, for example "7@4D". Sorting makes the
    // result independent of the order in which rows were written.
    std::vector<std::string> storedBreaks() {
        std::vector<std::string> out;
        for (const auto& b : read<d::ProductPriceBreak>())
            out.push_back(std::to_string(b->productRemoteId) + "@" + price(b->price) + b->maincatCode);
        std::sort(out.begin(), out.end());
        return out;
    }

    std::shared_ptr<platform::EventDispatcher> bus = std::make_shared<platform::EventDispatcher>();
    platform::Injector injector;
    // Holds on to the dispatcher and the injector, so it is declared after both and is therefore
    // destroyed before them.
    platform::CommandMap commands{*bus, injector};
    std::shared_ptr<FakeUpdateService> service = std::make_shared<FakeUpdateService>();
    std::shared_ptr<FakeMonitor> monitor = std::make_shared<FakeMonitor>();
    std::shared_ptr<mobile::model::transient::TransientProductPriceBreakUpdateData> holder =
        std::make_shared<mobile::model::transient::TransientProductPriceBreakUpdateData>();
    std::shared_ptr<mobile::model::Stock> stock;
    std::shared_ptr<mobile::model::ShoppingCart> cart;
    std::map<std::string, std::vector<d::ProductPriceBreakPtr>> heldBreaks;
    Lines announced;
};

// The cart holds products 12, 7 and 12, and the price request repeats 12 as it stands. The paper
// types 22, 31 and 31 are asked for without the repeat. Both events together invalidate the
// connection twice.
TEST_F(CartPriceRefresh, RequestsAskForTheCartsProductsAndPaperTypes) {
    auto saved = [&](int product) {
        auto record = std::make_shared<d::SavedCartItem>(1, 1, "item" + std::to_string(product));
        return cart->restoreCartItem(record, cart_test::product(product, {{1, 1.0}}, "C"));
    };
    auto a = saved(12);
    auto b = saved(7);
    auto c = saved(12);
    b->addPaperType(cart_test::paperType(31, 0.5, "", 90), *b->getFirstProduct());
    a->addPaperType(cart_test::paperType(22, 0.5, "", 90), *a->getFirstProduct());
    c->addPaperType(cart_test::paperType(31, 0.5, "", 90), *c->getFirstProduct());
    bus->dispatchEvent(std::make_shared<UpdateServiceRequestEvent>(
        UpdateServiceRequestEvent::GET_PRICES_FOR_PRODUCTS_IN_CART_REQUESTED));
    bus->dispatchEvent(std::make_shared<UpdateServiceRequestEvent>(
        UpdateServiceRequestEvent::GET_PAPER_TYPES_PRODUCTS_IN_CART_REQUESTED));
    EXPECT_EQ(service->calls, (Lines{"prices 12 7 12", "paperTypes 22 31"}));
    EXPECT_EQ(monitor->invalidated, 2);
}

TEST_F(CartPriceRefresh, RefreshedBreaksTakeTheirProductsPlaceInTheCategory) {
    hold("D", {7, 12, 20}, {{7, 1.0}, {12, 1.0}, {12, 1.5}, {20, 2.0}});
    answer({12, 7, 12}, {{12, 3.0}, {7, 4.0}, {99, 5.0}});
    settled();
    EXPECT_TRUE(service->calls.empty());  // no add-on was missing
    EXPECT_EQ(holder->productIds, (std::vector<int32_t>{7, 12, 12}));
    EXPECT_EQ(announced, (Lines{"localProductsAddOnUpdated -:",
                                "localProductsPriceBreaksUpdated D: 7@4 12@3 20@2"}));
    // Index 0 is the old break of 7, which was replaced; index 3 is the break of 20, which stays
    // in use and so must not be invalidated.
    EXPECT_TRUE(heldBreaks["D"][0]->isInvalid());
    EXPECT_FALSE(heldBreaks["D"][3]->isInvalid());
    EXPECT_EQ(storedBreaks(), (Lines{"12@3D", "7@4D"}));
}

// Products 12 and 31 were asked for but come back without a price, so their breaks go. That was
// the only break of F, and F is still announced, with an empty list, so that listeners learn of
// the loss.
TEST_F(CartPriceRefresh, AProductTheAnswerLeavesUnpricedLosesItsBreaksEverywhere) {
    hold("D", {7, 12}, {{7, 1.0}, {12, 1.0}});
    hold("F", {31}, {{31, 6.0}});
    answer({7, 12, 31}, {{7, 4.0}});
    settled();
    EXPECT_EQ(announced, (Lines{"localProductsAddOnUpdated -:", "localProductsPriceBreaksUpdated D: 7@4",
                                "localProductsPriceBreaksUpdated F:"}));
    EXPECT_EQ(storedBreaks(), (Lines{"7@4D"}));
}

// Product 99 belongs to no held category, so there is no category to announce and the stock's
// prices event closes the refresh instead. The break of 7 must remain the same object, not an
// equal copy.
TEST_F(CartPriceRefresh, ARefreshThatChangesNoHeldCategoryStillEnds) {
    hold("D", {7}, {{7, 1.0}});
    answer({99}, {{99, 2.0}});
    settled();
    EXPECT_EQ(announced, (Lines{"localProductsAddOnUpdated -:", "stockProductsPricesUpdated"}));
    EXPECT_EQ(stock->priceBreaksForMaincat("D")->front(), heldBreaks["D"][0]);
}

// Links 31 to 40 and 52 to 45. Only 40 is missing from the stock, so only 40 is fetched, and
// nothing is announced until that second answer is in.
TEST_F(CartPriceRefresh, MissingAddOnsAreFetchedPricedAndLinked) {
    hold("F", {31, 45, 52}, {{31, 6.0}, {52, 7.0}});
    for (int id : {45, 52}) store->createRecord(stock->getProduct(id));  // rows updated in place
    settle();
    answer({31, 52}, {{31, 6.5}, {40, 0.5}, {45, 0.25}}, {{31, 40}, {52, 45}});
    EXPECT_EQ(service->calls, (Lines{"addOns 40"}));
    EXPECT_TRUE(announced.empty());
    // The add-on arrives with a retail price of 0.4, but the earlier price answer gave 0.5 for it.
    // The later checks expect 0.5, so the refreshed price must be applied after the fetch.
    answerAddOns({{40, 0.4}});
    settled();
    EXPECT_EQ(announced, (Lines{"localProductsUpdated F: 31 40 45 52", "localProductsAddOnUpdated -: 40",
                                "localProductsPriceBreaksUpdated F: 31@6.5"}));
    const auto book = stock->getProduct(31);
    ASSERT_NE(book->getProdAddOn(), nullptr);
    EXPECT_EQ(book->getProdAddOn()->getRemoteId(), 40);
    EXPECT_EQ(book->prodIdAddOn, 40);
    EXPECT_DOUBLE_EQ(book->getProdAddOn()->retailPrice, 0.5);
    EXPECT_EQ(stock->getProduct(52)->prodIdAddOn, 45);
    EXPECT_DOUBLE_EQ(stock->getProduct(45)->retailPrice, 0.25);
    EXPECT_EQ(storedBreaks(), (Lines{"31@6.5F"}));  // add-on breaks are never merged
    // Each row reads id, retail price, add-on id, with 0 for no add-on. Product 40 is a new row,
    // 45 and 52 were there before, and 31 is absent because the refresh does not create a row for
    // a held book that had none.
    Lines rows;
    for (const auto& p : read<d::Product>())
        rows.push_back(std::to_string(p->getRemoteId()) + " " + price(p->retailPrice) + " " + std::to_string(p->prodIdAddOn));
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (Lines{"40 0.5 0", "45 0.25 0", "52 0 45"}));
}

}  // namespace
