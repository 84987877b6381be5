/*
 * Drives the queued store commands from start to end on a real store, with a virtual clock and
 * frames run by hand. A response put on the bus is converted to records, the category's old rows
 * are deleted, the new list is announced, and the queue then writes the rows over later frames.
 * The tests stop between those steps to compare the stored version row, the in-memory versions and
 * the announced lists. The rule they check is that a version row is stored only while its
 * category's rows are complete, so an interrupted or failed replacement reads as missing.
 */
#include "mobile/controller/stock/QueuedStoreCommands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "mobile/model/domain/DataVersion.h"
#include "mobile/model/domain/GroupLevel.h"
#include "mobile/service/remote/vo/TransferClasses.h"
#include "mobile/model/domain/ProductPriceBreak.h"
#include "mobile/service/events/UpdateServiceEvents.h"
#include "mobile/service/local/ApplicationPropertiesImpl.h"
#include "mobile/service/local/LocalPersistenceEvent.h"
#include "mobile/service/local/StockPersistenceQueue.h"
#include "mobile/service/stock/StockStoreFixture.h"
#include "mobile/service/stock/translator/ObjectTranslatorImpl.h"
#include "platform/core/Clock.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"
#include "support/SqlOnFile.h"
#include "util/concurrency/AsyncTaskExecutor.h"

namespace d = mobile::model::domain;

using mobile::service::events::UpdateServiceFailureEvent;
using mobile::service::events::UpdateServiceResponseEvent;
using mobile::service::local::LocalPersistenceEvent;
using mobile::service::local::StockPersistenceQueue;
using mobile::service::stock::StockDataVersions;
using platform::Value;

namespace {

class PriceBreakStoreTest : public stock_test::StockStoreTest {
protected:
    // The base set-up has to run first, because the versions and the queue are built on its store.
    // The mappings need to be in place before the first response is dispatched.
    void SetUp() override {
        StockStoreTest::SetUp();
        versions = std::make_shared<StockDataVersions>(*store);
        queue = std::make_shared<StockPersistenceQueue>(
            store, std::make_shared<mobile::service::local::ApplicationPropertiesImpl>());
        // One store object serves both interfaces, so rows written through either land in the same
        // database.
        injector.mapValue<mobile::service::local::LocalPersistence>(store);
        injector.mapValue<mobile::service::local::RawDataManipulator>(store);
        injector.mapValue(queue);
        injector.mapValue<mobile::service::stock::translator::ObjectTranslator>(
            std::make_shared<mobile::service::stock::translator::ObjectTranslatorImpl>());
        injector.mapValue(versions);
        mobile::controller::stock::mapQueuedStoreCommands(commands);
        // Keeps each announcement as category and records, in order of arrival. The cast relies on
        // this type being dispatched as a LocalPersistenceEvent.
        subscription = bus.subscribe(LocalPersistenceEvent::LOCAL_PRODUCTS_PRICE_BREAKS_UPDATED, [this](platform::Event& e) {
            auto& update = static_cast<LocalPersistenceEvent&>(e);
            announced.emplace_back(update.dataString.value_or(""), update.data.value_or(mobile::service::local::Records{}));
        });
    }
    // Pending conversions and queued chunks are cancelled before the base tears down, so no later
    // frame works on a store that is going away.
    void TearDown() override {
        util::concurrency::AsyncTaskExecutor::cancelAll();
        queue->cancelAll();
        StockStoreTest::TearDown();
        queue.reset();
    }
    void frame() {
        clock.advance(40);
        platform::FrameLoop::main().runFrame();
        platform::FrameLoop::main().turn(false);
    }
    // Gives up after 1000 frames without failing, so the assertion after a call is what reports a
    // wait that never ended. A condition that already holds runs no frame at all.
    template <class F>
    void framesUntil(F done) {
        for (int i = 0; i < 1000 && !done(); ++i) frame();
    }
    // Stands for one answer of the price service: one break per product id, in the order given,
    // with the category as the event's code.
    void respond(const std::string& code, const std::vector<int>& products, int version) {
        auto rows = Value::array();
        for (int p : products) rows.asArray().push_back(Value::object({{"product_id", p}, {"qty", 1}, {"break_price", 2}}));
        bus.dispatchEvent(std::make_shared<UpdateServiceResponseEvent>(
            UpdateServiceResponseEvent::GET_PRODUCTS_PRICES_RESPONSE, rows, version, code));
    }
    // Keeps the order in which the rows are read, which lets tests check the order of writing as
    // well as the content.
    std::vector<int> stored(const std::string& code) {
        std::vector<int> ids;
        for (const auto& b : read<d::ProductPriceBreak>())
            if (b->maincatCode == code) ids.push_back(b->productRemoteId);
        return ids;
    }
    // Reads the row in the database, which can differ from what the in-memory versions report. No
    // row gives nullopt, so a missing version is not confused with version 0.
    std::optional<int> storedVersion(const std::string& name) {
        for (const auto& v : read<d::DataVersion>())
            if (v->entityName == name) return v->versionNumber;
        return std::nullopt;
    }
    static std::vector<int> range(int from, int n) {
        std::vector<int> ids;
        for (int i = n - 1; i >= 0; --i) ids.push_back(from + i);  // descending on the wire
        return ids;
    }

