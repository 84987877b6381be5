/*
 * Sends AMF calls to the demo backend's gateway over HTTP and checks what comes back for wrong
 * calls, unreadable bodies, several calls in one envelope and an unserved version. A call carries
 * its own response address, such as "/7", and the answer's target is that address with "/onResult"
 * or "/onStatus" added, which is how the tests tell success from fault. Calls the gateway can
 * parse but not serve get a fault inside the envelope, while an unserved version is already turned
 * away by its path with an HTTP status.
 */
#include <gtest/gtest.h>

#include "demo/DemoBackendFixture.h"

using namespace platform;
using namespace demo_tests;

namespace {

struct FaultCase {
    const char* name;
    // Owns its text because most targets are put together at run time by method(); the other texts
    // are literals and can stay pointers.
    std::string target;
    Value::Array args;
    const char* faultString;
};

std::string method(const char* name) { return std::string(kDestination) + "." + name; }

// getLanguages takes the user group, then the platform name and version.
std::vector<FaultCase> faultCases() {
    // Rows differ from a working call in one respect, so the fault names that respect. A bare
    // "getLanguages" has no destination part and is therefore an unknown destination, not an
    // unknown method. "4711x" starts like a number, so a conversion that stopped at the first
    // non-digit would accept it.
    return {
        {"UnknownMethod", method("getNothing"), {kUserGroup, "MobileAndroid", "2.3.0"},
         "AMFPHP_RUNTIME_ERROR:Unknown method"},
        {"UnknownDestination", "com.corvane.quenlow.OtherService.getLanguages", {kUserGroup, "MobileAndroid", "2.3.0"},
         "AMFPHP_RUNTIME_ERROR:Unknown destination"},
        {"TargetWithoutMethod", "getLanguages", {kUserGroup, "MobileAndroid", "2.3.0"},
         "AMFPHP_RUNTIME_ERROR:Unknown destination"},
        {"OneArgumentShort", method("getLanguages"), {kUserGroup, "MobileAndroid"},
         "AMFPHP_RUNTIME_ERROR:Expected 3 arguments, got 2"},
        {"OneArgumentOver", method("getLanguages"), {kUserGroup, "MobileAndroid", "2.3.0", 1},
         "AMFPHP_RUNTIME_ERROR:Expected 3 arguments, got 4"},
        {"PlatformNotAppended", method("getLanguages"), {kUserGroup}, "AMFPHP_RUNTIME_ERROR:Expected 3 arguments, got 1"},
        {"ListAfterThePlatformOfAnotherMethod", method("getLanguages"), {kUserGroup, "MobileAndroid", "2.3.0", Value::array()},
         "AMFPHP_RUNTIME_ERROR:Expected 3 arguments, got 4"},
        {"NoListAfterTheTranslationsPlatform", method("getTranslation"), {kUserGroup, 2, "MobileAndroid", "2.3.0", 1},
         "AMFPHP_RUNTIME_ERROR:Expected 4 arguments, got 5"},
        {"UnknownPlatform", method("getLanguages"), {kUserGroup, "Desktop", "2.3.0"},
         "AMFPHP_RUNTIME_ERROR:Unknown platform"},
        {"VersionNotText", method("getLanguages"), {kUserGroup, "MobileIOS", 2},
         "AMFPHP_RUNTIME_ERROR:Version is not a text"},
        {"AnotherUserGroup", method("getLanguages"), {4799, "MobileAndroid", "2.3.0"},
         "INVALID_USER_GROUP:No retailer has this user group"},
        {"UserGroupAsWrongText", method("getLanguages"), {"4711x", "MobileAndroid", "2.3.0"},
         "INVALID_USER_GROUP:No retailer has this user group"},
    };
}

// Joins the backend fixture with the table, so a row runs as a test of its own with gateway() at
// hand.
class GatewayFault : public DemoBackendTest, public ::testing::WithParamInterface<FaultCase> {};

}  // namespace

