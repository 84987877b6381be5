/*
 * Runs the local database: opens or replaces its file, creates the tables, and passes reads and
 * writes to the object mapper. createStorage() must come first, since it opens the file and
 * creates the first table; initialise() then connects the error handler and creates the rest. Each
 * operation that needs an open database checks the shared mapper through usable(), and when there
 * is none the waiting callback is answered on a later turn. Inserts and saves walk from a record
 * down to its children. Closing clears the mapper and both state flags, so the two opening steps
 * can be run again.
 */
#include "mobile/service/local/LocalDataStore.h"

#include <chrono>
#include <stdexcept>

#include "common/util/io/FileUtil.h"
#include "mobile/model/domain/DomainTables.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/local/DomainRecordRelations.h"
#include "mobile/service/local/InExpression.h"
#include "mobile/service/local/LocalTables.h"
#include "platform/core/Diagnostics.h"
#include "platform/core/FrameLoop.h"
#include "platform/io/FileIO.h"

namespace mobile::service::local {

using platform::orm::BatchLookup;
using platform::orm::DatabaseError;
namespace orm = platform::orm;
namespace fs = std::filesystem;

namespace {

constexpr const char* kLocalDataStoreTag = "LocalDataStore";

void debug(const std::string& text) { platform::diagnostic(platform::DiagnosticLevel::Debug, kLocalDataStoreTag, text); }
void info(const std::string& text) { platform::diagnostic(platform::DiagnosticLevel::Info, kLocalDataStoreTag, text); }

// "brisola_database_cache.db" becomes "brisola_database_cache.db.<ms>.aside".
fs::path asideName(const fs::path& file) {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                  std::chrono::system_clock::now().time_since_epoch())
                  .count();
    fs::path candidate = file;
    candidate += "." + std::to_string(ms) + ".aside";
    for (int i = 1; fs::exists(candidate); ++i) {
        candidate = file;
        candidate += "." + std::to_string(ms) + "-" + std::to_string(i) + ".aside";
    }
    return candidate;
}

// A missing file counts as success, since the path is then free for a new database. False means
// that the file is still in place.
bool moveAside(const fs::path& file) {
    std::error_code ec;
    if (!fs::exists(file, ec)) return true;
    fs::path target = asideName(file);
    fs::rename(file, target, ec);
    if (ec) {
        platform::error(kLocalDataStoreTag, "could not move the database aside: " + ec.message());
        return false;
    }
    // The journal and write-ahead log belong to the file: they go with it.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        fs::path side = file, sideTarget = target;
        side += suffix;
        sideTarget += suffix;
        if (fs::exists(side, ec)) fs::rename(side, sideTarget, ec);
    }
    platform::warn(kLocalDataStoreTag, "moved the database aside to " + target.filename().string());
    return true;
}

}  // namespace

// A null relations argument is replaced by the plain base object, so the other methods use
// relations_ without a null test. The first table is checked because createStorage() creates that
// one alone and initialise() goes on from the second.
LocalDataStore::LocalDataStore(Files files, std::vector<const orm::TableInfo*> tables,
                               std::shared_ptr<ApplicationProperties> properties,
                               std::shared_ptr<RecordRelations> relations)
    : files_(std::move(files)),
      tables_(std::move(tables)),
      properties_(std::move(properties)),
      relations_(relations ? std::move(relations) : std::make_shared<RecordRelations>()) {
    if (tables_.empty() || tables_.front()->name() != "Installation")
        throw std::logic_error("the table list of the local database starts with Installation");
}

std::shared_ptr<LocalDataStore> LocalDataStore::create(Files files, std::shared_ptr<ApplicationProperties> properties) {
    return std::make_shared<LocalDataStore>(std::move(files),
                                            mobile::model::domain::allTables(), std::move(properties),
                                            std::make_shared<DomainRecordRelations>());
}

LocalDataStore::~LocalDataStore() {
    *alive_ = false;
    // Whoever still waits on a read holds this store and is being destroyed
    // with it: answering them now would call into a half-destroyed object.
    errorConnection_.disconnect();
    if (mapper_) mapper_->abandon();
}

// Throws for an unknown name. Where a table may be absent, ask hasTable() first, as
// eraseStockData() does.
const orm::TableInfo& LocalDataStore::table(const std::string& name) const {
    for (const auto* t : tables_)
        if (t->name() == name) return *t;
    throw std::logic_error("the local database has no table " + name);
}

bool LocalDataStore::hasTable(const std::string& name) const {
    for (const auto* t : tables_)
        if (t->name() == name) return true;
    return false;
}

