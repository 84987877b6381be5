/*
 * Checks how a queue spreads large inserts over frames of the main frame loop. scheduleCreation()
 * takes a list, and each frame then writes up to 100 records in transactions until the list is
 * used up. The queue writes through RecordingRaw, which logs the calls and passes them on to the
 * real store, so a test can check both the order of calls and the stored rows. Frames are run by
 * hand, and settle() has to come before a read, because commits finish later. The last test stands
 * apart and checks the copying of an event.
 */
#include "mobile/service/local/LocalStoreFixture.h"

#include "mobile/service/local/ApplicationPropertiesImpl.h"
#include "mobile/service/local/LocalPersistenceEvent.h"
#include "mobile/service/local/StockPersistenceQueue.h"
#include "util/system/Platform.h"

using namespace local_test;
using mobile::service::local::Records;
using mobile::service::local::StockPersistenceQueue;
using platform::Value;

namespace {

// Passes everything to the store and logs the transaction boundaries and
// inserts, "begin", "insert <table>", "commit"; it can fail commits.
class RecordingRaw : public mobile::service::local::RawDataManipulator {
public:
    explicit RecordingRaw(mobile::service::local::LocalDataStore& s) : s_(s) {}
    std::vector<std::string> log;
    bool failCommits = false;

    platform::orm::TransactionToken begin(int p, bool c) override {
        log.push_back("begin " + std::to_string(p));
        // The token is kept because a commit that is made to fail has to release the transaction
        // itself.
        return token_ = s_.begin(p, c);
    }
    void executeRawSql(const std::string& sql, RowsHandler h) override { s_.executeRawSql(sql, h); }
    void executeGuardedSql(const std::string& sql, RowsHandler h,
                           std::function<void(const platform::orm::DatabaseError&)> e) override {
        s_.executeGuardedSql(sql, h, e);
    }
    void executePreparedStatement(const platform::orm::PreparedStatement& st, const Value& p) override {
        s_.executePreparedStatement(st, p);
    }
    void commit(std::function<void(bool)> done) override {
        // Logged before it is passed on, so the entry marks when the commit was asked for, not
        // when it finished.
        log.push_back("commit");
        if (!failCommits) {
            s_.commit(done);
            return;
        }
        s_.commit({});
        // Goes straight to the store, so a failed commit leaves no "release" entry in the log.
        s_.release(token_);
        // The failure is posted and not called directly, so the queue hears of it on a later turn
        // of the loop, after its own call to commit() has returned.
        platform::FrameLoop::main().post([done] { done(false); });
    }
    void release(platform::orm::TransactionToken t) override {
        log.push_back("release");
        s_.release(t);
    }
    void insertBatch(const Records& o, platform::orm::BatchLookup* l) override {
        // Split into single inserts so that each record gets its own log entry.
        for (auto& r : o) insertBatchedRecord(r, l);
    }
    void insertBatchedRecord(const platform::orm::RecordPtr& o, platform::orm::BatchLookup* l) override {
        log.push_back("insert " + o->tableInfo().name());
        s_.insertBatchedRecord(o, l);
    }
    // The log folded into "begin -500, insert xN, commit" runs.
    std::vector<std::string> folded() const {
        std::vector<std::string> out;
        for (const auto& e : log) {
            // Only neighbouring inserts into the same table are merged, so a commit or another
            // table starts a new run. Two entries "insert Store" first give "insert Store x1" and
            // then "insert Store x2".
            if (!out.empty() && e.rfind("insert", 0) == 0 && out.back().rfind(e + " x", 0) == 0) {
                auto& last = out.back();
                // Searches from the end, so an x inside a table name is not taken for the count
                // mark.
                int n = std::stoi(last.substr(last.rfind('x') + 1));
                last = e + " x" + std::to_string(n + 1);
            } else {
                out.push_back(e.rfind("insert", 0) == 0 ? e + " x1" : e);
            }
        }
        return out;
    }

private:
    // Only a reference, so the store has to outlive this object.
    mobile::service::local::LocalDataStore& s_;
    platform::orm::TransactionToken token_ = 0;
};

class StockQueueTest : public LocalStoreTest {
protected:
    void SetUp() override {
        open();
        raw = std::make_shared<RecordingRaw>(*store);
        app = std::make_shared<mobile::service::local::ApplicationPropertiesImpl>();
        queue = std::make_unique<StockPersistenceQueue>(raw, app);
    }
    void TearDown() override {
        // The queue goes first, while the store it writes to through raw is still there.
        queue.reset();
        LocalStoreTest::TearDown();
    }
    // Gives n unsaved records numbered from, from + 1 and so on. A second list can start at 1000
    // to keep its ids apart from the first.
    static Records records(const std::string& table, int n, int from = 0) {
        Records out;
        for (int i = 0; i < n; ++i) out.push_back(make(table, {{"productRemoteId", Value(from + i)}}));
        return out;
    }
    void frame() {
        platform::FrameLoop::main().runFrame();
        log.push_back("frame");
    }
    std::shared_ptr<RecordingRaw> raw;
    std::shared_ptr<mobile::service::local::ApplicationPropertiesImpl> app;
    std::unique_ptr<StockPersistenceQueue> queue;
    std::vector<std::string> log;
};

TEST_F(StockQueueTest, AnEmptyListCallsBackAtOnceAndMakesNoQueue) {
    bool called = false;
    queue->scheduleCreation({}, [&] { called = true; });
    // No frame has been run yet, so the callback must have come from within scheduleCreation().
    EXPECT_TRUE(called);
    EXPECT_EQ(queue->queueCount(), 0u);
}

TEST_F(StockQueueTest, TwoHundredFiftyRecordsTakeThreeFramesWithTheCallbackBeforeTheLastCommit) {
    // The callback writes into the same log as the transactions, which makes its place among them
    // visible. It comes before the last commit, so whatever it stores can go into the same
    // transaction as the last records.
    queue->scheduleCreation(records("ProductPriceBreak", 250), [&] { raw->log.push_back("callback"); }, "F");
    EXPECT_TRUE(raw->log.empty()) << "nothing before the next frame";
    // The 250 records need three frames of 100, 100 and 50; the fourth shows that no further
    // transaction follows.
    for (int i = 0; i < 4; ++i) platform::FrameLoop::main().runFrame();
    settle();
    EXPECT_EQ(raw->folded(),
              (std::vector<std::string>{"begin -500", "insert ProductPriceBreak x100", "commit", "begin -500",
                                        "insert ProductPriceBreak x100", "commit", "begin -500",
                                        "insert ProductPriceBreak x50", "callback", "commit"}));
    EXPECT_EQ(read("ProductPriceBreak").size(), 250u);
    EXPECT_EQ(queue->queueCount(), 0u) << "the queue goes after its last commit";
}

TEST_F(StockQueueTest, TheBudgetIsSharedAcrossQueuesInTheOrderMade) {
    queue->scheduleCreation(records("ProductPriceBreak", 80), {}, "C");
    queue->scheduleCreation(records("GroupLevelProductLk", 80));
    platform::FrameLoop::main().runFrame();
    // The first queue uses 80 of the 100 inserts, which leaves 20 for the second. Its other 60
    // follow in the next frame. Each queue gets a transaction of its own.
    EXPECT_EQ(raw->folded(), (std::vector<std::string>{"begin -500", "insert ProductPriceBreak x80", "commit",
                                                       "begin -500", "insert GroupLevelProductLk x20", "commit"}));
    raw->log.clear();
    platform::FrameLoop::main().runFrame();
    EXPECT_EQ(raw->folded(), (std::vector<std::string>{"begin -500", "insert GroupLevelProductLk x60", "commit"}));
}

TEST_F(StockQueueTest, StoredAndInvalidRecordsAreSkippedAndUseNoBudget) {
    auto list = records("ProductPriceBreak", 120);
    // Written directly to the store, so it does not show up in the log. The settle() makes sure it
    // is stored before the queue sees it.
    store->createRecord(list[0]);  // already stored
    settle();
    platform::orm::setField(*list[1], "price", Value(-1.0));
    // The rule answers true for records to leave out. Of 120 records one is stored and one is
    // invalid, so 118 remain: a full 100 in the first frame and 18 in the second.
    queue->setInvalidRule([](const platform::orm::Record& r) { return platform::orm::field(r, "price").toNumber() < 0; });
    queue->scheduleCreation(list);
    platform::FrameLoop::main().runFrame();
    EXPECT_EQ(raw->folded(), (std::vector<std::string>{"begin -500", "insert ProductPriceBreak x100", "commit"}));
    raw->log.clear();
    platform::FrameLoop::main().runFrame();
    EXPECT_EQ(raw->folded(), (std::vector<std::string>{"begin -500", "insert ProductPriceBreak x18", "commit"}));
}

TEST_F(StockQueueTest, CancellingOneCategoryLeavesTheOtherAndItsCallbackNeverRuns) {
    bool fDone = false, cDone = false;
    // Both lists go to the same table, so only the category keeps the two queues apart.
    queue->scheduleCreation(records("ProductPriceBreak", 150), [&] { fDone = true; }, "F");
    queue->scheduleCreation(records("ProductPriceBreak", 30, 1000), [&] { cDone = true; }, "C");
    platform::FrameLoop::main().runFrame();  // F takes the whole budget
    // Comes before any settle(), while the first 100 records of F are not yet committed. They have
    // to vanish with the 50 still waiting, so 30 rows remain and not 130.
    queue->cancelCreation(tableNamed("ProductPriceBreak"), "F");
    for (int i = 0; i < 3; ++i) platform::FrameLoop::main().runFrame();
    settle();
    EXPECT_FALSE(fDone);
    EXPECT_TRUE(cDone);
    EXPECT_EQ(read("ProductPriceBreak").size(), 30u) << "the released transaction wrote nothing";
}

TEST_F(StockQueueTest, CreateAllWritesEverythingBeforeItReturns) {
    // With nothing scheduled it must not even begin a transaction.
    queue->createAll();
    EXPECT_TRUE(raw->log.empty());
    bool done = false;
    queue->scheduleCreation(records("ProductPriceBreak", 250), [&] { done = true; });
    // The limit of 100 per frame does not apply here: all 250 go into one transaction, without a
    // frame being run.
    queue->createAll();
    EXPECT_TRUE(done);
    EXPECT_EQ(raw->folded(), (std::vector<std::string>{"begin -500", "insert ProductPriceBreak x250", "commit"}));
    EXPECT_FALSE(queue->isRunning());
}

TEST_F(StockQueueTest, InTheDataModeRecordsAreInsertedAtOnce) {
    app->enableDataMode(tmp / "data");
    bool done = false;
    queue->scheduleCreation(records("ProductPriceBreak", 5), [&] { done = true; });
    EXPECT_TRUE(done);
    // The log has no begin or commit, so in this mode the queue opens no transaction of its own,
    // and the callback has run before scheduleCreation() returns.
    EXPECT_EQ(raw->folded(), (std::vector<std::string>{"insert ProductPriceBreak x5"}));
    EXPECT_EQ(queue->queueCount(), 0u);
}

TEST_F(StockQueueTest, AFailedCommitIsReportedAndTheEntityIsNotAnnouncedAsCurrent) {
    raw->failCommits = true;
    int completed = 0, failed = 0;
    queue->scheduleCreation(records("ProductPriceBreak", 150), [&] { ++completed; }, "F", [&] { ++failed; });
    // Tries the first 100 of the 150 records, and this commit is the one that fails.
    platform::FrameLoop::main().runFrame();
    settle();
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(queue->queueCount(), 0u) << "the rest of the entity is dropped";
    // One more frame, to show that the remaining 50 are not tried after the failure.
    platform::FrameLoop::main().runFrame();
    EXPECT_TRUE(read("ProductPriceBreak").empty());
}

TEST_F(StockQueueTest, TheBackgroundSwitchFollowsTheQueuesOnIos) {
    // The platform setting is static and would outlast this test, so it is set back before the
    // check below.
    util::system::Platform::simulatePlatform(util::system::Platform::IOS);
    std::vector<bool> switches;
    queue->setBackgroundSwitch([&](bool on) { switches.push_back(on); });
    queue->scheduleCreation(records("ProductPriceBreak", 10));
    queue->scheduleCreation(records("GroupLevelProductLk", 10));
    platform::FrameLoop::main().runFrame();
    settle();
    util::system::Platform::simulatePlatform(util::system::Platform::LINUX);
    // One on and one off for two queues: the switch follows whether there is any work, not each
    // single queue.
    EXPECT_EQ(switches, (std::vector<bool>{true, false}));
}

TEST(LocalPersistenceEventTest, ACloneKeepsTypeRecordsAndText) {
    Records rs{make("Product", {{"maincatCode", Value("F")}})};
    mobile::service::local::LocalPersistenceEvent e(
        mobile::service::local::LocalPersistenceEvent::LOCAL_PRODUCTS_UPDATED, rs, "F");
    auto c = std::static_pointer_cast<mobile::service::local::LocalPersistenceEvent>(e.clone());
    EXPECT_EQ(c->type(), "localProductsUpdated");
    ASSERT_TRUE(c->data);
    // Compares the pointers, so the clone has to share the record and not copy it.
    EXPECT_EQ(c->data->front(), rs.front()) << "the same records";
    EXPECT_EQ(c->dataString, std::optional<std::string>("F"));
    mobile::service::local::LocalPersistenceEvent empty(
        mobile::service::local::LocalPersistenceEvent::LOCAL_COUNTRIES_UPDATED, Records{});
    EXPECT_EQ(empty.type(), "localContriesUpdated");
    EXPECT_TRUE(empty.data.has_value()) << "an empty list still counts as records";
}

}  // namespace
