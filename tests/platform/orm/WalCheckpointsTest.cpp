#include "platform/orm/WalCheckpoints.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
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

// Closing for good copies the log into the file whole; a file that cannot
// grow (a full disk, here a file-size limit) fails it, where a plain close
// would leave the data in the log alone without a word.
TEST_F(WalCheckpointsTest, ClosingForGoodWritesTheLogIntoTheFileOrSaysItCouldNot) {
    commit(200);
    const auto small = std::filesystem::file_size(file());
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    rlimit limited = before;
    limited.rlim_cur = small + 16 * kPage;
    auto* const previous = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &limited);
    DatabaseError error;
    const bool closed = db.checkpointAndClose(&error);
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(closed);
    EXPECT_NE(error.code, 0) << error.details();
    EXPECT_FALSE(db.isOpen());

    DatabaseError e;
    ASSERT_TRUE(db.open(file(), &e)) << e.details();
    commit(10);
    EXPECT_TRUE(db.checkpointAndClose(&e)) << e.details();
    EXPECT_FALSE(std::filesystem::exists(log()) && std::filesystem::file_size(log()) > 0) << "nothing left in the log";
    SqliteDatabase reopened;
    ASSERT_TRUE(reopened.open(file(), &e));
    std::vector<platform::orm::Row> rows;
    ASSERT_TRUE(reopened.run("SELECT COUNT(*) AS n FROM t", {}, &rows, &e));
    EXPECT_EQ(rows.at(0).get("n").asInteger(), 210);
}
