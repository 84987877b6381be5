#pragma once

#include <cstdint>
#include <optional>
#include <memory>
#include <string>

#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/remote/ServiceProperties.h"

namespace mobile::service::remote {

// The backend core's and the services' view of the application properties. An adapter rather
// than a second base of ApplicationPropertiesImpl: both interfaces name
// serverDomain and platformForServer, with different result types. Reads
// go through at call time, so a reload of the properties is seen at once.
class ApplicationBackendProperties : public ServiceProperties {
public:
    explicit ApplicationBackendProperties(std::shared_ptr<local::ApplicationProperties> properties)
        : properties_(std::move(properties)) {}

    std::string serverDomain() const override { return properties_->serverDomain().value_or(""); }
    std::string userGroupId() const override { return std::to_string(properties_->userGroupId()); }
    std::string platformForServer() const override { return properties_->platformForServer(); }
    std::string applicationVersion() const override { return properties_->softwareVersion().toString(); }
    bool isDebugRuntime() const override { return properties_->isDebugger(); }
    std::string headOfficeGroupId() const override { return std::to_string(properties_->headOfficeUserGroupId()); }
    std::int32_t languageId() const override { return properties_->languageId(); }
    std::int32_t headOfficeUserGroupId() const override { return properties_->headOfficeUserGroupId(); }
    std::optional<std::string> supplierIds() const override { return properties_->supplierIds(); }
    bool isBrisolaAir() const override { return properties_->isBrisolaAir(); }
    bool isBYOD() const override { return properties_->isBYOD(); }

private:
    std::shared_ptr<local::ApplicationProperties> properties_;
};

}  // namespace mobile::service::remote
