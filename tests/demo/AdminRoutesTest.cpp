// The demo backend's admin routes: every one takes the REST credential; the
// ones that change what the retailer offers while it runs (the payment
// gateways it enables and products' prices) as the catalogue serves them and
// the order check reads them.
#include <gtest/gtest.h>

#include <cmath>
#include <span>

#include <nlohmann/json.hpp>

#include "demo/DemoBackendFixture.h"
#include "platform/net/amf/AmfEnvelope.h"
#include "platform/crypto/Encoding.h"

using namespace platform;
using namespace demo_tests;

namespace {

// The Basic scheme sends "user:password" in base64. Wrapping kUserName in std::string makes the +
// a string concatenation.
const std::string kCredential = "Basic " + base64Encode(std::string(kUserName) + ":" + kPassword);

// A print order of one product, priced as the application prices it from
// `price` (taxes included at 10 %), without shipping.
Value printOrder(long long product, int quantity, double price) {
    // The order check compares the sent prices with its own, so both totals are derived from
    // `price` alone and cannot drift apart from it.
    const double total = price * quantity;
    // With 10 % included, the tax is one eleventh of the total, rounded to the cent: 2 at 0.95
    // make 1.90, 1.90 / 11 is 0.1727, so tax_total is 0.17.
    const double tax = std::round(total / 11.0 * 100.0) / 100.0;
    Value line = Value::object({{"product_id", product}, {"quantity", quantity}, {"sale_price", price},
                                {"promo_discount", 0}, {"tax_rate", 10.0}, {"tax_total", tax},
                                {"type", "MASTER_PRODUCT"}, {"master_product_id", -1}, {"promo_code", ""}});
    Value job = Value::object({{"maincat", "D"}, {"job_total", total}, {"promotions", Value::array()},
                               {"job_details", Value::array({line})}});
    // With shipping and surcharge at 0, the order total equals the single job's total. A fee added
    // here would have to be added to order_total as well.
    return Value::object({{"jobs", Value::array({job})}, {"shipping_fee", 0}, {"order_surcharge", 0},
                          {"order_total", total}});
}

class AdminRoutes : public DemoBackendTest {
protected:
    // The base set-up runs first. The aliases then name the classes of the typed objects that the
    // store-info, price and update answers carry, so that `call` can decode them in the helpers
    // below.
    void SetUp() override {
        DemoBackendTest::SetUp();
        aliases.registerAlias("com.corvane.quenlow.mobile.GeneralSettingsVO");
        aliases.registerAlias("com.corvane.quenlow.mobile.ProductPriceVO");
        aliases.registerAlias("com.corvane.quenlow.mobile.UpdateVO");
    }
    // Sends a POST with the right credential unless told otherwise. An empty `authorization`
    // leaves the header out altogether, which is a different case from sending a wrong one.
    HttpResponse admin(const std::string& path, const std::string& authorization = kCredential) {
        HttpRequest request("POST", backend().url(path));
        if (!authorization.empty()) request.setHeader("Authorization", authorization);
        return fetch(std::move(request));
    }
    // The gateways the general settings enable, as "paypal=0 payu=1 ...".
    std::string enabledGateways() {
        // The settings are fetched anew on each call, so two calls around a change show its
        // effect.
        const Value settings = call("getStoreInfo", {kUserGroup}).body["data"];
        std::string text;
        // A flag that equals 1 adds its own name and a space; the others add nothing. The order is
        // that of this list and not of the admin request: enabling "payu,paypal" gives
        // "paypal_enabled pay_u_enabled ".
        for (const char* flag : {"paypal_enabled", "quickpay_enabled", "quickpay_v10_enabled", "vcs_enabled",
                                 "dibs_enabled", "windcave_enabled", "pay_u_enabled", "adyen_enabled"})
            if (settings[flag].toInt64() == 1) text += std::string(flag) + " ";
        return text;
    }
    // The price breaks of `product` in the prints' list, as "QTY:PRICE ...".
    std::string breaksOf(long long product) {
        // The rows stay in the order they were served and each ends with a space, so the expected
        // strings check the order of the breaks too. A product without rows gives an empty string.
        std::string text;
        const Value rows = call("getProductPrices", {kUserGroup, "D"}).body["data"];
        for (const Value& row : rows.asArray())
            if (row["product_id"].toInt64() == product)
                text += row["qty"].toString() + ":" + row["break_price"].toString() + " ";
        return text;
    }
    // Reads the version the update check reports for one service. A service that is not listed
    // gives -1, which differs from a listed service at 0.
    long long version(const std::string& service) {
        const Value rows = call("getUpdate", {kUserGroup}).body;
        for (const Value& row : rows.asArray())
            if (row["service_name"].toString() == service) return row["version_no"].toInt64();
        return -1;
    }
};

}  // namespace

