/*
 * Keeps the version records of stock entities in memory, judges by them whether local data is
 * current, and writes them to local storage. Records are found by a name made of the entity and an
 * optional value. A change is made in memory first and reaches storage through save(), either at
 * once or when a returned callback runs. save() uses inserting_ to keep a record from being
 * inserted twice while its first insert is under way. Replacing generation_ in clear() disarms
 * loads and callbacks that are still outstanding.
 */
#include "mobile/service/stock/StockDataVersions.h"

#include <algorithm>
#include <cmath>

#include "mobile/service/local/LocalPersistence.h"
#include "platform/core/Clock.h"
#include "platform/core/Diagnostics.h"

namespace mobile::service::stock {

using model::domain::DataVersion;

namespace {
constexpr const char* GROUP_LEVEL_PRODUCT_LINKS = "GroupLevelProductLk";
}

StockDataVersions::StockDataVersions(local::LocalPersistence& persistence, std::function<bool()> isKioskMode)
    : persistence_(persistence), isKioskMode_(std::move(isKioskMode)) {}

// Entity "Product" with value "12" gives "Product_12", without a value just "Product".
std::string StockDataVersions::entityName(std::string_view entity, const Value& value) {
    std::string name(entity);
    if (value) name += "_" + *value;
    return name;
}

void StockDataVersions::initialise(Completion onComplete) {
    if (!versions_.empty()) {
        if (onComplete) onComplete();
        return;
    }
    std::weak_ptr<int> alive = generation_;
    persistence_.retrieveRecords(DataVersion::table(), [this, alive, onComplete](local::Records rows) {
        // This must come before any use of this: the answer may arrive after clear() or after the
        // object is gone. onComplete is not called in that case.
        if (alive.expired()) return;
        for (auto& row : rows)
            if (auto version = std::dynamic_pointer_cast<DataVersion>(row)) versions_.push_back(version);
        if (onComplete) onComplete();
    });
}

std::shared_ptr<DataVersion> StockDataVersions::find(const std::string& name) const {
    for (const auto& version : versions_)
        if (version->entityName == name) return version;
    return nullptr;
}

// A record made here exists in memory only, until save() is called for it.
std::shared_ptr<DataVersion> StockDataVersions::obtain(const std::string& name) {
    if (auto found = find(name)) return found;
    auto made = std::make_shared<DataVersion>();
    made->entityName = name;
    versions_.push_back(made);
    return made;
}

// A record that was merely made to note an announced version does not count: it needs a stored
// row, a pending update or a queued insert.
bool StockDataVersions::hasLocalVersion(std::string_view entity, const Value& value) const {
    auto version = find(entityName(entity, value));
    if (!version) return false;
    if (version->hasBeenPersisted() || version->getIsPendingUpdate()) return true;
    // A version whose row is still queued stands for the entity's rows queued
    // before it: the stock model holds them, and a read finds them.
    return std::any_of(inserting_.begin(), inserting_.end(), [&](const auto& queued) { return queued.version == version; });
}

std::vector<std::string> StockDataVersions::localValues(std::string_view entity) const {
    const std::string prefix = std::string(entity) + "_";
    std::vector<std::string> values;
    for (const auto& version : versions_) {
        const std::string& name = version->entityName;
        // The name must be longer than the prefix, so an empty value is not reported.
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        std::string value = name.substr(prefix.size());
        if (hasLocalVersion(entity, value)) values.push_back(std::move(value));
    }
    return values;
}

bool StockDataVersions::isEntityUpToDate(std::string_view entity, const Value& value,
                                         std::optional<double> referenceDate, double expiryInterval) const {
    auto version = find(entityName(entity, value));
    if (!version) return false;
    // The per-value record still supplies the held version number and the date; only the number it
    // is compared with is taken from the record without a value.
    int latest = version->getLatestVersion();
    // The backend announces one version for the links of all categories.
    if (entity == GROUP_LEVEL_PRODUCT_LINKS && value)
        if (auto wide = find(GROUP_LEVEL_PRODUCT_LINKS)) latest = wide->getLatestVersion();
    if (version->versionNumber == DataVersion::UNVERSIONED || version->versionNumber < latest) return false;
    if (referenceDate) {
        // Whole units only: with an expiry interval of 60, a difference of 60999 truncates to 60
        // and still passes, while 61000 gives 61 and fails. Without a reference date, age plays no
        // part.
        double age = std::trunc((*referenceDate - version->lastUpdated) / 1000.0);
        if (age > expiryInterval) return false;
    }
    return true;
}

std::shared_ptr<DataVersion> StockDataVersions::record(std::string_view entity, int versionNumber,
                                                       const Value& value) {
    // Checked before obtain(), so that an unversioned call neither makes nor changes a record.
    if (versionNumber == DataVersion::UNVERSIONED) return nullptr;
    auto version = obtain(entityName(entity, value));
    version->versionNumber = versionNumber;
    version->lastUpdated = platform::Clock::current().now();
    // The latest version is set along with the held one, so the record does not look outdated
    // right after the update.
    version->setLatestVersion(versionNumber);
    return version;
}

// A record with a queued insert is only marked as changed, one without a row is entered in
// inserting_ first, and one with a row is passed straight on.
void StockDataVersions::save(const std::shared_ptr<DataVersion>& version) {
    for (auto& queued : inserting_)
        if (queued.version == version) {
            // A second insert would collide with the row the first one makes.
            queued.changed = true;
            return;
        }
    if (version->primaryKey() <= 0) {
        // The record holds these slots, so the slots must not hold the record.
        auto& queued = inserting_.emplace_back(Inserting{version, false, {}, {}});
        // Both signals are connected before the save is requested, so that the outcome cannot be
        // missed.
        queued.inserted = version->insertCompleted().connect(
            lifetime_.tracker(), [this, raw = version.get()](platform::orm::Record&) { insertEnded(raw, true); });
        queued.failed = version->insertFailed().connect(
            lifetime_.tracker(), [this, raw = version.get()](platform::orm::Record&) { insertEnded(raw, false); });
    }
    persistence_.saveDomainObject(version);
}

void StockDataVersions::insertEnded(const DataVersion* version, bool inserted) {
    auto it = std::find_if(inserting_.begin(), inserting_.end(), [&](const auto& e) { return e.version.get() == version; });
    // After clear() the entry is gone, and a late outcome is ignored.
    if (it == inserting_.end()) return;
    // The entry has to leave the list before save() runs below, or save() would find it and merely
    // mark it as changed again. The moved copy keeps the record alive meanwhile.
    Inserting ended = std::move(*it);
    inserting_.erase(it);
    ended.inserted.disconnect();
    ended.failed.disconnect();
    if (!inserted)
        platform::error("StockDataVersions", "could not store the data version of " + ended.version->entityName);
    // A failed insert leaves the record without a row: a change made since
    // inserts it again, any later save does too.
    if (ended.changed) save(ended.version);
}

void StockDataVersions::setVersionNumber(std::string_view entity, int versionNumber, const Value& value) {
    auto version = record(entity, versionNumber, value);
    if (!version) return;
    // Clearing the flag also disarms a callback handed out earlier for this record, since that
    // callback saves only while the flag is set.
    version->setIsPendingUpdate(false);
    save(version);
}

StockDataVersions::Completion StockDataVersions::createCallbackForVersionUpdate(std::string_view entity,
                                                                                int versionNumber,
                                                                                const Value& value) {
    // The new number applies in memory from here on; only the writing waits for the callback.
    auto version = record(entity, versionNumber, value);
    if (!version) return {};
    return pendingSave(version);
}

StockDataVersions::Completion StockDataVersions::pendingSave(const std::shared_ptr<DataVersion>& version) {
    // The flag makes the save happen once: the first callback to run clears it, and a repeated
    // call or a second callback for the same record then does nothing.
    version->setIsPendingUpdate(true);
    std::weak_ptr<int> alive = generation_;
    return [this, alive, version] {
        if (alive.expired() || !version->getIsPendingUpdate()) return;
        version->setIsPendingUpdate(false);
        save(version);
    };
}

void StockDataVersions::setLatestVersion(std::string_view entity, int latestVersion, const Value& value) {
    auto version = obtain(entityName(entity, value));
    version->setLatestVersion(latestVersion);
    // With version 7 held and 8 announced, only the latest version changes and the entity counts
    // as outdated. With 7 announced in kiosk mode, the date is renewed as well, so the age starts
    // again.
    if (version->versionNumber != latestVersion || !isKioskMode_ || !isKioskMode_()) return;
    version->lastUpdated = platform::Clock::current().now();
    // With an update pending, its callback will write the new date too.
    if (version->hasBeenPersisted() && !version->getIsPendingUpdate()) save(version);
}

StockDataVersions::Completion StockDataVersions::replaceThroughQueue(std::string_view entity, int versionNumber,
                                                                     const Value& value) {
    auto held = find(entityName(entity, value));
    if (held && held->hasBeenPersisted()) {
        // The row is deleted by its id before the id is zeroed. The record itself stays in memory
        // with its version number, to be stored afresh by the returned callback.
        persistence_.deleteRecords(DataVersion::table(), {held->id});
        held->id = 0;
    }
    if (versionNumber != DataVersion::UNVERSIONED) return createCallbackForVersionUpdate(entity, versionNumber, value);
    // Without a new number the held one is stored again; if there is none either, the returned
    // callback is empty.
    if (!held || held->versionNumber == DataVersion::UNVERSIONED) return {};
    return pendingSave(held);
}

// Drops the record from memory only; a stored row is not touched.
void StockDataVersions::forget(std::string_view entity, const Value& value) {
    const std::string name = entityName(entity, value);
    std::erase_if(versions_, [&](const auto& held) { return held->entityName == name; });
}

void StockDataVersions::reset() {
    persistence_.resetDataVersions();
    // The records in memory follow the stored ones, but keep their announced latest versions.
    for (auto& version : versions_) {
        version->versionNumber = RESET_VERSION;
        version->lastUpdated = 0;
    }
}

StockDataVersions::Snapshot StockDataVersions::snapshot(std::string_view entity, const Value& value) const {
    // Holds both the record itself and a copy of its values. A null record means that there was
    // none under this name, which restore() needs to know.
    Snapshot taken{entityName(entity, value), nullptr, {}};
    taken.record = find(taken.name);
    if (taken.record) {
        taken.values.id = taken.record->id;
        taken.values.versionNumber = taken.record->versionNumber;
        taken.values.lastUpdated = taken.record->lastUpdated;
        taken.values.setLatestVersion(taken.record->getLatestVersion());
        taken.values.setIsPendingUpdate(taken.record->getIsPendingUpdate());
    }
    return taken;
}

void StockDataVersions::restore(const Snapshot& snapshot) {
    if (!snapshot.record) {
        // The name had no record when the snapshot was taken, so one made since is removed.
        std::erase_if(versions_, [&](const auto& held) { return held->entityName == snapshot.name; });
        return;
    }
    // The values go back into the same object, so everyone who holds the record sees them. Nothing
    // is saved here.
    auto& held = *snapshot.record;
    held.id = snapshot.values.id;
    held.versionNumber = snapshot.values.versionNumber;
    held.lastUpdated = snapshot.values.lastUpdated;
    held.setLatestVersion(snapshot.values.getLatestVersion());
    held.setIsPendingUpdate(snapshot.values.getIsPendingUpdate());
}

void StockDataVersions::clear() {
    versions_.clear();
    inserting_.clear();
    // The old token expires with this assignment, which is what the weak pointers in initialise()
    // and pendingSave() check.
    generation_ = std::make_shared<int>(0);
}

}  // namespace mobile::service::stock
