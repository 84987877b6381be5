// The in-store mode's store change: which cart items another store can
// make, the check's waits, questions and outcomes against a scripted
// catalogue answer, and the store writer over the real local database.
#include <gtest/gtest.h>

#include <map>

#include "mobile/controller/navDef/events/NavEvents.h"
#include "mobile/model/dataSources/BYODStoreStockSource.h"
#include "mobile/model/domain/SavedCartItem.h"
#include "mobile/model/domain/Store.h"
#include "mobile/module/kiosk/controller/DoKioskMappingCommand.h"
#include "mobile/module/kiosk/ScriptedConflicts.h"
#include "mobile/module/kiosk/controller/byod/StoreAvailability.h"
#include "mobile/module/selectAppMode/ModeFixture.h"
#include "mobile/service/events/UpdateServiceEvents.h"
#include "mobile/service/local/FailingCommits.h"
#include "mobile/service/remote/FakeUpdateService.h"
#include "mobile/service/remote/vo/StockResults.h"
#include "platform/core/Clock.h"
#include "util/concurrency/AsyncTaskExecutor.h"

namespace {

using mobile::controller::navDef::events::BYODDataEvent;
using mobile::model::domain::Store;
using mobile::model::transient::CartItemPtr;
using mobile::model::transient::ProductPriceBreaksLksPtr;
using mobile::module::kiosk::isAvailableAtStore;
using mobile::service::events::UpdateServiceFailureEvent;
using mobile::service::events::UpdateServiceResponseEvent;
using platform::Value;
using Lines = std::vector<std::string>;

// --- availability --------------------------------------------------------------

// A store catalogue: product id to the paper-type product ids it offers.
using Catalogue = std::map<int32_t, std::vector<int32_t>>;

// With no papers the entry's paperType stays unset instead of becoming an empty list; this is the
// form that "the store offers none" takes in the cases below.
ProductPriceBreaksLksPtr entryOf(int32_t id, const std::vector<int32_t>& papers) {
    auto entry = cart_test::product(id, {{1, 1.0}});
    if (!papers.empty()) {
        entry->paperType.emplace();
        // A paper type takes two numbers, ten times the id first and the id itself last, so 501
        // goes in as 5010 and 501. The item's chosen papers are built the same way, so equal ids
        // agree in both numbers, while comparing one kind of number with the other finds no match.
        for (int32_t paper : papers) entry->paperType->push_back(cart_test::paperType(paper * 10, 0.5, "item", paper));
    }
    return entry;
}

// One row of the table. A product without an entry in chosenPapers has no paper chosen. A product
// without an entry in `store` is not sold there, which is different from one sold with an empty
// paper list.
struct AvailabilityCase {
    const char* what;
    std::vector<int32_t> products;
    std::map<int32_t, int32_t> chosenPapers;  // product id to the chosen paper-type product id
    Catalogue store;
    bool available;
};

// The answer covers the item as a whole, so one product or paper that does not match gives false.
// Having no paper must agree on both sides too: product 1 without a paper passes against {1, {}}
// but fails against {1, {501}}. In the last case product 1 has no paper and is offered none,
// product 2 has 601 and is offered 601, so the item is available.
TEST(StoreAvailability, EveryProductAndItsPaperTypeMustBeOfferedByTheStore) {
    const AvailabilityCase cases[] = {
        {"one product the store has", {1}, {}, {{1, {}}}, true},
        {"a product the store lacks", {1}, {}, {{2, {}}}, false},
        {"the second product missing", {1, 2}, {}, {{1, {}}}, false},
        {"no paper chosen, the store offers none", {1}, {}, {{1, {}}}, true},
        {"no paper chosen, the store offers one", {1}, {}, {{1, {501}}}, false},
        {"the chosen paper offered for the product", {1}, {{1, 501}}, {{1, {502, 501}}}, true},
        {"the chosen paper offered for another product only", {1, 2}, {{1, 501}}, {{1, {502}}, {2, {501}}}, false},
        {"a chosen paper, the store offers none", {1}, {{1, 501}}, {{1, {}}}, false},
        {"two products, both as chosen", {1, 2}, {{2, 601}}, {{1, {}}, {2, {601}}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto item = cart_test::item(nullptr);
        for (int32_t id : c.products) {
            auto own = cart_test::product(id, {{1, 1.0}}, "D");
            item->addProduct(own);
            // The paper is added together with `own`, the product it was chosen for, because a
            // paper counts for its own product and not for the item at large.
            if (auto paper = c.chosenPapers.find(id); paper != c.chosenPapers.end())
                item->addPaperType(cart_test::paperType(paper->second * 10, 0.5, "item", paper->second), *own);
        }
        std::map<int32_t, ProductPriceBreaksLksPtr> entries;
        for (const auto& [id, papers] : c.store) entries[id] = entryOf(id, papers);
        // Answers by product id as a store's catalogue would. A product the store lacks comes back
        // as null, which the check has to read as not sold; the expectation on the code shows that
        // the category given to the check reaches the lookup unchanged.
        auto lookup = [&](int32_t id, const std::string& code) -> ProductPriceBreaksLksPtr {
            EXPECT_EQ(code, "D");
            auto found = entries.find(id);
            return found == entries.end() ? nullptr : found->second;
        };
        EXPECT_EQ(isAvailableAtStore(*item, "D", lookup), c.available);
    }
}

// --- the check and the writer -------------------------------------------------------

using kiosk_test::ScriptedConflicts;

// Drives the check from request to outcome without a server. A test fills the cart with itemOf(),
// asks with request(), plays the server with serve(), and answers through `conflicts` or `alerts`;
// `heard` then holds the outcome. The kiosk mapping also brings in the store writer, which reacts
// to a completed check, so further events and alerts can follow the check's own.
class StoreChange : public mode_test::ModeFixture {
protected:
    void SetUp() override {
        ModeFixture::SetUp();
        configure(BOUND, "app_mode=mode_byod_kiosk\n", true, true, false);
        withDatabase();
        // The fake service and the translator are mapped before the source is built from the
        // injector, and the source and the dialogue before the mapping command runs, so the
        // commands find the test's objects.
        injector.mapValue<mobile::service::remote::UpdateService>(service);
        injector.mapValue<mobile::service::stock::translator::ObjectTranslator>(
            std::make_shared<update_test::ProductReadingTranslator>());
        source = std::make_shared<mobile::model::dataSources::BYODStoreStockSource>(injector);
        injector.mapValue(source);
        injector.mapValue<mobile::controller::navDef::ItemConflictController>(conflicts);
        commands.execute<mobile::module::kiosk::DoKioskMappingCommand>();
        for (const char* type : {BYODDataEvent::STORE_CHANGE_CHECK_COMPLETE, BYODDataEvent::STORE_CHANGE_CANCELLED})
            subscriptions.push_back(bus->subscribe(type, [this](platform::Event& e) {
                // The stores are compared as pointers: the suffix appears when the event carries
                // the very object that request() sent, not merely a store with the same group or
                // name.
                auto* change = dynamic_cast<BYODDataEvent*>(&e);
                heard.push_back(e.type() + (change && change->store == requested ? " (the store asked for)" : ""));
            }, 1));
    }
    void TearDown() override {
        // Tasks a test left pending are dropped first, so that none of them runs against a fixture
        // that is already taken down.
        util::concurrency::AsyncTaskExecutor::cancelAll();
        ModeFixture::TearDown();
    }
    static std::shared_ptr<Store> storeOf(int32_t group, const std::string& business) {
        auto s = std::make_shared<Store>("1 Quay Street", business, "Australia", "AU");
        s->userGroupRemoteId = group;
        return s;
    }
    // A completed (quantity 1) or saved-for-later (0) book of these products (category F), saved under `id`.
    CartItemPtr itemOf(const std::string& id, std::vector<int32_t> products, int quantity = 1) {
        // The first product creates the cart item and the rest join it, so `products` must hold at
        // least one id.
        auto item = cart->addCartItem(cart_test::product(products.front(), {{1, 1.0}}, "F"));
        for (std::size_t i = 1; i < products.size(); ++i) item->addProduct(cart_test::product(products[i], {{1, 1.0}}, "F"));
        item->savedCartItem = std::make_shared<mobile::model::domain::SavedCartItem>(0, quantity, id);
        item->setQuantity(quantity);
        // Just the id is noted here; no database row is written. A test that counts rows creates
        // them itself from `saved`.
        saved.push_back(id);
        return item;
    }
    void request(int32_t group = 9, const std::string& business = "Quay Prints") {
        // Set before the event goes out, because the check can complete during the dispatch and
        // the listener compares against this object.
        requested = storeOf(group, business);
        bus->dispatchEvent(std::make_shared<BYODDataEvent>(BYODDataEvent::STORE_CHANGE_REQUESTED, requested));
        drain();
    }
    void drain() {
        // Runs frames until no background task is left. The limit of 1000 frames ends a run that
        // never becomes idle, and the test's own expectations then report it.
        for (int i = 0; i < 1000 && !util::concurrency::AsyncTaskExecutor::isIdle(); ++i)
            platform::FrameLoop::main().runFrame();
    }
    // The store's catalogue of category F: products 1 and 2, no paper types; `fail` fails the prices.
    void serve(bool failPrices = false) {
        // Each round empties the call list and answers its first entry; the answer leads the
        // source to its next call, which the following round picks up. A full load runs through
        // paper types, products and prices, and the limit of 20 stops a source that never finishes
        // asking.
        for (int i = 0; i < 20 && !service->calls.empty(); ++i) {
            // The call is copied out before the exchanged list goes away at the end of the
            // statement, and the fake's list is already empty when the answer triggers the next
            // call.
            const auto call = std::exchange(service->calls, {}).front();
            served.push_back(call);
            if (call.rfind("byodPaperTypes", 0) == 0) {
                // An empty answer means that no product gets a paper type, which suits the items
                // from itemOf(), as they have no paper chosen.
                bus->dispatchEvent(std::make_shared<UpdateServiceResponseEvent>(
                    UpdateServiceResponseEvent::GET_BYOD_PAPER_TYPES_RESPONSE, Value::array(), 3));
            } else if (call.rfind("byodProducts", 0) == 0) {
                auto rows = Value::array();
                // Product 3 is left out on purpose of the tests: an item containing it is one the
                // new store cannot make.
                for (int id : {1, 2}) rows.asArray().push_back(Value::object({{"product_id", id}, {"maincat_code", "F"}}));
                bus->dispatchEvent(std::make_shared<UpdateServiceResponseEvent>(
                    UpdateServiceResponseEvent::GET_BYOD_PRODUCTS_RESPONSE,
                    Value::array({mobile::service::remote::vo::productAndObjects("F", Value::object({{"data", rows}}))}), 4,
                    "F"));
            } else if (failPrices) {
                // The failure arrives after paper types and products were answered, so the source
                // is left with a partly loaded catalogue.
                bus->dispatchEvent(std::make_shared<UpdateServiceFailureEvent>(
                    UpdateServiceFailureEvent::GET_BYOD_PRODUCTS_PRICES_FAILURE,
                    std::make_shared<mobile::service::remote::ResponseFault>(
                        std::make_shared<mobile::service::remote::ResponseError>("E", "serverDown"))));
            } else {
                auto rows = Value::array();
                for (int id : {1, 2}) rows.asArray().push_back(Value::object({{"product_id", id}, {"qty", 1}, {"break_price", 2}}));
                bus->dispatchEvent(std::make_shared<UpdateServiceResponseEvent>(
                    UpdateServiceResponseEvent::GET_BYOD_PRODUCTS_PRICES_RESPONSE, rows, 5, "F"));
            }
            // Lets the tasks started by this answer finish, so that the next call is in the list
            // before the loop looks for it.
            drain();
        }
    }
    Lines cartIds() {
        Lines ids;
        // An item without a saved-cart record shows up as "?" instead of being passed over, so it
        // still counts in the comparison.
        for (const auto& item : cart->loadedCartItems()) ids.push_back(item->savedCartItem ? item->savedCartItem->projectId : "?");
        return ids;
    }

    platform::ScopedVirtualClock clock{0};
    std::shared_ptr<update_test::FakeUpdateService> service = std::make_shared<update_test::FakeUpdateService>();
    std::shared_ptr<mobile::model::dataSources::BYODStoreStockSource> source;
    std::shared_ptr<ScriptedConflicts> conflicts = std::make_shared<ScriptedConflicts>();
    std::shared_ptr<Store> requested;
    // `saved` collects the ids given to itemOf(), `served` the calls answered by serve(), in order
    // and across several calls of it until a test clears it.
    Lines saved, served;
};

TEST_F(StoreChange, WithoutACurrentStoreOrACompletedItemTheCheckCompletesAtOnce) {
    request();
    // Completing the check starts the writer, which shows a wait of its own, so the test rules out
    // the loading wait and not alerts in general.
    EXPECT_TRUE(alerts->shown.empty() || alerts->shown.front() != "wait storeChangeLoadingProducts");
    EXPECT_TRUE(service->calls.empty()) << "nothing loaded for the first store";
    EXPECT_EQ(heard.front(), "storeChangeCheckComplete (the store asked for)");
    // With store 5 current, the first reason for completing at once is gone, and the item's
    // quantity of 0 is the one left to be tested.
    properties->assignExtendedProperties(storeOf(5, "Old Store"));
    heard.clear();
    alerts->shown.clear();
    itemOf("saved-for-later", {1}, 0);
    request();
    EXPECT_TRUE(service->calls.empty()) << "an item saved for later is never checked";
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), "storeChangeCheckComplete (the store asked for)");
    EXPECT_TRUE(std::find(alerts->shown.begin(), alerts->shown.end(), "wait storeChangeLoadingProducts") == alerts->shown.end());
}

TEST_F(StoreChange, AllItemsAvailableCompleteAfterTheLoadWithoutADialogue) {
    properties->assignExtendedProperties(storeOf(5, "Old Store"));
    itemOf("a", {1});
    itemOf("b", {2, 1});
    request();
    EXPECT_EQ(alerts->shown, Lines{"wait storeChangeLoadingProducts"});
    serve();
    // The catalogue is loaded for group 9, the store asked for, and not for group 5, the current
    // one.
    EXPECT_EQ(served.front(), "byodPaperTypes 9");
    EXPECT_TRUE(conflicts->lines.empty());
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), "storeChangeCheckComplete (the store asked for)");
    EXPECT_EQ(cartIds(), (Lines{"a", "b"}));
}