TEST_F(AdminRoutes, TheGatewaysChosenAreWhatTheGeneralSettingsEnableFromThenOn) {
    // Taken before the change, so the test asserts a rise of one and does not depend on how often
    // the version was raised earlier.
    const long long before = version("GET_STORE_INFO_MOBILE");
    HttpResponse changed = admin("/admin/gateways/payu,paypal");
    ASSERT_EQ(changed.status, 200) << changed.body;
    // The `false` turns off parse exceptions: a body that is not JSON becomes a discarded value.
    const auto reply = nlohmann::json::parse(changed.body, nullptr, false);
    // The reply keeps the order of the request, payu before paypal, while enabledGateways() lists
    // them in its own flag order.
    EXPECT_EQ(reply["data"]["gateways"], nlohmann::json::array({"payu", "paypal"})) << changed.body;
    EXPECT_EQ(reply["data"]["version_no"], before + 1);
    EXPECT_EQ(enabledGateways(), "paypal_enabled pay_u_enabled ");
    EXPECT_EQ(version("GET_STORE_INFO_MOBILE"), before + 1) << "the update check reports the change";
    // The settings answer carries the version as well, and it has to agree with the update check;
    // otherwise a client could not tell which settings it holds.
    EXPECT_EQ(call("getStoreInfo", {kUserGroup}).body["version"]["version"], Value(before + 1));
    // Each configured gateway at this backend's page, as at start-up.
    ASSERT_EQ(admin("/admin/gateways/vcs,windcave,adyen").status, 200);
    // The new list replaces the former one and is not added to it: paypal and payu, enabled a
    // moment ago, are off again.
    EXPECT_EQ(enabledGateways(), "vcs_enabled windcave_enabled adyen_enabled ");
    // The page's address is a full URL at this backend, whereas the return path is expected as a
    // bare path.
    const Value settings = call("getStoreInfo", {kUserGroup}).body["data"];
    EXPECT_EQ(settings["vcs_url"].toString(), backend().url("/demo/gateway/vcs"));
    EXPECT_EQ(settings["vcs_return_path"].toString(), "/demo/gateway/vcs/return");
    // The word "none" stands for an empty list and switches the last three gateways off.
    ASSERT_EQ(admin("/admin/gateways/none").status, 200);
    EXPECT_EQ(enabledGateways(), "");
}