// Runs fn on a later turn of the frame loop, so a caller is not called back while still inside its
// own call.
void LocalDataStore::answerLater(std::function<void()> fn) {
    std::weak_ptr<bool> alive = alive_;
    platform::FrameLoop::main().post([alive, fn = std::move(fn)] {
        // The flag's value is not read: the weak pointer expires when the store's alive_ member is
        // destroyed. No one else may keep a shared copy, or late answers would run after the store
        // is gone.
        if (!alive.expired()) fn();
    });
}

// A mapper may exist without being open, so both are tested. The text in what only names the
// operation in the log.
bool LocalDataStore::usable(const char* what) {
    if (mapper_ && mapper_->isOpen()) return true;
    platform::error(kLocalDataStoreTag, std::string("Local database error: the database is not open (") + what + ")");
    return false;
}

// --- storage ---------------------------------------------------------------------

void LocalDataStore::createStorage(Done onComplete) {
    if (storage_) return;
    std::error_code ec;
    if (fs::exists(files_.local, ec)) {
        debug("Local database found");
        didDatabaseExist_ = true;
    } else if (fs::exists(files_.seed, ec)) {
        debug("Bundled database found");
        // A copy cut short must never stand as the database.
        std::string why;
        // After a failed copy the flag is false and the code goes on, so openMapper() starts an
        // empty database instead.
        didDatabaseExist_ = platform::copyFileAtomically(files_.seed, files_.local, &why);
        if (!didDatabaseExist_) platform::error(kLocalDataStoreTag, "could not copy the bundled database: " + why);
    } else {
        debug("Neither local nor bundled database found");
        didDatabaseExist_ = false;
    }
    storage_ = true;
    info(std::string(didDatabaseExist_ ? "Opening existing" : "Creating") + " local DB: " + files_.local.string());
    if (!openMapper()) {
        // Taken back so that a later createStorage() can try again and initialise() refuses to
        // run.
        storage_ = false;
        answerLater([onComplete] {
            if (onComplete) onComplete(false);
        });
        return;
    }
    mapper_->createTable(*tables_.front(), [onComplete](bool ok) {
        if (onComplete) onComplete(ok);
    });
}

bool LocalDataStore::openMapper() {
    std::error_code ec;
    // An error here is not examined, because a folder that could not be made shows up as a failure
    // to open just below.
    fs::create_directories(files_.local.parent_path(), ec);
    mapper_ = orm::Mapper::create();
    DatabaseError error;
    if (mapper_->open(files_.local, &error)) return true;
    platform::error(kLocalDataStoreTag, "Local database error: " + error.details());
    // Not a database, or damaged: keep the file for inspection, start anew.
    if (!moveAside(files_.local)) return false;
    // The new file is empty even though one was found, so callers must not be told that earlier
    // data is there.
    didDatabaseExist_ = false;
    if (mapper_->open(files_.local, &error)) return true;
    platform::error(kLocalDataStoreTag, "Local database error: " + error.details());
    // Without a mapper usable() turns every later statement away.
    mapper_.reset();
    return false;
}

void LocalDataStore::initialise(std::function<void()> onComplete) {
    if (initialised_) return;
    // Without storage there is no mapper to connect to or to create tables with.
    if (!storage_) throw std::logic_error("A storage needs to be created first by calling createStorage()");
    initialised_ = true;
    errorConnection_ = mapper_->errors().connect([this](const DatabaseError& e) { onDatabaseError(e); });
    // Starts at 1 because createStorage() has already created table 0.
    createTablesFrom(1, std::move(onComplete));
}

// Each table is started from the callback of the one before, so they are created strictly in list
// order. A failed table does not stop the chain, and onComplete carries no result. With three
// tables the calls run with index 1, 2 and 3, and the last one answers.
void LocalDataStore::createTablesFrom(std::size_t index, std::function<void()> onComplete) {
    if (index >= tables_.size() || !mapper_) {
        if (onComplete) onComplete();
        return;
    }
    mapper_->createTable(*tables_[index], [this, index, onComplete](bool) { createTablesFrom(index + 1, onComplete); });
}

void LocalDataStore::onDatabaseError(const DatabaseError& e) {
    platform::error(kLocalDataStoreTag, e.message);
    platform::error(kLocalDataStoreTag, e.details());
    if (properties_ && properties_->isDebugger()) {
        // Copied because the error is only borrowed for this call, while the posted function runs
        // later.
        std::string text = e.details();
        platform::FrameLoop::main().post([text] { throw std::runtime_error("Local database error: " + text); });
    }
}

