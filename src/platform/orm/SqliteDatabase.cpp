/*
 * Runs SQL on one SQLite connection and returns rows as objects keyed by column name. Most
 * statement text goes through prepared(), which keeps compiled statements in a cache; values are
 * bound by position, by name or through a StatementBinder, and the statement is then stepped and
 * reset for its next use. Emptying the cache raises generation_, because every statement pointer
 * handed out before is then dead. Both ways of closing finalize the cache before they let go of
 * the connection.
 */
#include "platform/orm/SqliteDatabase.h"

#include <cmath>

#include <sqlite3.h>

namespace platform::orm {

namespace {

// Statements with inlined lists can vary without end; a bounded cache keeps
// memory flat while the common statements stay prepared.
constexpr std::size_t kMaxCachedStatements = 512;

int bindValue(sqlite3_stmt* stmt, int index, const Value& v) {
    switch (v.kind()) {
    case Value::Kind::Integer: return sqlite3_bind_int64(stmt, index, v.asInteger());
    case Value::Kind::Boolean: return sqlite3_bind_int(stmt, index, v.asBool() ? 1 : 0);
    case Value::Kind::Date: return sqlite3_bind_int64(stmt, index, static_cast<sqlite3_int64>(v.asDate()));
    case Value::Kind::Number: {
        double d = v.asDouble();
        // NaN is turned into NULL here explicitly, as in StatementBinder::real().
        if (std::isnan(d)) return sqlite3_bind_null(stmt, index);
        return sqlite3_bind_double(stmt, index, d);
    }
    case Value::Kind::Text: {
        // The value outlives the step: the bindings are cleared right after it.
        const std::string& s = v.asText();
        return sqlite3_bind_text(stmt, index, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    case Value::Kind::Undefined:
    case Value::Kind::Null: return sqlite3_bind_null(stmt, index);
    default: {
        std::string s = v.toString();
        // The string is a local that dies on return, so SQLite has to make its own copy, unlike in
        // the Text case.
        return sqlite3_bind_text(stmt, index, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    }
}

Value columnValue(sqlite3_stmt* stmt, int i) {
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER: return Value(static_cast<std::int64_t>(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT: return Value(sqlite3_column_double(stmt, i));
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
        // The text is fetched before its length because fetching may convert the value and change
        // the byte count. Using the count keeps embedded zero bytes, and blobs take the same path.
        auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
        return Value(std::string(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, i))));
    }
    default: return Value::null();
    }
}

}  // namespace

std::string DatabaseError::details() const {
    return message + " (code " + std::to_string(code) + ")" + (sql.empty() ? "" : " in: " + sql);
}

SqliteDatabase::~SqliteDatabase() { close(); }

bool SqliteDatabase::open(const std::filesystem::path& file, DatabaseError* error) {
    close();
    int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually provides a connection even when opening fails; it holds the message and
        // still has to be closed. Without one, the text comes from the result code.
        if (error) *error = {db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc), rc, ""};
        close();
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    // Write-ahead logging: a commit is atomic and survives the process being
    // killed without waiting for the disk at every transaction.
    exec("PRAGMA journal_mode=WAL", nullptr);
    exec("PRAGMA synchronous=NORMAL", nullptr);
    std::vector<Row> rows;
    DatabaseError checkError;
    if (!run("PRAGMA quick_check", {}, &rows, &checkError)) {
        if (error) *error = checkError;
        close();
        return false;
    }
    // Damage is reported as result rows while the statement itself succeeds, so the first row has
    // to be read as well; a sound file gives the single row "ok".
    if (rows.empty() || rows[0].get("quick_check").toString() != "ok") {
        if (error) *error = {"quick check failed: " + (rows.empty() ? std::string() : rows[0].toString()), 0, ""};
        close();
        return false;
    }
    checkpoints_.attach(db_, file);
    return true;
}

// With nothing open this succeeds at once. Otherwise the connection is gone afterwards whatever
// the result, so false cannot be answered by calling again.
bool SqliteDatabase::checkpointAndClose(DatabaseError* error) {
    if (!db_) return true;
    checkpoints_.detach();
    // Statements left unfinalized would make sqlite3_close() below refuse with SQLITE_BUSY.
    finalizeAll();
    int log = 0, copied = 0;
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &log, &copied);
    // Both counts are log frames: with log 10 and copied 7 the result is false even though rc is
    // SQLITE_OK, and the error carries SQLITE_BUSY.
    bool ok = rc == SQLITE_OK && copied == log;
    if (!ok && error) {
        *error = rc == SQLITE_OK ? DatabaseError{"the log was copied only in part", SQLITE_BUSY, "checkpoint"}
                                 : lastError("checkpoint");
        error->code = rc == SQLITE_OK ? SQLITE_BUSY : rc;
    }
    rc = sqlite3_close(db_);
    if (rc != SQLITE_OK) {
        // A checkpoint error already reported is kept, being the earlier cause.
        if (ok && error) *error = {sqlite3_errstr(rc), rc, "close"};
        ok = false;
        // Unlike sqlite3_close(), this accepts a connection still in use and frees it once its
        // last statement is finalized.
        sqlite3_close_v2(db_);
    }
    db_ = nullptr;
    return ok;
}

void SqliteDatabase::close() {
    checkpoints_.detach();
    finalizeAll();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SqliteDatabase::finalizeAll() {
    for (auto& [sql, stmt] : cache_) sqlite3_finalize(stmt);
    cache_.clear();
    ++generation_;
}

// Reads the connection's most recent error, so call it before another SQLite call replaces that.
DatabaseError SqliteDatabase::lastError(const std::string& sql) const {
    return {sqlite3_errmsg(db_), sqlite3_extended_errcode(db_), sql};
}

// The cache owns the returned statement: callers must not finalize it, and may use it only until
// the next finalizeAll().
sqlite3_stmt* SqliteDatabase::prepared(const std::string& sql, DatabaseError* error) {
    if (!db_) {
        if (error) *error = {"database is not open", SQLITE_MISUSE, sql};
        return nullptr;
    }
    if (auto it = cache_.find(sql); it != cache_.end()) return it->second;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK) {
        if (error) *error = lastError(sql);
        return nullptr;
    }
    // At 512 entries the whole cache goes, not just one entry. The new statement is not in it yet,
    // so it survives and becomes the sole entry, while pointers kept from earlier calls are dead.
    if (cache_.size() >= kMaxCachedStatements) finalizeAll();
    cache_.emplace(sql, stmt);
    return stmt;
}

bool SqliteDatabase::step(sqlite3_stmt* stmt, const std::string& sql, std::vector<Row>* rows,
                          DatabaseError* error) {
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        // Unwanted rows are still stepped through, so the statement runs to its end and an error
        // on a later row is noticed.
        if (!rows) continue;
        Value row = Value::object();
        int n = sqlite3_column_count(stmt);
        for (int i = 0; i < n; ++i) row.set(sqlite3_column_name(stmt, i), columnValue(stmt, i));
        rows->push_back(std::move(row));
    }
    bool ok = rc == SQLITE_DONE;
    if (!ok && error) *error = lastError(sql);
    sqlite3_reset(stmt);
    // Text was bound by pointer only, so the bindings must not outlast the caller's values.
    sqlite3_clear_bindings(stmt);
    return ok;
}