TEST_F(AdminRoutes, ANewPriceIsServedAndAnOrderAtTheOldPriceIsRefusedWithTheNewBreaks) {
    EXPECT_EQ(breaksOf(102), "1:0.95 50:0.75 ");
    // Two pieces fall under the break that starts at 1, so 0.95 is the right price here. This
    // order passing first shows that the later refusal of the same order comes from the price
    // change.
    EXPECT_GT(call("setOrder", {"", printOrder(102, 2, 0.95)}).body["order_id"].toInt64(), 0)
        << "the order at the catalogue's price holds";
    // Both price lists' versions are noted, because the change must raise the one that holds
    // product 102 and leave the other as it is.
    const long long prints = version("D_GET_PRODUCT_PRICES_MOBILE");
    const long long books = version("F_GET_PRODUCT_PRICES_MOBILE");

    HttpResponse changed = admin("/admin/prices/102=1.95");
    ASSERT_EQ(changed.status, 200) << changed.body;
    const auto reply = nlohmann::json::parse(changed.body, nullptr, false);
    EXPECT_EQ(reply["data"]["prices"]["102"], 1.95) << changed.body;
    // The inner braces form one object with two keys, so this expects an array of exactly one
    // raised service. A second entry, such as the F list, would fail the comparison.
    EXPECT_EQ(reply["data"]["raised"],
              nlohmann::json::array({{{"service_name", "D_GET_PRODUCT_PRICES_MOBILE"}, {"version_no", prints + 1}}}));

    // The catalogue serves it, in both price calls, with the prints' version raised alone.
    EXPECT_EQ(breaksOf(102), "1:1.95 50:1.95 ");
    // The first price break check above covers both breaks: one new price replaces 0.95 at 1 and
    // 0.75 at 50 alike, so the quantity discount is gone. The version must rise by one step,
    // whatever number of breaks changed.
    EXPECT_EQ(version("D_GET_PRODUCT_PRICES_MOBILE"), prints + 1);
    EXPECT_EQ(version("F_GET_PRODUCT_PRICES_MOBILE"), books);
    const Value byProducts = call("getPricesByProducts", {kUserGroup, Value::array({102})}).body;
    // Without this check an empty answer would pass, since the loop below would have nothing to
    // compare.
    ASSERT_FALSE(byProducts["prices"].asArray().empty()) << byProducts.toJsonText();
    for (const Value& row : byProducts["prices"].asArray()) EXPECT_EQ(row["break_price"].toString(), "1.95");

    // The order check reads it: the old price is refused with the new breaks, and stored nowhere.
    const Value refused = call("setOrder", {"", printOrder(102, 2, 0.95)}).body;
    EXPECT_EQ(refused["code"].toString(), "Prices do not match values from database.") << refused.toJsonText();
    // An accepted order is answered with an order_id; its absence shows that none was given out
    // for the refused one.
    EXPECT_FALSE(refused.has("order_id"));
    // The refusal carries the current price rows. Product 102 has two breaks, at 1 and at 50, so
    // two prices of 1.95 are collected.
    std::string fresh;
    for (const Value& row : refused["priceBreaks"]["prices"].asArray())
        if (row["product_id"].toInt64() == 102) fresh += row["break_price"].toString() + " ";
    EXPECT_EQ(fresh, "1.95 1.95 ") << refused.toJsonText();
    // The same order passes once it is priced at 1.95: the total is 3.90 and the tax 3.90 / 11,
    // rounded to 0.35.
    EXPECT_GT(call("setOrder", {"", printOrder(102, 2, 1.95)}).body["order_id"].toInt64(), 0)
        << "the order at the new price holds";
    // The other products keep theirs.
    EXPECT_EQ(breaksOf(101), "1:0.45 50:0.35 100:0.25 ");
    // An order for product 101 at its old price still goes through, so the order check left that
    // product alone just as the catalogue did.
    EXPECT_GT(call("setOrder", {"", printOrder(101, 1, 0.45)}).body["order_id"].toInt64(), 0);
}

TEST_F(AdminRoutes, ACallWithoutTheCredentialOrWithBadInputIsRefusedAndChangesNothing) {
    // The state is recorded before the refused calls and compared after them. No expected values
    // are written out, so the test holds whatever gateways and prices are in force when it starts.
    const std::string gateways = enabledGateways();
    const std::string prices = breaksOf(101) + "| " + breaksOf(103);
    const long long storeVersion = version("GET_STORE_INFO_MOBILE");
    const long long pricesVersion = version("D_GET_PRODUCT_PRICES_MOBILE");
    // One refused call: the path, the Authorization header (empty for none), and the status and
    // error name it must be answered with.
    struct Case {
        const char* path;
        std::string authorization;
        int status;
        const char* error;  // the error's name
    };
    // The right user with a wrong password, so that the refusal depends on the password and not on
    // an unknown name.
    const std::string wrong = "Basic " + base64Encode(std::string(kUserName) + ":not-the-password");
    // The 401 rows use well-formed input, so the credential alone stops them; the 400 rows carry
    // the right credential, so the input does. Lists that mix a good entry with a bad one, such as
    // "101=9.99,999=1.00", must be refused whole. Product 0 counts as malformed, while 999 is well
    // formed but not in the catalogue.
    const Case cases[] = {
        {"/admin/gateways/payu", "", 401, "UNAUTHORIZED"},
        {"/admin/gateways/payu", wrong, 401, "UNAUTHORIZED"},
        {"/admin/gateways/payu", "Bearer " + std::string(kPassword), 401, "UNAUTHORIZED"},
        {"/admin/prices/101=9.99", "", 401, "UNAUTHORIZED"},
        {"/admin/prices/101=9.99", wrong, 401, "UNAUTHORIZED"},
        {"/admin/gateways/bitcoin", kCredential, 400, "BAD_GATEWAYS"},
        {"/admin/gateways/payu,bitcoin", kCredential, 400, "BAD_GATEWAYS"},
        {"/admin/gateways/PAYU", kCredential, 400, "BAD_GATEWAYS"},
        {"/admin/gateways/payu,,windcave", kCredential, 400, "BAD_GATEWAYS"},
        {"/admin/prices/101", kCredential, 400, "BAD_PRICES"},
        {"/admin/prices/101=", kCredential, 400, "BAD_PRICES"},
        {"/admin/prices/101=-1", kCredential, 400, "BAD_PRICES"},
        {"/admin/prices/101=cheap", kCredential, 400, "BAD_PRICES"},
        {"/admin/prices/0=1.00", kCredential, 400, "BAD_PRICES"},
        {"/admin/prices/101=9.99,", kCredential, 400, "BAD_PRICES"},
        {"/admin/prices/101=99999999", kCredential, 400, "BAD_PRICES"},
        {"/admin/prices/999=1.00", kCredential, 400, "UNKNOWN_PRODUCT"},
        {"/admin/prices/101=9.99,999=1.00", kCredential, 400, "UNKNOWN_PRODUCT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " with \"" + c.authorization + "\"");
        HttpResponse r = admin(c.path, c.authorization);
        EXPECT_EQ(r.status, c.status) << r.body;
        const auto reply = nlohmann::json::parse(r.body, nullptr, false);
        EXPECT_EQ(reply["status"], "error") << r.body;
        EXPECT_EQ(reply["error"]["name"], c.error) << r.body;
        // A missing message falls back to an empty string here, so it fails like an empty one.
        EXPECT_FALSE(reply["error"].value("message", "").empty()) << r.body;
    }
    // Compared once after the whole table: a single refused call that took effect, even in part,
    // would show in the gateways, the prices or a version.
    EXPECT_EQ(enabledGateways(), gateways);
    EXPECT_EQ(breaksOf(101) + "| " + breaksOf(103), prices);
    EXPECT_EQ(version("GET_STORE_INFO_MOBILE"), storeVersion);
    EXPECT_EQ(version("D_GET_PRODUCT_PRICES_MOBILE"), pricesVersion);
    // Nor does the order check take the refused price.
    EXPECT_GT(call("setOrder", {"", printOrder(101, 1, 0.45)}).body["order_id"].toInt64(), 0);
}

