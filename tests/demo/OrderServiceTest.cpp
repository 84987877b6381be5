/*
 * Drives the order and payment services against the demo backend and checks two things: the
 * response events on the bus and the JSON records the backend leaves in its state folder. A
 * typical test places an order, registers a payment under the returned id, presses a button of the
 * gateway's page and then asks for the payment status. Calls answer through events, so each one is
 * followed by a wait for its response type before the next step relies on it. Both services share
 * one account, which is how the session gained from an order reaches the payment calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "demo/ServiceFixture.h"
#include "mobile/service/events/OrderServiceEvents.h"
#include "mobile/service/remote/OrderServiceImpl.h"

using namespace platform;
using namespace demo_tests;
using mobile::service::events::OrderServiceResponseEvent;
using mobile::service::events::PaymentServiceResponseEvent;
using mobile::service::remote::OrderServiceImpl;
using mobile::service::remote::PaymentServiceImpl;

namespace {

class OrderServiceTest : public DemoServiceTest {
protected:
    // The base set-up comes first because the services are built from its bus and connection.
    // Tests start as a guest; those that need a customer with a session call loggedInCustomer()
    // themselves.
    void SetUp() override {
        DemoServiceTest::SetUp();
        orders = std::make_unique<OrderServiceImpl>(bus, *connection, properties, account);
        payments = std::make_unique<PaymentServiceImpl>(bus, *connection, properties, account);
        account.current = std::make_shared<mobile::model::domain::Customer>(17, "guest@demo.invalid");
        account.current->isGuest = true;
        // These are the response types that the tests below wait for with next().
        listen({OrderServiceResponseEvent::SET_ORDER_RESPONSE, OrderServiceResponseEvent::ORDER_PAYMENT_STATUS_RESPONSE,
                PaymentServiceResponseEvent::SET_CHECKOUT_PAYMENT_RESPONSE,
                PaymentServiceResponseEvent::GET_PAYPAL_DETAILS_RESPONSE,
                PaymentServiceResponseEvent::DO_PAYPAL_PAYMENT_RESPONSE});
    }
    // The services go before the base tears down, since they were built on its bus and connection.
    void TearDown() override {
        orders.reset();
        payments.reset();
        DemoServiceTest::TearDown();
    }

    // Sets no jobs, only a total and a kiosk number; the history still counts such an order as one
    // job ("/1").
    static Value order(double total, const char* kioskOrderNo = "") {
        return mobile::service::remote::vo::outgoing(
            "OrderVO", Value::object({{"order_total", total}, {"kiosk_order_no", kioskOrderNo}}));
    }
    // Reads a record straight from the backend's folder: ".json" is the order, ".payment.json" its
    // payment. With exceptions turned off, a missing or malformed file gives a discarded value
    // instead of a parse error, and the test then fails at its first access to a field.
    nlohmann::json stored(long long id, const char* suffix = ".json") {
        std::ifstream in(backend().stateFolder() / "orders" / (std::to_string(id) + suffix));
        return nlohmann::json::parse(in, nullptr, false);
    }
    // Sends the order and waits for its answer, so the id it returns can be used at once. Not for
    // tests that need two orders pending together.
    long long placed(const Value& o) {
        orders->setOrder(o);
        auto answer = next(OrderServiceResponseEvent::SET_ORDER_RESPONSE);
        // The message after << is evaluated only when the expectation fails, so a null fault is
        // not dereferenced on success. A fatal ASSERT would not compile here, as it needs a
        // function returning void.
        EXPECT_FALSE(answer->fault()) << answer->fault()->description();
        // The checkout keeps a guest's order session for the payment calls.
        if (account.current->isGuest) account.session = answer->result()["session_id"].toString();
        return answer->result()["order_id"].toInt64();
    }
    // Folds a fault into the text, for example "fault:No such order", so that one string
    // comparison covers both outcomes.
    std::string paymentStatus(long long id) {
        orders->checkOrderPaymentStatus(static_cast<int>(id));
        auto answer = next(OrderServiceResponseEvent::ORDER_PAYMENT_STATUS_RESPONSE);
        return answer->fault() ? "fault:" + answer->fault()->description() : answer->result().toString();
    }
    // Presses a button of the gateway's page, as the web view would.
    HttpResponse press(const std::string& gateway, long long id, const std::string& button) {
        HttpRequest request("POST", backend().url("/quenlowPHP/latest/web/app.php/MobileAndroid/" +
                                                  std::to_string(kUserGroup) + "/public/payment/" + gateway + "/" +
                                                  std::to_string(id) + "/" + button));
        // The tests check the 303 itself; following the redirect would report the status of its
        // target instead.
        request.followRedirects = false;
        return fetch(std::move(request));
    }

    // Held by pointer so that they can be built after the base's set-up and dropped before its
    // tear-down.
    std::unique_ptr<OrderServiceImpl> orders;
    std::unique_ptr<PaymentServiceImpl> payments;
};

using P = PaymentServiceResponseEvent;

}  // namespace

TEST_F(OrderServiceTest, AGuestOrderGoesOutWithAnEmptySessionAndGetsOneBack) {
    orders->setOrder(order(12.5));
    auto answer = next(OrderServiceResponseEvent::SET_ORDER_RESPONSE);
    const long long id = answer->result()["order_id"].toInt64();
    // rfind with position 0 matches only at the start, so 0 means "begins with": order 12 needs a
    // session starting "guest-12-".
    EXPECT_EQ(answer->result()["session_id"].toString().rfind("guest-" + std::to_string(id) + "-", 0), 0u);
    // "session" is what the request carried, empty for a guest; "sessionId" is what the backend
    // handed back.
    EXPECT_EQ(stored(id)["session"], "");
    EXPECT_EQ(stored(id)["sessionId"], answer->result()["session_id"].toString());
    EXPECT_EQ(stored(id)["order"]["order_total"], 12.5);
    EXPECT_EQ(stored(id)["order"]["object_name"], "order");
}

TEST_F(OrderServiceTest, ACustomersOrderCarriesTheSessionAndShowsInTheOrderHistory) {
    const long long customer = loggedInCustomer("orders@demo.invalid");
    // Separately built orders are two orders, even while both are pending.
    orders->setOrder(order(3));
    // Sent before the first answer is awaited, which placed() would not allow.
    orders->setOrder(order(3));
    const long long first = next(OrderServiceResponseEvent::SET_ORDER_RESPONSE)->result()["order_id"].toInt64();
    const long long second = next(OrderServiceResponseEvent::SET_ORDER_RESPONSE)->result()["order_id"].toInt64();
    EXPECT_NE(first, second);
    EXPECT_EQ(stored(first)["session"], *account.session);
    EXPECT_EQ(stored(first)["customer"], customer);

    // Both went out at once: the backend may number them in either order.
    AmfMessage history = call("getOrders", {*account.session, kUserGroup});
    ASSERT_EQ(history.body.size(), 2u) << history.body.toJsonText();
    EXPECT_EQ(history.body[0]["order_id"].toInt64(), std::min(first, second));
    EXPECT_EQ(history.body[1]["order_id"].toInt64(), std::max(first, second));
    // The history's fields: the number with its job count after a "/", the
    // dates as database timestamps, the status until the order is paid.
    const Value& row = history.body[0];
    EXPECT_EQ(row["order_number"].toString(), std::to_string(std::min(first, second)) + "/1") << row.toJsonText();
    // 19 characters is the length of "2024-01-31 12:00:00", a date and time without fractions or
    // zone.
    EXPECT_EQ(row["order_date"].toString().size(), 19u) << row.toJsonText();
    EXPECT_EQ(row["last_updated"], row["order_date"]);
    EXPECT_EQ(row["order_status"], Value("Received"));
    for (const char* field : {"order_total", "description", "job_id"}) EXPECT_TRUE(row.has(field)) << field;
}

TEST_F(OrderServiceTest, TheHistoryDescribesAnOrderAndEachOfItsJobsByProductsAndPrices) {
    loggedInCustomer("products@demo.invalid");
    // Lines priced from the catalogue: product 101 at 0.45 each, 201 at 39.95.
    auto line = [](const char* type, long long product, int quantity, double price, const char* name) {
        return mobile::service::remote::vo::outgoing(
            "JobDetailVO", Value::object({{"type", type}, {"product_id", product}, {"quantity", quantity},
                                          {"sale_price", price}, {"description1", name}}));
    };
    // Jobs go out numbered 0 until a kiosk numbers them.
    auto job = [](Value lines, double total) {
        return mobile::service::remote::vo::outgoing(
            "JobVO", Value::object({{"job_id", 0}, {"job_details", std::move(lines)}, {"job_total", total}}));
    };
    // 3 x 0.45 = 1.35; with the book's 39.95 this makes the order total of 41.30.
    const Value prints = job(Value::array({line("MASTER_PRODUCT", 101, 3, 0.45, "Print 4x6")}), 1.35);
    // The extra pages line has product 0 and price 0, and must not show up in the job's
    // description.
    const Value book = job(Value::array({line("MASTER_PRODUCT", 201, 1, 39.95, "Classic photo book"),
                                         line("EXTRA_PAGES", 0, 4, 0, "Extra pages")}),
                           39.95);
    const Value twoJobs = mobile::service::remote::vo::outgoing(
        "OrderVO", Value::object({{"order_total", 41.3}, {"jobs", Value::array({prints, book})}}));
    const long long id = placed(twoJobs);
    AmfMessage history = call("getOrders", {*account.session, kUserGroup});
    ASSERT_EQ(history.body.size(), 1u) << history.body.toJsonText();
    const Value row = history.body[0];
    EXPECT_EQ(row["order_number"].toString(), std::to_string(id) + "/2");
    // The order's description joins the products of its jobs in job order, separated by commas.
    EXPECT_EQ(row["description"].toString(), "3 \u00d7 Print 4x6, 1 \u00d7 Classic photo book")
        << "the products, not a count of jobs";
    // Every job with its own number, products and price.
    const Value jobs = row["jobs"];
    ASSERT_EQ(jobs.size(), 2u) << row.toJsonText();
    // Order 12 would number its jobs 121 and 122, and the row itself carries the first job's
    // number.
    EXPECT_EQ(row["job_id"].toInt64(), id * 10 + 1) << "a job sent without a number is numbered by the order";
    EXPECT_EQ(jobs.at(0)["job_id"].toInt64(), id * 10 + 1);
    EXPECT_EQ(jobs.at(1)["job_id"].toInt64(), id * 10 + 2);
    EXPECT_EQ(jobs.at(0)["description"].toString(), "3 \u00d7 Print 4x6");
    EXPECT_EQ(jobs.at(1)["description"].toString(), "1 \u00d7 Classic photo book");
    EXPECT_DOUBLE_EQ(jobs.at(0)["job_total"].toNumber(), 1.35);
    EXPECT_DOUBLE_EQ(jobs.at(1)["job_total"].toNumber(), 39.95);
}

TEST_F(OrderServiceTest, ARecreatedKioskOrderSendsThePreviousIdAndItsKioskNumberFirst) {
    const long long previous = placed(order(8, "K-77"));
    // The new order has its own kiosk number, so the record shows that K-78 is kept and not the
    // K-77 of the order it replaces.
    orders->recreateOrder(static_cast<int>(previous), order(8, "K-78"));
    auto answer = next(OrderServiceResponseEvent::SET_ORDER_RESPONSE);
    ASSERT_FALSE(answer->fault());
    const long long id = answer->result()["order_id"].toInt64();
    EXPECT_EQ(stored(id)["previousOrderId"], previous);
    EXPECT_EQ(stored(id)["kioskOrderNo"], "K-78");
    // The event carries the arguments of the request it answers. They are checked by position, as
    // the call passes them by order and not by name.
    EXPECT_EQ(answer->requestArguments().size(), 6u);
    EXPECT_EQ(answer->requestArguments()[4], Value("MobileAndroid"));
}

TEST_F(OrderServiceTest, EachGatewayRegistersThePaymentAndThePagePaysIt) {
    using Register = void (PaymentServiceImpl::*)(const Value&);
    // Each name serves twice: as the method in the stored payment and as the gateway's segment in
    // the page's address.
    const std::pair<Register, const char*> gateways[] = {
        {&PaymentServiceImpl::setVCSCheckout, "vcs"},
        {&PaymentServiceImpl::setQuickpayCheckout, "quickpay"},
        {&PaymentServiceImpl::setQuickpayV10Checkout, "quickpay10"},
        {&PaymentServiceImpl::setDIBSCheckout, "dibs"},
        {&PaymentServiceImpl::setWindcaveCheckout, "windcave"}};
    for (auto [registerPayment, gateway] : gateways) {
        SCOPED_TRACE(gateway);
        // A new order for each gateway, so that every round starts unpaid and "Pending" cannot be
        // hidden by the payment before it.
        const long long id = placed(order(20));
        ((*payments).*registerPayment)(Value::object({{"orderId", id}, {"paymentTotal", 17.5},
                                                      {"currencyCode", "AUD"}, {"shippingTotal", 2.5},
                                                      {"taxTotal", 0}}));
        EXPECT_FALSE(next(P::SET_CHECKOUT_PAYMENT_RESPONSE)->fault());
        nlohmann::json payment = stored(id, ".payment.json");
        EXPECT_EQ(payment["method"], gateway);
        EXPECT_EQ(payment["paymentTotal"], 17.5);
        EXPECT_EQ(payment["currencyCode"], "AUD");
        EXPECT_EQ(payment["shippingTotal"], 2.5);
        // Registering alone does not pay: the status turns to "Success" only after the page's
        // button is pressed.
        EXPECT_EQ(paymentStatus(id), "Pending");
        HttpResponse paid = press(gateway, id, "pay");
        EXPECT_EQ(paid.status, 303);
        EXPECT_EQ(paymentStatus(id), "Success");
    }
}

TEST_F(OrderServiceTest, ACancelledPageLeavesTheOrderUnpaidAndAnUnknownOrderHasNoStatus) {
    const long long id = placed(order(20));
    payments->setDIBSCheckout(Value::object({{"orderId", id}, {"paymentTotal", 20}, {"currencyCode", "DKK"},
                                             {"shippingTotal", 0}, {"taxTotal", 0}}));
    next(P::SET_CHECKOUT_PAYMENT_RESPONSE);
    EXPECT_EQ(press("dibs", id, "cancel").status, 303);
    EXPECT_EQ(paymentStatus(id), "Cancelled");
    // An id 1000 past the order just placed stands for one that does not exist.
    EXPECT_EQ(paymentStatus(id + 1000), "fault:No such order");
    // The order is real here; it is the gateway's name that the backend does not know.
    EXPECT_EQ(press("bitcoin", id, "pay").status, 404);
}

TEST_F(OrderServiceTest, PayAtStoreAndZeroOrdersCompleteAtOnceButOnlyForPlacedOrders) {
    const long long id = placed(order(0));
    // No page is pressed: the call itself completes the payment.
    payments->processZeroOrder(static_cast<int>(id));
    EXPECT_FALSE(next(P::SET_CHECKOUT_PAYMENT_RESPONSE)->fault());
    EXPECT_EQ(paymentStatus(id), "Success");
    payments->processPayAtStore(static_cast<int>(id + 1000));
    // The refusal arrives on the same event type as a success, told apart by its fault.
    auto refused = next(P::SET_CHECKOUT_PAYMENT_RESPONSE);
    ASSERT_TRUE(refused->fault());
    EXPECT_EQ(refused->fault()->description(), "UNKNOWN_ORDER");
}

TEST_F(OrderServiceTest, PayPalPaysOnlyAfterThePayerApprovedOnItsPage) {
    loggedInCustomer("paypal@demo.invalid");
    const long long id = placed(order(30));
    payments->setPayPalCheckout(Value::object({{"PAYMENTREQUEST_0_INVNUM", id}, {"AMT", 30}}));
    auto checkout = next(P::SET_CHECKOUT_PAYMENT_RESPONSE);
    ASSERT_EQ(checkout->result()["ACK"], Value("Success")) << checkout->result().toJsonText();
    const std::string token = checkout->result()["TOKEN"].toString();

    // Before approval the details call succeeds, but the missing PAYERID shows that nobody has
    // approved yet.
    payments->getPayPalDetails(token);
    auto before = next(P::GET_PAYPAL_DETAILS_RESPONSE);
    EXPECT_EQ(before->result()["ACK"], Value("Success"));
    EXPECT_FALSE(before->result().has("PAYERID"));
    EXPECT_EQ(before->requestArguments()[1]["TOKEN"], Value(token));
    // Paying now is turned down in the result's own fields, so the test reads the message there
    // and not from a fault.
    payments->doPayPalPayment(Value::object({{"TOKEN", token}}));
    EXPECT_EQ(next(P::DO_PAYPAL_PAYMENT_RESPONSE)->result()["L_SHORTMESSAGE0"], Value("Payer has not approved"));

    // The button on the page is the approval; the payment still needs the doPayPalPayment call
    // below.
    EXPECT_EQ(press("paypal", id, "pay").status, 303);
    payments->getPayPalDetails(token);
    EXPECT_EQ(next(P::GET_PAYPAL_DETAILS_RESPONSE)->result()["PAYERID"], Value("DEMOPAYER"));
    payments->doPayPalPayment(Value::object({{"TOKEN", token}, {"PAYERID", "DEMOPAYER"}}));
    auto paid = next(P::DO_PAYPAL_PAYMENT_RESPONSE);
    EXPECT_EQ(paid->result()["ACK"], Value("Success"));
    // Argument 1 is the session for this call, while for the details call it is the object holding
    // the token.
    EXPECT_EQ(paid->requestArguments()[1], Value(*account.session));
    EXPECT_EQ(paymentStatus(id), "Success");

    // A real order id inside the token is not enough: the rest has to match as well.
    payments->getPayPalDetails("EC-" + std::to_string(id) + "-forged");
    EXPECT_EQ(next(P::GET_PAYPAL_DETAILS_RESPONSE)->result()["ACK"], Value("Failure"));
}

// The payment request gives a tax total of 0 when the retailer's prices
// include tax: the payment record then says so, with the tax the order's
// total holds; a tax-exclusive order's record carries the tax it was sent.
TEST_F(OrderServiceTest, ThePaymentRecordSaysWhetherItsTotalIncludesTheOrdersTax) {
    struct Case {
        bool taxInclusive;
        double sentTax;
        nlohmann::json record;
    } cases[] = {
        {true, 0, {{"taxTotal", 0}, {"taxInclusive", true}, {"taxIncluded", "0.68"}}},
        {false, 0.68, {{"taxTotal", 0.68}, {"taxInclusive", false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taxInclusive ? "tax-inclusive" : "tax-exclusive");
        // The order sends tax_inclusive as the text "true" or "false", whereas the payment record
        // holds a boolean.
        const long long id = placed(mobile::service::remote::vo::outgoing(
            "OrderVO", Value::object({{"order_total", 7.48}, {"order_tax_total", 0.68},
                                      {"tax_inclusive", c.taxInclusive ? "true" : "false"}, {"kiosk_order_no", ""}})));
        payments->setWindcaveCheckout(Value::object({{"orderId", id}, {"paymentTotal", 7.48}, {"currencyCode", "AUD"},
                                                     {"shippingTotal", 0}, {"taxTotal", c.sentTax}}));
        EXPECT_FALSE(next(P::SET_CHECKOUT_PAYMENT_RESPONSE)->fault());
        nlohmann::json payment = stored(id, ".payment.json");
        // A key absent from the record reads as null, so it fails as a mismatch under its name
        // instead of throwing.
        for (const auto& [key, value] : c.record.items()) EXPECT_EQ(payment.value(key, nlohmann::json()), value) << key;
        // The loop checks only the keys listed in the case, so a field that must be absent needs
        // its own check.
        if (!c.taxInclusive) {
            EXPECT_FALSE(payment.contains("taxIncluded")) << payment.dump();
        }
    }
}
