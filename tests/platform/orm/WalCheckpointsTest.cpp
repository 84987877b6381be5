#include "platform/orm/WalCheckpoints.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/BackgroundWork.h"
#include "platform/orm/SqliteDatabase.h"
#include "support/ScopedTempFolder.h"
#include "support/WorkerGate.h"

using platform::orm::DatabaseError;
using platform::orm::SqliteDatabase;
using platform::orm::WalCheckpoints;

namespace {

constexpr std::uintmax_t kPage = 4096;

class WalCheckpointsTest : public ::testing::Test {
protected:
    void SetUp() override {
        DatabaseError error;
        ASSERT_TRUE(db.open(file(), &error)) << error.details();
        ASSERT_TRUE(db.exec("CREATE TABLE t (x TEXT)", &error)) << error.details();
    }

    std::filesystem::path file() const { return folder.path() / "data.db"; }
    std::filesystem::path log() const { return folder.path() / "data.db-wal"; }
    std::uintmax_t logPages() const { return std::filesystem::file_size(log()) / kPage; }

    // One transaction of about `pages` pages of the log.
    void commit(int pages) {
        DatabaseError error;
        ASSERT_TRUE(db.exec("BEGIN", &error));
        for (int i = 0; i < pages; ++i)
            ASSERT_TRUE(db.run("INSERT INTO t VALUES (?)", {std::string(kPage - 200, 'x')}, nullptr, &error))
                << error.details();
        ASSERT_TRUE(db.exec("COMMIT", &error)) << error.details();
    }

    test_support::ScopedTempFolder folder{"brisola-wal-checkpoints"};
    SqliteDatabase db;
};

}  // namespace

TEST_F(WalCheckpointsTest, CommitsLeaveTheCheckpointToTheBackgroundThread) {
    {
        test_support::WorkerGate gate;
        // Held back, no checkpoint happens: the log grows far past the
        // size at which a commit would have copied it back itself.
        for (int i = 0; i < 10; ++i) commit(300);
        EXPECT_GT(logPages(), 2500u);
    }
    platform::drainBackgroundWorker();
    const auto grown = std::filesystem::file_size(log());
    // Checkpointed in the background, the log is written from its start
    // again: as many commits again do not make it longer.
    for (int i = 0; i < 10; ++i) {
        commit(300);
        platform::drainBackgroundWorker();
    }
    EXPECT_EQ(std::filesystem::file_size(log()), grown);
}

TEST_F(WalCheckpointsTest, SmallCommitsAskForNoCheckpoint) {
    test_support::WorkerGate gate;
    commit(WalCheckpoints::PAGES / 2 - 10);
    commit(WalCheckpoints::PAGES / 2 - 10);
    const auto pages = logPages();
    EXPECT_LT(pages, static_cast<std::uintmax_t>(WalCheckpoints::PAGES));
    gate.open();
    platform::drainBackgroundWorker();
    commit(10);
    // Nothing was checkpointed, so the log goes on growing at its end.
    EXPECT_GT(logPages(), pages);
}

TEST_F(WalCheckpointsTest, TheConnectionClosesLastAndTakesTheLogWithIt) {
    commit(WalCheckpoints::PAGES + 100);
    platform::drainBackgroundWorker();
    db.close();
    // The background connection had gone: closing the last one removes the log.
    EXPECT_FALSE(std::filesystem::exists(log()));
    EXPECT_TRUE(std::filesystem::exists(file()));
}
