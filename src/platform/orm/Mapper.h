#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/FrameLoop.h"
#include "platform/core/Signal.h"
#include "platform/orm/Condition.h"
#include "platform/orm/Record.h"
#include "platform/orm/SqliteDatabase.h"

namespace platform::orm {

class Transaction;
struct TransactionEntry;
struct TableStatements;

// An SQL text with named parameters (":id") and, for each parameter, the
// field of the parameter object that supplies its value.
struct PreparedStatement {
    std::string sql;
    std::map<std::string, std::string> parameters;  // ":id" -> "id"
};

// Shared by the inserts of one batch; its content is the mapper's.
class BatchLookup {
public:
    std::size_t inserted() const { return inserted_; }

private:
    friend class Mapper;
    std::size_t inserted_ = 0;
};

using TransactionToken = std::uint64_t;
using RecordsHandler = std::function<void(std::vector<RecordPtr>)>;
// Records, or none when the statement failed or the mapper closed first.
using CheckedRecordsHandler = std::function<void(std::optional<std::vector<RecordPtr>>)>;
using RowsHandler = std::function<void(std::optional<std::vector<Row>>)>;

// The object mapper: one record class to one table of an SQLite file, with
// statements that run asynchronously on the frame loop's thread.
//
//   auto mapper = Mapper::create();
//   mapper->open(file, &error);
//   mapper->begin(0);
//   mapper->insert(customer);
//   mapper->select(Customer::table(), {where::eq("remoteId", 7)}, onRecords);
//   mapper->commit([](bool ok) { ... });
//
// Rules a caller relies on:
// - Every statement issued between begin() and commit() belongs to that
//   transaction; a statement issued with no transaction open runs as a
//   transaction of its own at priority 0.
// - Committed transactions wait in one queue and run one at a time, on a
//   later turn of the frame loop, never during the call: the highest
//   priority first, equal priorities in the order begun. Completions arrive
//   in the order the transactions ran.
// - A transaction runs as one database transaction: every statement
//   succeeds and it is committed (commit's callback gets true), or it is
//   rolled back whole (false) and records it inserted get their key 0 again.
//   Only raw statements given an error handler may fail without failing the
//   transaction (the handler hears of it).
// - release() drops a committed transaction that has not started: its
//   statements never run and nothing of it is called.
// - Record handlers are always called once, with an empty list when the
//   statement failed or the mapper closed first; commit callbacks get false
//   then. Only abandon() leaves them uncalled.
// - Values are bound, never written into SQL text: a NaN or absent value is
//   NULL, but into a NOT NULL column without default (as some upgraded
//   tables have) it is written as 0 or "" instead, so the insert never fails.
// - begin() while a transaction is open is a programming error.
class Mapper : public RecordStore, public std::enable_shared_from_this<Mapper> {
public:
    static std::shared_ptr<Mapper> create(FrameLoop& loop = FrameLoop::main());
    ~Mapper() override;

    bool open(const std::filesystem::path& file, DatabaseError* error);
    // Answers every waiting transaction with failure and closes the file.
    void close();
    // Closes the file and drops every waiting transaction unanswered. For an
    // owner that is being destroyed: whoever waits on it holds it, so they
    // are going away too, and answering them would call into objects
    // half-way through their destructors.
    void abandon();
    // Runs the waiting transactions (and those their completions commit),
    // then writes the file whole and closes it (checkpointAndClose of
    // SqliteDatabase). False, with the reason, when a transaction or that
    // last write failed.
    bool finishAndClose(DatabaseError* error);
    bool isOpen() const { return db_.isOpen(); }

    TransactionToken begin(int priority = 0, bool compact = false);
    void commit(std::function<void(bool)> onComplete = {});
    void release(TransactionToken token);
    bool inTransaction() const { return open_ != nullptr; }
    std::size_t waitingTransactions() const { return queue_.size(); }

    // CREATE TABLE IF NOT EXISTS with the declared columns, then adds each
    // declared column that an existing table lacks. Rows are kept.
    void createTable(const TableInfo& table, std::function<void(bool)> onComplete = {});
    void insert(const RecordPtr& record, BatchLookup* lookup = nullptr);
    void updateRecord(const RecordPtr& record) override;
    void select(const TableInfo& table, Conditions conditions, RecordsHandler handler);
    // The same, telling a failed statement from no rows.
    void selectChecked(const TableInfo& table, Conditions conditions, CheckedRecordsHandler handler);
    // Records of a class from any query whose columns are the table's.
    void selectSql(const TableInfo& table, std::string sql, RecordsHandler handler);
    void remove(const TableInfo& table, Conditions conditions);
    // Rows as objects keyed by column name, or none when no row came back.
    void raw(std::string sql, RowsHandler onRows = {},
             std::function<void(const DatabaseError&)> onError = {});
    // Each named parameter takes the value of its field of `params`.
    void prepared(const PreparedStatement& statement, const Value& params);

    // Runs the waiting transactions now (the frame loop does so by itself).
    void runWaiting();

    // Each statement that fails, as it fails.
    Signal<const DatabaseError&>& errors() { return errors_; }
    SqliteDatabase& database() { return db_; }

private:
    void runNext();
    using Step = std::function<bool(DatabaseError&)>;
    using Finish = std::function<void(bool)>;
    explicit Mapper(FrameLoop& loop);

    void add(Step step, Finish finish = {});
    void enqueue(std::unique_ptr<Transaction> tx);
    void run(Transaction& tx);
    void schedulePump();
    TableStatements& statementsFor(const TableInfo& table);
    void bindRowValues(const Record& r, bool withKey, const TableStatements& s, StatementBinder& binder);
    void addRecordEntry(int kind, const RecordPtr& record);
    void addEntry(TransactionEntry&& entry);
    TableStatements& prepared(const TableInfo& table, DatabaseError& error, bool& ok);
    // The statements of the table the last insert wrote, while they are valid.
    struct StatementsCache {
        const TableInfo* table = nullptr;
        TableStatements* statements = nullptr;
    };
    bool runInsert(Record& record, const TableInfo& table, const Column& keyColumn, bool withKey,
                   StatementsCache& cache, DatabaseError& error);
    bool runUpdate(Record& record, DatabaseError& error);
    void finishInsert(Record& record, bool ok, const std::weak_ptr<RecordStore>& self);
    std::vector<RecordPtr> toRecords(const TableInfo& table, const std::vector<Row>& rows);

    FrameLoop& loop_;
    SqliteDatabase db_;
    std::unique_ptr<Transaction> open_;
    std::map<std::pair<int, std::uint64_t>, std::unique_ptr<Transaction>> queue_;
    std::map<TransactionToken, std::pair<int, std::uint64_t>> queued_;
    std::map<const TableInfo*, std::unique_ptr<TableStatements>> statements_;
    std::vector<Value> scratch_;  // the values of the row being written
    std::uint64_t nextToken_ = 1;
    Connection pump_;
    bool running_ = false;
    Signal<const DatabaseError&> errors_;
};

}  // namespace platform::orm