// Disconnecting first keeps errors raised during the close away from onDatabaseError(). The flags
// are cleared so that createStorage() and initialise() do their work again.
void LocalDataStore::closeMapper() {
    errorConnection_.disconnect();
    if (mapper_) mapper_->close();
    mapper_.reset();
    storage_ = false;
    initialised_ = false;
}

// With no mapper there is nothing to finish, which counts as success and leaves error untouched.
// Even when finishing fails the store ends up closed, and the details are then in error.
bool LocalDataStore::closeWhole(std::string& error) {
    if (!mapper_) return true;
    DatabaseError failure;
    const bool ok = mapper_->finishAndClose(&failure);
    if (!ok) error = failure.details();
    closeMapper();
    return ok;
}

void LocalDataStore::remove(Done onComplete) {
    // The database is closed before its file is touched, both here and in setAside().
    closeMapper();
    common::util::io::FileUtil::deleteFile(files_.local, true, [onComplete](bool ok) {
        if (onComplete) onComplete(ok);
    });
}

void LocalDataStore::setAside(Done onComplete) {
    closeMapper();
    bool ok = moveAside(files_.local);
    answerLater([onComplete, ok] {
        if (onComplete) onComplete(ok);
    });
}

// --- transactions and raw statements ----------------------------------------------

orm::TransactionToken LocalDataStore::begin(int priority, bool compact) {
    if (!usable("begin")) return 0;
    return mapper_->begin(priority, compact);
}

void LocalDataStore::commit(std::function<void(bool)> onComplete) {
    // A commit needs a transaction from begin(). Without one the caller gets false on a later
    // turn, not an exception.
    if (!mapper_ || !mapper_->inTransaction()) {
        platform::error(kLocalDataStoreTag, "Local database error: commit without an open transaction");
        answerLater([onComplete] {
            if (onComplete) onComplete(false);
        });
        return;
    }
    mapper_->commit(std::move(onComplete));
}

void LocalDataStore::release(orm::TransactionToken queueToken) {
    if (mapper_) mapper_->release(queueToken);
}

void LocalDataStore::executeRawSql(const std::string& sql, RowsHandler onComplete) {
    if (!usable("raw statement")) {
        if (onComplete) answerLater([onComplete] { onComplete(std::nullopt); });
        return;
    }
    mapper_->raw(sql, std::move(onComplete));
}

// onError is handed to the mapper with the statement. When the database is closed it is not
// called, and onComplete receives no value instead.
void LocalDataStore::executeGuardedSql(const std::string& sql, RowsHandler onComplete,
                                       std::function<void(const DatabaseError&)> onError) {
    if (!usable("raw statement")) {
        if (onComplete) answerLater([onComplete] { onComplete(std::nullopt); });
        return;
    }
    mapper_->raw(sql, std::move(onComplete), std::move(onError));
}

void LocalDataStore::executePreparedStatement(const orm::PreparedStatement& statement, const platform::Value& params) {
    if (usable("prepared statement")) mapper_->prepared(statement, params);
}

// --- inserts -----------------------------------------------------------------------

void LocalDataStore::insertBatchedRecord(const RecordPtr& obj, BatchLookup* batchLookup) {
    if (!obj || !usable("insert")) return;
    mapper_->insert(obj, batchLookup);
    insertChildren(obj, batchLookup);
}

void LocalDataStore::insertChildren(const RecordPtr& obj, BatchLookup* lookup) {
    // Products take their own path. Only satellites without a positive key are inserted, so those
    // already stored are not written twice.
    if (obj->tableInfo().name() == "Product") {
        for (const auto& s : relations_->productSatellites(*obj))
            if (s && s->primaryKey() <= 0) insertBatchedRecord(s, lookup);
        return;
    }
    auto children = relations_->children(*obj);
    if (children && !children->empty()) insertBatch(*children, lookup);
}

void LocalDataStore::insertBatch(const Records& objs, BatchLookup* batchLookup) {
    for (const auto& r : objs) insertBatchedRecord(r, batchLookup);
}

void LocalDataStore::createRecord(const RecordPtr& record) { insertBatchedRecord(record, nullptr); }

void LocalDataStore::createRecords(const Records& records) {
    if (records.empty()) return;
    // One lookup serves the whole call, children included, and lives only until the inserts have
    // been issued.
    BatchLookup lookup;
    insertBatch(records, &lookup);
}

// --- saves -------------------------------------------------------------------------

