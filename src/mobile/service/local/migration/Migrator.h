#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/data/SoftwareVersion.h"
#include "platform/orm/Record.h"

namespace platform {
class EventDispatcher;
}

namespace mobile::service::local {
class ApplicationProperties;
class LocalPersistence;
class MutablePropertyStore;
class RawDataManipulator;
}  // namespace mobile::service::local

namespace mobile::service::local::migration {

class LegacyUrlConverter;

// Brings a database made by an earlier version up to date.
class Migrator {
public:
    // Start-up events it announces on the bus.
    static constexpr const char* LOCAL_DATABASE_READY = "localDatabaseReady";
    static constexpr const char* LOCAL_DATABASE_CHECK_REQUIRED = "localDatabaseCheckRequired";
    virtual ~Migrator() = default;
    virtual void migrate() = 0;
};

// The migrator. Every step newer than the version last migrated to runs, in
// one transaction of priority 0 with compaction; a statement that fails is
// logged and skipped. The current installation's migratedAt joins the same
// transaction, so an interrupted migration runs again at the next start.
//
// A database it cannot migrate (last migrated before 5.0.0, or whose only
// installation is the current one) is moved aside, never deleted, and a new
// one made from the seed; so is a database whose migration could not be
// committed. Either way the start-up is told to check the new database. A
// database replaced in this run that again holds only the current,
// never-migrated installation is taken as new, so check, migrate and
// replace never loop.
//
// On iOS a migration from before 7.1.0 converts device photo addresses once.
// A photo whose address cannot be converted keeps its row; without
// photo-library access the property store records the conversion as pending
// ("Migration" / "legacyUrlConversionPending" = "true") and
// convertPendingLegacyUrls() runs it once access is granted.
class MigratorImpl : public Migrator {
public:
    static constexpr const char* PENDING_ENTITY = "Migration";
    static constexpr const char* PENDING_ATTRIBUTE = "legacyUrlConversionPending";

    MigratorImpl(std::shared_ptr<LocalPersistence> persistence, std::shared_ptr<RawDataManipulator> raw,
                 std::shared_ptr<ApplicationProperties> properties, std::shared_ptr<MutablePropertyStore> propertyStore,
                 std::shared_ptr<LegacyUrlConverter> converter, platform::EventDispatcher& bus);

    void migrate() override;
    // Converts device photo addresses left unconverted for lack of access.
    void convertPendingLegacyUrls(std::function<void()> onComplete = {});

private:
    void onInstallations(std::vector<platform::orm::RecordPtr> installations);
    void replace(const std::string& reason);
    void migrateFrom(const common::data::SoftwareVersion& version);
    void afterCommit(bool ok);
    void convertDevicePhotos(std::function<void()> then);
    void applyConversion(std::vector<platform::Value> rows, std::vector<std::string> distinct,
                         std::vector<std::size_t> positions,
                         std::optional<std::vector<std::optional<std::string>>> converted, std::function<void()> then);
    void initialiseAndAnnounce();
    void announce(const char* type);

    std::shared_ptr<LocalPersistence> persistence_;
    std::shared_ptr<RawDataManipulator> raw_;
    std::shared_ptr<ApplicationProperties> properties_;
    std::shared_ptr<MutablePropertyStore> propertyStore_;
    std::shared_ptr<LegacyUrlConverter> converter_;
    platform::EventDispatcher& bus_;
    platform::orm::RecordPtr current_;
    std::optional<common::data::SoftwareVersion> from_;
    bool replacedInThisRun_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace mobile::service::local::migration