bool SqliteDatabase::run(const std::string& sql, const std::vector<Value>& values, std::vector<Row>* rows,
                         DatabaseError* error) {
    sqlite3_stmt* stmt = prepared(sql, error);
    if (!stmt) return false;
    return runStatement(stmt, sql, values, rows, error);
}

bool SqliteDatabase::runStatement(sqlite3_stmt* stmt, const std::string& sql, const std::vector<Value>& values,
                                  std::vector<Row>* rows, DatabaseError* error) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        // SQLite counts parameters from 1: values[0] goes to parameter 1.
        if (bindValue(stmt, static_cast<int>(i + 1), values[i]) != SQLITE_OK) {
            if (error) *error = lastError(sql);
            sqlite3_clear_bindings(stmt);
            return false;
        }
    }
    return step(stmt, sql, rows, error);
}

// Runs a statement whose parameters the binder has already set. One step is taken, and a result
// row counts as success without being read. Unlike step(), this leaves the bindings in place, so
// each parameter has to be bound again before the next run.
bool SqliteDatabase::runBound(sqlite3_stmt* stmt, const std::string& sql, const StatementBinder& binder,
                              DatabaseError* error) {
    if (binder.failure() != SQLITE_OK) {
        if (error) *error = lastError(sql);
        return false;
    }
    const int rc = sqlite3_step(stmt);
    const bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
    if (!ok && error) *error = lastError(sql);
    sqlite3_reset(stmt);
    return ok;
}