TEST_F(StoreChange, ContinueRemovesTheUnavailableItemsFromCartAndDatabaseBeforeCompleting) {
    properties->assignExtendedProperties(storeOf(5, "Old Store"));
    itemOf("a", {1});
    // One missing product makes the whole item unavailable: b is listed and later removed although
    // the store sells its product 1.
    itemOf("b", {1, 3});  // the second product is missing at the new store
    itemOf("c", {3});
    std::vector<std::shared_ptr<platform::orm::Record>> rows;
    for (const auto& id : saved) rows.push_back(std::make_shared<mobile::model::domain::SavedCartItem>(0, 1, id));
    store->createRecords(rows);
    settle();
    // The local vector `rows` hides the fixture's function of that name, so the function is
    // reached through `this`.
    ASSERT_EQ(this->rows("SavedCartItem"), 3u);
    request(9, "Quay Prints");
    EXPECT_EQ(conflicts->prepared, 1) << "the dialogue's rows readied while the stock loads";
    EXPECT_TRUE(conflicts->lines.empty());
    serve();
    EXPECT_EQ(conflicts->lines, (Lines{"storeChangeTitle|storeChangeProductsUnavailable", "show b c [Quay Prints] [Quay Prints]"}));
    ASSERT_EQ(conflicts->offered.size(), 2u);
    EXPECT_EQ(conflicts->offered[0], mobile::ui::dialogues::PromptOption::CONTINUE);
    EXPECT_EQ(conflicts->offered[1]->locale(), "storeChangeChooseDiff");
    EXPECT_TRUE(heard.empty()) << "the check waits for the answer";
    // Priority 2 is heard before the fixture's listener at priority 1. It notes the cart's size at
    // the moment of completion: 1 shows that b and c were already gone by then, and not removed
    // afterwards.
    subscriptions.push_back(bus->subscribe(BYODDataEvent::STORE_CHANGE_CHECK_COMPLETE, [this](platform::Event&) {
        heard.push_back("cart then: " + std::to_string(cart->loadedCartItems().size()));
    }, 2));
    conflicts->choose(conflicts->offered[0]);
    settle();
    EXPECT_EQ(cartIds(), Lines{"a"});
    EXPECT_EQ(this->rows("SavedCartItem"), 1u);
    ASSERT_GE(heard.size(), 2u);
    // Two entries are compared because the writer can add its own events behind them.
    EXPECT_EQ((Lines{heard[0], heard[1]}), (Lines{"cart then: 1", "storeChangeCheckComplete (the store asked for)"}));
    EXPECT_NE(source->store(), nullptr) << "the checked catalogue stays for the reload";
}

