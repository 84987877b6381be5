#include "mobile/service/remote/AbstractServiceImpl.h"

#include <gtest/gtest.h>

#include "mobile/service/events/ServiceResponseEvent.h"
#include "mobile/service/remote/BackendTestFixture.h"
#include "mobile/service/remote/ContentServiceImpl.h"

namespace mobile::service::remote::test {
namespace {

using platform::Value;

struct Props : BackendProperties {
    std::string serverDomain() const override { return "h"; }
    std::string userGroupId() const override { return "12"; }
    std::string platformForServer() const override { return "MobileIOS"; }
    std::string applicationVersion() const override { return "2.1"; }
    bool isDebugRuntime() const override { return true; }
};

struct ProbeService : AbstractServiceImpl {
    using AbstractServiceImpl::AbstractServiceImpl;
    using AbstractServiceImpl::callMethod;
};

class ServiceBaseTest : public BackendTest {
protected:
    Props props;
    std::unique_ptr<ProbeService> service;
    std::vector<Value> received;

    void SetUp() override {
        BackendTest::SetUp();
        service = std::make_unique<ProbeService>(*connection, props);
        server.on("/gateway.php", [this](const test_support::RecordedRequest& r) {
            auto m = amfRequestOf(r).messages.at(0);
            received.push_back(m.body);
            test_support::ScriptedResponse out;
            out.body = amfAnswer(Value(m.target));
            return out;
        });
    }
    Value sent(Value params, PlatformInfo info = {}) {
        std::string target;
        service->callMethod("getStates", params, [&](const Response& r) { target = r.result().toString(); }, nullptr,
                           -1, info);
        EXPECT_TRUE(runUntil([&] { return !target.empty(); }));
        EXPECT_EQ(target, "com.corvane.quenlow.MobileService.getStates");
        return received.back();
    }
};

TEST_F(ServiceBaseTest, ThePlatformNameAndVersionCompleteTheArguments) {
    EXPECT_EQ(sent(Value::array()), Value::array({"MobileIOS", "2.1"}));
    Value list = Value::array({"a", "b", "c"});
    EXPECT_EQ(sent(list, {true, 2, std::nullopt}), Value::array({"a", "b", "MobileIOS", "2.1", "c"}));
    EXPECT_EQ(list, Value::array({"a", "b", "MobileIOS", "2.1", "c"}));  // changed in place
    EXPECT_EQ(sent(Value::array({1}), {true, -1, "BYODIOS"}), Value::array({1, "BYODIOS", "2.1"}));
    EXPECT_EQ(sent(Value::array({1}), {false, -1, std::nullopt}), Value::array({1}));
}

TEST_F(ServiceBaseTest, ThePrivacyPolicyIsOneEventAndEqualRequestsShareTheirToken) {
    server.on("/web/app.php/MobileIOS/12/privacy",
              test_support::ScriptedResponse::json(R"({"status":"success","data":{"privacyPolicyPreference":"URL"}})"));
    ContentServiceImpl content(bus, *connection, props);
    std::vector<std::string> events;
    bus.addEventListener(ContentServiceImpl::PRIVACY_POLICY_RESPONSE, [&](platform::Event& e) {
        events.push_back(static_cast<events::ServiceResponseEvent&>(e).response->result().toJsonText());
    });
    auto first = content.requestPrivacyPolicy();
    auto second = content.requestPrivacyPolicy();
    EXPECT_EQ(first, second);
    ASSERT_TRUE(runUntil([&] { return !events.empty(); }));
    loop.turn(false);
    EXPECT_EQ(events, (std::vector<std::string>{R"({"privacyPolicyPreference":"URL"})"}));
}

}  // namespace
}  // namespace mobile::service::remote::test
