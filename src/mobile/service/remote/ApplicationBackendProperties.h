#pragma once

#include <memory>
#include <string>

#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/remote/BackendProperties.h"

namespace mobile::service::remote {

// The backend core's view of the application properties. An adapter rather
// than a second base of ApplicationPropertiesImpl: both interfaces name
// serverDomain and platformForServer, with different result types. Reads
// go through at call time, so a reload of the properties is seen at once.
class ApplicationBackendProperties : public BackendProperties {
public:
    explicit ApplicationBackendProperties(std::shared_ptr<local::ApplicationProperties> properties)
        : properties_(std::move(properties)) {}

    std::string serverDomain() const override { return properties_->serverDomain().value_or(""); }
    std::string userGroupId() const override { return std::to_string(properties_->userGroupId()); }
    std::string platformForServer() const override { return properties_->platformForServer(); }
    std::string applicationVersion() const override { return properties_->softwareVersion().toString(); }
    bool isDebugRuntime() const override { return properties_->isDebugger(); }

private:
    std::shared_ptr<local::ApplicationProperties> properties_;
};

}  // namespace mobile::service::remote
