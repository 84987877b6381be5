#include "mobile/service/remote/ApplicationServiceProperties.h"

#include "mobile/service/local/ApplicationProperties.h"
#include "platform/framework/Injector.h"

namespace mobile::service::remote {

ApplicationServiceProperties::ApplicationServiceProperties(std::shared_ptr<local::ApplicationProperties> properties)
    : properties_(std::move(properties)) {}

ApplicationServiceProperties::ApplicationServiceProperties(platform::Injector& injector)
    : ApplicationServiceProperties(injector.get<local::ApplicationProperties>()) {}

std::string ApplicationServiceProperties::serverDomain() const { return properties_->serverDomain().value_or(""); }
std::string ApplicationServiceProperties::userGroupId() const { return std::to_string(properties_->userGroupId()); }
std::string ApplicationServiceProperties::platformForServer() const { return properties_->platformForServer(); }
std::string ApplicationServiceProperties::applicationVersion() const {
    return properties_->softwareVersion().toString();
}
bool ApplicationServiceProperties::isDebugRuntime() const { return properties_->isDebugger(); }
std::string ApplicationServiceProperties::headOfficeGroupId() const {
    return std::to_string(properties_->headOfficeUserGroupId());
}
std::int32_t ApplicationServiceProperties::languageId() const { return properties_->languageId(); }
std::int32_t ApplicationServiceProperties::headOfficeUserGroupId() const { return properties_->headOfficeUserGroupId(); }
std::optional<std::string> ApplicationServiceProperties::supplierIds() const { return properties_->supplierIds(); }
bool ApplicationServiceProperties::isBrisolaAir() const { return properties_->isBrisolaAir(); }
bool ApplicationServiceProperties::isBYOD() const { return properties_->isBYOD(); }

}  // namespace mobile::service::remote
