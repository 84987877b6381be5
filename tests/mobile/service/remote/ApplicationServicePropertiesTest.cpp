#include "mobile/service/remote/ApplicationServiceProperties.h"

#include <gtest/gtest.h>

#include "mobile/service/local/ApplicationPropertiesImpl.h"

namespace {

struct StoreProperties : mobile::service::local::ApplicationPropertiesImpl {
    std::optional<std::string> domain;
    std::int32_t userGroupId() const override { return 4711; }
    std::int32_t headOfficeUserGroupId() const override { return 12; }
    std::int32_t languageId() const override { return 3; }
    std::optional<std::string> serverDomain() const override { return domain; }
    std::optional<std::string> supplierIds() const override { return std::string("7,9"); }
};

TEST(ApplicationServiceProperties, ReadsTheApplicationPropertiesAfreshAtEveryCall) {
    auto app = std::make_shared<StoreProperties>();
    mobile::service::remote::ApplicationServiceProperties props(app);
    EXPECT_EQ(props.userGroupId(), "4711");
    EXPECT_EQ(props.headOfficeGroupId(), "12");
    EXPECT_EQ(props.headOfficeUserGroupId(), 12);
    EXPECT_EQ(props.languageId(), 3);
    EXPECT_EQ(props.supplierIds(), "7,9");
    EXPECT_EQ(props.serverDomain(), "");
    app->domain = "backend.example";
    EXPECT_EQ(props.serverDomain(), "backend.example");
    EXPECT_EQ(props.applicationVersion(), app->softwareVersion().toString());
}

}  // namespace