    // The order of these members matters: the command map is built from the bus and the injector,
    // so it must come after them, and it is destroyed before them. The subscription likewise goes
    // before the bus.
    platform::ScopedVirtualClock clock{5000};
    platform::EventDispatcher bus;
    platform::Injector injector;
    platform::CommandMap commands{bus, injector};
    std::shared_ptr<StockDataVersions> versions;
    std::shared_ptr<StockPersistenceQueue> queue;
    platform::Subscription subscription;
    std::vector<std::pair<std::string, mobile::service::local::Records>> announced;
};

TEST_F(PriceBreakStoreTest, TheVersionRowIsGoneWhileChunksAreQueuedAndWrittenWithTheLast) {
    // Version 4 is stored first, so that the missing row further down proves a removal and not
    // just a row that was never written.
    respond("D", {3, 1}, 4);
    framesUntil([&] { return !announced.empty() && !queue->isRunning(); });
    settle();
    ASSERT_EQ(storedVersion("ProductPriceBreak_D"), 4);
    announced.clear();

    respond("D", range(100, 250), 5);
    // Waits for the announcement but not for the queue: the complete list is handed out while its
    // rows are still to be written.
    framesUntil([&] { return !announced.empty(); });
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].first, "D");
    ASSERT_EQ(announced[0].second.size(), 250u);
    // The ids were sent as 349 down to 100, so 100 in front and 349 at the back show that the list
    // was sorted before it was announced.
    EXPECT_EQ(std::static_pointer_cast<d::ProductPriceBreak>(announced[0].second.front())->productRemoteId, 100);
    EXPECT_EQ(std::static_pointer_cast<d::ProductPriceBreak>(announced[0].second.back())->productRemoteId, 349);
    // A stop now would find the category missing, so it would be fetched again.
    EXPECT_EQ(storedVersion("ProductPriceBreak_D"), std::nullopt);
    // In memory the category already counts as held, although its row returns only with the last
    // chunk.
    EXPECT_TRUE(versions->hasLocalVersion("ProductPriceBreak", "D"));
    framesUntil([&] { return !queue->isRunning(); });
    settle();
    EXPECT_EQ(storedVersion("ProductPriceBreak_D"), 5);
    auto ids = stored("D");
    EXPECT_EQ(ids.size(), 250u);
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
}

TEST_F(PriceBreakStoreTest, ALaterResponseCancelsWhatTheEarlierLeftQueuedAndLeavesOtherCategories) {
    // F is completely stored before D starts, so any change to it later could only come from the
    // handling of D.
    respond("F", {7}, 1);
    framesUntil([&] { return announced.size() == 1 && !queue->isRunning(); });
    // 300 rows are more than the queue writes in the one frame below, so the next response finds
    // work still waiting.
    respond("D", range(1000, 300), 2);
    framesUntil([&] { return announced.size() == 2; });
    frame();  // one chunk of the first response
    respond("D", {2, 1}, 3);
    framesUntil([&] { return announced.size() == 3 && !queue->isRunning(); });
    settle();
    // Ids from 1000 upwards would be left here if the chunk already written were not deleted, or
    // if the cancelled ones were still written.
    EXPECT_EQ(stored("D"), (std::vector<int>{1, 2}));
    EXPECT_EQ(stored("F"), (std::vector<int>{7}));
    EXPECT_EQ(storedVersion("ProductPriceBreak_D"), 3);
    EXPECT_EQ(storedVersion("ProductPriceBreak_F"), 1);
}

