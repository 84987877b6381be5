#include "mobile/service/remote/AbstractServiceImpl.h"

#include <gtest/gtest.h>

#include "mobile/service/events/ServiceResponseEvent.h"
#include "mobile/service/remote/BackendTestFixture.h"
#include "mobile/service/remote/ContentServiceImpl.h"

namespace mobile::service::remote::test {
namespace {

using platform::Value;

struct ProbeService : AbstractServiceImpl {
    using AbstractServiceImpl::AbstractServiceImpl;
    using AbstractServiceImpl::callMethod;
    using AbstractServiceImpl::callMethodNow;
};

// A connection that keeps every call's handlers until the test answers them.
struct HeldConnection : Connection {
    struct Held {
        ResponseHandler result, error;
    };
    std::vector<Held> calls;
    RequestTokenPtr callAMFMethod(const std::string&, const std::string&, Value, ResponseHandler result,
                                  ResponseHandler error, int, const void*, bool, ResultPreparationPtr) override {
        calls.push_back({std::move(result), std::move(error)});
        return nullptr;
    }
    RequestTokenPtr callRESTfulService(const std::string&, ResponseHandler result, ResponseHandler error, Value,
                                       const std::string&, const void*, ResultPreparationPtr) override {
        calls.push_back({std::move(result), std::move(error)});
        return nullptr;
    }
    RequestTokenPtr callAMFMethodNow(const std::string&, const std::string&, Value, ResponseHandler result,
                                     ResponseHandler error, int) override {
        calls.push_back({std::move(result), std::move(error)});
        return nullptr;
    }
    void close() override {}
};

class ServiceBaseTest : public BackendTest {
protected:
    TestBackendProperties props;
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

// A service's calls are answered while it lives: an answer (a result or a
// fault, queued or sent at once) that the connection gives after the service
// went reaches nobody, so no handler runs on what the service's owner freed.
TEST(ServiceLife, AnAnswerAfterTheServiceIsGoneReachesNobody) {
    TestBackendProperties props;
    HeldConnection connection;
    std::vector<std::string> answered;
    auto note = [&](const char* what) { return [&answered, what](const Response&) { answered.push_back(what); }; };
    auto live = std::make_unique<ProbeService>(connection, props);
    auto gone = std::make_unique<ProbeService>(connection, props);
    live->callMethod("getStates", Value::array(), note("live result"), note("live fault"));
    gone->callMethod("getStates", Value::array(), note("gone result"), note("gone fault"));
    gone->callMethodNow("login", Value::array(), note("gone at once, result"), note("gone at once, fault"));
    ASSERT_EQ(connection.calls.size(), 3u);
    gone.reset();
    const Response answer("gateway", nullptr, Value::array(), Value("ok"), nullptr);
    for (const auto& call : connection.calls) {
        call.result(answer);
        call.error(answer);
    }
    EXPECT_EQ(answered, (std::vector<std::string>{"live result", "live fault"}));
}

}  // namespace
}  // namespace mobile::service::remote::test
