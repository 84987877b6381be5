/*
 * Drives the order and payment services over a loopback gateway and compares the exact text of the
 * call that each operation puts on the wire. Both services are rebuilt for each test over the same
 * bus, connection, properties and account, so a change to the account shows up in the next call.
 * The payment status is the exception: it is asked by a plain URL, and its answer comes back as an
 * event on the bus.
 */
#include "mobile/service/remote/OrderServiceImpl.h"

#include <gtest/gtest.h>

#include "mobile/service/events/OrderServiceEvents.h"
#include "mobile/service/remote/RecordingGateway.h"

namespace mobile::service::remote::test {
namespace {

using platform::Value;

class OrderServiceImplTest : public RecordingGatewayTest {
protected:
    std::unique_ptr<OrderServiceImpl> orders;
    std::unique_ptr<PaymentServiceImpl> payments;

    void SetUp() override {
        // The base must go first: it installs the gateway route that records and answers the calls
        // made below.
        RecordingGatewayTest::SetUp();
        orders = std::make_unique<OrderServiceImpl>(bus, *connection, props, account);
        payments = std::make_unique<PaymentServiceImpl>(bus, *connection, props, account);
    }
};

TEST_F(OrderServiceImplTest, EachOperationSendsItsArgumentsInTheBackendsOrder) {
    Value order = Value::object({{"kiosk_order_no", "K-9"}});
    // The keys stand in a different order from the expected arguments, so 501, 17.5, "AUD", 2.5, 0
    // comes out right only if each value is picked by its name.
    Value payment = Value::object({{"taxTotal", 0}, {"shippingTotal", 2.5}, {"currencyCode", "AUD"},
                                   {"paymentTotal", 17.5}, {"orderId", 501}});
    // The expected texts in the table leave their argument list open; this adds the last two
    // arguments and the closing bracket.
    const char* tail = R"(,"MobileIOS","2.1"])";
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { orders->setOrder(order); }, R"(setOrder ["sess-1",{"kiosk_order_no":"K-9"})"},
        {[&] { orders->recreateOrder(500, order); },
         R"(reCreateOrder [500,"K-9","sess-1",{"kiosk_order_no":"K-9"})"},
        {[&] { payments->setVCSCheckout(payment); }, R"(insertVCSRecord ["sess-1",501,17.5,"AUD",2.5,0)"},
        {[&] { payments->setQuickpayCheckout(payment); }, R"(insertQuickpayRecord ["sess-1",501,17.5,"AUD",2.5,0)"},
        {[&] { payments->setQuickpayV10Checkout(payment); },
         R"(insertQuickpay10Record ["sess-1",501,17.5,"AUD",2.5,0)"},
        {[&] { payments->setDIBSCheckout(payment); }, R"(insertDIBSRecord ["sess-1",501,17.5,"AUD",2.5,0)"},
        {[&] { payments->setWindcaveCheckout(payment); }, R"(insertWindcaveRecord ["sess-1",501,17.5,"AUD",2.5,0)"},
        {[&] { payments->setPayPalCheckout(Value::object({{"AMT", 3}})); },
         R"(requestSetExpressCheckout ["sess-1",12,{"AMT":3})"},
        {[&] { payments->getPayPalDetails("EC-1"); }, R"(requestGetExpressCheckoutDetails [12,{"TOKEN":"EC-1"})"},
        {[&] { payments->doPayPalPayment(Value::object({{"TOKEN", "EC-1"}})); },
         R"(requestDoExpressCheckoutPayment [12,"sess-1",{"TOKEN":"EC-1"})"},
        {[&] { payments->processPayAtStore(501); }, R"(processPayAtStoreOrder ["sess-1",501)"},
        {[&] { payments->processZeroOrder(501); }, R"(processZeroOrder ["sess-1",501)"},
    };
    // sentBy waits until the call is recorded, so one operation's call cannot be taken for the
    // next one's.
    for (const auto& [operation, expected] : cases) EXPECT_EQ(sentBy(operation), expected + tail);
}

TEST_F(OrderServiceImplTest, AGuestsOrderGoesWithAnEmptySessionWhileItsPaymentTakesTheAccountsSession) {
    account.current->isGuest = true;
    EXPECT_EQ(sentBy([&] { orders->setOrder(Value::object()); }), R"(setOrder ["",{},"MobileIOS","2.1"])");
    EXPECT_EQ(sentBy([&] { payments->processZeroOrder(7); }), R"(processZeroOrder ["sess-1",7,"MobileIOS","2.1"])");
    account.current->isGuest = false;
    // A missing session is sent as null, which differs from the empty string that a guest's order
    // carries.
    account.session.reset();
    EXPECT_EQ(sentBy([&] { orders->setOrder(Value::object()); }), R"(setOrder [null,{},"MobileIOS","2.1"])");
}

TEST_F(OrderServiceImplTest, ThePaymentStatusIsAskedOnTheOrdersRoute) {
    server.on("/web/app.php/MobileIOS/12/brisola_frontend/order/0/payment_status",
              test_support::ScriptedResponse::json(R"({"status":"success","data":"Success"})"));
    std::string status;
    // Subscribed before the request is made, and held in a local so that the handler stays in
    // place while the loop runs.
    auto subscription = bus.subscribe("orderPaymentStatusResponse", [&](platform::Event& e) {
        status = dynamic_cast<events::ServiceResponseEvent&>(e).result().toString();
    });
    orders->checkOrderPaymentStatus(0);
    ASSERT_TRUE(runUntil([&] { return !status.empty(); }));
    EXPECT_EQ(status, "Success");
}

}  // namespace
}  // namespace mobile::service::remote::test
