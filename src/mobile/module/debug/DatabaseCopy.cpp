/*
 * Builds the copy in a partial file, empties the readable passwords there, and renames it to the
 * target only when each step has succeeded. Errors travel up as optional strings, where no value
 * means success and the first failure ends the chain. The database handles belong to copyInto(),
 * so both are closed before copy() renames or removes the partial file.
 */
#include "mobile/module/debug/DatabaseCopy.h"

#include <sqlite3.h>

#include <memory>
#include <vector>

#include "common/util/crypt/Obfuscator.h"

namespace mobile::module::debug {

namespace fs = std::filesystem;

namespace {
struct Close {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Db = std::unique_ptr<sqlite3, Close>;

struct Finalize {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

std::optional<std::string> open(const fs::path& file, int flags, Db& db) {
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &handle, flags, nullptr);
    // SQLite usually hands out a handle even when opening fails, and it must be closed too. Taking
    // ownership before the check covers both outcomes; the handle is null only when memory ran
    // out, hence the fallback to the code's own text.
    db.reset(handle);
    if (rc != SQLITE_OK) return handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc);
    return std::nullopt;
}

std::optional<std::string> backup(sqlite3* from, sqlite3* to) {
    sqlite3_backup* step = sqlite3_backup_init(to, "main", from, "main");
    if (!step) return sqlite3_errmsg(to);
    // A page count of -1 copies all the remaining pages in one call. The finish call frees the
    // backup object and leaves the step's error on the destination connection, which is why that
    // one is checked.
    sqlite3_backup_step(step, -1);
    sqlite3_backup_finish(step);
    if (sqlite3_errcode(to) != SQLITE_OK) return sqlite3_errmsg(to);
    return std::nullopt;
}

// The rows whose password the build's key reads; a copy without the table has none.
std::vector<sqlite3_int64> readablePasswords(sqlite3* db) {
    std::vector<sqlite3_int64> rows;
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT rowid, cryptedPassword FROM Customer WHERE cryptedPassword <> ''", -1, &raw,
                           nullptr) != SQLITE_OK)
        return rows;
    Statement select(raw);
    while (sqlite3_step(raw) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 1));
        if (text && common::util::crypt::Obfuscator::decrypt(text)) rows.push_back(sqlite3_column_int64(raw, 0));
    }
    return rows;
}

std::optional<std::string> emptyPasswords(sqlite3* db) {
    // The row ids are collected and the query is finalized before the first update, so no row
    // changes under a running SELECT.
    const auto rows = readablePasswords(db);
    if (rows.empty()) return std::nullopt;
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, "UPDATE Customer SET cryptedPassword = '' WHERE rowid = ?", -1, &raw, nullptr) != SQLITE_OK)
        return sqlite3_errmsg(db);
    Statement update(raw);
    for (auto row : rows) {
        sqlite3_bind_int64(raw, 1, row);
        if (sqlite3_step(raw) != SQLITE_DONE) return sqlite3_errmsg(db);
        // A statement that has been stepped must be reset before it accepts the next row id.
        sqlite3_reset(raw);
    }
    return std::nullopt;
}

std::optional<std::string> copyInto(const fs::path& database, const fs::path& partial) {
    std::error_code ignored;
    if (!fs::is_regular_file(database, ignored)) return "no database at " + database.string();
    Db from;
    Db to;
    if (auto error = open(database, SQLITE_OPEN_READONLY, from)) return error;
    if (auto error = open(partial, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, to)) return error;
    if (auto error = backup(from.get(), to.get())) return error;
    // Closes the source once its pages are across; the password pass needs only the copy.
    from.reset();
    // The copy is a plain file of its own, without a log beside it.
    sqlite3_exec(to.get(), "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
    return emptyPasswords(to.get());
}
}  // namespace

std::optional<std::string> DatabaseCopy::copy(const fs::path& database, const fs::path& target) {
    // The suffix keeps the partial file in the target's folder, so the rename stays within one
    // directory: "a.db" is built as "a.db.partial".
    const fs::path partial = target.string() + ".partial";
    std::error_code ignored;
    // A leftover from an interrupted run would otherwise be opened and reused. A missing file is
    // no error here.
    fs::remove(partial, ignored);
    auto error = copyInto(database, partial);
    if (!error) {
        std::error_code renamed;
        fs::rename(partial, target, renamed);
        if (renamed) error = renamed.message();
    }
    if (error) fs::remove(partial, ignored);
    return error;
}

}  // namespace mobile::module::debug
