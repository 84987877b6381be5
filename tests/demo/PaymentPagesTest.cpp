/*
 * Exercises the backend's payment pages over HTTP and checks three things: what the page shows,
 * where a button's post redirects and what the order's payment record holds afterwards. Each test
 * places its own order first, and the id ties together the page address, the stored record and the
 * expected redirect. Some pages are reached through paymentPage(), with the order in the path, and
 * others are the configured ones under /demo/gateway, with the order in the query. Posts leave
 * redirects unfollowed so that the Location itself can be compared.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "demo/DemoBackendFixture.h"

using namespace platform;
using namespace demo_tests;

namespace {

class PaymentPages : public DemoBackendTest {
protected:
    // Redirects stay unfollowed because the tests compare the 303 and its Location; a following
    // client would hand back the landing page instead. The form is sent as given, so callers
    // encode it themselves: "Ann+Lee" is stored as "Ann Lee".
    HttpResponse post(const std::string& url, const std::string& form) {
        HttpRequest request("POST", url);
        request.setHeader("Content-Type", "application/x-www-form-urlencoded");
        request.body = form;
        request.followRedirects = false;
        return fetch(std::move(request));
    }
    // Reads the file anew on each call, so call it after the request whose effect is wanted.
    // Exceptions are off for the parse: a missing or broken file gives a discarded value, and
    // indexing that by key throws, which fails the test.
    nlohmann::json stored(long long id) {
        std::ifstream in(backend().stateFolder() / "orders" / (std::to_string(id) + ".payment.json"));
        return nlohmann::json::parse(in, nullptr, false);
    }
    static bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
};

}  // namespace

TEST_F(PaymentPages, ThePageIsAFormWhosePayPostsTheNameOnTheCardAndRedirectsToTheReturnAddress) {
    const long long id = orderAwaitingPayment("insertVCSRecord");
    const std::string page = paymentPage("vcs", id);
    // The page address is absolute, while the form actions and the Location are relative to the
    // host, so the expected texts are built from the path alone.
    const std::string path = page.substr(page.find("/quenlowPHP"));
    HttpResponse shown = fetch(HttpRequest("GET", page));
    ASSERT_EQ(shown.status, 200);
    EXPECT_TRUE(has(shown.body, "<form method=\"post\" action=\"" + path + "/pay\">")) << shown.body;
    EXPECT_TRUE(has(shown.body, "<form method=\"post\" action=\"" + path + "/cancel\">"));
    EXPECT_TRUE(has(shown.body, "name=\"cardholder\""));
    EXPECT_TRUE(has(shown.body, "Amount: 20.0 AUD")) << "17.5 and the shipping of 2.5: what is paid";

    HttpResponse paid = post(page + "/pay", "cardholder=Ann+Lee");
    EXPECT_EQ(paid.status, 303);
    // Drops the last segment, since the return routes are siblings of the order's page and not
    // below it.
    const std::string route = path.substr(0, path.rfind('/'));
    EXPECT_EQ(paid.header("Location"), route + "/response/success?orderId=" + std::to_string(id))
        << "the gateway's return route, which names no order";
    // Built from the absolute address because fetch needs the host. The orderId query is left out
    // on purpose: the route has to answer 200 without it.
    EXPECT_EQ(fetch(HttpRequest("GET", page.substr(0, page.rfind('/')) + "/response/success")).status, 200);
    EXPECT_EQ(stored(id)["status"], "Success");
    EXPECT_EQ(stored(id)["cardholder"], "Ann Lee");
    EXPECT_EQ(stored(id)["paymentTotal"], 17.5) << "the registered amounts stay";
}

TEST_F(PaymentPages, ARefusedCardEndsOnTheGatewaysFailureAddress) {
    const long long rest = orderAwaitingPayment("insertVCSRecord");
    const std::string page = paymentPage("vcs", rest);
    const std::string path = page.substr(page.find("/quenlowPHP"));
    // Asserted before posting, so that the refusal is known to be something the page offers.
    ASSERT_TRUE(has(fetch(HttpRequest("GET", page)).body, "<form method=\"post\" action=\"" + path + "/decline\">"));
    HttpResponse refused = post(page + "/decline", "cardholder=Ann+Lee");
    EXPECT_EQ(refused.status, 303);
    EXPECT_EQ(refused.header("Location"), path.substr(0, path.rfind('/')) + "/response/fail?orderId=" + std::to_string(rest));
    EXPECT_EQ(stored(rest)["status"], "Declined");

    // The same refusal on a configured gateway, where the order travels in the query and the
    // customer lands on the gateway's error path instead of /response/fail. The form is empty
    // here: declining needs no cardholder.
    const long long configured = orderAwaitingPayment("insertDIBSRecord");
    const std::string query = "?orderId=" + std::to_string(configured);
    HttpResponse declined = post(backend().url("/demo/gateway/dibs/decline" + query), "");
    EXPECT_EQ(declined.header("Location"), "/demo/gateway/dibs/error" + query);
    EXPECT_EQ(stored(configured)["status"], "Declined");
}

TEST_F(PaymentPages, AddressTextIsEscapedInThePage) {
    const long long id = orderAwaitingPayment();
    std::string page = paymentPage("windcave", id);
    // 13 is the length of "MobileAndroid". The replacement is percent-encoded so that it survives
    // as one path segment; decoded, it holds a quote and a bold tag, which would end an attribute
    // and become markup if echoed raw.
    page.replace(page.find("MobileAndroid"), 13, "Mobile%22%3E%3Cb%3EAndroid");
    HttpResponse shown = fetch(HttpRequest("GET", page));
    ASSERT_EQ(shown.status, 200);
    // Both checks are needed: this one would also pass on a page that leaves the segment out, and
    // the next one proves that it is shown in escaped form.
    EXPECT_FALSE(has(shown.body, "\"><b>")) << shown.body;
    EXPECT_TRUE(has(shown.body, "Mobile&quot;&gt;&lt;b&gt;Android")) << shown.body;
}

TEST_F(PaymentPages, AConfiguredGatewaysPageTakesTheOrderIdAndReturnsToItsReturnPath) {
    const long long id = orderAwaitingPayment("insertDIBSRecord");
    const std::string query = "?orderId=" + std::to_string(id);
    HttpResponse shown = fetch(HttpRequest("GET", backend().url("/demo/gateway/dibs" + query + "&language_id=-1")));
    ASSERT_EQ(shown.status, 200);
    // The closing quote directly after the id matters: it shows that the form's address keeps
    // orderId but does not carry the language_id of the request along.
    EXPECT_TRUE(has(shown.body, "action=\"/demo/gateway/dibs/pay" + query + "\"")) << shown.body;
    HttpResponse paid = post(backend().url("/demo/gateway/dibs/pay" + query), "cardholder=Ann+Lee");
    EXPECT_EQ(paid.status, 303);
    EXPECT_EQ(paid.header("Location"), "/demo/gateway/dibs/return" + query);
    EXPECT_EQ(stored(id)["status"], "Success");
    // The order is already paid at this point, so only the redirect of the cancel button is
    // checked, not the record.
    HttpResponse cancelled = post(backend().url("/demo/gateway/dibs/cancel" + query), "");
    EXPECT_EQ(cancelled.header("Location"), "/demo/gateway/dibs/cancelled" + query);
    EXPECT_EQ(fetch(HttpRequest("GET", backend().url("/demo/gateway/payu" + query))).status, 404)
        << "the REST gateways have no configured page";
}

TEST_F(PaymentPages, PayUsPageRecordsThePaymentItselfAndAPaidOrderStaysPendingForTwoChecks) {
    AmfMessage placed = call("setOrder", {"", Value::object({{"total", 9.5}})});
    const long long id = placed.body["order_id"].asInteger();
    const std::string page = paymentPage("payu", id);
    ASSERT_EQ(fetch(HttpRequest("GET", page)).status, 200) << "no registration call before the REST page";
    // Read between opening the page and paying: merely viewing the page must not settle the order.
    EXPECT_EQ(stored(id)["status"], "Pending");
    EXPECT_EQ(post(page + "/pay", "").status, 303);
    const std::string status = "/MobileAndroid/" + std::to_string(kUserGroup) + "/brisola_frontend/order/" +
                               std::to_string(id) + "/payment_status";
    // Each pass sends a new status request, and the requests count: the first two after the
    // payment still answer Pending and the third answers Success. An extra request before or
    // inside the loop would shift the sequence.
    for (const char* expected : {"Pending", "Pending", "Success"}) {
        HttpResponse answer = rest("GET", status);
        EXPECT_TRUE(has(answer.body, expected)) << answer.body;
    }
}

// The application registers the order's amount without shipping, the
// shipping and the tax added on top apart, as decimal texts: the page asks
// for their sum.
TEST_F(PaymentPages, ThePageAsksForTheAmountWithTheShippingAndTheTaxAddedOnTop) {
    struct Case {
        const char* payment;
        const char* shipping;
        const char* tax;
        const char* shown;
    };
    // First row: 39.95 + 4.95 + 0.00 = 44.90, printed with both decimals. The second row adds
    // nothing, and the third is the one with a tax: 30.00 + 5.00 + 3.50 = 38.50.
    const Case cases[] = {{"39.95", "4.95", "0.00", "Amount: 44.90 AUD"},
                          {"39.95", "0.00", "0.00", "Amount: 39.95 AUD"},
                          {"30.00", "5.00", "3.50", "Amount: 38.50 AUD"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // The order's own total of 1.0 differs from each registered amount, so a page that showed
        // the total instead of the registration would fail.
        platform::Value order =
            platform::Value::object({{"total", 1.0}, {"jobs", platform::Value::array({platform::Value::object({{"product_id", 101}, {"qty", 1}})})}});
        AmfMessage placed = call("setOrder", {"", order});
        // Asserted because the order id and the session for the registration are read from this
        // body. A failed assertion leaves the whole test, so later cases do not run.
        ASSERT_EQ(placed.target, "/1/onResult") << placed.body.toJsonText();
        const long long id = placed.body["order_id"].asInteger();
        AmfMessage registered = call("insertWindcaveRecord", {placed.body["session_id"].toString(), id, c.payment, "AUD", c.shipping, c.tax});
        ASSERT_EQ(registered.body, platform::Value(true)) << registered.body.toJsonText();
        HttpResponse shown = fetch(HttpRequest("GET", paymentPage("windcave", id)));
        ASSERT_EQ(shown.status, 200);
        EXPECT_TRUE(has(shown.body, c.shown)) << shown.body.substr(0, 400);
    }
}
