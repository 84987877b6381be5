/*
 * Starts a private backend process with a chosen number of generated products and checks its
 * answers over HTTP. ScaledBackend owns the process, the loop and the client, and its call method
 * turns a method name and arguments into one AMF request and hands back the body of the first
 * answer. The first test pins the row counts, the id range and the price breaks; the second starts
 * two backends with one count and compares their answers as text.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "demo/DemoBackendFixture.h"

using namespace platform;
using namespace demo_tests;

namespace {

// A backend of its own with a scaled catalogue, and a client that trusts it.
class ScaledBackend {
public:
    // The authority file belongs to the started process, so the client can be given it only once
    // backend_ has been constructed.
    explicit ScaledBackend(long long count) : backend_({"--scale-products", std::to_string(count)}) {
        http_.setCaFile(backend_.authorityFile());
    }

    // Takes the arguments by value because the platform and the version are appended to them, so a
    // caller can pass one array to several calls. An answer without messages comes back as an
    // empty Value, which then fails the caller's size checks.
    Value call(const std::string& method, Value::Array own) {
        own.push_back("MobileAndroid");
        own.push_back("2.3.0");
        HttpRequest request("POST", backend_.url("/quenlowPHP/latest/amfphp_19/gateway.php"));
        request.body = encodeCall(std::string(kDestination) + "." + method, "/1", std::move(own));
        HttpResponse response = awaitAnswer(http_, loop_, std::move(request));
        // Only a view of response.body, so the response has to outlive the decoding.
        auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(response.body.data()), response.body.size());
        AmfEnvelope answer = decodeAmfEnvelope(bytes, aliases_);
        return answer.messages.empty() ? Value() : answer.messages.front().body;
    }

private:
    BackendProcess backend_;
    FrameLoop loop_;
    // Built from loop_, so it must stay declared after it; members are constructed in declaration
    // order and destroyed in reverse.
    HttpClient http_{loop_};
    ClassAliasRegistry aliases_;
};

}  // namespace

TEST(DemoBackendScale, GeneratedPrintsEachHaveFiveFallingPriceBreaksAndAGroupLink) {
    ScaledBackend backend(2000);
    const Value prints = backend.call("getProducts", {kUserGroup, "D", 200, 260})["data"];
    // The 2000 generated prints come on top of three ordinary ones, whose ids are not above
    // 1000000.
    ASSERT_EQ(prints.size(), 2003u);
    std::set<long long> generated;
    for (const Value& p : prints.asArray()) {
        if (p["product_id"].toInt64() > 1000000) generated.insert(p["product_id"].toInt64());
    }
    // The set drops duplicates, so 2000 entries running from 1000001 to 1002000 leave no gap and
    // no repeated id.
    ASSERT_EQ(generated.size(), 2000u);
    EXPECT_EQ(*generated.begin(), 1000001);
    EXPECT_EQ(*generated.rbegin(), 1002000);

    const Value breaks = backend.call("getProductPrices", {kUserGroup, "D"})["data"];
    // Six ordinary price rows plus five breaks for each of 2000 products: 6 + 5 * 2000 = 10006.
    EXPECT_EQ(breaks.size(), 6u + 10000u);
    std::map<long long, std::vector<std::pair<long long, double>>> byProduct;
    for (const Value& b : breaks.asArray()) {
        byProduct[b["product_id"].toInt64()].emplace_back(b["qty"].toInt64(), b["break_price"].toNumber());
    }
    for (long long id : {1000001LL, 1001234LL, 1002000LL}) {
        SCOPED_TRACE(id);
        // A product without prices gets an empty list here, which the size check on the next line
        // reports.
        const auto& rows = byProduct[id];
        ASSERT_EQ(rows.size(), 5u);
        const long long quantities[] = {1, 10, 50, 100, 500};
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].first, quantities[i]);
            // The first break has no predecessor; from the second on, a larger quantity must cost
            // strictly less than the one before.
            if (i > 0) {
                EXPECT_LT(rows[i].second, rows[i - 1].second);
            }
        }
    }
    const Value links = backend.call("getMainCatGroupLevelProducts", {kUserGroup, "D"})["data"];
    EXPECT_EQ(links.size(), 2003u);
}

TEST(DemoBackendScale, TheSameCountGivesTheSameRows) {
    ScaledBackend first(40);
    ScaledBackend second(40);
    for (const char* method : {"getProducts", "getProductPrices"}) {
        SCOPED_TRACE(method);
        Value::Array args = {kUserGroup, "D"};
        // getProducts takes two numbers more than getProductPrices.
        if (std::string(method) == "getProducts") args = {kUserGroup, "D", 200, 260};
        const Value a = first.call(method, args)["data"];
        // Keeps the comparison from passing on two answers that merely agree in being empty or in
        // lacking the generated rows.
        EXPECT_GT(a.size(), 40u);
        EXPECT_EQ(a.toJsonText(), second.call(method, args)["data"].toJsonText());
    }
}
