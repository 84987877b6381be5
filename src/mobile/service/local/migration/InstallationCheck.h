#pragma once

#include <memory>

namespace platform {
class EventDispatcher;
}

namespace mobile::service::local {
class ApplicationProperties;
class LocalPersistence;
}  // namespace mobile::service::local

namespace mobile::service::local::migration {

class InstallationRegistrar;

// The start-up's look at an opened database: a new database registers this
// version as migrated and is initialised ("localDatabaseReady"); otherwise a
// version other than the latest installation's is registered as never
// migrated, and a never-migrated latest installation asks for a migration
// ("currentInstallationRequiresMigration"), else the database is initialised.
class InstallationCheck {
public:
    static constexpr const char* CURRENT_INSTALLATION_REQUIRES_MIGRATION = "currentInstallationRequiresMigration";

    InstallationCheck(std::shared_ptr<LocalPersistence> persistence, std::shared_ptr<InstallationRegistrar> registrar,
                      std::shared_ptr<ApplicationProperties> properties, platform::EventDispatcher& bus);
    void check();

private:
    void initialiseAndAnnounce();

    std::shared_ptr<LocalPersistence> persistence_;
    std::shared_ptr<InstallationRegistrar> registrar_;
    std::shared_ptr<ApplicationProperties> properties_;
    platform::EventDispatcher& bus_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace mobile::service::local::migration
