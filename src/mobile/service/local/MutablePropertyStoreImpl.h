#pragma once

#include <memory>
#include <vector>

#include "mobile/service/local/LocalPersistence.h"
#include "mobile/service/local/MutablePropertyStore.h"
#include "platform/core/Lifetime.h"

namespace mobile::service::local {

// The property store over the local database. The entry found for an entity
// and attribute is the last one read (records sharing a pair: the latest
// wins). A value set while the database is not initialised is kept in
// memory and written once load() has read the stored values: it is the
// newer value, so it replaces the stored one. A value set again while its
// row's insert is still queued is written as an update of that row once the
// insert has completed, never as a second insert. A failing write is not
// reported; the entry in memory keeps the new value.
class MutablePropertyStoreImpl : public MutablePropertyStore {
public:
    // `table` is the MutableProperty record table (columns entity, attribute, value).
    MutablePropertyStoreImpl(std::shared_ptr<LocalPersistence> persistence, const platform::orm::TableInfo& table);

    void load(std::function<void()> onComplete) override;
    std::optional<std::string> getProperty(const std::string& entityName, const std::string& attribute,
                                           std::optional<std::string> defaultValue = std::nullopt) const override;
    bool setProperty(const std::string& entityName, const std::string& attribute, const std::string& value) override;

private:
    struct Entry {
        platform::orm::RecordPtr record;
        std::string entity, attribute, value;
        bool inserting = false;           // its insert is queued, the row has no id yet
        bool changedWhileInserting = false;
        bool listening = false;           // to the record's insert outcome
    };
    Entry* find(const std::string& entity, const std::string& attribute);
    const Entry* find(const std::string& entity, const std::string& attribute) const;
    void write(Entry& entry);
    // The record's insert ended; a failed one leaves it without a row, so
    // that a value set meanwhile (or the next set) inserts it again.
    void insertEnded(const platform::orm::Record& record, bool inserted);

    std::shared_ptr<LocalPersistence> persistence_;
    const platform::orm::TableInfo& table_;
    std::vector<Entry> entries_;
    std::vector<Entry> unsaved_;  // set before the database was initialised
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    platform::Lifetime lifetime_;
};

}  // namespace mobile::service::local
