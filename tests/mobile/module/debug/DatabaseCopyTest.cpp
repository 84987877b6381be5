// The overlay's database copy: consistent while a transaction is open (the
// committed rows only, what the write-ahead log holds included), with the
// obfuscated passwords emptied in the copy and never in the live file.
#include "mobile/module/debug/DatabaseCopy.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <string>
#include <vector>

#include "common/util/crypt/Obfuscator.h"
#include "support/ScopedTempFolder.h"

namespace {

namespace fs = std::filesystem;
using common::util::crypt::Obfuscator;
using mobile::module::debug::DatabaseCopy;

// Reads and writes the files through plain SQLite, so the copy is judged without any help from the
// code under test.
class Connection {
public:
    explicit Connection(const fs::path& file) { sqlite3_open(file.c_str(), &db_); }
    ~Connection() { sqlite3_close_v2(db_); }
    void run(const std::string& sql) { ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql; }
    // The first column of every row, as text.
    std::vector<std::string> column(const std::string& sql) {
        std::vector<std::string> out;
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr);
        // A statement that could not be prepared leaves s null and gives no rows;
        // sqlite3_finalize() accepts null. An SQL NULL reads as an empty string.
        while (s && sqlite3_step(s) == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(s, 0);
            out.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
        }
        sqlite3_finalize(s);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

class DatabaseCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The key is static, so it must be set before encrypt() and is taken back in TearDown() to
        // keep it out of other tests.
        Obfuscator::setDefaultKey("c2VjcmV0a2V5MTIz");
        obfuscated = Obfuscator::encrypt("hunter2").value_or("");
        ASSERT_FALSE(obfuscated.empty());
        Connection live(database);
        // SQLite keeps this mode in the file, so later connections use the log too, and the copy
        // can read while another connection has a transaction open.
        live.run("PRAGMA journal_mode = WAL");
        live.run("CREATE TABLE Customer (id INTEGER PRIMARY KEY, loginId TEXT, cryptedPassword TEXT)");
        live.run("INSERT INTO Customer (loginId, cryptedPassword) VALUES ('ann', '" + obfuscated +
                 "'), ('bob', 'enc1:not-the-obfuscator'), ('guest', '')");
    }
    void TearDown() override { Obfuscator::setDefaultKey(std::nullopt); }

    test_support::ScopedTempFolder tmp{"dbcopy"};
    fs::path database = tmp.path() / "brisola_database_cache.db";
    fs::path target = tmp.path() / "documents" / "BRDB_20261228130501.db";
    std::string obfuscated;
};

TEST_F(DatabaseCopyTest, ACopyTakenDuringATransactionHoldsTheCommittedRowsAndNoReadablePassword) {
    // Only this test creates the folder. The older file at the target must give way to the copy,
    // and the inner block closes it first.
    fs::create_directories(target.parent_path());
    { std::ofstream(target) << "an older copy"; }
    Connection writer(database);
    // The transaction stays open across the copy and is committed afterwards, so the row called
    // uncommitted ends up in the live file but must be absent from the copy.
    writer.run("BEGIN");
    writer.run("INSERT INTO Customer (loginId, cryptedPassword) VALUES ('uncommitted', '')");

    EXPECT_EQ(DatabaseCopy::copy(database, target), std::nullopt);
    writer.run("COMMIT");

    Connection copy(target);
    EXPECT_EQ(copy.column("PRAGMA integrity_check"), std::vector<std::string>{"ok"});
    EXPECT_EQ(copy.column("SELECT loginId FROM Customer ORDER BY id"), (std::vector<std::string>{"ann", "bob", "guest"}));
    EXPECT_EQ(copy.column("SELECT cryptedPassword FROM Customer ORDER BY id"),
              (std::vector<std::string>{"", "enc1:not-the-obfuscator", ""}));
    // The source is in WAL mode, but the copy must be a single file that needs no log beside it.
    EXPECT_EQ(copy.column("PRAGMA journal_mode"), std::vector<std::string>{"delete"});
    Connection live(database);
    EXPECT_EQ(live.column("SELECT cryptedPassword FROM Customer WHERE loginId = 'ann'"), std::vector<std::string>{obfuscated})
        << "the live file keeps its password";
    EXPECT_FALSE(fs::exists(target.string() + ".partial"));
}

TEST_F(DatabaseCopyTest, AMissingDatabaseOrFolderFailsWithItsReasonAndLeavesNoFile) {
    auto missing = DatabaseCopy::copy(tmp.path() / "none.db", target);
    ASSERT_TRUE(missing);
    EXPECT_NE(missing->find("none.db"), std::string::npos);
    EXPECT_FALSE(fs::exists(target));
    // The target's folder is not created on the way: the call returns a reason and the folder is
    // still absent.
    EXPECT_TRUE(DatabaseCopy::copy(database, tmp.path() / "no-such-folder" / "copy.db"));
    EXPECT_FALSE(fs::exists(tmp.path() / "no-such-folder"));
}

}  // namespace
