#include "mobile/service/remote/SoftwareInfoResolverImpl.h"

#include <gtest/gtest.h>

#include "mobile/service/events/SoftwareInfoResolutionEvent.h"
#include "mobile/service/remote/BackendTestFixture.h"
#include "support/ErrorText.h"

namespace mobile::service::remote::test {
namespace {

using events::SoftwareInfoResolutionEvent;
using events::SoftwareInfoResolutionFailureEvent;
using test_support::RecordedRequest;
using test_support::ScriptedResponse;

// Points the configured host at the loopback server over plain http.
struct LoopbackProps : BackendProperties {
    std::string host;
    std::string serverDomain() const override { return host; }
    std::string userGroupId() const override { return "12"; }
    std::string platformForServer() const override { return "MobileIOS"; }
    std::string applicationVersion() const override { return "2.1"; }
    bool isDebugRuntime() const override { return true; }
};

class ResolverTest : public BackendTest {
protected:
    LoopbackProps props;
    std::unique_ptr<ServerImpl> addressBook;
    std::unique_ptr<SoftwareInfoResolverImpl> softwareInfo;
    std::vector<std::string> events;

    void SetUp() override {
        BackendTest::SetUp();
        monitor.https = false;
        props.host = "127.0.0.1:" + std::to_string(server.port());
        addressBook = std::make_unique<ServerImpl>(props, monitor);
        softwareInfo = std::make_unique<SoftwareInfoResolverImpl>(SoftwareInfoResolverImpl::Dependencies{
            bus, http, RestCredential{"u", "p"}, *addressBook, monitor, props});
        for (const char* type : {SoftwareInfoResolutionEvent::SOFTWARE_INFO_RESOLVED,
                                 SoftwareInfoResolutionEvent::SOFTWARE_VERSION_CHECKED,
                                 SoftwareInfoResolutionFailureEvent::RESOLUTION_ERROR})
            bus.addEventListener(type, [this](platform::Event& e) {
                std::string line = e.type();
                if (auto* ok = dynamic_cast<SoftwareInfoResolutionEvent*>(&e)) line += ":" + ok->details;
                if (auto* f = dynamic_cast<SoftwareInfoResolutionFailureEvent*>(&e))
                    line += ":" + f->code + ":" + f->description;
                events.push_back(line);
            });
    }
    // The same answer whatever version segment the address has.
    void answer(const std::string& data) {
        for (const char* version : {"latest", "3.0"})
            server.on(std::string("/quenlowPHP/") + version + "/web/app.php/12/MobileIOS/app_update/2.1",
                      ScriptedResponse::json(R"({"status":"success","data":)" + data + "}"));
    }
};

TEST_F(ResolverTest, AResolutionSetsVersionAndKeepsTheHostWhenNoDomainCame) {
    answer(R"({"coreVersion":"3.0.1","domain":"","latestMobileVersion":"2.1.5"})");
    softwareInfo->load();
    softwareInfo->load();
    ASSERT_TRUE(runUntil([&] { return !events.empty(); }));
    EXPECT_EQ(events, (std::vector<std::string>{"softwareInfoResolved:"}));
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_TRUE(softwareInfo->isSoftwareResolved());
    EXPECT_TRUE(softwareInfo->isSoftwareValid());
    EXPECT_TRUE(softwareInfo->isUpgradeAvailable());
    EXPECT_EQ(addressBook->RESTfulUrl(), "http://" + props.host + "/quenlowPHP/3.0.1/web/app.php");
    EXPECT_EQ(server.requests()[0].header("Authorization"), "Basic dTpw");
    softwareInfo->load();  // resolved: no event
    loop.turn(false);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(ResolverTest, NoCoreVersionResolvesAsInvalidAndKeepsLatest) {
    answer(R"({"coreVersion":"","domain":"other.example.com"})");
    softwareInfo->load();
    ASSERT_TRUE(runUntil([&] { return !events.empty(); }));
    EXPECT_TRUE(softwareInfo->isSoftwareResolved());
    EXPECT_FALSE(softwareInfo->isSoftwareValid());
    EXPECT_FALSE(softwareInfo->isUpgradeAvailable());
    EXPECT_EQ(addressBook->RESTfulUrl(), "http://other.example.com/quenlowPHP/latest/web/app.php");
}

TEST_F(ResolverTest, ADomainThatIsNotAPlainHostIsIgnored) {
    answer(R"({"coreVersion":"3.0","domain":"https://evil.example/x"})");
    softwareInfo->load();
    ASSERT_TRUE(runUntil([&] { return !events.empty(); }));
    EXPECT_EQ(addressBook->host(), props.host);
}

TEST_F(ResolverTest, FailuresEndWithTheirCodes) {
    const struct {
        const char* name;
        std::string data;
        bool connected;
        const char* expected;
    } cases[] = {
        {"no connection", "{}", false, "softwareInfoResolutionError:resolutionEndpointUnreachable:No connection"},
        {"unreadable version", R"({"coreVersion":"3"})", true,
         "softwareInfoResolutionError:resolutionResponseUnparsable:Unreadable software resolution answer"},
        {"wrong type", R"({"coreVersion":3.1})", true,
         "softwareInfoResolutionError:resolutionResponseUnparsable:Unreadable software resolution answer"},
        {"not an object", "[1]", true,
         "softwareInfoResolutionError:resolutionResponseUnparsable:Unreadable software resolution answer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        monitor.connected = c.connected;
        answer(c.data);
        softwareInfo->load();
        ASSERT_TRUE(runUntil([&] { return !events.empty(); }));
        EXPECT_EQ(events, (std::vector<std::string>{c.expected}));
        EXPECT_FALSE(softwareInfo->isSoftwareResolved());
    }
    events.clear();
    monitor.connected = true;
    server.on("/quenlowPHP/latest/web/app.php/12/MobileIOS/app_update/2.1",
              ScriptedResponse::json(R"({"status":"fail","error":{"message":"down"}})", 503));
    softwareInfo->load();
    ASSERT_TRUE(runUntil([&] { return !events.empty(); }));
    EXPECT_EQ(events, (std::vector<std::string>{"softwareInfoResolutionError:resolutionServerError:down"}));
}

TEST_F(ResolverTest, AVersionCheckChangesValidityOnlyAndALoadDuringItRunsAfterIt) {
    EXPECT_EQ(test_support::errorOf([&] { softwareInfo->checkVersion(); }),
              "Cannot check version before software info is resolved");
    answer(R"({"coreVersion":"3.0"})");
    softwareInfo->load();
    ASSERT_TRUE(runUntil([&] { return events.size() == 1; }));
    answer(R"({"coreVersion":""})");
    softwareInfo->checkVersion();
    softwareInfo->reset();
    softwareInfo->load();  // during the check: runs after it
    ASSERT_TRUE(runUntil([&] { return events.size() == 3; }));
    EXPECT_EQ(events, (std::vector<std::string>{"softwareInfoResolved:", "softwareVersionChecked:success",
                                                "softwareInfoResolved:"}));
    EXPECT_TRUE(softwareInfo->isSoftwareResolved());
    EXPECT_FALSE(softwareInfo->isSoftwareValid());
    // The check kept the server's version; the second resolution found none.
    EXPECT_EQ(addressBook->RESTfulUrl(), "http://" + props.host + "/quenlowPHP/latest/web/app.php");
}

}  // namespace
}  // namespace mobile::service::remote::test
