// PayPal's review: the order once more as a read-only summary whose
// "orderNow" validates the promotions (standard mode only), gets the
// checkout details and completes the payment, each failed step retried
// alone ("S1003", "S1004"), an unsuccessful payment ("S1002") ending at the
// cart; pictures under build/review/payment.
#include "mobile/module/payment/PaymentFixture.h"
#include "mobile/module/payment/summary/SummaryRowPictures.h"

#include "mobile/model/domain/Product.h"
#include "mobile/model/domain/ProductPriceBreak.h"
#include "mobile/model/domain/Store.h"
#include "mobile/model/transient/ProductPriceBreaksLks.h"
#include "mobile/module/payment/LogisticDoubles.h"
#include "mobile/module/payment/summary/PayPalSummaryController.h"
#include "mobile/service/events/OrderServiceEvents.h"
#include "mobile/service/events/PromotionEvent.h"
#include "mobile/service/remote/ResponseError.h"

namespace payment_test {
namespace {

using mobile::model::transient::JobDetail;
using mobile::module::payment::PayPalSummaryController;
using mobile::service::events::PaymentServiceResponseEvent;
using mobile::service::events::PromotionEvent;
using mobile::service::remote::ResponseError;

// A master line of `quantity` at `price` each.
std::shared_ptr<JobDetail> jobLine(const std::string& title, int32_t productId, int32_t quantity, double price) {
    // The one id serves as the product's constructor argument, its primary key and the last
    // argument of its single price break, so a line built here refers to one product throughout.
    auto product = std::make_shared<mobile::model::domain::Product>(productId);
    product->title = title;
    product->maincatCode = "C";
    product->setPrimaryKey(productId);
    auto lks = std::make_shared<mobile::model::transient::ProductPriceBreaksLks>(
        product, std::vector<mobile::model::domain::ProductPriceBreakPtr>{
                     std::make_shared<mobile::model::domain::ProductPriceBreak>(price, 1, productId)});
    auto detail = std::make_shared<JobDetail>(lks);
    detail->type = JobDetail::MASTER_PRODUCT_TYPE;
    detail->setQuantity(quantity);
    detail->setIntPricePerItem(price);
    // The total is worked out here and not passed in: 20 prints at 0.5 give 10. The sale price
    // equals the plain price and the promotion discount is 0, so the line carries no promotion.
    detail->setIntTotalPrice(price * quantity);
    detail->setSalePrice(price);
    detail->setPromoDiscount(0);
    return detail;
}

class PayPalReview : public PaymentFixture {
protected:
    // Callers choose the mode and the device. The order, the logistics, the token and the
    // interception are in place before open() at the end, so the screen starts with its data
    // complete. The test that loops over devices calls this once per device, and compose() starts
    // each round.
    void begin(const std::string& mode = "mode_standard", const Device& device = PHONE) {
        compose(device, mode);
        auto prints = jobLine("Photo prints 6x4", 1, 20, 0.5);
        auto job = std::make_shared<mobile::model::transient::Job>();
        job->jobDetails = {prints};
        auto o = order(14);
        o->jobs().push_back(job);
        o->orderTotalBeforePromo = 14;
        // This walks the order's jobs, so it has to follow the push_back above; on an order
        // without jobs it would picture nothing. The one master line here takes the first demo
        // photo.
        pictureMasterLines(*o, [this](auto& product, const std::string& photo) { pictureProduct(product, photo); });
        logistics->method = logisticMethod("P");
        logistics->store = std::make_shared<mobile::model::domain::Store>("12 George Street", "George Street store");
        injector->mapValue<mobile::controller::navDef::LogisticChoices>(logistics);
        // The token comes back in two places: as the argument of the details request and as
        // "TOKEN" in theDetails(), from which the payment takes it.
        cart->paypalCheckoutToken = "EC-12-abc";
        // The handler counts the request and sends no answer. A test in standard mode therefore
        // stays at the validation step until it calls validated().
        intercept(PromotionEvent::VALIDATE_PROMOTION_TO_SERVER, [this](platform::Event&) { ++validations; });
        open("PayPalSummaryController", PaymentMethod::PAYPAL);
    }
    std::shared_ptr<PayPalSummaryController> screen() { return screenAs<PayPalSummaryController>(); }
    void orderNow() { press(screen()->summaryContent(), "Order now"); }
    // Success and failure carry the same empty payload and differ in the event type alone.
    void validated(bool fine = true) {
        send<PromotionEvent>(fine ? PromotionEvent::VALIDATE_PROMOTION_TO_SERVER_SUCCESS
                                  : PromotionEvent::VALIDATE_PROMOTION_TO_SERVER_FAIL,
                             std::nullopt, std::optional<mobile::service::events::PromotionList>{});
    }
    // The answer counts as details when its "ACK" is "Success"; a "Failure" passed through here
    // leads to the retry question.
    void details(const Value& result) {
        answer<PaymentServiceResponseEvent>(PaymentServiceResponseEvent::GET_PAYPAL_DETAILS_RESPONSE, result);
    }
    void paid(const Value& result) {
        answer<PaymentServiceResponseEvent>(PaymentServiceResponseEvent::DO_PAYPAL_PAYMENT_RESPONSE, result);
    }
    // More fields than the payment needs: of the six, "TOKEN" and "PAYERID" alone are expected in
    // the payment request, which shows that the rest is not passed on.
    static Value theDetails() {
        return Value::object({{"TOKEN", "EC-12-abc"}, {"ACK", "Success"}, {"TIMESTAMP", "t"}, {"VERSION", "204"},
                              {"BUILD", "1"}, {"PAYERID", "P1"}});
    }
    // Counts requests, not answers: the first press makes it 1 and a retry after a failed
    // validation makes it 2.
    int validations = 0;
    // The fixture keeps this object and begin() fills it and maps it into the injector, so a
    // second begin() in the same test reuses it.
    std::shared_ptr<ChosenLogistics> logistics = std::make_shared<ChosenLogistics>();
};

TEST_F(PayPalReview, OrderNowValidatesGetsTheDetailsAndPaysWithThemToTheConfirmation) {
    begin();
    orderNow();
    EXPECT_EQ(validations, 1);
    // The wait message is already up while the validation is still unanswered.
    EXPECT_EQ(alerts->said.back(), "wait finalisingOrderPleaseWait");
    validated();
    // An assertion, because the next check reads the argument of the last call and would mean
    // nothing if another call had been made.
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
    // Without the check the press leads straight to the details request, so the tests about later
    // steps use this mode and need no validated().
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
    // The retry asks for the validation again and nothing more: the details request waits for a
    // success.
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
    // The retried request now fails as a connection fault instead of an answer without success.
    // Both kinds of failure offer "Retry".
    answerFault<PaymentServiceResponseEvent>(PaymentServiceResponseEvent::GET_PAYPAL_DETAILS_RESPONSE,
                                             ResponseError::CONNECTION_ERROR());
    answerAlert("Retry");
    details(theDetails());
    answerFault<PaymentServiceResponseEvent>(PaymentServiceResponseEvent::DO_PAYPAL_PAYMENT_RESPONSE,
                                             ResponseError::CONNECTION_ERROR());
    answerAlert("Retry");
    // Three details requests: the press, the retry after "ACK" "Failure" and the retry after the
    // fault. Two payment requests: the one that follows the good details and its own retry.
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
    // The message is shown and not asked, so it is closed with "OK" and there is no retry, unlike
    // a payment whose request failed with a fault.
    EXPECT_EQ(alerts->said.back(), "show transactionFailed");
    answerAlert("OK");
    settle();
    EXPECT_EQ(chain(), (Lines{"CartProcess"}));
    // The payment flow may be gone once the cart has opened, so a null flow counts as not
    // continued.
    EXPECT_EQ(flow() ? flow()->continued : 0, 0);
}

TEST_F(PayPalReview, TheReviewIsTheOrdersReadOnlySummaryWithOrderNow) {
    for (const Device* device : {&PHONE, &TABLET}) {
        SCOPED_TRACE(device->name);
        begin("mode_standard", *device);
        auto& content = *screen()->summaryContent();
        ASSERT_TRUE(content.visible());
        ASSERT_TRUE(content.orderItemsList && content.orderItemsList->adapter());
        EXPECT_EQ(content.orderItemsList->adapter()->getCount(), 1u) << "the order's master line";
        // 1.50 more than the 14 that begin() gives the order.
        EXPECT_EQ(content.totalView->text(), "$15.50") << "the total with the tax (prices exclude it)";
        EXPECT_EQ(content.shippingDescriptionView->text(), "Pick up at the store");
        EXPECT_EQ(content.submitButton->labelView->text(), "Order now");
        EXPECT_FALSE(content.changeShippingButton->visible()) << "read-only";
        EXPECT_FALSE(content.payPalButton->visible());
        EXPECT_FALSE(content.termsPanel->visible());
        loadPictures();
        // The count matters as much as the checks inside: with no rows at all they would pass
        // unseen. The phone's row is expected to have no picture view.
        EXPECT_EQ(expectRowsShowTheirProducts(content.orderItemsList, !device->phone), 1u);
        review("paypal-review", *device);
        // Pressed last, so the picture above shows the review before the press. The validation is
        // still unanswered when the button is found disabled.
        orderNow();
        EXPECT_TRUE(content.submitButton->disabled()) << "pressed once for good";
    }
}

}  // namespace
}  // namespace payment_test