// Replacements larger than one deleting transaction: 100 rows a chunk.
class ChunkedPriceBreakStoreTest : public PriceBreakStoreTest {
protected:
    using Command = mobile::controller::stock::QueuedStoreCommand;
    void SetUp() override {
        PriceBreakStoreTest::SetUp();
        // The chunk size is static and outlives the test, so the old value is kept for TearDown to
        // put back.
        previous = Command::setDeletionChunk(100);
        failed = bus.subscribe(UpdateServiceFailureEvent::GET_PRODUCTS_PRICES_FAILURE,
                               [this](platform::Event& e) { failures.push_back(e.type()); });
        // Ids 0 to 999 make ten deleting chunks of 100: the first takes 0 to 99, the sixth 500 to
        // 599. F is the neighbour that must stay untouched.
        respond("D", range(0, 1000), 4);
        respond("F", {7}, 1);
        framesUntil([&] { return announced.size() == 2 && !queue->isRunning(); });
        settle();
        announced.clear();
    }
    void TearDown() override {
        Command::setDeletionChunk(previous);
        PriceBreakStoreTest::TearDown();
    }
    // Frames until the first chunk (which takes the version row) committed.
    void untilTheFirstChunk() {
        framesUntil([&] { return !storedVersion("ProductPriceBreak_D"); });
        ASSERT_EQ(storedVersion("ProductPriceBreak_D"), std::nullopt);
    }
    // Makes the delete of one product's row abort, which undoes the chunk holding it. The choice
    // of id therefore selects the chunk that fails: 50 breaks the first, 550 the sixth.
    void refuseDeleting(int productRemoteId) {
        test_support::runSqlOn(tmp / "brisola_database_cache.db",
                               "CREATE TRIGGER refuse BEFORE DELETE ON `ProductPriceBreak` WHEN OLD.productRemoteId = " +
                                   std::to_string(productRemoteId) + " BEGIN SELECT RAISE(ABORT, 'no'); END");
    }
    // What the next start would hold for the category.
    bool storedAsCurrent() {
        // A new object knows nothing of the running one and has to load its versions from the
        // store. Loading ends in a callback, so the wait must finish before the answer is read and
        // before the captured flag goes out of scope.
        StockDataVersions fresh(*store);
        bool ready = false;
        fresh.initialise([&] { ready = true; });
        until([&] { return ready; });
        return fresh.hasLocalVersion("ProductPriceBreak", "D");
    }

    std::int64_t previous = 0;
    platform::Subscription failed;
    std::vector<std::string> failures;
};

TEST_F(ChunkedPriceBreakStoreTest, EveryOldRowGoesChunkByChunkBeforeTheNewAreQueued) {
    respond("D", range(5000, 3), 5);
    untilTheFirstChunk();
    const auto midway = stored("D");
    // A stop now leaves old rows but no version: the category is fetched again.
    EXPECT_GT(midway.size(), 0u);
    EXPECT_LT(midway.size(), 1000u);
    // New ids start at 5000, so this shows that no new row is written while old ones remain.
    EXPECT_TRUE(std::all_of(midway.begin(), midway.end(), [](int id) { return id < 1000; }));
    EXPECT_FALSE(storedAsCurrent());
    // The announcement also waits for the last deletion; listeners hear nothing of a replacement
    // that may still fail.
    EXPECT_TRUE(announced.empty());

    framesUntil([&] { return !announced.empty() && !queue->isRunning(); });
    settle();
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].second.size(), 3u);
    EXPECT_EQ(stored("D"), (std::vector<int>{5000, 5001, 5002}));
    EXPECT_EQ(stored("F"), (std::vector<int>{7}));
    EXPECT_EQ(storedVersion("ProductPriceBreak_D"), 5);
    EXPECT_TRUE(failures.empty());
}

