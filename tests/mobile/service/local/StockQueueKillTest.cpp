// The stock persistence queue killed at random moments: the database always
// holds either the old rows with the old version, no version for the entity,
// or every new row with the new version; committed user records stay intact.
#include "mobile/service/local/LocalStoreFixture.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <thread>

#include "mobile/service/local/ApplicationPropertiesImpl.h"
#include "mobile/service/local/StockPersistenceQueue.h"
#include "platform/orm/SqliteDatabase.h"

using namespace local_test;
using mobile::service::local::Records;
using platform::Value;
namespace where = platform::orm::where;

namespace {

constexpr int kOldRows = 1000;
// At 100 records a frame this takes 600 frames, long enough for many of the random kills to land
// in the middle of the update.
constexpr int kNewRows = 60000;

// Each round starts from the same prepared file, lets a child process update it, kills the child
// and then looks at what the file holds.
class StockQueueKillTest : public LocalStoreTest {
protected:
    // The database before the update: old price breaks with version 1, and user records.
    void makeTemplate() {
        open();
        store->begin();
        for (int i = 0; i < kOldRows; ++i)
            store->createRecord(make("ProductPriceBreak", {{"productRemoteId", Value(i)}, {"maincatCode", Value("old")}}));
        store->createRecord(make("DataVersion", {{"serviceName", Value("PRICES")}, {"versionNumber", Value(1)}}));
        store->createRecord(make("Customer", {{"firstName", Value("Ada")}, {"remoteId", Value(7)}}));
        store->createRecord(make("SavedCartItem", {{"projectId", Value("p1")}, {"customerId", Value(1)}}));
        store->createRecord(make("PendingUpload", {{"albumImageId", Value(3)}, {"customerId", Value(1)}}));
        std::optional<bool> ok;
        store->commit([&](bool r) { ok = r; });
        until([&] { return ok.has_value(); });
        ASSERT_EQ(ok, std::optional<bool>(true));
        // Closed before the copy, so that changes still held in SQLite's write-ahead file are
        // moved into the main file, the only one that is copied.
        close();
        std::filesystem::copy_file(localFile(), tmp / "template.db");
    }

    // What the child does: the create command of a stock entity.
    [[noreturn]] void runChild() {
        // The child opens its own connection after the fork. An SQLite connection must not be
        // carried over from the parent, which closed its own in makeTemplate().
        open();
        auto app = std::make_shared<mobile::service::local::ApplicationPropertiesImpl>();
        // The empty deleter only lends the store to the queue; the fixture's own pointer still
        // owns it.
        auto shared = std::shared_ptr<mobile::service::local::LocalDataStore>(store.get(), [](auto*) {});
        mobile::service::local::StockPersistenceQueue queue(shared, app);
        // The old rows and their version go in one transaction. Otherwise a kill between the two
        // steps could leave version 1 beside an empty table.
        store->begin();
        store->exterminate(tableNamed("ProductPriceBreak"));
        store->mapper()->remove(tableNamed("DataVersion"), {where::eq("serviceName", "PRICES")});
        store->commit({});
        Records fresh;
        for (int i = 0; i < kNewRows; ++i)
            fresh.push_back(make("ProductPriceBreak", {{"productRemoteId", Value(i)}, {"maincatCode", Value("new")}}));
        bool done = false;
        queue.scheduleCreation(fresh, [&] {
            // The callback runs before the last commit, so version 2 is written together with the
            // last records. A kill before that commit leaves no version at all.
            store->createRecord(make("DataVersion", {{"serviceName", Value("PRICES")}, {"versionNumber", Value(2)}}));
            done = true;
        });
        while (!done || queue.queueCount() > 0) platform::FrameLoop::main().runFrame();
        settle();
        store.reset();
        // Ends the child at once, without running exit handlers or going on with the parent's
        // remaining tests. No destructors run either, which is why the store is reset by hand just
        // before.
        _exit(0);
    }

    void checkConsistent(int round) {
        SCOPED_TRACE("round " + std::to_string(round));
        auto version = query(localFile(), "SELECT versionNumber FROM DataVersion WHERE serviceName='PRICES'");
        auto old = query(localFile(), "SELECT COUNT(*) AS n FROM ProductPriceBreak WHERE maincatCode='old'")[0]
                       .get("n")
                       .toNumber();
        auto fresh = query(localFile(), "SELECT COUNT(*) AS n FROM ProductPriceBreak WHERE maincatCode='new'")[0]
                         .get("n")
                         .toNumber();
        ASSERT_LE(version.size(), 1u);
        // Version 1 means the deleting transaction never took effect, so all 1000 old rows must be
        // there and no new ones. Version 2 needs all 60000 new rows and no old ones. Without a
        // version the number of rows is left open.
        if (!version.empty() && version[0].get("versionNumber").toNumber() == 1) {
            EXPECT_EQ(old, kOldRows);
            EXPECT_EQ(fresh, 0);
            ++outcomes[0];
        } else if (!version.empty()) {
            EXPECT_EQ(version[0].get("versionNumber").toNumber(), 2);
            EXPECT_EQ(old, 0);
            EXPECT_EQ(fresh, kNewRows);
            ++outcomes[2];
        } else {
            ++outcomes[1];  // no version: the entity is fetched again
        }
        // These rows were committed in the template and the child never touches them, so they must
        // be there after each kill.
        EXPECT_EQ(query(localFile(), "SELECT firstName FROM Customer")[0].get("firstName").toString(), "Ada");
        EXPECT_EQ(query(localFile(), "SELECT projectId FROM SavedCartItem")[0].get("projectId").toString(), "p1");
        EXPECT_EQ(query(localFile(), "SELECT COUNT(*) AS n FROM PendingUpload")[0].get("n").toNumber(), 1);
    }

    // Counts the rounds that ended with the old version, with none, and with the new version, in
    // this order.
    int outcomes[3] = {0, 0, 0};
};

TEST_F(StockQueueKillTest, AKilledUpdateNeverLeavesAVersionNextToAPartialRowSet) {
    makeTemplate();
    // The fixed seed repeats the same delays in each run, but where a kill hits the child still
    // depends on the speed of the machine.
    std::mt19937 random(20261227);
    std::uniform_int_distribution<int> delayUs(0, 400000);
    for (int round = 0; round < 24; ++round) {
        // The write-ahead files of the killed child must go too, or SQLite could apply them to the
        // fresh copy.
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(localFile().string() + suffix);
        std::filesystem::copy_file(tmp / "template.db", localFile());
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) runChild();
        // The kill comes at a random moment of the child's run (or after it).
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        // SIGKILL cannot be caught, so the child gets no chance to clean up. A child that has
        // already ended stays a zombie until waitpid(), so its process id cannot have passed to
        // another process.
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, and its file locks with it, before the file is
        // read.
        waitpid(child, &status, 0);
        checkConsistent(round);
    }
    // Printed and not checked, because the mix of outcomes depends on timing.
    std::printf("outcomes: old %d, unversioned %d, new %d\n", outcomes[0], outcomes[1], outcomes[2]);
}

}  // namespace
