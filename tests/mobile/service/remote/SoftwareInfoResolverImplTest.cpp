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

class ResolverTest : public BackendTest {
protected:
    TestBackendProperties props;  // its host is the loopback server's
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

// An answer that came but cannot be read, in its envelope or in its fields,
// carries a fault that says so and names the resolution's call; no
// connection, or the backend's own error, does not.
TEST_F(ResolverTest, AnUnreadableAnswerNamesTheResolutionCall) {
    std::vector<ResponseFaultPtr> faults;
    bus.addEventListener(SoftwareInfoResolutionFailureEvent::RESOLUTION_ERROR, [&](platform::Event& e) {
        faults.push_back(static_cast<SoftwareInfoResolutionFailureEvent&>(e).fault);
    });
    const std::string route = "/quenlowPHP/latest/web/app.php/12/MobileIOS/app_update/2.1";
    const std::string call = "GET /12/MobileIOS/app_update/2.1";
    const struct {
        const char* name;
        ScriptedResponse answer;
        bool connected;
        const char* call;  // "" for no unreadable answer
    } cases[] = {
        {"fields of the wrong types", ScriptedResponse::json(R"({"status":"success","data":{"coreVersion":[3]}})"),
         true, call.c_str()},
        {"nulls", ScriptedResponse::json(R"({"status":"success","data":null})"), true, call.c_str()},
        {"a very long text", ScriptedResponse::json(R"({"status":"success","data":{"coreVersion":")" +
                                                    std::string(8 << 20, 'x') + "\"}}"),
         true, call.c_str()},
        {"an HTML page", ScriptedResponse::text("<html><body>Welcome</body></html>", 200, "text/html"), true,
         call.c_str()},
        {"deep nesting", ScriptedResponse::json(std::string(100000, '[')), true, call.c_str()},
        {"cut short", ScriptedResponse::json(R"({"status":"success","data":{"coreVer)"), true, call.c_str()},
        {"the backend's error", ScriptedResponse::json(R"({"status":"fail","error":{"message":"down"}})", 503), true,
         ""},
        {"no connection", ScriptedResponse::json("{}"), false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        faults.clear();
        events.clear();
        monitor.connected = c.connected;
        server.on(route, c.answer);
        softwareInfo->load();
        ASSERT_TRUE(runUntil([&] { return !events.empty(); }));
        ASSERT_EQ(faults.size(), 1u);
        EXPECT_EQ(faults[0] && faults[0]->isUnreadableAnswer(), *c.call != '\0');
        if (faults[0]) {
            EXPECT_EQ(faults[0]->unreadableCall(), c.call);
        }
        EXPECT_FALSE(softwareInfo->isSoftwareResolved());
    }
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
