/*
 * Brings the database of an earlier version up to the running one, or replaces it when that cannot
 * be done. migrate() loads the installations, onInstallations() picks the version to start from,
 * and migrateFrom() runs the SQL steps between begin and commit. afterCommit() then converts old
 * iOS photo addresses if needed and ends in LOCAL_DATABASE_READY. replace() instead announces
 * LOCAL_DATABASE_CHECK_REQUIRED, so that the start-up check runs on the new storage. The flag
 * replacedInThisRun_ links the two passes, and the weak references to alive_ silence callbacks
 * that outlive the object.
 */
#include "mobile/service/local/migration/Migrator.h"

#include <stdexcept>

#include "common/util/date/Date.h"
#include "mobile/controller/startup/events/StartupEvent.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/local/LocalPersistence.h"
#include "mobile/service/local/MutablePropertyStore.h"
#include "mobile/service/local/RawDataManipulator.h"
#include "mobile/service/local/migration/InstallationRegistrar.h"
#include "mobile/service/local/migration/LegacyUrlConverter.h"
#include "mobile/service/local/migration/Migration.h"
#include "platform/core/Diagnostics.h"
#include "platform/core/EventDispatcher.h"
#include "platform/orm/Fields.h"

namespace mobile::service::local::migration {

using common::data::SoftwareVersion;
using platform::Value;
using platform::orm::field;

namespace {

constexpr const char* kMigratorTag = "Migrator";

void info(const std::string& text) { platform::diagnostic(platform::DiagnosticLevel::Info, kMigratorTag, text); }

// Gives nothing when the field is not text, which onInstallations() treats like a version too old
// to migrate.
std::optional<SoftwareVersion> versionOf(const platform::orm::Record& installation) {
    Value v = field(installation, "softwareVersionString");
    return v.isText() ? SoftwareVersion::parse(v.asText()) : std::nullopt;
}

void markMigratedNow(platform::orm::Record& installation) {
    platform::orm::setField(installation, "migratedAt", Value::date(common::util::date::Date::now().time()));
}

}  // namespace

MigratorImpl::MigratorImpl(std::shared_ptr<LocalPersistence> persistence, std::shared_ptr<RawDataManipulator> raw,
                           std::shared_ptr<ApplicationProperties> properties,
                           std::shared_ptr<MutablePropertyStore> propertyStore,
                           std::shared_ptr<LegacyUrlConverter> converter, platform::EventDispatcher& bus)
    : persistence_(std::move(persistence)),
      raw_(std::move(raw)),
      properties_(std::move(properties)),
      propertyStore_(std::move(propertyStore)),
      converter_(std::move(converter)),
      bus_(bus) {
    // The property store and the converter may be null and are tested wherever they are used;
    // without a converter the photo rows are left unconverted.
    if (!persistence_ || !raw_ || !properties_) throw std::logic_error("MigratorImpl needs the local database and properties");
}

// As start-up phases, so the chain's steps (mapped on StartupEvent) hear them.
void MigratorImpl::announce(const char* type) {
    bus_.dispatchEvent(std::make_shared<controller::startup::events::StartupEvent>(type));
}

void MigratorImpl::migrate() {
    std::weak_ptr<bool> alive = alive_;
    // The descending order is relied on below: the first record is the current installation and
    // the rest run from newer to older.
    persistence_->retrieveInstallationsByFirstRunDescending([this, alive](Records installations) {
        if (!alive.expired()) onInstallations(std::move(installations));
    });
}

void MigratorImpl::onInstallations(std::vector<platform::orm::RecordPtr> installations) {
    // The start-up check registers the running version before it asks for a migration, so an empty
    // list means this was called out of turn.
    if (installations.empty()) throw std::logic_error("Could not find current installation");
    current_ = installations.front();
    platform::orm::RecordPtr previous;
    // Finds the newest earlier installation that was migrated, since its version tells the state
    // of the schema. With 7.7.0 current, 7.4.0 never migrated and 6.9.0 migrated, the start is
    // 6.9.0. If none was migrated, the loop runs out and the oldest record remains.
    for (std::size_t i = 1; i < installations.size(); ++i) {
        previous = installations[i];
        if (isMigrated(*previous)) break;
    }
    // Without the flag, a lone record would have no earlier version, count as unsupported and lead
    // to yet another replacement.
    if (!previous && replacedInThisRun_) {
        // The database made in this run holds only this version: it is new.
        markMigratedNow(*current_);
        persistence_->saveDomainObject(current_);
        initialiseAndAnnounce();
        return;
    }
    auto version = previous ? versionOf(*previous) : std::nullopt;
    // The minimum itself is still migrated: 5.0.0 passes, while an earlier, missing or unreadable
    // version leads to replacement.
    if (!version || version->isLessThan(SoftwareVersion(Migration::MINIMUM_SUPPORTED_VERSION))) {
        info("Migrating from unsupported version " + (version ? version->toString() : std::string("null")) +
             ", deleting DB");
        replace("unsupported version");
        return;
    }
    migrateFrom(*version);
}

// Moves the old file aside, creates new storage and sends start-up back to its check. The steps
// are nested callbacks because each must wait for the one before it.
void MigratorImpl::replace(const std::string& reason) {
    std::weak_ptr<bool> alive = alive_;
    persistence_->setAside([this, alive, reason](bool movedAside) {
        if (alive.expired()) return;
        platform::warn(kMigratorTag, "the database was replaced (" + reason + ")" +
                                (movedAside ? "; the old file is kept aside" : "; the old file could not be moved"));
        // New storage is requested even if the old file could not be moved; the result of that
        // move only changes the warning.
        persistence_->createStorage([this, alive](bool) {
            if (alive.expired()) return;
            // Set before the announcement, so that a migration pass started by it already sees the
            // flag.
            replacedInThisRun_ = true;
            announce(LOCAL_DATABASE_CHECK_REQUIRED);
        });
    });
}

void MigratorImpl::migrateFrom(const SoftwareVersion& version) {
    // Kept for afterCommit(), which needs the starting version to decide on the photo conversion.
    from_ = version;
    info("Migrating from version: " + version.toString());
    raw_->begin(0, true);
    for (const auto& step : Migration::getMigrations()) {
        // Strictly greater, because a database at 7.3.0 already contains the changes of the 7.3.0
        // step.
        if (!step.version().isGreaterThan(version)) continue;
        // An SQL error is logged and does not end the loop: the remaining statements and steps are
        // still issued, and the installation is still marked as migrated below.
        for (const auto& sql : step.statements())
            raw_->executeGuardedSql(sql, {}, [](const platform::orm::DatabaseError& e) {
                platform::error(kMigratorTag, "SQLError during migrations: " + std::to_string(e.code) + " " + e.message + " " +
                                         e.sql);
            });
    }
    // Once this is stored, isMigrated() holds for the current installation, and its version
    // becomes the starting point of the next migration.
    markMigratedNow(*current_);
    persistence_->saveDomainObject(current_);
    info("Done migration, committing");
    std::weak_ptr<bool> alive = alive_;
    raw_->commit([this, alive](bool ok) {
        if (!alive.expired()) afterCommit(ok);
    });
}

void MigratorImpl::afterCommit(bool ok) {
    if (!ok) {
        platform::error(kMigratorTag, "the migration could not be committed");
        // A failed commit leads to a replacement at most once per run. If the database was already
        // replaced, start-up goes on to initialise it rather than repeat the cycle.
        if (!replacedInThisRun_) {
            replace("failed migration");
            return;
        }
    }
    bool ios = properties_->platform() == ::util::system::Platform::IOS;
    // Applies to iOS databases that come from before 7.1.0: one from 6.9.0 is converted, one from
    // 7.1.0 is not. A failed commit skips the conversion.
    if (ok && ios && from_ && from_->isLessThan(SoftwareVersion("7.1.0"))) {
        // Raising the remembered version keeps a later call from starting the conversion again.
        from_ = SoftwareVersion("7.1.0");
        // Initialisation waits for the conversion, whose every outcome calls the continuation
        // while this object lives.
        convertDevicePhotos([this] { initialiseAndAnnounce(); });
        return;
    }
    initialiseAndAnnounce();
}

void MigratorImpl::initialiseAndAnnounce() {
    std::weak_ptr<bool> alive = alive_;
    persistence_->initialise([this, alive] {
        if (!alive.expired()) announce(LOCAL_DATABASE_READY);
    });
}

// Retries a conversion that applyConversion() had to put off for lack of access. When nothing is
// pending, or access is still missing, `onComplete` is called at once and the pending mark stays
// as it is.
void MigratorImpl::convertPendingLegacyUrls(std::function<void()> onComplete) {
    bool pending = propertyStore_ && propertyStore_->getProperty(PENDING_ENTITY, PENDING_ATTRIBUTE) == "true";
    if (!pending || !converter_ || !converter_->isAuthorised()) {
        if (onComplete) onComplete();
        return;
    }
    // convertDevicePhotos() calls its continuation without testing it, so a possibly empty
    // `onComplete` is wrapped here.
    convertDevicePhotos([onComplete] {
        if (onComplete) onComplete();
    });
}

void MigratorImpl::convertDevicePhotos(std::function<void()> then) {
    std::weak_ptr<bool> alive = alive_;
    raw_->executeRawSql("SELECT id,nativeUrl FROM AlbumImage WHERE mediaSource='device'",
                        [this, alive, then](std::optional<std::vector<platform::orm::Row>> rows) {
                            if (alive.expired()) return;
                            // No result means the query failed; the caller still continues and the
                            // photo rows are untouched.
                            if (!rows) {
                                then();
                                return;
                            }
                            // Each address is converted once even if several rows share it. For
                            // rows with A, B, A, `distinct` is [A, B] and `positions` is [0, 1,
                            // 0], so rows 0 and 2 both take the first result.
                            std::vector<std::string> distinct;
                            std::vector<std::size_t> positions;
                            for (const auto& row : *rows) {
                                std::string url = row.get("nativeUrl").toString();
                                std::size_t pos = 0;
                                while (pos < distinct.size() && distinct[pos] != url) ++pos;
                                if (pos == distinct.size()) distinct.push_back(url);
                                positions.push_back(pos);
                            }
                            if (converter_ && converter_->isAuthorised()) {
                                // Rows, addresses and positions are copied into the callback
                                // because it may run after this function's locals are gone.
                                converter_->convert(distinct, [=, this, rows = *rows](auto converted) {
                                    if (!alive.expired()) applyConversion(rows, distinct, positions, converted, then);
                                });
                                return;
                            }
                            // An empty optional stands for "no conversion took place", unlike a
                            // list with empty entries, which would delete rows.
                            applyConversion(*rows, distinct, positions, std::nullopt, then);
                        });
}

// Writes the converted addresses back to the rows. `positions` has one entry for each row,
// pointing into `converted`.
void MigratorImpl::applyConversion(std::vector<Value> rows, std::vector<std::string>,
                                   std::vector<std::size_t> positions,
                                   std::optional<std::vector<std::optional<std::string>>> converted,
                                   std::function<void()> then) {
    if (!converted) {
        // Without access nothing can be converted: the rows stay as they are
        // until the conversion can run.
        if (propertyStore_) propertyStore_->setProperty(PENDING_ENTITY, PENDING_ATTRIBUTE, "true");
        then();
        return;
    }
    // All updates and deletions go between this begin and the commit below.
    raw_->begin(0, true);
    platform::orm::PreparedStatement update{"UPDATE AlbumImage SET nativeUrl = :nativeUrl WHERE id = :id",
                                            {{":nativeUrl", "nativeUrl"}, {":id", "id"}}};
    platform::orm::PreparedStatement remove{"DELETE FROM AlbumImage WHERE id = :id", {{":id", "id"}}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::size_t pos = positions[i];
        // A result list shorter than the list of addresses is treated as having no address for the
        // missing ones.
        std::optional<std::string> url = pos < converted->size() ? (*converted)[pos] : std::nullopt;
        // A row whose photo has no new address is deleted, not kept with the old one.
        if (url && !url->empty())
            raw_->executePreparedStatement(update, Value::object({{"id", rows[i].get("id")}, {"nativeUrl", Value(*url)}}));
        else
            raw_->executePreparedStatement(remove, Value::object({{"id", rows[i].get("id")}}));
    }
    std::weak_ptr<bool> alive = alive_;
    raw_->commit([this, alive, then](bool ok) {
        if (alive.expired()) return;
        // The mark is cleared only after a successful commit, so a conversion that was pending
        // stays pending if its changes could not be stored.
        if (ok && propertyStore_ && propertyStore_->getProperty(PENDING_ENTITY, PENDING_ATTRIBUTE) == "true")
            propertyStore_->setProperty(PENDING_ENTITY, PENDING_ATTRIBUTE, "false");
        // Called after a failed commit as well, so start-up is not held up by the photos.
        then();
    });
}

}  // namespace mobile::service::local::migration