void LocalDataStore::saveDomainObject(const RecordPtr& record) {
    if (!record) return;
    if (!usable("save")) {
        // Only a record that was never stored is told of the failure, since for one with a key no
        // insert was due. The lambda holds the record, keeping it alive until then.
        if (record->primaryKey() <= 0) answerLater([record] { record->notifyInsertFailed(); });
        return;
    }
    // A key of zero or less marks a record not yet stored, so it is inserted with its children. A
    // positive key means an update.
    if (record->primaryKey() <= 0) {
        createRecord(record);
        return;
    }
    mapper_->updateRecord(record);
    saveChildren(*record, nullptr);
}

// Each child is decided on its own key, so a stored group can gain new children in one save. The
// walk ends at records for which the relations report no children, so the tree must not contain a
// cycle.
void LocalDataStore::saveChildren(const Record& group, BatchLookup* inserts) {
    auto children = relations_->children(group);
    if (!children) return;
    for (const auto& child : *children) {
        if (!child) continue;
        if (child->primaryKey() > 0) {
            mapper_->updateRecord(child);
        } else {
            mapper_->insert(child, inserts);
        }
        saveChildren(*child, inserts);
    }
}

void LocalDataStore::saveDomainObjects(const Records& records) {
    if (records.empty() || !usable("save")) return;
    BatchLookup inserts;
    for (const auto& r : records) {
        if (!r) continue;
        if (r->primaryKey() > 0) mapper_->updateRecord(r);
        else mapper_->insert(r, &inserts);
        saveChildren(*r, &inserts);
    }
}

// --- deletes and reads ---------------------------------------------------------------

void LocalDataStore::deleteRecords(const TableInfo& type, const std::vector<std::int64_t>& ids) {
    // The empty list must stop here, because InExpression throws when it has no values.
    if (ids.empty() || !usable("delete")) return;
    if (ids.size() == 1) {
        mapper_->remove(type, {orm::where::eq("id", ids.front())});
        return;
    }
    std::vector<platform::Value> values(ids.begin(), ids.end());
    // Ids 4, 7 and 9 become one statement with IN(4,7,9) instead of three deletes.
    mapper_->remove(type, {std::make_shared<InExpression>("id", values)});
}

// Deletes all rows but keeps the table, then does the same for the child type, and so on down. The
// chain of child types must end, or this would not return.
void LocalDataStore::exterminate(const TableInfo& type) {
    if (!usable("delete")) return;
    mapper_->raw("DELETE FROM " + orm::quoted(type.name()));
    if (const auto* child = relations_->childTable(type)) exterminate(*child);
}

void LocalDataStore::retrieveRecords(const TableInfo& type, RecordsHandler handler, orm::Conditions conditions) {
    if (!handler) return readRecords(type, {}, std::move(conditions));
    // A failed read and a read without rows both reach this handler as an empty list. Callers that
    // must tell them apart use readRecords().
    readRecords(type, [handler = std::move(handler)](std::optional<Records> records) {
        handler(records ? std::move(*records) : Records{});
    }, std::move(conditions));
}

void LocalDataStore::readRecords(const TableInfo& type, OptionalRecordsHandler handler, orm::Conditions conditions) {
    if (!usable("query")) {
        if (handler) answerLater([handler] { handler(std::nullopt); });
        return;
    }
    try {
        mapper_->selectChecked(type, std::move(conditions), std::move(handler));
    } catch (const std::exception& e) {
        platform::error(kLocalDataStoreTag, std::string("Local database error: ") + e.what());
        if (handler) answerLater([handler] { handler(std::nullopt); });
    }
}

void LocalDataStore::resetDataVersions() {
    if (!usable("reset of data versions")) return;
    // Has no WHERE clause, so every row is changed in place and none is deleted.
    mapper_->raw("UPDATE `DataVersion` SET `versionNumber` = -2, `lastUpdated` = 0");
}

void LocalDataStore::eraseStockData(bool eraseStore, Done onComplete) {
    if (!usable("stock erase")) {
        answerLater([onComplete] {
            if (onComplete) onComplete(false);
        });
        return;
    }
    // The deletes are issued inside one transaction, which the commit at the end closes and whose
    // result becomes the caller's answer.
    begin(0, false);
    // Names from the erase order that this store was built without are skipped, since table()
    // would throw for them.
    for (const auto& name : stockEraseOrder())
        if (hasTable(name)) exterminate(table(name));
    if (eraseStore && hasTable("Store")) exterminate(table("Store"));
    commit(std::move(onComplete));
}

}  // namespace mobile::service::local
