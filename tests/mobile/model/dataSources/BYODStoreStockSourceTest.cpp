/*
 * Tests the store source step by step with a fake update service: the source's requests are only
 * noted, and the test sends each answer or failure over the bus. A load runs in a chain, paper
 * types first, then products and prices for one category after another, and the callback fires at
 * the end. Some work on an answer is spread over frames, so the answer helpers run the frame loop
 * until it is done. What is already held for the same user group is not asked for again.
 */
#include "mobile/model/dataSources/BYODStoreStockSource.h"

#include <gtest/gtest.h>

#include "mobile/service/events/UpdateServiceEvents.h"
#include "mobile/service/remote/FakeUpdateService.h"
#include "mobile/service/remote/vo/StockResults.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "util/concurrency/AsyncTaskExecutor.h"

namespace {

using mobile::model::dataSources::BYODStoreStockSource;
using mobile::service::events::UpdateServiceFailureEvent;
using mobile::service::events::UpdateServiceResponseEvent;
using mobile::ui::DataList;
using mobile::ui::ErrorLocale;
using platform::Value;
using util::concurrency::AsyncTaskExecutor;
using Lines = std::vector<std::string>;
namespace domain = mobile::model::domain;

// The bus, the service and the translator are all mapped before the source is built from the
// injector.
struct BYODStore : ::testing::Test {
    platform::ScopedVirtualClock clock{0};
    std::shared_ptr<platform::EventDispatcher> bus = std::make_shared<platform::EventDispatcher>();
    std::shared_ptr<update_test::FakeUpdateService> service = std::make_shared<update_test::FakeUpdateService>();
    platform::Injector injector;
    std::shared_ptr<BYODStoreStockSource> source;
    Lines results;