// Both passes share one cart. The first leaves y in it, since a cancellation removes nothing, and
// the second adds x, hence one item and then two.
TEST_F(StoreChange, ChoosingAnotherStoreOrDismissingCancelsWithTheSourceEmptied) {
    for (bool dismiss : {false, true}) {
        SCOPED_TRACE(dismiss ? "dismissed" : "another store");
        properties->assignExtendedProperties(storeOf(5, "Old Store"));
        heard.clear();
        conflicts->lines.clear();
        itemOf(dismiss ? "x" : "y", {3});
        request();
        serve();
        ASSERT_EQ(conflicts->offered.size(), 2u);
        // A null option is how the dialogue reports being dismissed. No frames are run after the
        // answer, so the cancellation and the emptied source are expected by the time choose()
        // returns.
        conflicts->choose(dismiss ? nullptr : conflicts->offered[1]);
        EXPECT_EQ(heard, Lines{"storeChangeCancelled (the store asked for)"});
        EXPECT_EQ(source->store(), nullptr);
        EXPECT_EQ(cart->loadedCartItems().size(), dismiss ? 2u : 1u) << "the cart is untouched";
        EXPECT_EQ(conflicts->lines.back(), "dispose");
    }
}

TEST_F(StoreChange, ALoadFailureAsksAndRetryGoesOnFromWhatArrived) {
    properties->assignExtendedProperties(storeOf(5, "Old Store"));
    itemOf("a", {1});
    request();
    serve(true);
    EXPECT_EQ(alerts->shown.back(), "storeChangeTitle|storeChangeProductsError|genericCancel|genericRetry");
    // Cleared so that the list below shows what was asked for after the retry: just the prices,
    // the step that had failed.
    served.clear();
    alerts->answer("genericRetry");
    EXPECT_EQ(alerts->shown.back(), "wait storeChangeLoadingProducts");
    serve();
    EXPECT_EQ(served, Lines{"byodPrices 9 F"}) << "paper types and products came before";
    EXPECT_EQ(heard, Lines{"storeChangeCheckComplete (the store asked for)"});

    heard.clear();
    request(11, "Other");
    serve(true);
    // Cancelling at the load failure ends like cancelling in the conflict dialogue, with the event
    // and an emptied source. The event's suffix now refers to the second store, as request()
    // replaced `requested`.
    alerts->answer("genericCancel");
    EXPECT_EQ(heard, Lines{"storeChangeCancelled (the store asked for)"});
    EXPECT_EQ(source->store(), nullptr);
}