TEST_F(ChunkedPriceBreakStoreTest, AFailedLaterChunkLeavesTheCategoryMissingAndFailsIt) {
    refuseDeleting(550);  // in the sixth chunk
    respond("D", range(5000, 3), 5);
    framesUntil([&] { return !failures.empty(); });
    // Extra frames give a second failure, a late announcement or a seventh chunk the chance to
    // show up.
    for (int i = 0; i < 20; ++i) frame();
    settle();
    EXPECT_EQ(failures, (std::vector<std::string>{"getProductsPricesFailure"}));
    EXPECT_TRUE(announced.empty());
    // Five chunks committed and removed 0 to 499. The sixth was undone and the rest did not run,
    // which leaves 500 to 999.
    EXPECT_EQ(stored("D").size(), 500u);  // old rows only, never mixed with new
    EXPECT_EQ(storedVersion("ProductPriceBreak_D"), std::nullopt);
    // The in-memory version has to go as well, otherwise the running program would go on treating
    // half a category as complete.
    EXPECT_FALSE(versions->hasLocalVersion("ProductPriceBreak", "D"));
    EXPECT_FALSE(storedAsCurrent());
    EXPECT_EQ(storedVersion("ProductPriceBreak_F"), 1);
}

TEST_F(ChunkedPriceBreakStoreTest, AFailedFirstChunkKeepsTheStoredVersion) {
    // Row 50 is in the chunk that also removes the version row. Both are undone together, so the
    // old category stays whole with version 4 and need not be given up.
    refuseDeleting(50);
    respond("D", range(5000, 3), 5);
    framesUntil([&] { return !failures.empty(); });
    settle();
    EXPECT_EQ(failures, (std::vector<std::string>{"getProductsPricesFailure"}));
    EXPECT_EQ(stored("D").size(), 1000u);
    EXPECT_EQ(storedVersion("ProductPriceBreak_D"), 4);
    EXPECT_TRUE(versions->isEntityUpToDate("ProductPriceBreak", "D"));
}

TEST_F(ChunkedPriceBreakStoreTest, ANewerResponseStopsTheOlderChunksAndDeletesTheRest) {
    // When version 6 arrives, the version row is gone and part of the old rows are still there.
    // The newer command has to delete that remainder itself, since the older one stops.
    respond("D", range(5000, 3), 5);
    untilTheFirstChunk();
    respond("D", {2, 1}, 6);
    framesUntil([&] { return !announced.empty() && !queue->isRunning(); });
    // Time for a leftover chunk of the older response to delete, store or announce something.
    for (int i = 0; i < 20; ++i) frame();
    settle();
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].second.size(), 2u);
    EXPECT_EQ(stored("D"), (std::vector<int>{1, 2}));
    EXPECT_EQ(storedVersion("ProductPriceBreak_D"), 6);
    // Being replaced by a newer response is not reported as a failure.
    EXPECT_TRUE(failures.empty());
}

class GroupLevelStoreTest : public PriceBreakStoreTest {
protected:
    void SetUp() override {
        PriceBreakStoreTest::SetUp();
        // Both group level events go into the same list as the price breaks. A dash marks an event
        // without a category, as distinct from one with an empty text.
        for (const char* type : {LocalPersistenceEvent::LOCAL_GROUP_LEVELS_UPDATED,
                                 LocalPersistenceEvent::LOCAL_GROUP_LEVEL_PRODUCTS_UPDATED})
            more.push_back(bus.subscribe(type, [this](platform::Event& e) {
                auto& update = static_cast<LocalPersistenceEvent&>(e);
                announced.emplace_back(update.dataString.value_or("-"),
                                       update.data.value_or(mobile::service::local::Records{}));
            }));
    }
    // The count is taken before the dispatch, so an announcement made during it is not missed, and
    // tests can send several times without clearing the list.
    void send(const char* type, Value rows, int version, std::optional<std::string> code = std::nullopt) {
        const auto before = announced.size();
        bus.dispatchEvent(std::make_shared<UpdateServiceResponseEvent>(type, std::move(rows), version, code));
        framesUntil([&] { return announced.size() > before && !queue->isRunning(); });
        settle();
    }
    Value link(int level, int product, const char* maincat, int sequence) {
        return Value::object({{"group_lvl_id", level}, {"product_id", product}, {"maincat", maincat},
                              {"sequence_no", sequence}});
    }
    std::vector<platform::Subscription> more;
};

