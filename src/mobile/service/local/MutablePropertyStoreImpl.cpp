/*
 * Keeps named values in a vector that answers reads directly and passes changes on to database
 * records. setProperty() updates the entry and its record, then write() chooses between saving
 * now, waiting for a queued insert, or parking the value in unsaved_ until load() has run.
 * insertEnded() closes the loop by writing again what changed during an insert. The three flags of
 * an entry and its record's primary key together decide which path a write takes.
 */
#include "mobile/service/local/MutablePropertyStoreImpl.h"

#include <stdexcept>
#include <utility>

#include "platform/core/Diagnostics.h"
#include "platform/orm/Fields.h"

namespace mobile::service::local {

using platform::Value;
using platform::orm::field;
using platform::orm::setField;

MutablePropertyStoreImpl::MutablePropertyStoreImpl(std::shared_ptr<LocalPersistence> persistence,
                                                   const platform::orm::TableInfo& table)
    : persistence_(std::move(persistence)), table_(table) {
    if (!persistence_) throw std::logic_error("MutablePropertyStoreImpl needs the local persistence");
}

void MutablePropertyStoreImpl::load(std::function<void()> onComplete) {
    // The rows may arrive after this store is gone. alive_ is its sole strong owner, so the weak
    // pointer expires with the store and the callback leaves before touching `this`.
    std::weak_ptr<bool> alive = alive_;
    persistence_->retrieveRecords(table_, [this, alive, onComplete](Records records) {
        if (alive.expired()) return;
        entries_.clear();
        for (auto& r : records) {
            Value entity = field(*r, "entity"), attribute = field(*r, "attribute"), value = field(*r, "value");
            if (!entity.isText() || !attribute.isText()) {
                platform::warn("MutablePropertyStore", "skipped a stored property without entity or attribute");
                continue;
            }
            entries_.push_back({r, entity.asText(), attribute.asText(), value.isText() ? value.asText() : ""});
        }
        // Taken out before the loop because setProperty() may park a value in unsaved_ again if
        // the database is still not initialised, and growing the vector being iterated would break
        // the loop.
        auto unsaved = std::move(unsaved_);
        unsaved_.clear();
        for (const auto& e : unsaved) setProperty(e.entity, e.attribute, e.value);
        if (onComplete) onComplete();
    });
}

const MutablePropertyStoreImpl::Entry* MutablePropertyStoreImpl::find(const std::string& entity,
                                                                       const std::string& attribute) const {
    // Searches from the back, so that of two rows with the same pair the one read last is found.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        if (it->entity == entity && it->attribute == attribute) return &*it;
    return nullptr;
}

MutablePropertyStoreImpl::Entry* MutablePropertyStoreImpl::find(const std::string& entity,
                                                                 const std::string& attribute) {
    return const_cast<Entry*>(static_cast<const MutablePropertyStoreImpl*>(this)->find(entity, attribute));
}

std::optional<std::string> MutablePropertyStoreImpl::getProperty(const std::string& entityName,
                                                                 const std::string& attribute,
                                                                 std::optional<std::string> defaultValue) const {
    const Entry* e = find(entityName, attribute);
    return e ? std::optional<std::string>(e->value) : defaultValue;
}

bool MutablePropertyStoreImpl::setProperty(const std::string& entityName, const std::string& attribute,
                                           const std::string& value) {
    Entry* e = find(entityName, attribute);
    // Applies to existing entries; a new pair is written even when its value is the empty string.
    if (e && e->value == value) return false;
    if (!e) {
        auto record = table_.create();
        setField(*record, "entity", Value(entityName));
        setField(*record, "attribute", Value(attribute));
        // The pointer is taken after push_back, which may move the entries; a pointer obtained
        // earlier would dangle.
        entries_.push_back({record, entityName, attribute, ""});
        e = &entries_.back();
    }
    e->value = value;
    setField(*e->record, "value", Value(value));
    write(*e);
    return true;
}

// Set "1" and then "2" on a new pair: the first call queues the insert, the second just marks
// changedWhileInserting, and insertEnded() calls back here, where the record now has a key and is
// saved as an update.
void MutablePropertyStoreImpl::write(Entry& entry) {
    if (persistence_->isInitialised()) {
        if (entry.inserting) {
            // A second insert of the record would make a second row.
            entry.changedWhileInserting = true;
            return;
        }
        // A key of 0 or less means no row yet. The flag goes up before the save, so that
        // insertEnded() recognises the outcome whenever it comes.
        if (entry.record->primaryKey() <= 0) {
            entry.inserting = true;
            // Connects once per record; a retry after a failed insert would otherwise add a second
            // pair of handlers.
            if (!std::exchange(entry.listening, true)) {
                entry.record->insertCompleted().connect(
                    lifetime_.tracker(), [this](platform::orm::Record& record) { insertEnded(record, true); });
                entry.record->insertFailed().connect(
                    lifetime_.tracker(), [this](platform::orm::Record& record) { insertEnded(record, false); });
            }
        }
        persistence_->saveDomainObject(entry.record);
        return;
    }
    // One parked value per pair is enough, the last one set. It needs no record, because load()
    // replays it through setProperty(), which finds or creates one.
    for (auto& u : unsaved_)
        if (u.entity == entry.entity && u.attribute == entry.attribute) {
            u.value = entry.value;
            return;
        }
    unsaved_.push_back({nullptr, entry.entity, entry.attribute, entry.value});
}

// Matches by record address, so an outcome for a record no longer in entries_ is ignored.
// `inserting` must be cleared before write(), which would otherwise just mark the change again.
void MutablePropertyStoreImpl::insertEnded(const platform::orm::Record& record, bool inserted) {
    for (auto& e : entries_) {
        if (e.record.get() != &record || !e.inserting) continue;
        e.inserting = false;
        if (!inserted) platform::error("MutablePropertyStore", "could not store the property " + e.entity + "." + e.attribute);
        if (std::exchange(e.changedWhileInserting, false)) write(e);
        return;
    }
}

}  // namespace mobile::service::local