// Tests the writer alone: complete() sends the outcome event directly, so neither the check nor
// its dialogue takes part.
class StoreWriter : public StoreChange {
protected:
    // Left empty because the mode differs from test to test. Each test calls open() first, which
    // does the set-up from ModeFixture upward; the listeners of StoreChange are not added, so
    // `heard` lacks the check's outcome here.
    void SetUp() override {}
    void open(const std::string& mode) {
        ModeFixture::SetUp();
        configure(BOUND, "app_mode=" + mode + "\n", true, true, false);
        injector.mapValue<mobile::service::remote::UpdateService>(service);
        injector.mapValue<mobile::service::stock::translator::ObjectTranslator>(
            std::make_shared<update_test::ProductReadingTranslator>());
        withDatabase();
        commands.execute<mobile::module::kiosk::DoKioskMappingCommand>();
    }
    void complete(const std::shared_ptr<Store>& chosen) {
        bus->dispatchEvent(std::make_shared<BYODDataEvent>(BYODDataEvent::STORE_CHANGE_CHECK_COMPLETE, chosen));
        settle();
        settle();
    }
};

TEST_F(StoreWriter, OutsideTheInStoreModeTheRecordedStoreLeadsToTheModeChange) {
    open("mode_standard");
    auto chosen = storeOf(9, "Quay Prints");
    complete(chosen);
    EXPECT_EQ(properties->store(), chosen) << "the same object travels into the properties";
    EXPECT_EQ(properties->userGroupId(), 9);
    EXPECT_EQ(rows("Store"), 1u);
    // The first two alerts are the writer's own; the mode change that follows may show more, so
    // the rest is not compared.
    EXPECT_EQ((Lines{alerts->shown.begin(), alerts->shown.begin() + 2}), (Lines{"wait processing", "clearWait"}));
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), "appModeChangeRequested mode_byod_kiosk by the user");
}