TEST_F(GroupLevelStoreTest, GroupLevelsAreAnnouncedByCategoryThenRemoteId) {
    const auto alias = mobile::service::remote::vo::transferClass("GroupLevelVO")->alias;
    auto level = [&](const char* maincat, int id) {
        return Value::typedObject(alias, {{"maincat", maincat}, {"group_lvl_id", id}});
    };
    // Four levels are sent and three come back: the EP level is neither announced nor stored. The
    // others are ordered by category first, so D 9 stands before F 2.
    send(UpdateServiceResponseEvent::GET_GROUP_LEVELS_RESPONSE,
         Value::array({level("F", 2), level("D", 9), level("EP", 1), level("D", 3)}), 7);
    ASSERT_EQ(announced.size(), 1u);
    std::vector<std::pair<std::string, int>> order;
    for (const auto& r : announced[0].second) {
        auto& g = static_cast<d::GroupLevel&>(*r);
        order.emplace_back(g.maincatCode, g.getRemoteId());
    }
    EXPECT_EQ(order, (std::vector<std::pair<std::string, int>>{{"D", 3}, {"D", 9}, {"F", 2}}));
    EXPECT_EQ(read<d::GroupLevel>().size(), 3u);
    // The response carried no category, so the version is kept under the plain entity name without
    // a suffix.
    EXPECT_EQ(storedVersion("GroupLevel"), 7);
}

TEST_F(GroupLevelStoreTest, LinksOfACategoryReplaceOnlyItsOwnAndLinksWithoutOneReplaceAll) {
    send(UpdateServiceResponseEvent::GET_GROUP_LEVEL_PRODUCTS_RESPONSE,
         Value::array({link(5, 1, "D", 2), link(5, 2, "D", 1), link(4, 3, "D", 9)}), 2, "D");
    send(UpdateServiceResponseEvent::GET_GROUP_LEVEL_PRODUCTS_RESPONSE, Value::array({link(6, 8, "F", 1)}), 3, "F");
    std::vector<int> order;
    for (const auto& r : announced[0].second) order.push_back(static_cast<d::GroupLevelProductLk&>(*r).productRemoteId);
    // Links are ordered by level, then by sequence number. Product 3 leads with level 4 despite
    // its sequence 9; in level 5, product 2 has sequence 1 and product 1 has sequence 2.
    EXPECT_EQ(order, (std::vector<int>{3, 2, 1}));
    send(UpdateServiceResponseEvent::GET_GROUP_LEVEL_PRODUCTS_RESPONSE, Value::array({link(5, 4, "D", 1)}), 4, "D");
    std::vector<int> stored;
    for (const auto& l : read<d::GroupLevelProductLk>()) stored.push_back(l->productRemoteId);
    std::sort(stored.begin(), stored.end());
    // The second D response removed products 1, 2 and 3 but left product 8 of F. The ids are
    // sorted first, so the order of reading does not matter here.
    EXPECT_EQ(stored, (std::vector<int>{4, 8}));
    EXPECT_EQ(storedVersion("GroupLevelProductLk_D"), 4);
    EXPECT_EQ(storedVersion("GroupLevelProductLk_F"), 3);
    // Without a category the response stands for the whole table: the links of D and F go too,
    // though the new link belongs to C.
    send(UpdateServiceResponseEvent::GET_GROUP_LEVEL_PRODUCTS_RESPONSE, Value::array({link(1, 9, "C", 1)}), 5);
    stored.clear();
    for (const auto& l : read<d::GroupLevelProductLk>()) stored.push_back(l->productRemoteId);
    EXPECT_EQ(stored, (std::vector<int>{9}));
    EXPECT_EQ(storedVersion("GroupLevelProductLk"), 5);
}

