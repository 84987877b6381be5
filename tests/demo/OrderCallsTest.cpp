#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "demo/DemoBackendFixture.h"

using namespace platform;
using namespace demo_tests;

namespace {

nlohmann::json readJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

Value demoOrder() {
    return Value::object({{"total", 12.5},
                          {"customer_id", 77},
                          {"jobs", Value::array({Value::object({{"product_id", 101}, {"qty", 25}})})}});
}

}  // namespace

TEST_F(DemoBackendTest, AnOrderArrivesAsAFileAndTakesItsPayment) {
    AmfMessage placed = call("setOrder", {"session-1", demoOrder()});
    ASSERT_EQ(placed.target, "/1/onResult") << placed.body.toJsonText();
    const std::int64_t id = placed.body["order_id"].asInteger();
    EXPECT_EQ(placed.body["session_id"], Value("session-1"));
    const auto folder = backend().stateFolder() / "orders";
    nlohmann::json stored = readJson(folder / (std::to_string(id) + ".json"));
    EXPECT_EQ(stored["method"], "setOrder");
    EXPECT_EQ(stored["session"], "session-1");
    EXPECT_EQ(stored["order"], nlohmann::json::parse(demoOrder().toJsonText()));

    EXPECT_EQ(call("processPayAtStoreOrder", {"session-1", id}).body, Value(true));
    EXPECT_EQ(readJson(folder / (std::to_string(id) + ".payment.json"))["method"], "processPayAtStoreOrder");
    EXPECT_EQ(call("processZeroOrder", {"session-1", id + 1000}).body["faultString"],
              Value("UNKNOWN_ORDER:No such order"));
}

TEST_F(DemoBackendTest, AGuestOrderGetsASessionAndEachOrderItsOwnNumber) {
    const std::int64_t first = call("setOrder", {"", demoOrder()}).body["order_id"].asInteger();
    AmfMessage second = call("reCreateOrder", {first, "K-1", "", demoOrder()});
    const std::int64_t id = second.body["order_id"].asInteger();
    EXPECT_GT(id, first);
    EXPECT_EQ(second.body["session_id"], Value("guest-" + std::to_string(id)));
    nlohmann::json stored = readJson(backend().stateFolder() / "orders" / (std::to_string(id) + ".json"));
    EXPECT_EQ(stored["previousOrderId"], first);
    EXPECT_EQ(stored["kioskOrderNo"], "K-1");
    EXPECT_EQ(call("setOrder", {"", "not an order"}).body["faultString"],
              Value("AMFPHP_RUNTIME_ERROR:The order is not an object"));
}

TEST(DemoBackendOrders, OrderNumbersGoOnAfterARestart) {
    test_support::ScopedTempFolder keep("brisola-demo-orders");
    std::filesystem::create_directories(keep / "state/orders");
    keep.write("state/orders/5041.json", "{}\n");
    BackendProcess backend({"--state", (keep / "state").string()});
    // A plain client here: the suite's shared backend is not this one.
    FrameLoop loop;
    HttpClient http(loop);
    http.setCaFile(keep / "state/tls/ca.pem");
    HttpRequest request("POST", backend.url("/quenlowPHP/latest/amfphp_19/gateway.php"));
    request.body = encodeCall(std::string(kDestination) + ".setOrder", "/1",
                              {"", demoOrder(), "MobileAndroid", "2.3.0"});
    HttpResponse response;
    bool done = false;
    http.send(std::move(request), [&](const HttpResponse& r) {
        response = r;
        done = true;
    });
    for (int i = 0; i < 12000 && !done; ++i) {
        http.waitAndPoll(5);
        loop.turn(false);
    }
    ASSERT_TRUE(done);
    EXPECT_TRUE(std::filesystem::exists(keep / "state/orders/5042.json"));
}
