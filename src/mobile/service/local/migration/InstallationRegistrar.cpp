/*
 * Writes the running version into the installation table and reads back whether such a record was
 * migrated. The two functions share one convention, which callers depend on: a zero "migratedAt"
 * means never, and a record registered with it fails isMigrated() until another time is set.
 */
#include "mobile/service/local/migration/InstallationRegistrar.h"

#include <stdexcept>

#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/local/LocalPersistence.h"
#include "platform/orm/Fields.h"

namespace mobile::service::local::migration {

using platform::Value;

InstallationRegistrarImpl::InstallationRegistrarImpl(std::shared_ptr<LocalPersistence> persistence,
                                                     std::shared_ptr<ApplicationProperties> properties,
                                                     const platform::orm::TableInfo& table)
    : persistence_(std::move(persistence)), properties_(std::move(properties)), table_(table) {
    // Checked here because registerInstallation() uses both without testing them.
    if (!persistence_ || !properties_) throw std::logic_error("InstallationRegistrarImpl needs persistence and properties");
}

bool isMigrated(const platform::orm::Record& installation) {
    Value v = platform::orm::field(installation, "migratedAt");
    // The field may hold a date or a plain number; a missing value or one of another type becomes
    // 0 and so counts as never migrated.
    double t = v.isDate() ? v.asDate() : v.isNumber() ? v.asDouble() : 0;
    // `t == t` is false for NaN alone, so an invalid date also counts as not migrated.
    return t == t && t != 0;
}

// "firstRunAt" is taken from the clock whatever `migratedAt` says, since the newest first run is
// what marks the current installation in later lookups.
platform::orm::RecordPtr InstallationRegistrarImpl::registerInstallation(const common::util::date::Date& migratedAt) {
    auto installation = table_.create();
    platform::orm::setField(*installation, "firstRunAt", Value::date(common::util::date::Date::now().time()));
    platform::orm::setField(*installation, "migratedAt", Value::date(migratedAt.time()));
    platform::orm::setField(*installation, "softwareVersionString", Value(properties_->softwareVersion().toString()));
    persistence_->createRecord(installation);
    // The same record object that was handed to createRecord() is returned, so the caller can test
    // or change it without reading it back from the database.
    return installation;
}

}  // namespace mobile::service::local::migration
