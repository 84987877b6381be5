/*
 * Routes a record's key access through its table's key column and its writes through the store it
 * is linked to. The store link is weak, so update() needs a live store and a positive key, and the
 * row is written later by the store.
 */
#include "platform/orm/Record.h"

#include "platform/core/Diagnostics.h"

namespace platform::orm {

std::int64_t Record::primaryKey() const { return tableInfo().primaryKey().keyOf(*this); }

void Record::setPrimaryKey(std::int64_t key) { tableInfo().primaryKey().setKey(*this, key); }

void Record::update() {
    auto s = store();
    if (!s || primaryKey() <= 0) {
        warn("Record", "update of a " + tableInfo().name() + " record that has no stored row");
        return;
    }
    s->updateRecord(shared_from_this());
}

void Record::takeRowOf(const Record& stored) {
    // Tables are compared by address, so both records must return the same TableInfo object. The
    // check precedes any change, leaving this record intact when it throws.
    if (&stored.tableInfo() != &tableInfo())
        throw std::logic_error("a " + tableInfo().name() + " record cannot take the row of a " +
                               stored.tableInfo().name() + " record");
    setPrimaryKey(stored.primaryKey());
    store_ = stored.store_;
}

Record::Listeners& Record::listeners() {
    if (!listeners_) listeners_ = std::make_unique<Listeners>();
    return *listeners_;
}

Signal<Record&>& Record::insertCompleted() { return listeners().inserted; }
Signal<Record&>& Record::updateCompleted() { return listeners().updated; }
Signal<Record&>& Record::insertFailed() { return listeners().insertFailed; }

void Record::notifyInsertCompleted() {
    // No Listeners object means nobody asked for a signal.
    if (listeners_) listeners_->inserted.emit(*this);
}

void Record::notifyUpdateCompleted() {
    if (listeners_) listeners_->updated.emit(*this);
}

void Record::notifyInsertFailed() {
    if (listeners_) listeners_->insertFailed.emit(*this);
}

}  // namespace platform::orm
