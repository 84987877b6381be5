/*
 * Queues database work as transactions and runs them from the frame loop, one after another. Each
 * insert, update, query or statement becomes an entry: begin() gathers entries in open_ until
 * commit(), and outside of that an entry is queued as a transaction of its own. runWaiting() is
 * polled by the loop and run() executes the entries between BEGIN and COMMIT, then tells records
 * and handlers how it ended. Statement texts and prepared forms are kept per table and prepared
 * again when the database's generation changes.
 */
#include "platform/orm/Mapper.h"

#include <deque>
#include <set>
#include <stdexcept>

#include "platform/core/Activity.h"
#include "platform/core/Diagnostics.h"

namespace platform::orm {

// Inserts and updates, the bulk of the work, carry only their record: a
// transaction of 100,000 inserts holds 32 bytes an entry, the two functions
// of a generic step live apart.
struct TransactionEntry {
    enum class Kind { Generic, Insert, Update };
    struct Generic {
        std::function<bool(DatabaseError&)> step;
        std::function<void(bool)> finish;
    };
    Kind kind = Kind::Generic;
    // An insert of a record that had no key when it was queued: a record
    // queued twice (shared by two others, as a cover by two books) has a key
    // by the time its second insert runs, and that one is dropped.
    bool keyless = false;
    // Set by run() when it skips the insert, so that the finishing pass sends the record no second
    // notice.
    bool dropped = false;
    RecordPtr record;
    // Present for Generic entries only.
    std::unique_ptr<Generic> generic;
};

class Transaction {
public:
    using Kind = TransactionEntry::Kind;
    using Generic = TransactionEntry::Generic;
    using Entry = TransactionEntry;
    TransactionToken token = 0;
    int priority = 0;
    bool compact = false;
    // Chunked: a transaction of 100,000 inserts grows without moving the
    // entries it holds already.
    std::deque<Entry> entries;
    std::function<void(bool)> onComplete;
};

// The table's statement texts, built once, and the columns that must not
// take NULL (learnt from the stored table on first use).
struct TableStatements {
    std::string insertWithKey;
    std::string insertWithoutKey;
    std::string update;
    std::string select;
    bool schemaRead = false;
    std::set<std::string> notNullWithoutDefault;
    // The columns a row binds, in order, with and without the key; made
    // again once the stored table has been read.
    struct Bind {
        const Column* column;
        bool substitute;
    };
    std::vector<Bind> withKeyColumns, withoutKeyColumns;
    // Whether the two lists were made with the stored table known; when it differs from
    // schemaRead, statementsFor() makes them again.
    bool columnsKnowSchema = false;
    // Prepared forms of the insert and update texts, valid for one generation.
    std::uint64_t generation = ~0ull;
    sqlite3_stmt* insertWith = nullptr;
    sqlite3_stmt* insertWithout = nullptr;
    sqlite3_stmt* updateStmt = nullptr;
};

namespace {

// Columns of the stored table that the record does not declare and that
// take no NULL and have no default: an insert must still give them a value.
std::string extraColumns(const TableInfo& t, const std::vector<Row>& tableInfo, std::string* values) {
    // Each item opens with a comma, ready to go behind an existing list: an undeclared NOT NULL
    // column of type VARCHAR adds its quoted name here and '' to the values.
    std::string names;
    for (const auto& r : tableInfo) {
        std::string name = r.get("name").toString();
        if (t.find(name) || r.get("notnull").toNumber() == 0 || !r.get("dflt_value").isNullish() ||
            r.get("pk").toNumber() != 0)
            continue;
        std::string type = r.get("type").toString();
        bool text = type.find("TEXT") != std::string::npos || type.find("CHAR") != std::string::npos;
        names += "," + platform::orm::quoted(name);
        *values += text ? ",''" : ",0";
    }
    return names;
}

}  // namespace

namespace {

// Names and marks grow in step, so the nth mark belongs to the nth column, the order in which
// bindRowValues() binds. `marks` must come in empty, since the names alone decide about the comma.
std::string columnList(const TableInfo& t, bool withKey, std::string* marks) {
    std::string names;
    for (const auto& c : t.columns()) {
        if (c.primaryKey && !withKey) continue;
        if (!names.empty()) {
            names += ",";
            *marks += ",";
        }
        names += quoted(c.name);
        *marks += "?";
    }
    return names;
}

}  // namespace

// A shared owner is required: without one weak_from_this() is empty, and the poller would never
// reach the mapper.
std::shared_ptr<Mapper> Mapper::create(FrameLoop& loop) { return std::shared_ptr<Mapper>(new Mapper(loop)); }

Mapper::Mapper(FrameLoop& loop) : loop_(loop) {}

Mapper::~Mapper() { pump_.disconnect(); }

// Drops waiting transactions without calling their handlers; close() is the variant that reports
// them as failed.
void Mapper::abandon() {
    pump_.disconnect();
    open_.reset();
    queue_.clear();
    queued_.clear();
    db_.close();
    // The prepared statements noted here belong to the connection just closed.
    statements_.clear();
}

bool Mapper::open(const std::filesystem::path& file, DatabaseError* error) {
    // The file opened may have other columns, so nothing learnt from an earlier one may be kept.
    statements_.clear();
    return db_.open(file, error);
}

// Runs the queue dry at once instead of over later turns. `error` receives the first failure, from
// a transaction or else from closing. The guard ends the loop even when completions keep
// committing new work; whatever is left then is reported as failed by close().
bool Mapper::finishAndClose(DatabaseError* error) {
    bool ok = true;
    // The handler refers to locals, so it has to be disconnected before this method returns.
    auto failed = errors_.connect([&](const DatabaseError& e) {
        if (ok && error) *error = e;
        ok = false;
    });
    // Also from a completion inside runWaiting: each one runs here at once.
    for (std::size_t guard = 0; !queue_.empty() && db_.isOpen() && guard < 1000000; ++guard) runNext();
    failed.disconnect();
    DatabaseError closing;
    if (!db_.checkpointAndClose(&closing)) {
        if (ok && error) *error = closing;
        ok = false;
    }
    close();
    return ok;
}

void Mapper::close() {
    // Taken out before abandon() clears the queue. The handlers below then run against a closed
    // mapper with an empty queue.
    auto waiting = std::move(queue_);
    abandon();
    for (auto& [key, tx] : waiting) {
        for (auto& e : tx->entries) {
            // The empty store goes unused, as a failed insert does not attach its record. A
            // waiting update has no notice of its own to send.
            if (e.kind == Transaction::Kind::Insert) finishInsert(*e.record, false, {});
            else if (e.generic && e.generic->finish) e.generic->finish(false);
        }
        if (tx->onComplete) tx->onComplete(false);
    }
}

TransactionToken Mapper::begin(int priority, bool compact) {
    if (open_) throw std::logic_error("a transaction is already open");
    open_ = std::make_unique<Transaction>();
    open_->token = nextToken_++;
    open_->priority = priority;
    open_->compact = compact;
    return open_->token;
}

void Mapper::commit(std::function<void(bool)> onComplete) {
    if (!open_) throw std::logic_error("commit without an open transaction");
    open_->onComplete = std::move(onComplete);
    // The move leaves open_ null, so begin() is accepted again and later entries no longer join
    // this transaction.
    enqueue(std::move(open_));
}

// Works only while the transaction waits in the queue: its entries do not run and its handlers are
// not called. A token that has run, is still open or is unknown is ignored.
void Mapper::release(TransactionToken token) {
    auto it = queued_.find(token);
    if (it == queued_.end()) return;
    queue_.erase(it->second);
    queued_.erase(it);
}

void Mapper::enqueue(std::unique_ptr<Transaction> tx) {
    // The smallest key runs first, so the priority is negated: priority 5 with token 8 gives (-5,
    // 8) and goes ahead of priority 0 with token 3, (0, 3). Equal priorities run in token order,
    // which for an explicit transaction is the order of begin(), not of commit().
    auto key = std::make_pair(-tx->priority, tx->token);
    queued_[tx->token] = key;
    queue_.emplace(key, std::move(tx));
    schedulePump();
    // Ready for the next turn: the loop must not sleep before it.
    loop_.requestTurn();
}

void Mapper::schedulePump() {
    if (pump_.connected()) return;
    // Held weakly, so that a connected poller does not keep the mapper alive.
    std::weak_ptr<Mapper> self = weak_from_this();
    pump_ = loop_.addPoller([self] {
        if (auto m = self.lock()) m->runWaiting();
    });
}

// `step` runs inside the transaction, and returning false rolls all of it back. `finish` runs
// after COMMIT or ROLLBACK and is told how the whole transaction ended, not just its own step.
void Mapper::add(Step step, Finish finish) {
    Transaction::Entry e;
    e.generic = std::make_unique<Transaction::Generic>(Transaction::Generic{std::move(step), std::move(finish)});
    addEntry(std::move(e));
}

void Mapper::runWaiting() {
    // A handler may turn the frame loop itself; the nested poll must not start on the queue while
    // the outer one is in it.
    if (running_) return;
    running_ = true;
    // Only what waits now: a transaction committed by a completion runs at
    // the next turn, so a chain of them cannot hold up the frame loop.
    std::size_t budget = queue_.size();
    while (budget-- > 0 && !queue_.empty()) {
        try {
            runNext();
        } catch (...) {
            // Left set, it would turn away every later poll. The transactions still queued keep
            // their poller.
            running_ = false;
            if (queue_.empty()) pump_.disconnect();
            throw;
        }
    }
    running_ = false;
    if (queue_.empty())
        pump_.disconnect();
    else
        loop_.requestTurn();  // committed by a completion: it runs at the next turn, without a sleep first
}

// The transaction leaves both maps before it runs, so a handler that calls release() or close()
// does not meet it there.
void Mapper::runNext() {
    auto it = queue_.begin();
    auto tx = std::move(it->second);
    queue_.erase(it);
    queued_.erase(tx->token);
    run(*tx);
}

// Works in two passes: the first does the database work, the second tells records and handlers.
// Notices wait for the COMMIT because until then a row already written can still be rolled back.
void Mapper::run(Transaction& tx) {
    noteActivity();
    DatabaseError error;
    // When BEGIN fails no entry runs, yet the second pass still reports the failure to each of
    // them.
    bool ok = db_.exec("BEGIN", &error);
    // Runs of rows of one table, the usual case, look their statements up once.
    StatementsCache cache;
    for (auto& e : tx.entries) {
        if (!ok) break;
        switch (e.kind) {
        case Transaction::Kind::Insert: {
            const TableInfo& table = e.record->tableInfo();
            const Column& keyColumn = table.primaryKey();
            const std::int64_t key = keyColumn.keyOf(*e.record);
            // Say a cover is queued twice with key 0. The first insert gives it key 7; the second
            // entry is still keyless but now finds 7, and is dropped. A record queued with key 7
            // of its own is not keyless and is inserted under that key.
            e.dropped = e.keyless && key > 0;
            if (!e.dropped) ok = runInsert(*e.record, table, keyColumn, key > 0, cache, error);
            break;
        }
        case Transaction::Kind::Update: ok = runUpdate(*e.record, error); break;
        default:
            ok = e.generic->step(error);
            cache = {};  // a step may change tables and statements
        }
    }
    if (ok) {
        ok = db_.exec("COMMIT", &error);
        // SQLite can refuse a COMMIT, for instance when the file is busy, and leave the
        // transaction open; the next BEGIN would then fail.
        if (!ok) {
            DatabaseError ignored;
            db_.exec("ROLLBACK", &ignored);
        }
    } else if (db_.isOpen()) {
        // A separate error object, so that a failing ROLLBACK does not overwrite the cause emitted
        // below.
        DatabaseError ignored;
        db_.exec("ROLLBACK", &ignored);
    }
    // Emitted once per failed transaction and ahead of its handlers; finishAndClose() listens
    // here.
    if (!ok) errors_.emit(error);
    // SQLite does not allow VACUUM inside a transaction, so it follows the COMMIT. Its failure is
    // only logged: the data is stored by then and the handlers are still told of success.
    if (ok && tx.compact) {
        DatabaseError vacuumError;
        if (!db_.exec("VACUUM", &vacuumError)) warn("Mapper", "compaction failed: " + vacuumError.details());
    }
    // Each record is let go as it is finished, while it is at hand: a second
    // pass over 100,000 records to release them costs as much again.
    const std::weak_ptr<RecordStore> self = weak_from_this();
    for (auto& e : tx.entries) {
        switch (e.kind) {
        case Transaction::Kind::Insert:
            if (!e.dropped) finishInsert(*e.record, ok, self);
            e.record.reset();
            break;
        case Transaction::Kind::Update:
            if (ok) e.record->notifyUpdateCompleted();
            e.record.reset();
            break;
        default:
            if (e.generic->finish) e.generic->finish(ok);
        }
    }
    if (tx.onComplete) tx.onComplete(ok);
}

TableStatements& Mapper::statementsFor(const TableInfo& table) {
    // Keyed by the address of the table description, which therefore has to stay in place as long
    // as the mapper uses it.
    auto& slot = statements_[&table];
    if (!slot) {
        slot = std::make_unique<TableStatements>();
        std::string marks;
        std::string names = columnList(table, true, &marks);
        // For a key id and a column name, quoting aside: the insert with key lists (id,name) with
        // (?,?), the one without key (name) with (?), and the update reads SET name=? WHERE id=?.
        slot->insertWithKey = "INSERT INTO " + quoted(table.name()) + " (" + names + ") VALUES (" + marks + ")";
        marks.clear();
        names = columnList(table, false, &marks);
        slot->insertWithoutKey = "INSERT INTO " + quoted(table.name()) + " (" + names + ") VALUES (" + marks + ")";
        std::string sets;
        for (const auto& c : table.columns()) {
            if (c.primaryKey) continue;
            sets += (sets.empty() ? "" : ",") + quoted(c.name) + "=?";
        }
        slot->update = "UPDATE " + quoted(table.name()) + " SET " + sets + " WHERE " +
                       quoted(table.primaryKey().name) + "=?";
        slot->select = "SELECT * FROM " + quoted(table.name());
    }
    // A table that does not exist yet gives no rows here; schemaRead then stays false and the next
    // call asks again.
    if (!slot->schemaRead && db_.isOpen()) {
        std::vector<Row> rows;
        DatabaseError ignored;
        if (db_.run("PRAGMA table_info(" + quoted(table.name()) + ")", {}, &rows, &ignored) && !rows.empty()) {
            slot->schemaRead = true;
            for (const auto& r : rows)
                if (r.get("notnull").toNumber() != 0 && r.get("dflt_value").isNullish() && r.get("pk").toNumber() == 0)
                    slot->notNullWithoutDefault.insert(r.get("name").toString());
            std::string values;
            std::string names = extraColumns(table, rows, &values);
            if (!names.empty()) {
                for (auto* text : {&slot->insertWithKey, &slot->insertWithoutKey}) {
                    // Names go in before the first list closes, values before the final
                    // parenthesis: (id,name) VALUES (?,?) becomes (id,name,note) VALUES (?,?,'').
                    // The added values are constants without marks, so the binding order is
                    // unchanged.
                    auto close = text->find(") VALUES (");
                    text->insert(close, names);
                    text->insert(text->size() - 1, values);
                }
            }
        }
    }
    if (slot->withKeyColumns.empty() || slot->columnsKnowSchema != slot->schemaRead) {
        slot->withKeyColumns.clear();
        slot->withoutKeyColumns.clear();
        for (const auto& c : table.columns()) {
            // NOT NULL without a default: an unset value is substituted.
            const bool substitute = slot->notNullWithoutDefault.count(c.name) > 0;
            slot->withKeyColumns.push_back({&c, substitute});
            if (!c.primaryKey) slot->withoutKeyColumns.push_back({&c, substitute});
        }
        slot->columnsKnowSchema = slot->schemaRead;
    }
    return *slot;
}

// Binds one value for each mark of the insert or update text, in column order. For an update the
// caller adds the key itself, behind these.
void Mapper::bindRowValues(const Record& r, bool withKey, const TableStatements& s, StatementBinder& binder) {
    const auto& columns = withKey ? s.withKeyColumns : s.withoutKeyColumns;
    // Values read the general way are kept until the row is written: the
    // binder holds views of their texts.
    scratch_.clear();
    // Reserved in full, because growing inside the loop would move values whose texts the binder
    // already views.
    scratch_.reserve(columns.size());
    for (const auto& [c, substitute] : columns) {
        binder.next(c->type, substitute);
        if (c->put)
            c->put(r, binder);
        else
            binder.value(scratch_.emplace_back(c->read(r)));
    }
}

// Creates the table, or adds the declared columns an existing one lacks; columns already there are
// neither changed nor removed. A failing step returns false, so the changes made before it are
// rolled back too.
void Mapper::createTable(const TableInfo& table, std::function<void(bool)> onComplete) {
    // Kept by address for work that runs at a later turn, so the table description must still
    // exist then. The select methods do the same.
    const TableInfo* t = &table;
    add(
        [this, t](DatabaseError& error) {
            std::string cols;
            for (const auto& c : t->columns()) {
                cols += (cols.empty() ? "" : ",") + quoted(c.name) + " " + columnTypeName(c.type);
                if (c.primaryKey) cols += " PRIMARY KEY";
            }
            if (!db_.exec("CREATE TABLE IF NOT EXISTS " + quoted(t->name()) + " (" + cols + ")", &error)) return false;
            std::vector<Row> rows;
            // Read back after the CREATE because IF NOT EXISTS leaves an older table as it was.
            // With id and name stored and note newly declared, a single ALTER TABLE adds note.
            if (!db_.run("PRAGMA table_info(" + quoted(t->name()) + ")", {}, &rows, &error)) return false;
            std::set<std::string> present;
            for (const auto& r : rows) present.insert(r.get("name").toString());
            for (const auto& c : t->columns()) {
                if (present.count(c.name)) continue;
                if (!db_.exec("ALTER TABLE " + quoted(t->name()) + " ADD COLUMN " + quoted(c.name) + " " +
                                  columnTypeName(c.type),
                              &error))
                    return false;
            }
            statements_.erase(t);  // its columns may have changed
            return true;
        },
        [onComplete = std::move(onComplete)](bool ok) {
            if (onComplete) onComplete(ok);
        });
}

void Mapper::insert(const RecordPtr& record, BatchLookup* lookup) {
    if (!record) throw std::logic_error("insert of a null record");
    // Counted when queued, not when the row is written, so an insert that is later dropped or
    // fails counts as well.
    if (lookup) ++lookup->inserted_;
    addRecordEntry(static_cast<int>(Transaction::Kind::Insert), record);
}

void Mapper::updateRecord(const RecordPtr& record) {
    if (!record) throw std::logic_error("update of a null record");
    addRecordEntry(static_cast<int>(Transaction::Kind::Update), record);
}

// `kind` must be the number of Insert or Update: the entry gets no generic step, which run() would
// call for any other kind.
void Mapper::addRecordEntry(int kind, const RecordPtr& record) {
    Transaction::Entry e;
    e.kind = static_cast<Transaction::Kind>(kind);
    e.keyless = e.kind == Transaction::Kind::Insert && record->primaryKey() <= 0;
    e.record = record;
    addEntry(std::move(e));
}

void Mapper::addEntry(TransactionEntry&& e) {
    if (open_) {
        open_->entries.push_back(std::move(e));
        return;
    }
    // No transaction is open, so the entry gets one of its own, with priority 0 and no compaction.
    auto tx = std::make_unique<Transaction>();
    tx->token = nextToken_++;
    tx->entries.push_back(std::move(e));
    enqueue(std::move(tx));
}

// Brings the table's three prepared statements up to the database's current generation; does
// nothing more when they already are.
TableStatements& Mapper::prepared(const TableInfo& table, DatabaseError& error, bool& ok) {
    auto& s = statementsFor(table);
    ok = true;
    // Preparing one may empty the cache: take all three from one generation.
    while (s.generation != db_.generation()) {
        std::uint64_t generation = db_.generation();
        s.insertWith = db_.statement(s.insertWithKey, &error);
        s.insertWithout = s.insertWith ? db_.statement(s.insertWithoutKey, &error) : nullptr;
        s.updateStmt = s.insertWithout ? db_.statement(s.update, &error) : nullptr;
        // Each statement is prepared only if the one before it succeeded, so a null here stands
        // for a failure of any of the three. The generation is not noted then, and the next call
        // tries again.
        if (!s.updateStmt) {
            ok = false;
            return s;
        }
        // If preparing the update moves the generation from 4 to 5, the insert statements taken at
        // 4 may be gone; nothing is noted and the loop prepares all three again.
        if (generation == db_.generation()) s.generation = generation;
    }
    return s;
}

bool Mapper::runInsert(Record& record, const TableInfo& t, const Column& keyColumn, bool withKey,
                       StatementsCache& cache, DatabaseError& error) {
    // At the start of a run and after a generic step cache.table is null, so the first test
    // decides and cache.statements is not looked at.
    if (cache.table != &t || cache.statements->generation != db_.generation()) {
        bool ok;
        cache.statements = &prepared(t, error, ok);
        cache.table = ok ? &t : nullptr;
        if (!ok) return false;
    }
    auto& s = *cache.statements;
    sqlite3_stmt* statement = withKey ? s.insertWith : s.insertWithout;
    StatementBinder binder(statement);
    bindRowValues(record, withKey, s, binder);
    if (!db_.runBound(statement, withKey ? s.insertWithKey : s.insertWithoutKey, binder, &error)) return false;
    // The new key is set while the transaction is still open, which is how run() recognises a
    // second entry of the same record. finishInsert() takes it back if the transaction fails.
    keyColumn.setKey(record, db_.lastInsertId());
    return true;
}

bool Mapper::runUpdate(Record& record, DatabaseError& error) {
    const TableInfo& t = record.tableInfo();
    bool ok;
    auto& s = prepared(t, error, ok);
    if (!ok) return false;
    StatementBinder binder(s.updateStmt);
    bindRowValues(record, false, s, binder);
    // The key comes last, for the mark in the WHERE clause behind the SET list.
    binder.next(ColumnType::Integer, false);
    binder.integer(record.primaryKey());
    return db_.runBound(s.updateStmt, s.update, binder, &error);
}

void Mapper::finishInsert(Record& record, bool ok, const std::weak_ptr<RecordStore>& self) {
    if (!ok) {
        // runInsert() may already have set a key for a row that was then rolled back. A key the
        // record had before it was queued is reset as well.
        record.setPrimaryKey(0);
        record.notifyInsertFailed();
        return;
    }
    // Attached first, so a listener to the notice finds the record with its store.
    record.attachTo(self);
    record.notifyInsertCompleted();
}

std::vector<RecordPtr> Mapper::toRecords(const TableInfo& table, const std::vector<Row>& rows) {
    std::vector<RecordPtr> out;
    out.reserve(rows.size());
    std::weak_ptr<RecordStore> self = weak_from_this();
    // Filled from the first row and used for all, as the rows of one result share their columns. A
    // result column the table does not declare maps to null and is skipped; a declared column
    // missing from the result keeps what table.create() gave the member.
    std::vector<std::pair<std::string, const Column*>> mapping;
    for (const auto& row : rows) {
        if (mapping.empty())
            for (const auto& key : row.keys()) mapping.emplace_back(key, table.find(key));
        auto r = table.create();
        for (const auto& [name, column] : mapping)
            if (column) column->write(*r, row.get(name));
        r->attachTo(self);
        out.push_back(std::move(r));
    }
    return out;
}

// A failed query looks like one without matches here, an empty list. Callers that must tell the
// two apart use selectChecked(), which hands over nullopt on failure.
void Mapper::select(const TableInfo& table, Conditions conditions, RecordsHandler handler) {
    if (!handler) return selectChecked(table, std::move(conditions), {});
    selectChecked(table, std::move(conditions), [handler = std::move(handler)](std::optional<std::vector<RecordPtr>> rows) {
        handler(rows ? std::move(*rows) : std::vector<RecordPtr>{});
    });
}

void Mapper::selectChecked(const TableInfo& table, Conditions conditions, CheckedRecordsHandler handler) {
    std::string base = "SELECT * FROM " + quoted(table.name());
    std::vector<Value> values;
    // Text and values are fixed now, although the query runs later.
    std::string sql = base + conditionClause(table, base, conditions, values);
    // Shared by the two functions of the entry: the step fills it inside the transaction, the
    // finish turns it into records afterwards.
    auto rows = std::make_shared<std::vector<Row>>();
    const TableInfo* t = &table;
    add([this, sql, values, rows](DatabaseError& error) { return db_.run(sql, values, rows.get(), &error); },
        [this, t, rows, handler = std::move(handler)](bool ok) {
            if (!handler) return;
            if (!ok) return handler(std::nullopt);
            handler(toRecords(*t, *rows));
        });
}

// The text runs as given, with nothing bound. Result columns are matched by name, so they have to
// carry the table's column names to reach the records.
void Mapper::selectSql(const TableInfo& table, std::string sql, RecordsHandler handler) {
    auto rows = std::make_shared<std::vector<Row>>();
    const TableInfo* t = &table;
    add([this, sql = std::move(sql), rows](DatabaseError& error) { return db_.run(sql, {}, rows.get(), &error); },
        [this, t, rows, handler = std::move(handler)](bool ok) {
            if (!handler) return;
            handler(ok ? toRecords(*t, *rows) : std::vector<RecordPtr>{});
        });
}

// With no conditions the clause is empty and every row of the table is deleted.
void Mapper::remove(const TableInfo& table, Conditions conditions) {
    std::string base = "DELETE FROM " + quoted(table.name());
    std::vector<Value> values;
    std::string sql = base + conditionClause(table, base, conditions, values);
    add([this, sql, values](DatabaseError& error) { return db_.run(sql, values, nullptr, &error); });
}

void Mapper::raw(std::string sql, RowsHandler onRows, std::function<void(const DatabaseError&)> onError) {
    auto rows = std::make_shared<std::vector<Row>>();
    auto failed = std::make_shared<std::optional<DatabaseError>>();
    bool tolerant = static_cast<bool>(onError);
    add(
        [this, sql = std::move(sql), rows, failed, tolerant](DatabaseError& error) {
            bool ok = db_.run(sql, {}, rows.get(), &error);
            // With an onError handler a failing statement counts as done, so the rest of its
            // transaction can still commit. Without one, the failure rolls back the whole
            // transaction.
            if (ok || !tolerant) return ok;
            *failed = error;
            return true;
        },
        [rows, failed, onRows = std::move(onRows), onError = std::move(onError)](bool ok) {
            // After a tolerated failure both handlers run: onError with the error, then onRows
            // with nullopt. onRows gets nullopt for an empty result too.
            if (*failed && onError) onError(**failed);
            if (!onRows) return;
            if (!ok || rows->empty()) onRows(std::nullopt);
            else onRows(std::move(*rows));
        });
}

// Queues a caller's statement with named parameters; the private overload of this name prepares
// the per-table statements. Values are fetched from `params` now, so later changes of its fields
// do not reach the queued statement.
void Mapper::prepared(const PreparedStatement& statement, const Value& params) {
    std::vector<std::pair<std::string, Value>> values;
    for (const auto& [name, field] : statement.parameters) values.emplace_back(name, params.get(field));
    std::string sql = statement.sql;
    add([this, sql, values](DatabaseError& error) { return db_.runNamed(sql, values, nullptr, &error); });
}

}  // namespace platform::orm
