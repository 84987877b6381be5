#include "platform/orm/WalCheckpoints.h"

#include <sqlite3.h>

#include "platform/core/BackgroundWork.h"
#include "platform/core/WorkerThread.h"

namespace platform::orm {

void WalCheckpoints::attach(sqlite3* db, std::filesystem::path file) {
    detach();
    db_ = db;
    file_ = std::move(file);
    // Replaces the connection's automatic checkpoints (a hook of the same kind).
    sqlite3_wal_hook(db_, &WalCheckpoints::onCommit, this);
}

void WalCheckpoints::detach() {
    if (db_) sqlite3_wal_hook(db_, nullptr, nullptr);
    db_ = nullptr;
    if (pending_->load()) drainBackgroundWorker();
}

int WalCheckpoints::onCommit(void* self, sqlite3*, const char*, int pages) {
    if (pages >= PAGES) static_cast<WalCheckpoints*>(self)->schedule();
    return SQLITE_OK;
}

void WalCheckpoints::schedule() {
    if (pending_->exchange(true)) return;
    backgroundWorker().push([file = file_, pending = pending_] {
        sqlite3* db = nullptr;
        // Never creates the file: one moved away meanwhile is left alone. A
        // first read opens the log; a fresh connection knows of none before.
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
            sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr) == SQLITE_OK)
            sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        sqlite3_close_v2(db);
        pending->store(false);
    });
}

}  // namespace platform::orm
