#pragma once

#include <memory>

#include "common/util/date/Date.h"
#include "platform/orm/Record.h"

namespace mobile::service::local {
class ApplicationProperties;
class LocalPersistence;
}  // namespace mobile::service::local

namespace mobile::service::local::migration {

// Registers the running version as an installation of the database.
class InstallationRegistrar {
public:
    virtual ~InstallationRegistrar() = default;
    // Inserts an installation first run now, migrated at `migratedAt` ("never"
    // is the zero time), of the running version, and gives it back.
    virtual platform::orm::RecordPtr registerInstallation(const common::util::date::Date& migratedAt) = 0;
};

// Whether an installation was brought up to date ("never" is the zero time).
bool isMigrated(const platform::orm::Record& installation);

class InstallationRegistrarImpl : public InstallationRegistrar {
public:
    // `table` is the Installation record table.
    InstallationRegistrarImpl(std::shared_ptr<LocalPersistence> persistence,
                              std::shared_ptr<ApplicationProperties> properties, const platform::orm::TableInfo& table);
    platform::orm::RecordPtr registerInstallation(const common::util::date::Date& migratedAt) override;

private:
    std::shared_ptr<LocalPersistence> persistence_;
    std::shared_ptr<ApplicationProperties> properties_;
    const platform::orm::TableInfo& table_;
};

}  // namespace mobile::service::local::migration