    BYODStore() {
        injector.mapValue(bus);
        injector.mapValue<mobile::service::remote::UpdateService>(service);
        injector.mapValue<mobile::service::stock::translator::ObjectTranslator>(
            std::make_shared<update_test::ProductReadingTranslator>());
        source = std::make_shared<BYODStoreStockSource>(injector);
    }
    // The executor is static, so a task left over from one test could otherwise run during the
    // next, after this fixture's objects are gone.
    ~BYODStore() override { AsyncTaskExecutor::cancelAll(); }
    static std::shared_ptr<domain::Store> store(int32_t group) {
        auto s = std::make_shared<domain::Store>();
        s->userGroupRemoteId = group;
        return s;
    }
    // Joins the category codes, so D and S give "loaded DS". The same callback can be passed to
    // several loads, and each answer adds a line.
    mobile::ui::LoadCallback callback = mobile::ui::makeLoadCallback([this](const DataList& d, const ErrorLocale& e) {
        std::string line;
        if (d)
            for (const auto& code : *d.as<std::string>()) line += code;
        results.push_back(d ? "loaded " + line : "failed " + e.value_or("none"));
    });
    // The limit of 1000 frames turns a task that never finishes into a failed expectation instead
    // of a hanging test.
    void drain() {
        for (int i = 0; i < 1000 && !AsyncTaskExecutor::isIdle(); ++i) platform::FrameLoop::main().runFrame();
    }
    // Hands over the noted requests and empties the list, so each check sees only those made since
    // the last one.
    Lines calls() { return std::exchange(service->calls, {}); }
    // Sends one row. The id parameter lets a test tell whose answer ended up in the source.
    void paperTypes(int version, int paperTypeId = 7) {
        auto rows = Value::array({Value::typedObject("com.corvane.quenlow.mobile.PaperTypeVO",
                                                      {{"paper_type_id", paperTypeId}, {"product_id", 1}})});
        bus->dispatchEvent(std::make_shared<UpdateServiceResponseEvent>(
            UpdateServiceResponseEvent::GET_BYOD_PAPER_TYPES_RESPONSE, rows, version));
        drain();
    }
    void products(const std::string& code, const std::vector<int>& ids, int version) {
        auto rows = Value::array();
        for (int id : ids) rows.asArray().push_back(Value::object({{"product_id", id}, {"maincat_code", code}}));
        // As the update service hands it over: one ProductAndObjects.
        const Value answer = mobile::service::remote::vo::productAndObjects(code, Value::object({{"data", rows}}));
        bus->dispatchEvent(std::make_shared<UpdateServiceResponseEvent>(
            UpdateServiceResponseEvent::GET_BYOD_PRODUCTS_RESPONSE, Value::array({answer}), version, code));
        drain();
    }
    void prices(const std::string& code, const std::vector<int>& ids, int version) {
        auto rows = Value::array();
        for (int id : ids) rows.asArray().push_back(Value::object({{"product_id", id}, {"qty", 1}, {"break_price", 2}}));
        bus->dispatchEvent(std::make_shared<UpdateServiceResponseEvent>(
            UpdateServiceResponseEvent::GET_BYOD_PRODUCTS_PRICES_RESPONSE, rows, version, code));
        drain();
    }
    // No frames are run here, unlike after the answers, so the result must be there as soon as the
    // event has been sent.
    void fail(const char* type, const std::string& locale) {
        bus->dispatchEvent(std::make_shared<UpdateServiceFailureEvent>(
            type, std::make_shared<mobile::service::remote::ResponseFault>(
                      std::make_shared<mobile::service::remote::ResponseError>("E", locale))));
    }
    // Answers every request of the group's categories: products 1 and 2,
    // prices for product 1 only.
    void serve(int group) {
        // calls() empties the list and only its first entry is answered, so this depends on the
        // source having one request open at a time. Twenty rounds are the limit if requests keep
        // coming.
        for (int i = 0; i < 20 && !service->calls.empty(); ++i) {
            const auto call = calls().front();
            if (call == "byodPaperTypes " + std::to_string(group)) paperTypes(3);
            else if (call.rfind("byodProducts", 0) == 0) products(call.substr(call.size() - 1), {2, 1}, 4);
            else if (call.rfind("byodPrices", 0) == 0) prices(call.substr(call.size() - 1), {1}, 5);
            log.push_back(call);
        }
    }
    Lines log;
};

TEST_F(BYODStore, ALoadFetchesPaperTypesThenEachCategoryAndLinksIt) {
    // NO_VERSION means the category is not assigned. Once assigned it reports 0 until products
    // arrive, while the paper types stay at NO_VERSION until they are loaded.
    EXPECT_EQ(source->getProductsVersion("D"), BYODStoreStockSource::NO_VERSION);
    source->assignStore(store(5), {"D", "S"});
    EXPECT_EQ(source->getProductsVersion("D"), 0);
    EXPECT_EQ(source->getPaperTypesVersion(), BYODStoreStockSource::NO_VERSION);
    EXPECT_TRUE(source->load(callback));
    serve(5);
    EXPECT_EQ(log, (Lines{"byodPaperTypes 5", "byodProducts 5 D", "byodPrices 5 D", "byodProducts 5 S", "byodPrices 5 S"}));
    EXPECT_EQ(results, (Lines{"loaded DS"}));
    EXPECT_EQ(source->getPaperTypesVersion(), 3);
    EXPECT_EQ(source->getProductsVersion("S"), 4);
    EXPECT_EQ(source->getPriceBreaksVersion("S"), 5);
    EXPECT_EQ(source->productsForMaincat("D")->front()->getRemoteId(), 1);  // ascending
    ASSERT_NE(source->getProductsPriceBreaksLksById(1, "D"), nullptr);
    EXPECT_EQ(source->getProductsPriceBreaksLksById(2, "D"), nullptr);  // no price break at this store
    // Clearing drops the assignment as well as the data, so the version goes back to NO_VERSION
    // and not to 0.
    source->clear();
    EXPECT_EQ(source->getProductsVersion("D"), BYODStoreStockSource::NO_VERSION);
    EXPECT_EQ(source->productsForMaincat("D"), nullptr);
}

// Going from D, S to D, F within group 5 keeps the paper types and D, drops S and leaves only F's
// two requests. Changing to group 6 drops everything, even D, because the data belongs to the user
// group.
TEST_F(BYODStore, TheSameUserGroupKeepsWhatBothAssignmentsShare) {
    source->assignStore(store(5), {"D", "S"});
    source->load(callback);
    serve(5);
    log.clear();
    source->assignStore(store(5), {"D", "F"});
    EXPECT_EQ(source->productsForMaincat("S"), nullptr);
    // Fails only if load() returns true while no request has gone out.
    EXPECT_FALSE(source->load(callback) && service->calls.empty());
    serve(5);
    EXPECT_EQ(log, (Lines{"byodProducts 5 F", "byodPrices 5 F"}));
    source->assignStore(store(6), {"D"});
    EXPECT_EQ(source->productPaperTypes(), nullptr);
    source->load(callback);
    EXPECT_EQ(calls(), (Lines{"byodPaperTypes 6"}));
}

// Paper types and products had arrived before the prices failed, and both stay. The retry
// therefore sends a single request, for the prices of F.
TEST_F(BYODStore, AFailureEndsWithItsLocaleAndARetryFetchesOnlyWhatIsMissing) {
    source->assignStore(store(5), {"F"});
    source->load(callback);
    paperTypes(3);
    products("F", {}, 4);  // an empty category is a valid answer
    EXPECT_EQ(calls(), (Lines{"byodPaperTypes 5", "byodProducts 5 F", "byodPrices 5 F"}));
    fail(UpdateServiceFailureEvent::GET_BYOD_PRODUCTS_PRICES_FAILURE, "serverDown");
    EXPECT_EQ(results, (Lines{"failed serverDown"}));
    source->load(callback);
    EXPECT_EQ(calls(), (Lines{"byodPrices 5 F"}));
    prices("F", {9}, 5);
    EXPECT_EQ(results.back(), "loaded F");
    // The price row names product 9, but F has no products, so no entry is made for it; the load
    // still succeeds.
    EXPECT_EQ(source->getProductsPriceBreaksLksById(9, "F"), nullptr);
}

// The store changes while the paper types of group 5 are still on their way. That answer must be
// thrown away, and the load goes on for group 6 without a second load() call.
TEST_F(BYODStore, AnAnswerForAnEarlierStoreNeverFillsTheCurrentOne) {
    source->assignStore(store(5), {"D"});
    source->load(callback);
    EXPECT_EQ(calls(), (Lines{"byodPaperTypes 5"}));
    source->assignStore(store(6), {"D"});
    paperTypes(3, 11);  // the answer asked for group 5
    EXPECT_EQ(source->productPaperTypes(), nullptr);
    EXPECT_EQ(calls(), (Lines{"byodPaperTypes 6"}));
    paperTypes(8, 12);
    ASSERT_NE(source->productPaperTypes(), nullptr);
    ASSERT_EQ(source->productPaperTypes()->size(), 1u);
    EXPECT_EQ(source->productPaperTypes()->front()->getRemoteId(), 12);
    // Version 8 came with the second answer; 3 from the discarded one must leave no trace.
    EXPECT_EQ(source->getPaperTypesVersion(), 8);
    EXPECT_EQ(calls(), (Lines{"byodProducts 6 D"}));
    // Prices that arrive while the products are still awaited are ignored, and the same answer is
    // accepted once it has been asked for.
    prices("D", {1}, 5);  // nobody asked for prices yet
    EXPECT_EQ(source->priceBreaksForMaincat("D"), nullptr);
    products("D", {1}, 4);
    ASSERT_NE(source->productsForMaincat("D"), nullptr);
    EXPECT_EQ(calls(), (Lines{"byodPrices 6 D"}));
    prices("D", {1}, 5);
    // The callback given before the store changed is called exactly once, when the load for the
    // new store is complete.
    EXPECT_EQ(results, (Lines{"loaded D"}));
}

}  // namespace