// Every admin route, what changes the retailer's offer as much as the social
// sites' levers and the web shop's session list, refuses a call without the
// credential (or with a wrong one) before it does anything.
TEST_F(AdminRoutes, EveryAdminRouteRefusesACallWithoutTheCredentialAndChangesNothing) {
    // A route with its method and the status it gives to the right credential, which proves that
    // the request got past the check to the route itself.
    struct Route {
        const char* method;
        const char* path;
        int authorisedStatus;  // with the credential: the route itself answers
    };
    // Inputs the routes refuse or that change nothing the other tests read.
    const Route routes[] = {
        {"POST", "/admin/versions/ADMIN_TEST_ONLY/raise", 200},
        {"POST", "/admin/images/4242/remove", 404},
        {"POST", "/admin/images/4242/hold", 404},
        {"POST", "/admin/app-modes/nothing", 400},
        {"POST", "/admin/gateways/bitcoin", 400},
        {"POST", "/admin/prices/101", 400},
        {"POST", "/admin/social/facebook/next-user/sam", 200},
        {"POST", "/admin/social/dropbox/revoke/not-a-token", 200},
        {"GET", "/admin/webshop/sessions", 200},
    };
    const std::string wrong = "Basic " + base64Encode(std::string(kUserName) + ":not-the-password");
    // No header, a wrong password, the password under another scheme, and the right credential
    // with one character too many. The last one would slip through a comparison that looked at the
    // beginning only.
    const std::string refusals[] = {"", wrong, "Bearer " + std::string(kPassword), kCredential + "x"};
    const long long stores = version("GET_STORE_INFO_MOBILE");
    for (const Route& route : routes) {
        for (const std::string& authorization : refusals) {
            SCOPED_TRACE(std::string(route.method) + " " + route.path + " with \"" + authorization + "\"");
            // Built by hand because admin() sends a POST, and the session list is read with GET.
            HttpRequest request(route.method, backend().url(route.path));
            if (!authorization.empty()) request.setHeader("Authorization", authorization);
            HttpResponse r = fetch(std::move(request));
            EXPECT_EQ(r.status, 401) << r.body;
            const auto reply = nlohmann::json::parse(r.body, nullptr, false);
            EXPECT_EQ(reply["error"]["name"], "UNAUTHORIZED") << r.body;
            // A 401 has to name the scheme the client should use. A missing header becomes an
            // empty string and fails the comparison.
            EXPECT_EQ(r.header("WWW-Authenticate").value_or(""), "Basic realm=\"brisola\"");
        }
        // The authorised call comes after the four refused ones, so its answer can reveal whether
        // one of them had an effect.
        HttpRequest request(route.method, backend().url(route.path));
        request.setHeader("Authorization", kCredential);
        HttpResponse authorised = fetch(std::move(request));
        EXPECT_EQ(authorised.status, route.authorisedStatus) << route.path << ": " << authorised.body;
        // The raise leaves a countable trace: the service name is used by this test alone, so its
        // first raise gives 1. Had one of the four refused calls raised it too, the number would
        // be higher.
        if (std::string(route.path).find("/raise") != std::string::npos) {
            EXPECT_EQ(nlohmann::json::parse(authorised.body, nullptr, false)["data"]["version_no"], 1)
                << "raised by the authorised call alone";
        }
    }
    // What the refused calls would have changed is as it was.
    EXPECT_EQ(version("GET_STORE_INFO_MOBILE"), stores);
    // Two calls without a header that would have a visible effect if let through: one would make
    // the next sign-in a refusal, the other would revoke the token used just below.
    for (const char* path : {"/admin/social/facebook/next-user/refuse", "/admin/social/facebook/revoke/demo-facebook-sam"})
        EXPECT_EQ(fetch(HttpRequest("POST", backend().url(path))).status, 401);
    HttpResponse me = fetch(HttpRequest("GET", backend().url("/social/facebook/graph/v3.0/me?access_token=demo-facebook-sam")));
    EXPECT_EQ(me.status, 200) << "the token was not revoked: " << me.body;
    // The loop's authorised call named sam as the next user, so the dialog must sign that user in
    // unless the refused call above replaced the choice.
    HttpResponse signIn = fetch(HttpRequest(
        "GET", backend().url("/social/facebook/www/v3.0/dialog/oauth?redirect_uri=https%3A%2F%2F127.0.0.1%2Fback&state=1")));
    EXPECT_NE(signIn.body.find("Signed in as <b>Sam Fields</b>"), std::string::npos)
        << "the next sign-in was not made a refusal: " << signIn.body;
}

