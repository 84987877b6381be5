// Our AMF codec against an independent one (amf3-ts and amf0-ts from npm,
// run by Node.js): values we encode are decoded by theirs and values they
// encode are decoded by ours, each compared as a description that keeps
// kinds, class aliases and shared containers.
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/net/amf/Amf3Decoder.h"
#include "platform/net/amf/Amf3Encoder.h"
#include "platform/net/amf/AmfEnvelope.h"
#include "platform/net/amf/AmfFormatError.h"
#include "platform/net/amf/AmfTestBytes.h"
#include "platform/net/amf/ClassAliasRegistry.h"
#include "support/ScopedTempFolder.h"
#include "support/ShellCommand.h"

namespace platform {
namespace {

using amf_test::hexBytes;
using amf_test::toHex;
using nlohmann::json;

const std::filesystem::path kCheckFolder =
    std::filesystem::path(BRISOLA_SOURCE_DIR) / "tests/platform/net/amf/crosscheck";

// The description that crosscheck.js uses (see there).
class Describer {
public:
    json operator()(const Value& v) {
        switch (v.kind()) {
        case Value::Kind::Undefined: return {{"$undefined", true}};
        case Value::Kind::Null: return nullptr;
        case Value::Kind::Boolean: return v.asBool();
        case Value::Kind::Integer:
        case Value::Kind::Number: {
            double d = v.asDouble();
            if (std::isfinite(d)) return d;
            return {{"$number", Value::numberToText(d)}};
        }
        case Value::Kind::Text: return v.asText();
        case Value::Kind::Date: return {{"$date", v.asDate()}};
        default: break;
        }
        auto [it, added] = seen_.try_emplace(v.identity(), seen_.size());
        if (!added) return {{"$ref", it->second}};
        if (v.isBytes()) return {{"$bytes", toHex(v.asBytes())}};
        if (v.isArray()) {
            json items = json::array();
            for (const auto& item : v.asArray()) items.push_back((*this)(item));
            return {{"$array", items}};
        }
        json members = json::array();
        for (const auto& [key, value] : v.asObject()) members.push_back(json::array({key, (*this)(value)}));
        return {{"$object", {{"alias", v.asObject().classAlias()}, {"members", members}}}};
    }

private:
    std::unordered_map<const void*, std::size_t> seen_;
};

json describe(const Value& v) { return Describer()(v); }

json describeEnvelope(const AmfEnvelope& e) {
    json messages = json::array();
    for (const auto& m : e.messages)
        messages.push_back({{"target", m.target}, {"response", m.response}, {"body", describe(m.body)}});
    return {{"version", e.version}, {"headers", json::array()}, {"messages", messages}};
}

// Runs crosscheck.js once with the request; the answer, or null when Node.js
// could not run it.
json runNode(const json& request) {
    test_support::ScopedTempFolder tmp("amf-crosscheck");
    auto input = tmp.write("request.json", request.dump());
    int status = 0;
    std::string out = test_support::runCommand(
        "node '" + (kCheckFolder / "crosscheck.js").string() + "' < '" + input.string() + "'", &status);
    if (status != 0) return nullptr;
    return json::parse(out, nullptr, false);
}

class AmfCrossCheck : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        int status = 0;
        test_support::runCommand("command -v node >/dev/null", &status);
        nodeMissing_ = status != 0;
        // Test processes start in parallel: install.sh lets one install while
        // the others wait, and never shows them a half-installed package.
        if (nodeMissing_) return;
        test_support::runCommand("sh '" + (kCheckFolder / "install.sh").string() + "' >/dev/null 2>&1", &status);
    }
    void SetUp() override {
        if (nodeMissing_) GTEST_SKIP() << "node is not installed: the AMF cross-check against amf3-ts needs Node.js";
        ASSERT_TRUE(std::filesystem::exists(kCheckFolder / "node_modules/amf3-ts"))
            << "npm ci in " << kCheckFolder << " did not install amf3-ts";
    }
    static inline bool nodeMissing_ = false;
};

const char* const kAliases[] = {"com.corvane.quenlow.vo.ProductVO", "com.corvane.quenlow.vo.MaincatVO", "FairyStyleVO"};

ClassAliasRegistry testAliases() {
    ClassAliasRegistry r;
    for (const char* a : kAliases) r.registerAlias(a);
    return r;
}

// Values both codecs must agree on, in AMF3.
std::vector<std::pair<std::string, Value>> valueTable() {
    Value sharedObject = Value::object({{"id", 7}});
    Value sharedBytes = Value::bytes({0, 255, 16});
    Value cycle = Value::array({1});
    cycle.push(cycle);
    Value manyShapes = Value::array();
    for (int i = 0; i < 5; ++i) manyShapes.push(Value::object({{"name", "n" + std::to_string(i % 2)}, {"i", i}}));
    return {
        {"integer limits", Value::array({0, 127, 128, 16383, 16384, 2097151, 2097152, 268435455, -1, -268435456})},
        {"doubles beyond the integer range", Value::array({268435456, -268435457, 1.5, -0.25, 1e300})},
        {"not finite", Value::array({std::numeric_limits<double>::quiet_NaN(),
                                     std::numeric_limits<double>::infinity()})},
        {"texts", Value::array({"", "plain", "h\xc3\xa9 \xe2\x82\xac", std::string(300, 'x'), "plain", ""})},
        // amf3-ts leaves a hole for null in an array, so null goes in an object.
        {"booleans, null and undefined",
         Value::object({{"t", true}, {"f", false}, {"n", nullptr}, {"list", Value::array({Value(), true})}})},
        {"dates", Value::array({Value::date(0), Value::date(1798761600000.0), Value::date(-1000)})},
        {"bytes", Value::bytes({1, 2, 3, 0})},
        {"nested containers", Value::object({{"list", Value::array({Value::array({}), Value::object()})},
                                             {"inner", Value::object({{"k", "v"}})}})},
        {"shared object and bytes", Value::array({sharedObject, sharedBytes, sharedObject, sharedBytes})},
        {"cycle", cycle},
        {"repeated anonymous traits and strings", manyShapes},
        {"typed objects of several classes",
         Value::array({Value::typedObject(kAliases[0], {{"id", 1}}), Value::typedObject(kAliases[1], {{"name", "m"}}),
                       Value::typedObject(kAliases[2], {{"flag", true}})})},
    };
}

