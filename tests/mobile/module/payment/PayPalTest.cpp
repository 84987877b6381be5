// PayPal's payment screen: the token of SetExpressCheckout opens PayPal's
// page, an unsuccessful answer is "P1002" with PayPal's own message (the
// review is the summaries' test's).
#include "mobile/module/payment/PaymentFixture.h"

#include "mobile/service/events/OrderServiceEvents.h"
#include "mobile/service/events/PromotionEvent.h"
#include "mobile/service/remote/ResponseError.h"

namespace payment_test {
namespace {

using mobile::service::events::PaymentServiceResponseEvent;
using mobile::service::events::PromotionEvent;
using mobile::service::remote::ResponseError;

// Used both to configure the gateway and to build the expected address, so the two can't drift
// apart.
constexpr const char* PAYPAL_PAGE = "https://127.0.0.1:9/demo/gateway/paypal";

class PayPalScreen : public PaymentFixture {
protected:
    // Brings the screen to the point where it waits for the token. The order goes into the cart
    // before open(), which writes the payment method's id onto it, and the answer to setOrder
    // supplies the id 12.
    void begin() {
        compose();
        configure(PaymentMethod::PAYPAL, PAYPAL_PAGE, "/paypal/return", "/paypal/cancel");
        order();
        open("PayPalController", PaymentMethod::PAYPAL);
        answerSetOrder(Value::object({{"order_id", 12}}));
    }
};

TEST_F(PayPalScreen, ATokenOpensPayPalsPageAndItsReturnContinues) {
    begin();
    // The second call comes from the answer in begin(): the checkout is requested once the order
    // has its id, which is sent as the invoice number.
    ASSERT_EQ(calls->lines, (Lines{"setOrder", "requestSetExpressCheckout"}));
    EXPECT_EQ(calls->lastOrder["PAYMENTREQUEST_0_INVNUM"].toInt(), 12);
    answer<PaymentServiceResponseEvent>(PaymentServiceResponseEvent::SET_CHECKOUT_PAYMENT_RESPONSE,
                                        Value::object({{"ACK", "Success"}, {"TOKEN", "EC-12-abc"}}));
    EXPECT_EQ(cart->paypalCheckoutToken, "EC-12-abc");
    ASSERT_TRUE(page());
    EXPECT_EQ(page()->loads.back().url, std::string(PAYPAL_PAGE) + "?cmd=_express-checkout-mobile&token=EC-12-abc");
    // False means the web view is told not to load the address: the configured return path is
    // caught by the screen and not shown as a page.
    EXPECT_FALSE(page()->emitLocationChanging("https://127.0.0.1:9/paypal/return?token=EC-12-abc"));
    frames(1);
    settle();
    EXPECT_EQ(flow()->continued, 1);
}

TEST_F(PayPalScreen, AnUnsuccessfulAnswerIsP1002WithPayPalsMessageAndRetrySetsTheOrderAgain) {
    begin();
    answer<PaymentServiceResponseEvent>(PaymentServiceResponseEvent::SET_CHECKOUT_PAYMENT_RESPONSE,
                                        Value::object({{"ACK", "Failure"}, {"L_SHORTMESSAGE0", "Bad"},
                                                       {"L_LONGMESSAGE0", "The amount is not valid."}}));
    // The long message is the one shown and tracked, although a short one came too.
    EXPECT_EQ(alerts->said.back(), "ask The amount is not valid.");
    EXPECT_EQ(analytics->last["error"].toString(), "The amount is not valid.");
    answerAlert("Retry");
    // Retry starts from setOrder and doesn't just ask for a token again. The list ends there
    // because the test leaves the second setOrder unanswered.
    EXPECT_EQ(calls->lines, (Lines{"setOrder", "requestSetExpressCheckout", "setOrder"}));
}

}  // namespace
}  // namespace payment_test