TEST_P(GatewayFault, AnswersOnStatusWithTheFaultText) {
    const FaultCase& c = GetParam();
    // The address "/7" differs from the "/1" used elsewhere here, so an answer sent to a fixed
    // address would be noticed.
    AmfEnvelope answer = gateway(encodeCall(c.target, "/7", c.args));
    ASSERT_EQ(answer.messages.size(), 1u);
    EXPECT_EQ(answer.messages[0].target, "/7/onStatus");
    EXPECT_EQ(answer.messages[0].body["faultString"], Value(c.faultString));
    std::string text = c.faultString;
    // The code is the part of the fault text before its first colon: "INVALID_USER_GROUP:No
    // retailer has this user group" gives "INVALID_USER_GROUP".
    EXPECT_EQ(answer.messages[0].body["faultCode"], Value(text.substr(0, text.find(':'))));
}

// Names the tests after their rows; GoogleTest needs these names to be unique and free of spaces
// and punctuation.
INSTANTIATE_TEST_SUITE_P(Calls, GatewayFault, ::testing::ValuesIn(faultCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DemoBackendTest, MalformedEnvelopeGetsAFaultAndTheGatewayGoesOn) {
    std::string good = encodeCall(method("getLanguages"), "/1", {kUserGroup, "MobileAndroid", "2.3.0"});
    // Four ways to be unreadable: no AMF at all, an empty body, a call cut three bytes short and a
    // complete call with one byte too many. The first two hold no response address, so the "/1"
    // expected below cannot come from the request.
    for (const std::string& bad : {std::string("garbage"), std::string(), good.substr(0, good.size() - 3),
                                   good + "x"}) {
        AmfEnvelope answer = gateway(bad);
        ASSERT_EQ(answer.messages.size(), 1u);
        EXPECT_EQ(answer.messages[0].target, "/1/onStatus");
        EXPECT_EQ(answer.messages[0].body["faultString"], Value("AMFPHP_RUNTIME_ERROR:Malformed request"));
    }
    // A correct call to the same backend after the bad ones. The user group alone would be refused
    // for its argument count, as the table shows, so call() has to add the platform and version.
    EXPECT_EQ(call("getLanguages", {kUserGroup}).target, "/1/onResult");
    EXPECT_NE(backend().log().find("AMF fault: malformed request"), std::string::npos);
}

TEST_F(DemoBackendTest, SeveralCallsInOneEnvelopeAreAnsweredInOrder) {
    AmfEnvelope envelope;
    envelope.messages.push_back({method("getStates"), "/1", Value::array({kUserGroup, "MobileIOS", "2.3.0"})});
    // The unknown method stands in the middle to show that a fault neither ends the envelope nor
    // moves the answers after it.
    envelope.messages.push_back({method("getNothing"), "/2", Value::array({kUserGroup, "MobileIOS", "2.3.0"})});
    envelope.messages.push_back({method("getCountries"), "/3", Value::array({kUserGroup, "MobileIOS", "2.3.0"})});
    auto bytes = encodeAmfEnvelope(envelope);
    AmfEnvelope answer = gateway(std::string(bytes.begin(), bytes.end()));
    std::vector<std::string> targets;
    for (const AmfMessage& m : answer.messages) targets.push_back(m.target);
    EXPECT_EQ(targets, (std::vector<std::string>{"/1/onResult", "/2/onStatus", "/3/onResult"}));
}

TEST_F(DemoBackendTest, GatewayOfAnUnservedVersionIsNotFound) {
    HttpRequest request("POST", backend().url("/quenlowPHP/9.9.9/amfphp_19/gateway.php"));
    // The body is a correct call, which leaves the version in the path as the reason for the 404.
    request.body = encodeCall(method("getLanguages"), "/1", {kUserGroup, "MobileAndroid", "2.3.0"});
    EXPECT_EQ(fetch(std::move(request)).status, 404);
}
