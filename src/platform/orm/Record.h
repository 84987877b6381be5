#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Signal.h"
#include "platform/orm/Table.h"

namespace platform::orm {

// The mapper side of a stored record: whatever holds the database. A record
// read or inserted through a store keeps a weak link to it, so update() can
// write its row.
class RecordStore {
public:
    virtual ~RecordStore() = default;
    // Writes the record's current column values to its row, found by its
    // primary key; completes later on the frame loop and then emits the
    // record's updateCompleted().
    virtual void updateRecord(const std::shared_ptr<Record>& record) = 0;
};

// The base of every record class: one object per table row.
//
//   class ValidDevice : public platform::orm::Record {
//   public:
//       std::int32_t id = 0;
//       std::string name;
//       static const platform::orm::Table<ValidDevice>& table();
//       const platform::orm::TableInfo& tableInfo() const override { return table(); }
//   };
//   const Table<ValidDevice>& ValidDevice::table() {
//       static const auto& t = *new auto(Table<ValidDevice>("ValidDevice").key("id", &ValidDevice::id)
//                                                             .column("name", &ValidDevice::name));
//       return t;
//   }
//
// Records live in std::shared_ptr (update() hands the store a shared pointer
// to itself). The columns are exactly those the table declares; every other
// member keeps its initial value when a row is read back into a new object.
class Record : public std::enable_shared_from_this<Record> {
public:
    Record() = default;
    // A copy is a new object: it has no store link and no listeners.
    Record(const Record&) : std::enable_shared_from_this<Record>() {}
    Record& operator=(const Record&) { return *this; }
    virtual ~Record() = default;

    virtual const TableInfo& tableInfo() const = 0;

    // The primary key (the `id` column): 0 until the row is inserted.
    std::int64_t primaryKey() const;

    // Writes the current column values to this record's row through the store
    // it is attached to. A record never stored, or whose store is gone, is not
    // written (logged).
    void update();

    // Takes over the stored row of another record of the same class: its key
    // and its store link, after which update() writes that row.
    void takeRowOf(const Record& stored);

    // Emitted by the store once an insert has completed (the key is set by
    // then) and after each completed update; insertFailed once an insert
    // did not happen (its transaction failed or was dropped, or the store
    // could not take it), the key still 0, so that a later save inserts anew.
    Signal<Record&>& insertCompleted();
    Signal<Record&>& updateCompleted();
    Signal<Record&>& insertFailed();

    // --- for the mapper ------------------------------------------------------
    void setPrimaryKey(std::int64_t key);
    void attachTo(std::weak_ptr<RecordStore> store) { store_ = std::move(store); }
    std::shared_ptr<RecordStore> store() const { return store_.lock(); }
    void notifyInsertCompleted();
    void notifyUpdateCompleted();
    void notifyInsertFailed();

private:
    struct Listeners {
        Signal<Record&> inserted, updated, insertFailed;
    };
    Listeners& listeners();

    std::weak_ptr<RecordStore> store_;
    // Made on first use: most rows never have a listener.
    std::unique_ptr<Listeners> listeners_;
};

using RecordPtr = std::shared_ptr<Record>;

}  // namespace platform::orm
