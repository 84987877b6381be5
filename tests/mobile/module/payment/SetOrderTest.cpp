// Setting the order with the backend: what is sent (the attempt count, the
// in-store mode's new registration), how each reply reads (accepted only
// for a number above 0; refusals with their fresh data handed on first and
// the promotions the backend no longer accepts taken off the customer), and
// the payment-status request.
#include "mobile/module/payment/PaymentFixture.h"

#include "mobile/model/Account.h"
#include "mobile/model/domain/Customer.h"
#include "mobile/model/domain/Promotion.h"
#include "mobile/service/events/OrderServiceEvents.h"
#include "mobile/service/events/UpdateServiceEvents.h"
#include "mobile/service/remote/ResponseError.h"

namespace payment_test {
namespace {

using mobile::service::events::OrderServiceEvent;
using mobile::service::events::OrderServiceResponseEvent;
using mobile::service::events::UpdateServiceResponseEvent;
using mobile::service::remote::ResponseError;

// Talks to the order logic over the event bus alone, with no screen open. A test sends a request,
// answers the recorded backend call, and then looks at the order, the customer and the events that
// came out.
class SetOrder : public PaymentFixture {
protected:
    // Has to run before request(), since it composes the app and makes the order. The payment
    // method id 21 is set here so that a test can find it again in registeredPaymentMethodId after
    // the order was accepted.
    void begin(const std::string& mode = "mode_standard") {
        compose(PHONE, mode);
        theOrder = order();
        theOrder->paymentMethodId = 21;
        for (const char* type : {OrderServiceResponseEvent::SET_ORDER_RESPONSE_COMPLETE,
                                 UpdateServiceResponseEvent::GET_PRICES_FOR_SPECIFIC_PRODUCTS_RESPONSE,
                                 UpdateServiceResponseEvent::GET_LOGISTICS_RESPONSE,
                                 UpdateServiceResponseEvent::GET_PAPER_TYPES_RESPONSE,
                                 UpdateServiceResponseEvent::GET_GENERAL_SETTINGS_RESPONSE})
            watches.push_back(bus->subscribe(type, [this, type](platform::Event& e) {
                // The types are noted in the order of arrival. ReplyCase::heard compares the whole
                // list, so fresh data sent after the completion instead of before it would fail.
                heard.push_back(type);
                // One handler serves events of two classes, and the cast that does not fit gives
                // null and is skipped. The response is kept because the event itself is gone by
                // the time the test looks.
                if (auto* done = dynamic_cast<OrderServiceResponseEvent*>(&e)) completed = done->response;
                if (auto* update = dynamic_cast<UpdateServiceResponseEvent*>(&e)) lastVersion = update->versionNumber;
            }));
    }
    void request() {
        bus->dispatchEvent(std::make_shared<OrderServiceEvent>(OrderServiceEvent::SET_ORDER_REQUESTED));
    }
    // Puts a guest with id 0 or a registered customer with id 7 into the account, and sets the
    // session back to "before". A later check can then tell a session taken from a reply from one
    // left alone.
    void customer(bool guest) {
        auto c = std::make_shared<mobile::model::domain::Customer>(guest ? 0 : 7, "ida.moss@demo.invalid", "Ida", "Moss");
        c->isGuest = guest;
        account->setCustomer(c);
        account->setSessionId(std::string("before"));
    }
    std::shared_ptr<mobile::model::transient::Order> theOrder;
    std::vector<platform::Subscription> watches;
    // Hides the list of the same name that the fixture fills through hear(). In these tests it
    // holds what the subscriptions of begin() noted.
    Lines heard;
    // Null until the first completion arrives, and then the latest one. The tests therefore ASSERT
    // it before they read its fault.
    std::shared_ptr<const mobile::service::remote::Response> completed;
    int lastVersion = 0;
};

TEST_F(SetOrder, TheFirstRequestSendsAttemptOneAndTwoRefusalsThenASuccessCountBackToNothing) {
    begin();
    request();
    ASSERT_EQ(calls->lines, (Lines{"setOrder"}));
    EXPECT_EQ(calls->lastOrder["attempt_num"].toInt(), 1);
    answerSetOrder(Value::object({{"code", "SO001"}}));
    request();
    EXPECT_EQ(calls->lastOrder["attempt_num"].toInt(), 2);
    // A refusal counts whether it comes with a code or just with an error text. The attempts sent
    // run 1, 2, 3, and the accepted third one sets the count back to 0, so the next order starts
    // at 1 again.
    answerSetOrder(Value::object({{"error", "busy"}}));
    request();
    EXPECT_EQ(calls->lastOrder["attempt_num"].toInt(), 3);
    answerSetOrder(Value::object({{"order_id", 12}}));
    EXPECT_EQ(theOrder->attemptNum, 0);
    EXPECT_EQ(theOrder->orderRemoteId, 12);
    // The method that was current when the order was accepted is remembered on the order, here the
    // 21 from begin().
    EXPECT_EQ(theOrder->registeredPaymentMethodId, 21);
}

// One backend reply and everything that should follow from it: the order's number, the fault's
// code and the events in their order. A number of 0 and an empty error mean "refused" and "no
// fault", and a row has just one of the two.
struct ReplyCase {
    const char* name;
    const char* reply;  // JSON
    bool inStore;
    int32_t remoteId;  // 0: refused
    const char* error;  // the refusal's code, "" for success
    Lines heard;
};

class SetOrderReplies : public SetOrder, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(SetOrderReplies, ReadAsTheBackendMeantThem) {
    const auto& c = GetParam();
    begin(c.inStore ? "mode_byod_kiosk" : "mode_standard");
    request();
    // The reply goes through the JSON parser, so a number, a number as text, null and a missing
    // key reach the code as different values.
    answerSetOrder(Value::fromJson(nlohmann::json::parse(c.reply)));
    EXPECT_EQ(heard, c.heard);
    ASSERT_TRUE(completed);
    EXPECT_EQ(theOrder->orderRemoteId, c.remoteId);
    if (std::string(c.error).empty()) {
        EXPECT_TRUE(completed->isSuccess());
    } else {
        ASSERT_TRUE(completed->fault());
        EXPECT_EQ(completed->fault()->error()->code(), c.error);
    }
}

// The completion stands last in each expected list, because listeners may use the fresh prices or
// logistics as soon as they hear that the order is complete.
const std::string DONE = OrderServiceResponseEvent::SET_ORDER_RESPONSE_COMPLETE;
const char* const UNKNOWN = "AMFPHP_RUNTIME_ERROR";
const char* const PRICES = "Prices do not match values from database.";
const char* const BREAKS = R"("priceBreaks": {"products": [], "prices": []})";

// A number above 0 wins over everything else: with order_id 9 the price breaks in the same reply
// are ignored. Without one, a given code is kept, and fresh data without a code reads as changed
// prices. Logistics alone in the in-store mode are not fresh data, so that reply ends as the
// unknown error and hands nothing on.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetOrderReplies,
    ::testing::Values(
        ReplyCase{"ANumberIsAccepted", R"({"order_id": 12})", false, 12, "", {DONE}},
        ReplyCase{"ANumberAsTextIsAccepted", R"({"order_id": "12"})", false, 12, "", {DONE}},
        ReplyCase{"NullIsARefusal", R"({"order_id": null})", false, 0, UNKNOWN, {DONE}},
        ReplyCase{"NoughtIsARefusal", R"({"order_id": 0})", false, 0, UNKNOWN, {DONE}},
        ReplyCase{"NotANumberIsARefusal", R"({"order_id": "x"})", false, 0, UNKNOWN, {DONE}},
        ReplyCase{"NothingAtAllIsUnknown", R"({})", false, 0, UNKNOWN, {DONE}},
        ReplyCase{"InvalidPromotions", R"({"code": "SO001", "error": "no"})", false, 0, "SO001", {DONE}},
        ReplyCase{"ChangedPricesBySentence", R"({"code": "Prices do not match values from database."})", false, 0,
                  PRICES, {DONE}},
        ReplyCase{"FreshDataWithoutACodeIsChangedPrices",
                  R"({"priceBreaks": {"products": [], "prices": []}, "papertypes": {"data": [], "version": {"version": 4}}})",
                  false, 0, PRICES,
                  {"getPricesForSpecificProductsResponse", "getPaperTypesResponse", DONE}},
        ReplyCase{"MissingImagesWithPriceBreaksStillHandsThemOn",
                  R"({"code": "SO010", "priceBreaks": {"products": [], "prices": []}})", false, 0, "SO010",
                  {"getPricesForSpecificProductsResponse", DONE}},
        ReplyCase{"AcceptedWithFreshDataIgnoresTheData", R"({"order_id": 9, "priceBreaks": {"products": [], "prices": []}})",
                  false, 9, "", {DONE}},
        ReplyCase{"StoreSettingsAndLogistics",
                  R"({"logistics": {"data": [], "version": {"version": 2}}, "storeInfo": {"data": {}, "version": {"version": 3}}})",
                  false, 0, PRICES, {"getLogisticsResponse", "getGeneralSettingsResponse", DONE}},
        ReplyCase{"InStoreLogisticsAloneAreNoFreshData", R"({"logistics": {"data": [], "version": {"version": 2}}})", true,
                  0, UNKNOWN, {DONE}}),
    [](const ::testing::TestParamInfo<ReplyCase>& info) { return std::string(info.param.name); });

TEST_F(SetOrder, AGuestTakesTheRepliesSessionAndARegisteredCustomerKeepsHis) {
    begin();
    customer(true);
    request();
    answerSetOrder(Value::object({{"order_id", 12}, {"session_id", "guest-session"}}));
    EXPECT_EQ(account->sessionId(), std::optional<std::string>("guest-session"));
    // Takes away the number from the first reply, so that the second request starts from an order
    // without one, like the first.
    theOrder->orderRemoteId = 0;
    customer(false);
    request();
    // The reply offers the session "other", but customer(false) has just put a registered customer
    // with the session "before" in place, and his session stays.
    answerSetOrder(Value::object({{"order_id", 13}, {"session_id", "other"}}));
    EXPECT_EQ(account->sessionId(), std::optional<std::string>("before"));
}

TEST_F(SetOrder, RefusedPromotionsLeaveTheCustomerAndAllAcceptedClearTheExclusions) {
    begin();
    customer(false);
    auto manual = std::make_shared<mobile::model::domain::Promotion>(1, "Ten off", "TEN", false);
    auto automatic = std::make_shared<mobile::model::domain::Promotion>(2, "Free post", "", true);
    account->customer()->addManualPromotion(manual);
    // The manual code starts out excluded, so that the first reply has something to clear. With an
    // empty list before it, the check after that reply would prove nothing.
    account->customer()->setExcludePromotion({manual});
    theOrder->setPromotions({manual, automatic});
    request();
    // Both promotions of the order, 1 and 2, are listed as accepted, so the exclusions are emptied
    // and the manual code stays. The reply has no order number, so the request can be sent again.
    answerSetOrder(Value::fromJson(nlohmann::json::parse(
        R"({"promotions": [{"PROMOTION_ID": 1, "AUTO_PROMO": 0}, {"PROMOTION_ID": 2, "AUTO_PROMO": 1}]})")));
    EXPECT_TRUE(account->customer()->getExcludePromotion().empty());
    EXPECT_EQ(account->customer()->getManualPromotion().size(), 1u);
    request();
    // Now neither is accepted, and the two kinds go different ways. The manual promotion 1 is
    // taken off the customer, while the automatic 2 is put on the exclusion list, since it would
    // otherwise be applied again without anyone typing a code.
    answerSetOrder(Value::fromJson(nlohmann::json::parse(R"({"promotions": []})")));
    EXPECT_TRUE(account->customer()->getManualPromotion().empty()) << "the manual code left the customer";
    ASSERT_EQ(account->customer()->getExcludePromotion().size(), 1u);
    EXPECT_EQ(account->customer()->getExcludePromotion().front()->getRemoteId(), 2);
    ASSERT_TRUE(completed && completed->fault());
    // The reply has neither a code nor an order number. The list of promotions in it is enough to
    // make the refusal read as changed prices and not as the unknown error.
    EXPECT_EQ(completed->fault()->error(), ResponseError::SET_ORDER_INVALID_PRICES());
}

TEST_F(SetOrder, ATransportFaultPassesUnchangedAndTheStatusCheckAsksForTheOrdersNumber) {
    begin();
    request();
    answerFault<OrderServiceResponseEvent>(OrderServiceResponseEvent::SET_ORDER_RESPONSE, ResponseError::CONNECTION_ERROR(),
                                           "offline");
    ASSERT_TRUE(completed && completed->fault());
    EXPECT_EQ(completed->fault()->error(), ResponseError::CONNECTION_ERROR());
    EXPECT_EQ(completed->fault()->description(), "offline");
    // The count goes up with the sending and goes back to 0 only with an accepted order. A request
    // that got no usable reply therefore still counts as an attempt.
    EXPECT_EQ(theOrder->attemptNum, 1) << "the attempt was counted";
    theOrder->orderRemoteId = 44;
    bus->dispatchEvent(std::make_shared<OrderServiceEvent>(OrderServiceEvent::CHECK_ORDER_PAYMENT_REQUESTED));
    // With no order in the cart the request is still sent, with 0 for the order's number, so the
    // caller gets a reply either way.
    cart->setOrder(nullptr);
    bus->dispatchEvent(std::make_shared<OrderServiceEvent>(OrderServiceEvent::CHECK_ORDER_PAYMENT_REQUESTED));
    EXPECT_EQ(calls->lines, (Lines{"setOrder", "checkOrderPaymentStatus 44", "checkOrderPaymentStatus 0"}));
}

TEST_F(SetOrder, InTheStoreAnOrderNumberedBeforeIsRegisteredAgain) {
    begin("mode_byod_kiosk");
    request();
    // The number is set by hand, as if an earlier reply had brought it. In the in-store mode the
    // next request then becomes recreateOrder with the old number 31, while the order data goes
    // out with online_order_id 0 and so asks for a new one.
    theOrder->orderRemoteId = 31;
    request();
    EXPECT_EQ(calls->lines, (Lines{"setOrder", "recreateOrder 31"}));
    EXPECT_EQ(calls->lastOrder["online_order_id"].toInt(), 0);
}

}  // namespace
}  // namespace payment_test