// Keeps the first failure but advances regardless, so later values stay in their places: if
// parameter 2 fails, the next value still goes to 3, and runBound() then refuses to run the
// statement.
void StatementBinder::bound(int rc) {
    if (rc != SQLITE_OK && failure_ == SQLITE_OK) failure_ = rc;
    ++index_;
}

void StatementBinder::integer(std::int64_t value) { bound(sqlite3_bind_int64(stmt_, index_, value)); }

void StatementBinder::real(double value) {
    if (std::isnan(value)) return null();
    bound(sqlite3_bind_double(stmt_, index_, value));
}

void StatementBinder::text(std::string_view value) {
    // SQLite keeps only the pointer, so the characters must stay unchanged until runBound()
    // returns.
    bound(sqlite3_bind_text(stmt_, index_, value.data(), static_cast<int>(value.size()), SQLITE_STATIC));
}

// Without substitution an absent value is NULL; with it, a Text column gets "" and any other type
// gets 0. NaN arrives here through real(), so it follows the same choice.
void StatementBinder::null() {
    if (!substitute_) return bound(sqlite3_bind_null(stmt_, index_));
    if (type_ == ColumnType::Text) return bound(sqlite3_bind_text(stmt_, index_, "", 0, SQLITE_STATIC));
    bound(sqlite3_bind_int64(stmt_, index_, 0));
}

void StatementBinder::value(const Value& v) {
    switch (v.kind()) {
    case Value::Kind::Integer: return integer(v.asInteger());
    case Value::Kind::Boolean: return integer(v.asBool() ? 1 : 0);
    case Value::Kind::Date: return integer(static_cast<std::int64_t>(v.asDate()));
    case Value::Kind::Number: return real(v.asDouble());
    case Value::Kind::Text: return text(v.asText());
    case Value::Kind::Undefined:
    case Value::Kind::Null: return null();
    default: {
        const std::string s = v.toString();
        bound(sqlite3_bind_text(stmt_, index_, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT));
    }
    }
}

bool SqliteDatabase::runNamed(const std::string& sql, const std::vector<std::pair<std::string, Value>>& values,
                              std::vector<Row>* rows, DatabaseError* error) {
    sqlite3_stmt* stmt = prepared(sql, error);
    if (!stmt) return false;
    for (const auto& [name, value] : values) {
        // The lookup needs the name with its prefix, such as ":id".
        int index = sqlite3_bind_parameter_index(stmt, name.c_str());
        if (index == 0) continue;  // a parameter the statement does not use
        if (bindValue(stmt, index, value) != SQLITE_OK) {
            if (error) *error = lastError(sql);
            sqlite3_clear_bindings(stmt);
            return false;
        }
    }
    return step(stmt, sql, rows, error);
}

bool SqliteDatabase::exec(const std::string& sql, DatabaseError* error) {
    if (!db_) {
        if (error) *error = {"database is not open", SQLITE_MISUSE, sql};
        return false;
    }
    char* msg = nullptr;
    // Bypasses the statement cache. The text may hold several statements, which run in order until
    // one fails, and result rows are dropped.
    int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &msg);
    if (rc != SQLITE_OK) {
        if (error) *error = {msg ? msg : sqlite3_errstr(rc), rc, sql};
        // SQLite allocated the message, so it is freed here, after the error has taken its copy.
        sqlite3_free(msg);
        return false;
    }
    return true;
}

// The value belongs to the connection, so read it before another insert replaces it.
std::int64_t SqliteDatabase::lastInsertId() const { return db_ ? sqlite3_last_insert_rowid(db_) : 0; }

}  // namespace platform::orm
