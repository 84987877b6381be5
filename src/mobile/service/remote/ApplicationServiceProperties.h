#pragma once

#include <memory>

#include "mobile/service/remote/ServiceProperties.h"

namespace platform {
class Injector;
}
namespace mobile::service::local {
class ApplicationProperties;
}

namespace mobile::service::remote {

// The services' view of the application properties, read afresh at every
// call: the user groups as decimal text, no configured host as "", the
// version as the application's version text, the debugging runtime as the
// debugger flag.
//
//   injector.mapSingletonOf<ServiceProperties, ApplicationServiceProperties>();
class ApplicationServiceProperties : public ServiceProperties {
public:
    explicit ApplicationServiceProperties(std::shared_ptr<local::ApplicationProperties> properties);
    explicit ApplicationServiceProperties(platform::Injector& injector);

    std::string serverDomain() const override;
    std::string userGroupId() const override;
    std::string platformForServer() const override;
    std::string applicationVersion() const override;
    bool isDebugRuntime() const override;
    std::string headOfficeGroupId() const override;
    std::int32_t languageId() const override;
    std::int32_t headOfficeUserGroupId() const override;
    std::optional<std::string> supplierIds() const override;
    bool isBrisolaAir() const override;
    bool isBYOD() const override;

private:
    std::shared_ptr<local::ApplicationProperties> properties_;
};

}  // namespace mobile::service::remote
