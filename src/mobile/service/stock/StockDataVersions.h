#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mobile/model/domain/DataVersion.h"
#include "platform/core/Lifetime.h"

namespace mobile::service::local {
class LocalPersistence;
}

namespace mobile::service::stock {

// The data version of every stock entity: what the local database holds, what
// the backend last announced and when the entity was last stored.
//
// - An entity is named by its record class name (`Product`), or that name,
//   "_" and a value (a main-category code, a language id) for data kept per
//   value: entityName("Product", "D") is "Product_D".
// - Lookups never make a record; recording a version or a latest version
//   does. A version of DataVersion::UNVERSIONED records nothing.
// - Records change in memory at once; their rows are written later through
//   the local persistence, so answers change before the row is saved.
// - The persistence must outlive this object.
class StockDataVersions {
public:
    using Value = std::optional<std::string>;
    using Completion = std::function<void()>;

    // `isKioskMode` tells whether an announced version that is already
    // stored refreshes the time of the last store (kiosks count freshness
    // from the last check); none means never.
    explicit StockDataVersions(local::LocalPersistence& persistence, std::function<bool()> isKioskMode = {});

    static std::string entityName(std::string_view entity, const Value& value = std::nullopt);

    // Reads every stored version once; later calls read nothing and call
    // back at once.
    void initialise(Completion onComplete = {});

    bool hasLocalVersion(std::string_view entity, const Value& value = std::nullopt) const;
    // The values of the entity's per-value data held locally, in the order
    // they were read or recorded: {"1", "3"} for Localization_1 and _3.
    std::vector<std::string> localValues(std::string_view entity) const;
    // Current when a version is stored, it is not below the announced one
    // and, with a reference date (ms since the epoch), it is at most
    // `expiryInterval` whole seconds old.
    bool isEntityUpToDate(std::string_view entity, const Value& value = std::nullopt,
                          std::optional<double> referenceDate = std::nullopt, double expiryInterval = 0) const;

    void setVersionNumber(std::string_view entity, int versionNumber, const Value& value = std::nullopt);
    // Records the version now (pending) and returns the completion that saves
    // it once the queued rows are stored; none for an unversioned answer.
    Completion createCallbackForVersionUpdate(std::string_view entity, int versionNumber,
                                              const Value& value = std::nullopt);
    void setLatestVersion(std::string_view entity, int latestVersion, const Value& value = std::nullopt);

    // For an entity whose rows are replaced through the persistence queue,
    // called inside the deleting transaction: deletes the stored version row
    // (so a stop before the last chunk leaves the entity missing, never
    // current with partial rows) and returns the completion that writes the
    // new version, or for an unversioned answer the version held before,
    // with the last chunk; none when there is nothing to write.
    Completion replaceThroughQueue(std::string_view entity, int versionNumber, const Value& value = std::nullopt);
    // Drops what is held for the entity (its queued rows failed to store and
    // no version row is left), so it counts as missing.
    void forget(std::string_view entity, const Value& value = std::nullopt);

    // Marks every stored and held version as reset (-2, never stored).
    void reset();
    // Forgets every held record; stored rows stay.
    void clear();

    // What is held for one entity, to be put back when the transaction that
    // recorded a newer version fails, so memory and database keep agreeing.
    struct Snapshot {
        std::string name;
        std::shared_ptr<model::domain::DataVersion> record;  // null: none was held
        model::domain::DataVersion values;
    };
    Snapshot snapshot(std::string_view entity, const Value& value = std::nullopt) const;
    void restore(const Snapshot& snapshot);

    // The held record of that name, or null.
    std::shared_ptr<model::domain::DataVersion> find(const std::string& name) const;

    static constexpr int RESET_VERSION = -2;

private:
    std::shared_ptr<model::domain::DataVersion> obtain(const std::string& name);
    std::shared_ptr<model::domain::DataVersion> record(std::string_view entity, int versionNumber, const Value& value);
    void save(const std::shared_ptr<model::domain::DataVersion>& version);
    void insertEnded(const model::domain::DataVersion* version, bool inserted);
    Completion pendingSave(const std::shared_ptr<model::domain::DataVersion>& version);

    local::LocalPersistence& persistence_;
    std::function<bool()> isKioskMode_;
    std::vector<std::shared_ptr<model::domain::DataVersion>> versions_;
    // Records whose first insert is queued, and whether they changed since:
    // a row is inserted once, later changes update it when the insert is done
    // (or insert it again when it failed).
    struct Inserting {
        std::shared_ptr<model::domain::DataVersion> version;
        bool changed = false;
        platform::Connection inserted, failed;  // to the record's insert outcome
    };
    std::vector<Inserting> inserting_;
    platform::Lifetime lifetime_;
    // Shared with the completions handed out, which must not save a record
    // after clear() dropped it.
    std::shared_ptr<int> generation_ = std::make_shared<int>(0);
};

}  // namespace mobile::service::stock
