#include "mobile/service/remote/ServerImpl.h"

#include <gtest/gtest.h>

#include "mobile/service/remote/BackendTestFixture.h"

namespace mobile::service::remote::test {
namespace {

struct Props : BackendProperties {
    bool debug = false;
    std::string serverDomain() const override { return "api.example.com"; }
    std::string userGroupId() const override { return "12"; }
    std::string platformForServer() const override { return "MobileIOS"; }
    std::string applicationVersion() const override { return "2.1"; }
    bool isDebugRuntime() const override { return debug; }
};

TEST(ServerImpl, AddressesFollowHostVersionAndScheme) {
    Props props;
    FakeMonitor monitor;
    ServerImpl server(props, monitor);
    EXPECT_EQ(server.RESTfulUrl(), "https://api.example.com/quenlowPHP/latest/web/app.php");
    EXPECT_EQ(server.remotingUrl(), "https://api.example.com/quenlowPHP/latest/amfphp_19/gateway.php");
    EXPECT_EQ(server.mediaUploadUrl(), "https://api.example.com/quenlowPHP/latest/image_utils/save_image.php");
    EXPECT_EQ(server.connectionMonitorUrl(), "https://api.example.com/quenlowPHP/check.php");
    server.setSoftwareVersion(common::data::SoftwareVersion("3.0.1"));
    ASSERT_TRUE(server.setHost("b.example.com:8443"));
    EXPECT_EQ(server.RESTfulUrl(), "https://b.example.com:8443/quenlowPHP/3.0.1/web/app.php");
    EXPECT_EQ(server.connectionMonitorUrl(), "https://b.example.com:8443/quenlowPHP/check.php");
    ASSERT_TRUE(server.setHost(""));
    EXPECT_EQ(server.host(), "api.example.com");
}

TEST(ServerImpl, PlainHttpOnlyInADebuggingRuntime) {
    Props props;
    FakeMonitor monitor;
    monitor.https = false;
    ServerImpl server(props, monitor);
    EXPECT_EQ(server.baseUrl(), "https://api.example.com/quenlowPHP/latest/");
    props.debug = true;
    EXPECT_EQ(server.baseUrl(), "http://api.example.com/quenlowPHP/latest/");
}

TEST(ServerImpl, OnlyPlainHostNamesAreTaken) {
    const struct {
        const char* host;
        bool plain;
    } cases[] = {
        {"api.example.com", true},    {"a-b.example.com:443", true},  {"127.0.0.1", true},
        {"https://evil.example", false}, {"evil.example/path", false}, {"user@evil.example", false},
        {"evil .example", false},     {"evil.example:", false},       {"evil.example:70000", false},
        {"evil.example:80x", false},  {".example.com", false},        {"evil.example\n", false},
        {"evil.example?q", false},    {":80", false},
    };
    Props props;
    FakeMonitor monitor;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host);
        ServerImpl server(props, monitor);
        EXPECT_EQ(server.setHost(c.host), c.plain);
        EXPECT_EQ(server.host(), c.plain ? c.host : "api.example.com");
    }
}

}  // namespace
}  // namespace mobile::service::remote::test
