/*
 * Checks how answers for products, paper types and page layouts reach the database, the version
 * records and the announcements. An answer dispatched on the bus starts a store command; products
 * pass through the translator, here replaced by a controllable one, and the persistence queue does
 * the writing. respond() keeps the loop turning until something is announced and the queue is
 * idle, after which tests compare the stored rows as short sorted strings. Merging refreshed paper
 * types is also tested on its own, without a store.
 */
#include "mobile/controller/stock/ProductStoreCommands.h"

#include "mobile/controller/stock/PageLayoutStoreCommand.h"
#include "mobile/model/domain/PageLayoutRecords.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "mobile/model/Stock.h"
#include "mobile/model/domain/DataVersion.h"
#include "mobile/model/domain/PaperType.h"
#include "mobile/model/domain/Product.h"
#include "mobile/service/events/UpdateServiceEvents.h"
#include "mobile/service/local/ApplicationPropertiesImpl.h"
#include "mobile/service/local/LocalPersistenceEvent.h"
#include "mobile/service/local/StockPersistenceQueue.h"
#include "mobile/service/remote/vo/StockResults.h"
#include "mobile/service/remote/vo/TransferClasses.h"
#include "mobile/controller/stock/StoreServices.h"
#include "mobile/service/stock/StockStoreFixture.h"
#include "mobile/service/stock/translator/ObjectTranslatorImpl.h"
#include "platform/core/Clock.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"
#include "util/concurrency/AsyncTaskExecutor.h"

namespace d = mobile::model::domain;
using mobile::controller::stock::PaperTypesCreateCommand;
using mobile::service::events::UpdateServiceFailureEvent;
using mobile::service::events::UpdateServiceResponseEvent;
using mobile::service::local::LocalPersistenceEvent;
using mobile::service::local::Records;
using mobile::service::stock::StockDataVersions;
using platform::Value;

