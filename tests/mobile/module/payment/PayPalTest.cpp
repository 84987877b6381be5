// PayPal's payment screen and its review: the token of SetExpressCheckout
// opens PayPal's page, an unsuccessful answer is "P1002" with PayPal's own
// message; the review validates the promotions (standard mode only), gets
// the checkout details and completes the payment, each failed step retried
// alone ("S1003", "S1004"), an unsuccessful payment ("S1002") ending at the
// cart.
#include "mobile/module/payment/PaymentFixture.h"

#include "mobile/module/payment/view/PayPalSummaryController.h"
#include "mobile/service/events/OrderServiceEvents.h"
#include "mobile/service/events/PromotionEvent.h"
#include "mobile/service/remote/ResponseError.h"

namespace payment_test {
namespace {

using mobile::module::payment::PayPalSummaryController;
using mobile::service::events::PaymentServiceResponseEvent;
using mobile::service::events::PromotionEvent;
using mobile::service::remote::ResponseError;

constexpr const char* PAYPAL_PAGE = "https://127.0.0.1:9/demo/gateway/paypal";

class PayPalScreen : public PaymentFixture {
protected:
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
    ASSERT_EQ(calls->lines, (Lines{"setOrder", "requestSetExpressCheckout"}));
    EXPECT_EQ(calls->lastOrder["PAYMENTREQUEST_0_INVNUM"].toInt(), 12);
    answer<PaymentServiceResponseEvent>(PaymentServiceResponseEvent::SET_CHECKOUT_PAYMENT_RESPONSE,
                                        Value::object({{"ACK", "Success"}, {"TOKEN", "EC-12-abc"}}));
    EXPECT_EQ(cart->paypalCheckoutToken, "EC-12-abc");
    ASSERT_TRUE(page());
    EXPECT_EQ(page()->loads.back().url, std::string(PAYPAL_PAGE) + "?cmd=_express-checkout-mobile&token=EC-12-abc");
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
    EXPECT_EQ(alerts->said.back(), "ask The amount is not valid.");
    EXPECT_EQ(analytics->last["error"].toString(), "The amount is not valid.");
    answerAlert("Retry");
    EXPECT_EQ(calls->lines, (Lines{"setOrder", "requestSetExpressCheckout", "setOrder"}));
}

class PayPalReview : public PaymentFixture {
protected:
    void begin(const std::string& mode = "mode_standard") {
        compose(PHONE, mode);
        order();
        cart->paypalCheckoutToken = "EC-12-abc";
        intercept(PromotionEvent::VALIDATE_PROMOTION_TO_SERVER, [this](platform::Event&) { ++validations; });
        open("PayPalSummaryController", PaymentMethod::PAYPAL);
    }
    void orderNow() { press(screenAs<PayPalSummaryController>()->content(), "Order now"); }
    void validated(bool fine = true) {
        send<PromotionEvent>(fine ? PromotionEvent::VALIDATE_PROMOTION_TO_SERVER_SUCCESS
                                  : PromotionEvent::VALIDATE_PROMOTION_TO_SERVER_FAIL,
                             std::nullopt, std::optional<mobile::service::events::PromotionList>{});
    }
    void details(const Value& result) {
        answer<PaymentServiceResponseEvent>(PaymentServiceResponseEvent::GET_PAYPAL_DETAILS_RESPONSE, result);
    }
    void paid(const Value& result) {
        answer<PaymentServiceResponseEvent>(PaymentServiceResponseEvent::DO_PAYPAL_PAYMENT_RESPONSE, result);
    }
    static Value theDetails() {
        return Value::object({{"TOKEN", "EC-12-abc"}, {"ACK", "Success"}, {"TIMESTAMP", "t"}, {"VERSION", "204"},
                              {"BUILD", "1"}, {"PAYERID", "P1"}});
    }
    int validations = 0;
};

TEST_F(PayPalReview, OrderNowValidatesGetsTheDetailsAndPaysWithThemToTheConfirmation) {
    begin();
    review("paypal-review", PHONE);
    orderNow();
    EXPECT_EQ(validations, 1);
    EXPECT_EQ(alerts->said.back(), "wait finalisingOrderPleaseWait");
    validated();
    ASSERT_EQ(calls->lines, (Lines{"requestGetExpressCheckoutDetails"}));
    EXPECT_EQ(calls->lastOrder.toString(), "EC-12-abc");
    details(theDetails());
    ASSERT_EQ(calls->lines, (Lines{"requestGetExpressCheckoutDetails", "requestDoExpressCheckoutPayment"}));
    EXPECT_EQ(calls->lastOrder.toJsonText(), R"({"TOKEN":"EC-12-abc","PAYERID":"P1"})");
    paid(Value::object({{"ACK", "Success"}}));
    EXPECT_EQ(flow()->continued, 1);
}

TEST_F(PayPalReview, InTheStoreThereIsNoPromotionCheck) {
    begin("mode_byod_kiosk");
    orderNow();
    EXPECT_EQ(validations, 0);
    EXPECT_EQ(calls->lines, (Lines{"requestGetExpressCheckoutDetails"}));
}

TEST_F(PayPalReview, AFailedValidationIsRetriedAloneAndTheDetailsFollowItsSuccess) {
    begin();
    orderNow();
    validated(false);
    EXPECT_EQ(alerts->said.back(), "ask promotionValidationFailed");
    answerAlert("Retry");
    EXPECT_EQ(validations, 2);
    EXPECT_TRUE(calls->lines.empty());
    validated();
    EXPECT_EQ(calls->lines, (Lines{"requestGetExpressCheckoutDetails"}));
}

TEST_F(PayPalReview, FailedDetailsAreS1004AndAFailedPaymentS1003EachRetriedAlone) {
    begin("mode_byod_kiosk");
    orderNow();
    details(Value::object({{"ACK", "Failure"}}));
    EXPECT_EQ(alerts->said.back(), "ask transactionFailed") << "details without success are no details";
    answerAlert("Retry");
    answerFault<PaymentServiceResponseEvent>(PaymentServiceResponseEvent::GET_PAYPAL_DETAILS_RESPONSE,
                                             ResponseError::CONNECTION_ERROR());
    answerAlert("Retry");
    details(theDetails());
    answerFault<PaymentServiceResponseEvent>(PaymentServiceResponseEvent::DO_PAYPAL_PAYMENT_RESPONSE,
                                             ResponseError::CONNECTION_ERROR());
    answerAlert("Retry");
    EXPECT_EQ(calls->lines,
              (Lines{"requestGetExpressCheckoutDetails", "requestGetExpressCheckoutDetails", "requestGetExpressCheckoutDetails",
                     "requestDoExpressCheckoutPayment", "requestDoExpressCheckoutPayment"}))
        << "the payment is retried without new details";
}

TEST_F(PayPalReview, AnUnsuccessfulPaymentIsS1002AndLeadsToTheCart) {
    begin("mode_byod_kiosk");
    orderNow();
    details(theDetails());
    paid(Value::object({{"ACK", "Failure"}, {"L_SHORTMESSAGE0", "Declined"}}));
    EXPECT_EQ(alerts->said.back(), "show transactionFailed");
    answerAlert("OK");
    settle();
    EXPECT_EQ(chain(), (Lines{"CartProcess"}));
    EXPECT_EQ(flow() ? flow()->continued : 0, 0);
}

}  // namespace
}  // namespace payment_test
