#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Value.h"
#include "platform/orm/Column.h"
#include "platform/orm/StatementBinder.h"
#include "platform/orm/WalCheckpoints.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform::orm {

// What a failed statement reports: SQLite's message, its result code and the
// statement's text.
struct DatabaseError {
    std::string message;
    int code = 0;
    std::string sql;
    std::string details() const;
};

// One row of a raw query: column name to value (Integer, Number, Text, null).
using Row = Value;

// One SQLite connection on the calling thread, with a cache of prepared
// statements keyed by their SQL text (a statement is reset, never re-parsed).
//
// Values bind by kind: integers and dates as 64-bit integers, booleans as 0
// and 1, numbers as reals (NaN as NULL), texts as texts, null and undefined
// as NULL. A statement's named parameters (":id") bind through bindNamed.
// The file runs in write-ahead-log mode; its checkpoints run on the
// background thread (WalCheckpoints), never inside a commit.
class SqliteDatabase {
public:
    SqliteDatabase() = default;
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Opens (creating when absent) the file. False and `error` when it cannot
    // be opened or is not a sound database (SQLite's quick check).
    bool open(const std::filesystem::path& file, DatabaseError* error);
    void close();
    // Copies the write-ahead log into the file whole and closes the
    // connection. False, with the reason, when the log could not be copied
    // (a full disk) or the file not closed: what only the log holds is then
    // not in the file. Closed either way.
    bool checkpointAndClose(DatabaseError* error);
    bool isOpen() const { return db_ != nullptr; }

    // Runs `sql` with positional values; rows, when wanted, come back as
    // objects keyed by column name. False and `error` on failure.
    bool run(const std::string& sql, const std::vector<Value>& values, std::vector<Row>* rows,
             DatabaseError* error);
    // Runs `sql` with named parameters: name (":id") to value.
    bool runNamed(const std::string& sql, const std::vector<std::pair<std::string, Value>>& values,
                  std::vector<Row>* rows, DatabaseError* error);
    // Runs text that may hold several statements, with no values and no rows.
    bool exec(const std::string& sql, DatabaseError* error);

    // A cached statement for repeated runs: valid until generation() changes.
    sqlite3_stmt* statement(const std::string& sql, DatabaseError* error) { return prepared(sql, error); }
    std::uint64_t generation() const { return generation_; }
    bool runStatement(sqlite3_stmt* stmt, const std::string& sql, const std::vector<Value>& values,
                      std::vector<Row>* rows, DatabaseError* error);
    // Runs a statement whose every parameter `binder` has bound, for no rows.
    // The bindings stay (the next run binds every parameter anew).
    bool runBound(sqlite3_stmt* stmt, const std::string& sql, const StatementBinder& binder, DatabaseError* error);

    std::int64_t lastInsertId() const;
    std::size_t cachedStatements() const { return cache_.size(); }

private:
    sqlite3_stmt* prepared(const std::string& sql, DatabaseError* error);
    bool step(sqlite3_stmt* stmt, const std::string& sql, std::vector<Row>* rows, DatabaseError* error);
    DatabaseError lastError(const std::string& sql) const;
    void finalizeAll();

    sqlite3* db_ = nullptr;
    WalCheckpoints checkpoints_;
    std::map<std::string, sqlite3_stmt*> cache_;
    std::uint64_t generation_ = 0;
};

}  // namespace platform::orm
