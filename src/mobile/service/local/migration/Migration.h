#pragma once

#include <string>
#include <vector>

#include "common/data/SoftwareVersion.h"

namespace mobile::service::local::migration {

// One step of the database's history: the version that made the change and
// its SQL statements, executed in order.
class Migration {
public:
    // Databases last brought up to date before this version are replaced, not migrated.
    static constexpr const char* MINIMUM_SUPPORTED_VERSION = "5.0.0";

    Migration(const std::string& version, std::vector<std::string> statements)
        : version_(version), statements_(std::move(statements)) {}

    const common::data::SoftwareVersion& version() const { return version_; }
    const std::vector<std::string>& statements() const { return statements_; }

    // Every step, oldest first.
    static std::vector<Migration> getMigrations();

private:
    common::data::SoftwareVersion version_;
    std::vector<std::string> statements_;
};

}  // namespace mobile::service::local::migration