namespace {

// The tag goes into imageRemoteId purely as a marker: 0 for types in the current list, 1 for
// refreshed ones, so a merged list shows where each entry came from.
Records paperTypes(std::initializer_list<int> ids, int tag = 0) {
    Records out;
    for (int id : ids) {
        auto t = std::make_shared<d::PaperType>(id);
        t->imageRemoteId = tag;
        out.push_back(t);
    }
    return out;
}

// "id" for a kept type, "id'" for a refreshed one.
std::vector<std::string> described(const Records& records) {
    // The order of the records is kept, so the comparison also covers the order of the merge. The
    // cast is unchecked and the list must hold paper types only.
    std::vector<std::string> out;
    for (const auto& r : records) {
        auto t = std::static_pointer_cast<d::PaperType>(r);
        out.push_back(std::to_string(t->getRemoteId()) + (t->imageRemoteId ? "'" : ""));
    }
    return out;
}

TEST(PaperTypeMerge, RequestedTypesAreRefreshedOrDroppedAndNoneAreAdded) {
    struct Case {
        const char* name;
        Records current, refreshed;
        Value ids;
        std::vector<std::string> merged;
    };
    // In the first case 2 was not requested and stays, 5 was requested and has a row, so it is
    // replaced, and 9 was requested without a row, so it goes. In the third, 8 has a row but is
    // not in the current list; it is skipped and 9 must still be refreshed. With nothing
    // requested, even the row for 2 is ignored.
    const Case cases[] = {
        {"a requested type without rows goes", paperTypes({2, 5, 9}), paperTypes({5}, 1), Value::array({5, 9}),
         {"2", "5'"}},
        {"a type nobody had is not added", paperTypes({2, 5}), paperTypes({5, 8}, 1), Value::array({5}), {"2", "5'"}},
        {"an unknown type does not hide a later one", paperTypes({2, 5, 9}), paperTypes({5, 8, 9}, 1),
         Value::array({5, 8, 9}), {"2", "5'", "9'"}},
        {"no rows at all", paperTypes({2, 5}), {}, Value::array({2, 5}), {}},
        {"nothing requested", paperTypes({2, 5}), paperTypes({2}, 1), Value::array(), {"2", "5"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(described(PaperTypesCreateCommand::mergeByIds(c.current, c.refreshed, c.ids)), c.merged) << c.name;
    }
}

// Products made straight from their rows, in id order; with `hold`, each
// conversion waits until the test finishes it; with `real`, the translator's
// own conversion runs.
struct RowConversion : mobile::service::stock::translator::ObjectTranslatorImpl {
    using ProductAndObjects = mobile::service::stock::translator::ProductAndObjects;
    using ProductList = mobile::service::stock::translator::ProductList;
    // Stays set until a held conversion is run, so several answers in a row can be parked.
    bool hold = false;
    bool real = false;
    std::vector<std::function<void()>> held;
    // Results go out through done; the list returned by the two test paths is empty. The order of
    // the checks matters: real wins over hold.
    ProductList convertProductAndObjectsToDomainObjects(ProductAndObjects all,
                                                        std::function<void(ProductList)> done) override {
        if (real) return ObjectTranslatorImpl::convertProductAndObjectsToDomainObjects(std::move(all), std::move(done));
        if (hold) {
            // The arguments are captured by value because the call that brought them has long
            // returned when the test runs the closure.
            held.push_back([this, all, done] {
                // Cleared before calling again, or the call would just park itself once more and
                // never reach done.
                hold = false;
                convertProductAndObjectsToDomainObjects(all, done);
            });
            return {};
        }
        ProductList out;
        // Only the two fields the tests look at are read, so the other fields of a product keep
        // their defaults.
        for (const Value& row : all.products.asArray()) {
            auto p = std::make_shared<d::Product>(static_cast<int32_t>(row["product_id"].toInt()));
            p->maincatCode = row["maincat"].toString();
            out.push_back(p);
        }
        done(out);
        return {};
    }
};

class ProductStoreTest : public stock_test::StockStoreTest {
protected:
    void SetUp() override {
        StockStoreTest::SetUp();
        // Maps the store's services and hands back the data versions, which the fixture keeps for
        // the tests.
        versions = stock_test::mapStoreServices(injector, store);
        queue = std::make_shared<mobile::service::local::StockPersistenceQueue>(
            store, std::make_shared<mobile::service::local::ApplicationPropertiesImpl>());
        injector.mapValue(busPtr);
        stock = std::make_shared<mobile::model::Stock>(injector);
        injector.mapValue(stock);
        injector.mapValue(queue);
        // Mapped under the translator's interface, so the commands receive the controllable
        // conversion without knowing of it.
        injector.mapValue<mobile::service::stock::translator::ObjectTranslator>(conversion);
        mobile::controller::stock::mapProductStoreCommands(commands);
        mobile::controller::stock::mapPageLayoutStoreCommand(commands);
        // Subscribed after the commands are mapped. The failure type is included because a refused
        // refresh is announced that way, and respond() would otherwise run to its limit.
        for (const char* type : {LocalPersistenceEvent::LOCAL_PRODUCTS_UPDATED, LocalPersistenceEvent::LOCAL_PAPER_TYPES_UPDATED,
                                 LocalPersistenceEvent::LOCAL_PAGE_LAYOUTS_UPDATED,
                                 UpdateServiceFailureEvent::GET_PAPER_TYPES_BY_IDS_FAILURE})
            subscriptions.push_back(bus.subscribe(type, [this](platform::Event& e) {
                // The failure event is of another class, so the cast gives null and only its type
                // is recorded. A products update for F becomes "localProductsUpdated:F", one
                // without a data string just its type.
                auto* update = dynamic_cast<LocalPersistenceEvent*>(&e);
                heard.push_back(e.type() + (update && update->dataString ? ":" + *update->dataString : ""));
                // An event without data leaves the previous records in place, so a test that
                // expects an empty list has to see real, empty data arrive.
                if (update && update->data) announced = *update->data;
            }));
    }
    // Tasks are cancelled before the queue, so none of them adds work to it, and both are stopped
    // before the base class tears the store down.
    void TearDown() override {
        util::concurrency::AsyncTaskExecutor::cancelAll();
        queue->cancelAll();
        StockStoreTest::TearDown();
        queue.reset();
    }
    // Clears heard, so a test sees just what followed its last answer.
    void respond(std::shared_ptr<UpdateServiceResponseEvent> event) {
        heard.clear();
        bus.dispatchEvent(event);
        // Both conditions are needed: an announcement can be heard while the queue still has
        // writes to finish, and the queue can be idle before a conversion has handed it anything.
        // A held conversion announces nothing, so the loop then uses up its 1000 rounds, which
        // costs virtual and not real time.
        for (int i = 0; i < 1000 && (heard.empty() || queue->isRunning()); ++i) {
            clock.advance(40);
            platform::FrameLoop::main().runFrame();
            platform::FrameLoop::main().turn(false);
        }
        settle();
    }
    // The code is given twice, inside the transfer object and as the event's own key, and the
    // version is stored under it, as in "Product_F".
    void products(const std::string& code, std::vector<std::pair<int, const char*>> rows, int version) {
        auto list = Value::array();
        // Typed as the backend sends them, so the translator's own conversion takes them.
        for (auto [id, maincat] : rows)
            list.asArray().push_back(Value::typedObject(mobile::service::remote::vo::transferClass("RawProductVO")->alias,
                                                        {{"product_id", id}, {"maincat", maincat}}));
        Value all = mobile::service::remote::vo::productAndObjects(code, Value::object({{"data", list}}));
        respond(std::make_shared<UpdateServiceResponseEvent>(UpdateServiceResponseEvent::GET_PRODUCTS_RESPONSE,
                                                             Value::array({all}), version, code));
    }
    // One row stands for one pair of type and product, so a type used by two products appears
    // twice.
    Value paperRows(std::vector<std::pair<int, int>> rows) {
        auto list = Value::array();
        for (auto [type, product] : rows)
            list.asArray().push_back(Value::typedObject(mobile::service::remote::vo::transferClass("PaperTypeVO")->alias,
                                                        {{"paper_type_id", type}, {"product_id", product}}));
        return list;
    }
    // Gives category and id, such as "EP13". Sorting makes the result independent of the order in
    // which rows are read.
    std::vector<std::string> storedProducts() {
        std::vector<std::string> out;
        for (const auto& p : read<d::Product>()) out.push_back(p->maincatCode + std::to_string(p->getRemoteId()));
        std::sort(out.begin(), out.end());
        return out;
    }
    // Gives "7:p1p2" for type 7 linked to products 1 and 2. Types are sorted, but links stay in
    // the order they are read. A type without links ends in a bare colon.
    std::vector<std::string> storedPaperTypes() {
        std::vector<std::string> out;
        for (const auto& t : read<d::PaperType>()) {
            std::string links;
            for (const auto& l : read<d::PaperTypeProdLk>())
                if (l->paperTypeRemoteId == t->getRemoteId()) links += "p" + std::to_string(l->productRemoteId);
            out.push_back(std::to_string(t->getRemoteId()) + ":" + links);
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    platform::ScopedVirtualClock clock{5000};
    std::shared_ptr<platform::EventDispatcher> busPtr = std::make_shared<platform::EventDispatcher>();
    // A reference to the shared dispatcher above it, which has to be declared first; the injector
    // is given the pointer and the command map the reference, so both use one bus.
    platform::EventDispatcher& bus = *busPtr;
    platform::Injector injector;
    platform::CommandMap commands{bus, injector};
    std::shared_ptr<StockDataVersions> versions;
    std::shared_ptr<mobile::service::local::StockPersistenceQueue> queue;
    std::shared_ptr<mobile::model::Stock> stock;
    std::vector<platform::Subscription> subscriptions;
    std::vector<std::string> heard;
    Records announced;
    std::shared_ptr<RowConversion> conversion = std::make_shared<RowConversion>();
};

TEST_F(ProductStoreTest, PhotoBooksReplaceTheirExtraPagesAndLeaveOtherCategories) {
    products("D", {{1, "D"}}, 3);
    products("F", {{10, "F"}, {11, "EP"}}, 4);
    // An answer for F replaces the extra pages too: F10 and EP11 both go although EP is a
    // different code, while D1 is left alone.
    products("F", {{12, "F"}, {13, "EP"}}, 5);
    EXPECT_EQ(heard, std::vector<std::string>{"localProductsUpdated:F"});
    EXPECT_EQ(storedProducts(), (std::vector<std::string>{"D1", "EP13", "F12"}));
    EXPECT_EQ(storedVersion("Product_F"), 5);
    EXPECT_EQ(storedVersion("Product_D"), 3);
}

TEST_F(ProductStoreTest, TheTranslatorsConversionStoresTheResponse) {
    // Runs the production conversion instead of the row shortcut, so the typed aliases set in
    // products() matter here.
    conversion->real = true;
    products("D", {{7, "D"}, {5, "D"}}, 6);
    EXPECT_EQ(heard, std::vector<std::string>{"localProductsUpdated:D"});
    EXPECT_EQ(storedProducts(), (std::vector<std::string>{"D5", "D7"}));
    EXPECT_EQ(storedVersion("Product_D"), 6);
}

TEST_F(ProductStoreTest, AnOlderResponseConvertedAfterANewerBeganIsDropped) {
    // Both answers get as far as the translator and wait there, which lets the test finish them in
    // the opposite order.
    conversion->hold = true;
    products("F", {{10, "F"}}, 4);
    conversion->hold = true;
    products("F", {{12, "F"}}, 5);
    ASSERT_EQ(conversion->held.size(), 2u);
    auto older = conversion->held[0], newer = conversion->held[1];
    heard.clear();
    // Version 5 is finished first and then version 4. The later finish must not win: F12 and
    // version 5 have to remain.
    newer();
    older();
    // This answer with no rows mainly keeps the loop running until the queue is idle. As respond()
    // clears heard at its start, the products announcement must come from the queued work and not
    // from the calls above.
    respond(std::make_shared<UpdateServiceResponseEvent>(UpdateServiceResponseEvent::GET_PAPER_TYPES_RESPONSE,
                                                         paperRows({}), 1));
    // Each heard once; which of the two entities comes first is not the point.
    std::sort(heard.begin(), heard.end());
    EXPECT_EQ(heard, (std::vector<std::string>{"localPaperTypesUpdated", "localProductsUpdated:F"}));
    EXPECT_EQ(storedProducts(), std::vector<std::string>{"F12"});
    EXPECT_EQ(storedVersion("Product_F"), 5);
}

TEST_F(ProductStoreTest, PageLayoutsWithoutExactlyOneResultEmptyTheirTables) {
    auto group = std::make_shared<d::PageLayoutGroup>(1);
    auto layout = std::make_shared<d::PageLayout>(2);
    // The tables are filled first, so finding them empty later proves a deletion.
    store->createRecords({group, layout});
    settle();
    // Preset so that an empty list below can only come from the event's own data.
    announced = {group};
    // Two results count as no usable result, yet the answer is still a valid one: its version 3 is
    // recorded along with the emptied tables.
    respond(std::make_shared<UpdateServiceResponseEvent>(UpdateServiceResponseEvent::GET_PAGE_LAYOUTS_RESPONSE,
                                                         Value::array({Value::object(), Value::object()}), 3));
    EXPECT_EQ(heard, std::vector<std::string>{"localPageLayoutsUpdated"});
    EXPECT_TRUE(announced.empty());
    EXPECT_TRUE(read<d::PageLayoutGroup>().empty());
    EXPECT_TRUE(read<d::PageLayout>().empty());
    EXPECT_EQ(storedVersion("PageLayoutGroup"), 3);
}

TEST_F(ProductStoreTest, PaperTypeRowsBecomeTypesWithLinksUnderTheirVersion) {
    // Three rows become two types: 7 appears twice and is stored once with two links, 3 once with
    // one.
    respond(std::make_shared<UpdateServiceResponseEvent>(UpdateServiceResponseEvent::GET_PAPER_TYPES_RESPONSE,
                                                         paperRows({{7, 1}, {3, 1}, {7, 2}}), 6));
    EXPECT_EQ(heard, std::vector<std::string>{"localPaperTypesUpdated"});
    EXPECT_EQ(storedPaperTypes(), (std::vector<std::string>{"3:p1", "7:p1p2"}));
    EXPECT_EQ(storedVersion("PaperType"), 6);
}

TEST_F(ProductStoreTest, RefreshByIdsMergesIntoTheLoadedListAndKeepsTheVersion) {
    // The stock has no paper types loaded yet, so there is nothing to merge into and the refresh
    // is announced as a failure.
    respond(std::make_shared<UpdateServiceResponseEvent>(UpdateServiceResponseEvent::GET_PAPER_TYPES_BY_IDS_RESPONSE,
                                                         paperRows({{5, 9}}), 8, std::nullopt, Value::array({5})));
    EXPECT_EQ(heard, std::vector<std::string>{"getPaperTypesByIdsFailure"});

    respond(std::make_shared<UpdateServiceResponseEvent>(UpdateServiceResponseEvent::GET_PAPER_TYPES_RESPONSE,
                                                         paperRows({{2, 1}, {5, 1}, {9, 1}}), 6));
    // The stock holds what the full response announced, links included.
    auto loaded = std::make_shared<std::vector<std::shared_ptr<d::PaperType>>>();
    for (const auto& r : announced) loaded->push_back(std::static_pointer_cast<d::PaperType>(r));
    // The by-ids refresh merges into the list held by the stock and not into the rows in the
    // database, so the list has to be set before it can succeed.
    stock->setProductPaperTypes(loaded);
    // Types 5 and 9 are requested but only 5 comes back: its link moves from product 1 to product
    // 4, 9 is removed with its link, and 2 stays as it was. Version 8 is not recorded, because a
    // partial refresh doesn't bring the whole list up to that version.
    respond(std::make_shared<UpdateServiceResponseEvent>(UpdateServiceResponseEvent::GET_PAPER_TYPES_BY_IDS_RESPONSE,
                                                         paperRows({{5, 4}}), 8, std::nullopt, Value::array({5, 9})));
    EXPECT_EQ(heard, std::vector<std::string>{"localPaperTypesUpdated"});
    EXPECT_EQ(storedPaperTypes(), (std::vector<std::string>{"2:p1", "5:p4"}));
    EXPECT_EQ(storedVersion("PaperType"), 6);
}

}  // namespace
