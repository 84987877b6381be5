#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "mobile/service/remote/BackendProperties.h"

namespace mobile::service::remote {

// What the stock-data, stock and generic services read of the application
// properties beyond the backend core's needs, afresh at every call.
// ApplicationServiceProperties reads them from the application properties;
// tests give their own.
class ServiceProperties : public BackendProperties {
public:
    virtual std::int32_t languageId() const = 0;
    virtual std::int32_t headOfficeUserGroupId() const = 0;
    // The supplier ids of the build ("supplier_ids"), none when not set.
    virtual std::optional<std::string> supplierIds() const = 0;
    // The BrisolaAir transfer mode.
    virtual bool isBrisolaAir() const = 0;
    // The kiosk mode.
    virtual bool isBYOD() const = 0;
};

}  // namespace mobile::service::remote
