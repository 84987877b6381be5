// The engine view walking the demo backend's retailer web shop as the
// edition's checkout screen drives it: the hand-over with a live retailer
// token in its header, the shop's cart (its session cookie kept by the
// engine), the delivery step, the order placed through the page's button,
// the confirmation, the redirect of the shop's call back to the
// application, and the call back's own page.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "demo/backend/WebShopColours.h"
#include "platform/webkit/EngineFixture.h"

using namespace platform;
using namespace webkit_tests;

namespace {

class WebShopPagesTest : public EngineTest {
protected:
    std::string origin() const { return "https://127.0.0.1:" + std::to_string(backend().port()); }
    std::string servlet() const { return origin() + "/webapp/wcs/stores/servlet/"; }
    // A guest token from the retailer's customer API.
    std::string guestToken() {
        auto answer = fetch(HttpRequest("GET", origin() + "/v1/customers/auth/guest/"));
        auto body = nlohmann::json::parse(answer.body, nullptr, false);
        return body.is_object() ? body.value("tokenId", "") : "";
    }
    nlohmann::json sessions() {
        HttpRequest request("GET", origin() + "/admin/webshop/sessions");
        request.setHeader("Authorization", demo_tests::BackendProcess::adminAuthorization());
        auto answer = fetch(std::move(request));
        return nlohmann::json::parse(answer.body, nullptr, false);
    }
    // An order of three 4x6" prints as the application stores it with the
    // retailer's token, 10% off taken ("setOrderTGIntegration"), under `id`.
    void storedOrder(long long id, const std::string& token) {
        const nlohmann::json line{{"type", "MASTER_PRODUCT"}, {"product_id", 101}, {"quantity", 3},
                                  {"sale_price", 0.45},       {"description1", "4x6\" print"}};
        const nlohmann::json job{{"maincat", "D"},
                                 {"job_details", {line}},
                                 {"job_total", 1.22},
                                 {"promotions", {{{"promo_description", "10% off all prints"}, {"total_discount", 0.13}}}}};
        const nlohmann::json record{{"method", "setOrderTGIntegration"},
                                    {"retailerToken", token},
                                    {"order", {{"jobs", {job}}, {"order_total", 1.22}, {"shipping_fee", 0}}}};
        std::filesystem::create_directories(backend().stateFolder() / "orders");
        std::ofstream(backend().stateFolder() / "orders" / (std::to_string(id) + ".json")) << record.dump();
    }
    bool load(const std::string& url, const std::string& token) {
        size_t from = events.size();
        view->loadURL(url, {{"tg-auth-token", token}});
        return until([&] {
            for (size_t i = from; i < events.size(); ++i)
                if (events[i] == "complete" || events[i].rfind("error", 0) == 0) return true;
            return false;
        });
    }
};

bool pageContains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST_F(WebShopPagesTest, AGuestWalksFromTheHandOverThroughDeliveryToTheConfirmation) {
    const std::string token = guestToken();
    ASSERT_FALSE(token.empty());
    storedOrder(9001, token);
    const std::string handOver = servlet() +
                                 "talgrove/CheckoutHandOverForApp?storeId=10151&catalogId=10551&langId=-1"
                                 "&nativeAppDevice=android";
    const std::string cart = servlet() + "AjaxOrderItemDisplayView?catalogId=10551&langId=-1&storeId=10151";
    const std::string delivery = servlet() + "AjaxOrderItemDisplayView?catalogId=10551&langId=-1&step=ED&storeId=10151";
    view = makeView();

    ASSERT_TRUE(load(handOver, token)) << eventsSince();
    EXPECT_EQ(view->location(), cart) << "the hand-over redirects to the shop's cart: " << eventsSince();
    EXPECT_TRUE(until([&] { return view->title() == "Your cart"; })) << view->title();
    EXPECT_FALSE(waitFor(0x444444).isEmpty()) << "the cart's Checkout link of order 9001";

    size_t at = events.size();
    ASSERT_TRUE(load(delivery, token)) << eventsSince(at);
    EXPECT_EQ(view->location(), delivery);
    EXPECT_TRUE(until([&] { return view->title() == "Delivery"; })) << "the session cookie was kept: " << view->title();

    at = events.size();
    press(waitFor(demo::backend::kPlaceOrderColour));
    ASSERT_TRUE(until([&] { return pageContains(view->location(), "OrderShippingBillingConfirmationView?orderId="); }))
        << eventsSince(at);
    EXPECT_TRUE(until([&] { return view->title() == "Thank you for your order"; })) << view->title();

    // "Back to the app" leads to the shop's call back, the application's own
    // address ("app." before the shop's host), which the engine cannot show
    // here: the redirect itself is what the screen watches for.
    const std::string callBack = "https://app.127.0.0.1:" + std::to_string(backend().port()) + "/nativeAppCallback";
    HttpRequest back("GET", servlet() + "TGReturnToApp");
    back.followRedirects = false;
    auto redirect = fetch(back);
    EXPECT_EQ(redirect.status, 302);
    EXPECT_EQ(redirect.header("Location").value_or(""), callBack);

    bool found = false;
    for (const auto& s : sessions()) {
        if (s.value("step", "") != "confirmed") continue;
        found = true;
        EXPECT_EQ(s.value("customer", ""), "guest");
        EXPECT_EQ(s.value("device", ""), "android");
        EXPECT_EQ(s.value("orderId", 0LL), 9001);
    }
    EXPECT_TRUE(found) << sessions().dump();
    for (const auto& event : events) EXPECT_FALSE(pageContains(event, token)) << "no address holds the token";
}

// The call back under "localhost", as a run names the shop: the engine
// takes the backend's certificate for "app.localhost" and shows the page
// saying where the order is.
TEST_F(WebShopPagesTest, TheShopsCallBackToTheApplicationIsAPageTheEngineShows) {
    view = makeView();
    const std::string callBack = "https://app.localhost:" + std::to_string(backend().port()) + "/nativeAppCallback";
    ASSERT_TRUE(load(callBack, "")) << eventsSince();
    EXPECT_EQ(view->location(), callBack) << eventsSince();
    EXPECT_TRUE(until([&] { return view->title() == "Your order is with the shop"; })) << view->title() << eventsSince();
    EXPECT_FALSE(waitFor(demo::backend::kCalledBackColour).isEmpty()) << "the call back's banner";
}

TEST_F(WebShopPagesTest, TheHandOverRefusesATokenTheRetailerDidNotIssue) {
    view = makeView(kTablet);
    const std::string handOver = servlet() +
                                 "talgrove/CheckoutHandOverForApp?storeId=10151&catalogId=10551&langId=-1"
                                 "&nativeAppDevice=ios";
    ASSERT_TRUE(load(handOver, "tg-not-issued")) << eventsSince();
    EXPECT_EQ(view->location(), handOver) << "no redirect to the cart";
    EXPECT_TRUE(until([&] { return view->title() == "Please sign in"; })) << view->title();
}
