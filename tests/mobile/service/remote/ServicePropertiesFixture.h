#pragma once

#include "mobile/service/remote/BackendTestFixture.h"
#include "mobile/service/remote/ServiceProperties.h"

namespace mobile::service::remote::test {

// A test build's settings for the stock and generic services: user group
// 12, head office 3, language 2, no supplier ids.
struct TestServiceProperties : ServiceProperties {
    std::string group = "12";
    int language = 2;
    int headOffice = 3;
    std::optional<std::string> suppliers;
    bool brisolaAir = false;
    bool byod = false;
    std::string serverDomain() const override { return "api.example.com"; }
    std::string userGroupId() const override { return group; }
    std::string platformForServer() const override { return "MobileIOS"; }
    std::string applicationVersion() const override { return "2.1"; }
    bool isDebugRuntime() const override { return true; }
    std::int32_t languageId() const override { return language; }
    std::int32_t headOfficeUserGroupId() const override { return headOffice; }
    std::optional<std::string> supplierIds() const override { return suppliers; }
    bool isBrisolaAir() const override { return brisolaAir; }
    bool isBYOD() const override { return byod; }
};

}  // namespace mobile::service::remote::test