// The start-up form of the same change: the order check alone takes the new
// price, the catalogue keeps the one the application downloaded.
TEST(OrderPriceOption, AnOrderAtTheCataloguesPriceIsRefusedWithTheOrderChecksBreaks) {
    // The option is given on the command line, so the test starts a backend of its own and does
    // without the fixture; the client, the aliases and the call helper are set up here instead.
    BackendProcess backend({"--order-price", "102=1.95"});
    FrameLoop loop;
    // The client is built on the loop, so the loop is declared first and destroyed last.
    HttpClient http{loop};
    http.setCaFile(backend.authorityFile());
    ClassAliasRegistry aliases;
    aliases.registerAlias("com.corvane.quenlow.mobile.ProductPriceVO");
    // Makes one AMF call and returns the body of its first answer. The arguments are taken by
    // value because the platform name and the application version are appended to them before they
    // are moved into the request.
    auto call = [&](const std::string& method, Value::Array own) {
        own.push_back("MobileAndroid");
        own.push_back("2.3.0");
        HttpRequest request("POST", backend.url("/quenlowPHP/latest/amfphp_19/gateway.php"));
        request.setHeader("Content-Type", "application/x-amf");
        request.body = encodeCall(std::string(kDestination) + "." + method, "/1", std::move(own));
        const std::string body = awaitAnswer(http, loop, std::move(request)).body;
        // The span only points into `body`, which is why the response body is kept in a named
        // string while it is decoded.
        AmfEnvelope answer = decodeAmfEnvelope(
            std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()), aliases);
        // An answer without messages becomes a null value, because front() on an empty list is
        // undefined.
        return answer.messages.empty() ? Value() : answer.messages.front().body;
    };
    std::string served;
    // The catalogue still serves both breaks at their old prices, although the order check already
    // works with 1.95.
    const Value rows = call("getProductPrices", {kUserGroup, "D"})["data"];
    for (const Value& row : rows.asArray())
        if (row["product_id"].toInt64() == 102) served += row["break_price"].toString() + " ";
    EXPECT_EQ(served, "0.95 0.75 ");
    const Value refused = call("setOrder", {"", printOrder(102, 2, 0.95)});
    EXPECT_EQ(refused["code"].toString(), "Prices do not match values from database.") << refused.toJsonText();
    std::string fresh;
    for (const Value& row : refused["priceBreaks"]["prices"].asArray())
        if (row["product_id"].toInt64() == 102) fresh += row["break_price"].toString() + " ";
    EXPECT_EQ(fresh, "1.95 1.95 ") << refused.toJsonText();
    // An order at 1.95 passes although the catalogue did not offer that price: the check follows
    // the option and not the list it serves.
    EXPECT_GT(call("setOrder", {"", printOrder(102, 2, 1.95)})["order_id"].toInt64(), 0);
}