// The queue's insert is refused: the category must count as missing, and
// whoever counts it must hear the failure.
TEST_F(PriceBreakStoreTest, RowsTheQueueCannotStoreLeaveTheCategoryMissingAndFailIt) {
    // A first version is stored before the trigger exists, so the category is held and then lost.
    respond("D", {1}, 4);
    framesUntil([&] { return !announced.empty() && !queue->isRunning(); });
    settle();
    std::vector<std::string> failures;
    auto failed = bus.subscribe(UpdateServiceFailureEvent::GET_PRODUCTS_PRICES_FAILURE,
                                [&](platform::Event& e) { failures.push_back(e.type()); });
    ASSERT_NO_FATAL_FAILURE(test_support::runSqlOn(
        tmp / "brisola_database_cache.db",
        "CREATE TRIGGER refuse BEFORE INSERT ON `ProductPriceBreak` BEGIN SELECT RAISE(ABORT, 'no'); END"));
    respond("D", {2, 3}, 5);
    framesUntil([&] { return !failures.empty(); });
    settle();
    EXPECT_EQ(failures, (std::vector<std::string>{"getProductsPricesFailure"}));
    // Deleting the old rows took version 4 away, and the refused insert kept version 5 from being
    // written.
    EXPECT_EQ(storedVersion("ProductPriceBreak_D"), std::nullopt);
    EXPECT_FALSE(versions->hasLocalVersion("ProductPriceBreak", "D"));
    EXPECT_FALSE(versions->isEntityUpToDate("ProductPriceBreak", "D"));
}

// The context goes while an answer's rows are still being converted, a slice
// a frame: the command it let go must not be called when the conversion ends
// (a called command would store the rows and hand the answer's list away).
TEST_F(PriceBreakStoreTest, AConversionEndingAfterItsContextWentCallsNoCommand) {
    // The fixture's own commands are unmapped, otherwise they would answer the event too and store
    // the rows.
    commands.unmapEvents();
    auto context = std::make_unique<platform::CommandMap>(bus, injector);
    mobile::controller::stock::mapQueuedStoreCommands(*context);
    // With no time budget the conversion is spread over frames. The member is initialised before
    // the constructor body runs, so it holds the old budget, which the destructor restores even
    // when an assertion leaves the test early.
    struct OneRowAFrame {
        int budget = util::concurrency::AsyncTaskExecutor::executionTime();
        OneRowAFrame() { util::concurrency::AsyncTaskExecutor::setExecutionTime(0); }
        ~OneRowAFrame() { util::concurrency::AsyncTaskExecutor::setExecutionTime(budget); }
    } slices;
    auto rows = Value::array();
    for (int p : range(1, 50)) rows.asArray().push_back(Value::object({{"product_id", p}, {"qty", 1}, {"break_price", 2}}));
    auto answer = std::make_shared<UpdateServiceResponseEvent>(UpdateServiceResponseEvent::GET_PRODUCTS_PRICES_RESPONSE,
                                                               rows, 4, std::string("D"));
    bus.dispatchEvent(answer);
    frame();
    // Without this the context could go after the conversion had ended, and the test would prove
    // nothing.
    ASSERT_FALSE(util::concurrency::AsyncTaskExecutor::isIdle());
    context.reset();
    framesUntil([&] { return util::concurrency::AsyncTaskExecutor::isIdle() && !queue->isRunning(); });
    ASSERT_TRUE(util::concurrency::AsyncTaskExecutor::isIdle());
    settle();
    // The conversion did run to its end, and its 50 records are still in the answer because no
    // command took the list.
    EXPECT_EQ(answer->loadedData.size(), 50u);
    EXPECT_TRUE(stored("D").empty());
    EXPECT_EQ(storedVersion("ProductPriceBreak_D"), std::nullopt);
    EXPECT_TRUE(announced.empty());
}

}  // namespace