TEST_F(AmfCrossCheck, TheirDecoderReadsWhatWeEncode) {
    auto table = valueTable();
    json request = {{"aliases", kAliases}, {"decode", json::array()}};
    for (const auto& [name, value] : table)
        request["decode"].push_back({{"kind", "amf3"}, {"hex", toHex(encodeAmf3(value))}});
    json answer = runNode(request);
    ASSERT_TRUE(answer.is_object());
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(table[i].first);
        EXPECT_EQ(answer["decoded"][i], describe(table[i].second));
    }
    for (auto& [name, value] : table)
        if (name == "cycle") value.asArray().pop_back();
}

TEST_F(AmfCrossCheck, OurDecoderReadsWhatTheyEncode) {
    auto table = valueTable();
    json request = {{"aliases", kAliases}, {"encode", json::array()}};
    for (const auto& [name, value] : table) request["encode"].push_back({{"kind", "amf3"}, {"value", describe(value)}});
    json answer = runNode(request);
    ASSERT_TRUE(answer.is_object());
    auto aliases = testAliases();
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(table[i].first);
        ASSERT_TRUE(answer["encoded"][i].is_string()) << answer["encoded"][i].dump();
        auto bytes = hexBytes(answer["encoded"][i].get<std::string>());
        if (table[i].first == "cycle") {
            // Their cycle is laid out as ours is, and refused as ours is.
            EXPECT_EQ(bytes, encodeAmf3(table[i].second));
            EXPECT_THROW(decodeAmf3(bytes, aliases), AmfFormatError);
            continue;
        }
        EXPECT_EQ(describe(decodeAmf3(bytes, aliases)), describe(table[i].second));
    }
    for (auto& [name, value] : table)
        if (name == "cycle") value.asArray().pop_back();
}

// amf3-ts writes and reads each sealed member's name next to its value,
// where the format (and the gateway) keeps all names in the traits, ahead of
// the values: with two or more sealed members, or a traits reference, the
// two codecs part. Our layout is pinned by golden bytes in Amf3CodecTest; this
// keeps the known difference visible should a new version of theirs mend it.
TEST_F(AmfCrossCheck, Amf3TsInterleavesSealedMemberNamesWithValues) {
    Value typed = Value::typedObject(kAliases[2], {{"a", 1}, {"b", "x"}});
    json answer = runNode({{"aliases", kAliases}, {"encode", json::array({{{"kind", "amf3"}, {"value", describe(typed)}}})}});
    ASSERT_TRUE(answer.is_object());
    // 0a 23 "FairyStyleVO" then a, 1, b, "x" (ours: a, b, 1, "x").
    EXPECT_EQ(answer["encoded"][0], std::string("0a231946616972795374796c65564f" "036104010362060378"));
    EXPECT_EQ(toHex(encodeAmf3(typed)), "0a231946616972795374796c65564f" "036103620401060378");
}

TEST_F(AmfCrossCheck, EnvelopesAgreeBothWays) {
    AmfEnvelope call;
    call.messages.push_back({"com.corvane.quenlow.MobileService.getProducts", "/1",
                             Value::array({12, "MobileIOS", "MobileIOS", Value::object({{"k", "MobileIOS"}})})});
    call.messages.push_back({"com.corvane.quenlow.MobileService.getStores", "/2", Value::array({})});
    Value amf0Body = Value::object({{"faultCode", "SESSION_TIMEOUT"}, {"n", 2.5},
                                    {"typed", Value::typedObject(kAliases[1], {{"name", "m"}})}});
    Value amf3Body = Value::object({{"list", Value::array({"a", "a"})}, {"when", Value::date(5000)}});
    json answer = runNode({
        {"aliases", kAliases},
        {"decode", json::array({{{"kind", "envelope"}, {"hex", toHex(encodeAmfEnvelope(call))}}})},
        {"encode", json::array({{{"kind", "envelope"},
                                 {"envelope",
                                  {{"version", 3},
                                   {"messages", json::array({{{"target", "/1/onStatus"}, {"response", "null"},
                                                              {"amf", "amf0"}, {"body", describe(amf0Body)}},
                                                             {{"target", "/2/onResult"}, {"response", ""},
                                                              {"amf", "amf3"}, {"body", describe(amf3Body)}}})}}}}})},
    });
    ASSERT_TRUE(answer.is_object());
    EXPECT_EQ(answer["decoded"][0], describeEnvelope(call));

    ASSERT_TRUE(answer["encoded"][0].is_string()) << answer["encoded"][0].dump();
    AmfEnvelope theirs = decodeAmfEnvelope(hexBytes(answer["encoded"][0].get<std::string>()), testAliases());
    ASSERT_EQ(theirs.messages.size(), 2u);
    EXPECT_EQ(theirs.messages[0].target, "/1/onStatus");
    EXPECT_EQ(theirs.messages[0].response, "null");
    EXPECT_EQ(describe(theirs.messages[0].body), describe(amf0Body));
    EXPECT_EQ(theirs.messages[1].target, "/2/onResult");
    EXPECT_EQ(describe(theirs.messages[1].body), describe(amf3Body));
}

}  // namespace
}  // namespace platform
