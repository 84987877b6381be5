#include "platform/orm/Record.h"

#include "platform/core/Diagnostics.h"

namespace platform::orm {

std::int64_t Record::primaryKey() const {
    return tableInfo().primaryKey().read(*this).toInt64();
}

void Record::setPrimaryKey(std::int64_t key) { tableInfo().primaryKey().write(*this, Value(key)); }

void Record::update() {
    auto s = store();
    if (!s || primaryKey() <= 0) {
        warn("Record", "update of a " + tableInfo().name() + " record that has no stored row");
        return;
    }
    s->updateRecord(shared_from_this());
}

void Record::takeRowOf(const Record& stored) {
    if (&stored.tableInfo() != &tableInfo())
        throw std::logic_error("a " + tableInfo().name() + " record cannot take the row of a " +
                               stored.tableInfo().name() + " record");
    setPrimaryKey(stored.primaryKey());
    store_ = stored.store_;
}

Signal<Record&>& Record::insertCompleted() {
    if (!inserted_) inserted_ = std::make_unique<Signal<Record&>>();
    return *inserted_;
}

Signal<Record&>& Record::updateCompleted() {
    if (!updated_) updated_ = std::make_unique<Signal<Record&>>();
    return *updated_;
}

void Record::notifyInsertCompleted() {
    if (inserted_) inserted_->emit(*this);
}

void Record::notifyUpdateCompleted() {
    if (updated_) updated_->emit(*this);
}

}  // namespace platform::orm