TEST_F(StoreWriter, InTheInStoreModeTheRecordedStoreReplacesTheOldAndTheStockReloads) {
    open("mode_byod_kiosk");
    auto old = storeOf(5, "Old Store");
    properties->assignExtendedProperties(old);
    // The old store gets a real row, so that a count of 1 at the end means replacement; merely
    // adding the new store would give 2.
    store->createRecord(old);
    settle();
    auto chosen = storeOf(9, "Quay Prints");
    complete(chosen);
    EXPECT_EQ(properties->store(), chosen);
    EXPECT_EQ(rows("Store"), 1u) << "the old row is gone";
    // The whole list is compared: a reload is asked for and no mode change, as the app is already
    // in the in-store mode.
    EXPECT_EQ(heard, Lines{"updateAllStockRequested"});
}

TEST_F(StoreWriter, AFailedCommitKeepsThePreviousStoreAndAsksForNothing) {
    open("mode_byod_kiosk");
    auto old = storeOf(5, "Old Store");
    properties->assignExtendedProperties(old);
    store->createRecord(old);
    settle();
    // The old store is written and settled through the working database first. Remapping the
    // manipulator afterwards makes the failure hit the writer's commit and not the preparation.
    auto failing = std::make_shared<local_test::FailingCommits>(store);
    injector.mapValue<mobile::service::local::RawDataManipulator>(failing);
    source = std::make_shared<mobile::model::dataSources::BYODStoreStockSource>(injector);
    injector.mapValue(source);
    // Puts the source in the state a finished check leaves behind, holding the new store, so that
    // the null expected below shows the writer emptying it after the failure.
    source->assignStore(storeOf(9, "Quay Prints"), {"F"});
    complete(storeOf(9, "Quay Prints"));
    EXPECT_EQ(properties->store(), old);
    EXPECT_EQ(properties->userGroupId(), 5);
    EXPECT_EQ(rows("Store"), 1u);
    EXPECT_EQ(source->store(), nullptr);
    EXPECT_EQ(alerts->shown, (Lines{"wait processing", "clearWait", "storeChangeTitle|unableToProcess|"}));
    EXPECT_TRUE(heard.empty()) << "no mode change, no reload";
}

}  // namespace
