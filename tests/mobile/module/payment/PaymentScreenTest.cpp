// The payment screens on the virtual clock with scripted gateway addresses:
// setting the order, the registration and its order data, the gateway's
// address and parameters, the return, cancel and failure parts (also in one
// address, in a query, on another host), the errors with Retry, the screens
// without a page, a page that fails to load, and PayU's status polling with
// a leave that waits for the check.
#include "mobile/module/payment/PaymentFixture.h"

#include "mobile/module/payment/view/PaymentScreens.h"
#include "mobile/service/events/OrderServiceEvents.h"
#include "mobile/service/remote/ResponseError.h"

namespace payment_test {
namespace {

using mobile::module::payment::AbstractPaymentController;
using mobile::service::events::OrderServiceResponseEvent;
using mobile::service::events::PaymentServiceResponseEvent;
using mobile::service::remote::ResponseError;

// The default address of begin(). The expected addresses further down spell it out in full, so
// changing it means changing those literals too. The tests emit the web view's events by hand and
// read back the addresses it was given, so no server has to answer here.
constexpr const char* GATEWAY = "https://127.0.0.1:9/gateway/pay";

class PaymentScreens : public PaymentFixture {
protected:
    // Composes the app, makes the order and opens the method's screen, which sends setOrder by
    // itself. After this the call list holds one "setOrder" waiting for its reply, and a test goes
    // on with accepted() and then, for a method that registers its payment, registered(). The
    // listener is set before the screen opens, so a reset sent while opening would be heard too.
    void begin(PaymentMethod method, const std::string& url = GATEWAY, const std::string& mode = "mode_standard") {
        compose(PHONE, mode);
        hear({"cartPersistedOnlyResetRequest"});
        // Paying at the store and the zero payment open no page, so they get no address. For a
        // gateway with an address of its own, the three paths are the parts that the tests later
        // put into goTo().
        if (method != PaymentMethod::PAY_AT_STORE && method != PaymentMethod::ZERO_PAYMENT)
            configure(method, url, "/gateway/return", "/gateway/cancel", "/gateway/error");
        order();
        open(mobile::controller::navDef::PaymentMethods::screen(method), method);
    }
    std::shared_ptr<AbstractPaymentController> screen() { return screenAs<AbstractPaymentController>(); }
    // Replies to the waiting setOrder with an order number. The number comes back in the page's
    // address, so the default gives "?orderId=12" and accepted(13) after a retry gives
    // "?orderId=13".
    void accepted(int id = 12) { answerSetOrder(Value::object({{"order_id", id}})); }
    // Replies to the registration call. The screen sends that call after the order was accepted,
    // so this has to follow accepted().
    void registered() { answer<PaymentServiceResponseEvent>(PaymentServiceResponseEvent::SET_CHECKOUT_PAYMENT_RESPONSE, Value(true)); }
    // Gives the last address handed to the web view. Without a view or a load it gives "nothing",
    // so a comparison fails with a readable text instead of calling back() on an empty list.
    std::string loaded() {
        auto view = page();
        return view && !view->loads.empty() ? view->loads.back().url : std::string("nothing");
    }
    // The page goes to `url`; true when the screen let it.
    bool goTo(const std::string& url) {
        auto view = page();
        EXPECT_TRUE(view) << "no web view";
        // EXPECT_TRUE above does not end the function, so the null check is repeated here. Without
        // a view the result is false, which a caller could take for a refused address, and the
        // failure already noted tells the two apart.
        bool went = view && view->emitLocationChanging(url);
        frames(1);  // what the screen posted for after the web view's event
        settle();
        return went;
    }
    void loadComplete() {
        if (auto view = page()) view->emitComplete();
        frames(1);
    }
    // Counts the recorded status requests. rfind with position 0 is a test for the beginning of
    // the line, needed because the order number follows the name, as in "checkOrderPaymentStatus
    // 12".
    int statusChecks() const {
        return static_cast<int>(std::count_if(calls->lines.begin(), calls->lines.end(), [](const std::string& l) {
            return l.rfind("checkOrderPaymentStatus", 0) == 0;
        }));
    }
    // Replies to a status request. "Pending" keeps the polling going and "Success" marks the order
    // as paid.
    void status(const std::string& text) {
        answer<OrderServiceResponseEvent>(OrderServiceResponseEvent::ORDER_PAYMENT_STATUS_RESPONSE, Value(text));
    }
};

TEST_F(PaymentScreens, AGatewaySetsTheOrderRegistersThePaymentOpensItsPageAndItsReturnContinues) {
    begin(PaymentMethod::QUICKPAY);
    EXPECT_EQ(alerts->said, (Lines{"wait pleaseWaitProcessingYourOrder"}));
    ASSERT_EQ(calls->lines, (Lines{"setOrder"}));
    accepted();
    ASSERT_EQ(calls->lines, (Lines{"setOrder", "insertQuickpayRecord"}));
    // The registration carries the number from the reply, 12, together with the order's amounts.
    // The amounts travel as text with two decimals, and the comparison is on the whole JSON text,
    // so the order of the keys counts as well.
    EXPECT_EQ(calls->lastOrder.toJsonText(),
              R"({"orderId":12,"paymentTotal":"12.50","currencyCode":"AUD","shippingTotal":"4.00","taxTotal":"1.50"})");
    registered();
    EXPECT_EQ(loaded(), std::string(GATEWAY) + "?orderId=12");
    EXPECT_EQ(alerts->said.back(), "wait pleaseWaitRedirectingToQuickpay");
    EXPECT_TRUE(goTo("https://127.0.0.1:9/gateway/pay/card")) << "an unknown address goes on";
    // False means that the web view is kept from going there, because the flow takes over. The
    // "?ok=1" is cut off before the address is compared with the return part.
    EXPECT_FALSE(goTo("https://127.0.0.1:9/gateway/return?ok=1"));
    EXPECT_EQ(flow()->continued, 1);
    EXPECT_EQ(screen()->paymentStatus(), "Success");
}

// One configured address and the full address the web view should be given for it. The name
// becomes part of the test's name, so it has to be made of letters, digits and underscores.
struct AddressCase {
    const char* name;
    PaymentMethod method;
    const char* url;
    const char* expected;
};

class GatewayAddresses : public PaymentScreens, public ::testing::WithParamInterface<AddressCase> {};

// Each case runs the whole way through setOrder and the registration, since the page is opened
// after both replies. orderId comes first and the method's own parameter after it.
TEST_P(GatewayAddresses, CarryTheMethodsParameters) {
    const auto& c = GetParam();
    begin(c.method, c.url);
    accepted();
    registered();
    EXPECT_EQ(loaded(), c.expected);
}

// VCS adds the order number alone, DIBS and QUICKPAY_V10 add the language, and WINDCAVE adds the
// platform. In the last case the configured address already has "?shop=7", so the number is joined
// with "&" and not with a second question mark.
INSTANTIATE_TEST_SUITE_P(
    Cases, GatewayAddresses,
    ::testing::Values(
        AddressCase{"Vcs", PaymentMethod::VCS, GATEWAY, "https://127.0.0.1:9/gateway/pay?orderId=12"},
        AddressCase{"DibsWithTheLanguage", PaymentMethod::DIBS, GATEWAY,
                    "https://127.0.0.1:9/gateway/pay?orderId=12&language_id=-1"},
        AddressCase{"QuickpayV10WithTheLanguage", PaymentMethod::QUICKPAY_V10, GATEWAY,
                    "https://127.0.0.1:9/gateway/pay?orderId=12&language_id=-1"},
        AddressCase{"WindcaveWithThePlatform", PaymentMethod::WINDCAVE, GATEWAY,
                    "https://127.0.0.1:9/gateway/pay?orderId=12&applicationPlatformName=MobileAndroid"},
        AddressCase{"AQuestionMarkAlreadyThere", PaymentMethod::VCS, "https://127.0.0.1:9/gateway/pay?shop=7",
                    "https://127.0.0.1:9/gateway/pay?shop=7&orderId=12"}),
    [](const ::testing::TestParamInfo<AddressCase>& info) { return std::string(info.param.name); });

TEST_F(PaymentScreens, TheReturnPartCountsOnlyInTheAddressItselfAndBeforeTheFailurePart) {
    begin(PaymentMethod::VCS);
    accepted();
    registered();
    // Without its query this address is ".../gateway/pay/3ds", which holds none of the configured
    // parts, so the page may go on. Matching the whole text would have found "/gateway/return" in
    // the parameter and ended the payment early.
    EXPECT_TRUE(goTo("https://127.0.0.1:9/gateway/pay/3ds?back=https://127.0.0.1:9/gateway/return"))
        << "a return address in a parameter does not end the payment";
    EXPECT_EQ(flow()->continued, 0);
    // The address holds both parts and ends with the failure one. It still counts as the return,
    // which shows that a part may stand in the middle of the path and that the return is looked
    // for before the failure.
    EXPECT_FALSE(goTo("https://127.0.0.1:9/gateway/return/gateway/error"));
    EXPECT_EQ(flow()->continued, 1) << "return and failure in one address is the return";
    EXPECT_EQ(alerts->said.back(), "clearWait");
}

TEST_F(PaymentScreens, AnAddressThePageWouldRefuseNeverEndsThePayment) {
    begin(PaymentMethod::VCS);
    accepted();
    registered();
    // The results of these two calls are left unchecked, because what matters is that the flow
    // neither continues nor goes back. The https return afterwards still ends the payment, so the
    // plain http addresses did not use it up.
    goTo("http://127.0.0.1:9/gateway/return");
    goTo("http://127.0.0.1:9/gateway/cancel");
    EXPECT_EQ(flow()->continued, 0) << "a plain http return address is not the gateway's return";
    EXPECT_EQ(flow()->backs, 0) << "nor a plain http cancel address its cancel";
    EXPECT_FALSE(goTo("https://127.0.0.1:9/gateway/return"));
    EXPECT_EQ(flow()->continued, 1);
}

TEST_F(PaymentScreens, TheCancelPartGoesBack) {
    begin(PaymentMethod::VCS);
    accepted();
    registered();
    // The fragment "#top" is cut off like a query, so the cancel part is still found. Going back
    // counts in backs and leaves continued at 0.
    EXPECT_FALSE(goTo("https://127.0.0.1:9/gateway/cancel#top"));
    EXPECT_EQ(flow()->backs, 1);
    EXPECT_EQ(flow()->continued, 0);
}

TEST_F(PaymentScreens, TheFailurePartIsAGatewayErrorWhoseRetrySetsTheOrderAgainAndThenReturnsNormally) {
    begin(PaymentMethod::VCS);
    accepted();
    registered();
    EXPECT_FALSE(goTo("https://127.0.0.1:9/gateway/error?code=51"));
    EXPECT_EQ(alerts->said.back(), "ask paymentFailed");
    EXPECT_EQ(analytics->last["error"].toString(), "External payment gateway error");
    EXPECT_EQ(analytics->last["paymentMethod"].toString(), "VCS");
    answerAlert("Retry");
    // Once the gateway's page was opened, Retry begins with setOrder and not with the
    // registration. The new reply brings number 13, and the page is opened again with that number.
    EXPECT_EQ(calls->lines, (Lines{"setOrder", "insertVCSRecord", "setOrder"})) << "a new attempt";
    accepted(13);
    registered();
    EXPECT_EQ(loaded(), std::string(GATEWAY) + "?orderId=13");
    EXPECT_FALSE(goTo("https://127.0.0.1:9/gateway/return"));
    EXPECT_EQ(flow()->continued, 1);
}

TEST_F(PaymentScreens, ASetOrderFaultIsP1001AndARegistrationFaultP1003BothRetried) {
    begin(PaymentMethod::WINDCAVE);
    // The fault takes the place of the setOrder reply. Its description ends up in the analytics
    // text after "Set order error - ", while the customer is asked with the general paymentFailed
    // alert.
    answerFault<OrderServiceResponseEvent>(OrderServiceResponseEvent::SET_ORDER_RESPONSE, ResponseError::CONNECTION_ERROR(),
                                           "offline");
    EXPECT_EQ(alerts->said.back(), "ask paymentFailed");
    EXPECT_EQ(analytics->last["error"].toString(), "Set order error - offline");
    answerAlert("Retry");
    EXPECT_EQ(calls->lines, (Lines{"setOrder", "setOrder"}));
    accepted();
    answerFault<PaymentServiceResponseEvent>(PaymentServiceResponseEvent::SET_CHECKOUT_PAYMENT_RESPONSE,
                                             ResponseError::UNKNOWN_ERROR(), "refused");
    EXPECT_EQ(analytics->last["error"].toString(), "Set payment error - refused");
    answerAlert("Retry");
    // After a refused registration Retry repeats just the registration, so insertWindcaveRecord
    // stands twice and no third setOrder follows. This differs from a failure on the gateway's
    // page, where Retry sets the order anew.
    EXPECT_EQ(calls->lines, (Lines{"setOrder", "setOrder", "insertWindcaveRecord", "insertWindcaveRecord"}))
        << "the order stays set: no page was opened";
}

TEST_F(PaymentScreens, ARegistrationFaultCancelledGoesBack) {
    begin(PaymentMethod::WINDCAVE);
    accepted();
    answerFault<PaymentServiceResponseEvent>(PaymentServiceResponseEvent::SET_CHECKOUT_PAYMENT_RESPONSE,
                                             ResponseError::UNKNOWN_ERROR(), "refused");
    // Cancel is the other answer to the question that Retry answers above. It leaves the payment
    // backwards, with no further call needed.
    answerAlert("Cancel");
    EXPECT_EQ(flow()->backs, 1);
}

class NoPage : public PaymentScreens, public ::testing::WithParamInterface<PaymentMethod> {};

// These two methods run through the same two replies as a gateway, but the second reply already
// ends the payment. There is no page whose return address would have to be waited for.
TEST_P(NoPage, PayingAtTheStoreAndTheZeroPaymentShowNoPage) {
    const PaymentMethod method = GetParam();
    {
        begin(method);
        accepted();
        registered();
        EXPECT_EQ(calls->lines, (Lines{"setOrder", method == PaymentMethod::PAY_AT_STORE ? "processPayAtStoreOrder"
                                                                                         : "processZeroOrder"}));
        // The processing calls receive the bare order number, while a gateway's registration
        // receives an object with the amounts. That is why toInt() is used here and toJsonText()
        // in the first test.
        EXPECT_EQ(calls->lastOrder.toInt(), 12);
        EXPECT_EQ(flow()->continued, 1);
        // pages.empty() is asked first so that page() is not dereferenced when no web view was
        // made. A view that was made but given no address passes as well.
        EXPECT_TRUE(pages.empty() || page()->loads.empty()) << "no page";
        EXPECT_EQ(alerts->said.back(), "clearWait");
    }
}

INSTANTIATE_TEST_SUITE_P(Methods, NoPage, ::testing::Values(PaymentMethod::PAY_AT_STORE, PaymentMethod::ZERO_PAYMENT),
                         [](const ::testing::TestParamInfo<PaymentMethod>& info) {
                             // The screen's name doubles as the test's name, so a failing run
                             // shows which of the two screens it was.
                             return mobile::controller::navDef::PaymentMethods::screen(info.param);
                         });

TEST_F(PaymentScreens, AFaultPayingAtTheStoreIsP1003) {
    begin(PaymentMethod::PAY_AT_STORE);
    accepted();
    answerFault<PaymentServiceResponseEvent>(PaymentServiceResponseEvent::SET_CHECKOUT_PAYMENT_RESPONSE,
                                             ResponseError::UNKNOWN_ERROR(), "closed");
    // A method without a page fails in the same words as a registration at a gateway: the same
    // alert for the customer and the same "Set payment error - " prefix in the analytics.
    EXPECT_EQ(alerts->said.back(), "ask paymentFailed");
    EXPECT_EQ(analytics->last["error"].toString(), "Set payment error - closed");
}

TEST_F(PaymentScreens, APageThatFailsToLoadIsOfferedAgain) {
    begin(PaymentMethod::VCS);
    accepted();
    registered();
    page()->emitError(2032, "Stream error");
    settle();
    EXPECT_EQ(alerts->said.back(), "ask problemRedirectingToPaymentSite");
    answerAlert("Retry");
    // Retry loads the page again in the same web view and with the same order number, without a
    // new setOrder or registration. The check is an ASSERT because back() on the next line needs
    // an entry.
    ASSERT_EQ(page()->loads.size(), 2u);
    EXPECT_EQ(page()->loads.back().url, std::string(GATEWAY) + "?orderId=12");
    page()->emitError(2032, "Stream error");
    settle();
    answerAlert("Cancel");
    EXPECT_EQ(analytics->last["error"].toString(), "Payment gateway redirection error");
    EXPECT_EQ(flow()->backs, 1);
}

// The gateway's page opens only over https: a configured address of plain
// http is never handed to the web view, and fails as a page that did not
// load; the web view itself is made https-only, for the page's redirects.
TEST_F(PaymentScreens, AGatewayAddressThatIsNotHttpsIsNeverLoadedAndFailsAsAPageThatDidNotLoad) {
    begin(PaymentMethod::VCS, "http://127.0.0.1:9/gateway/pay");
    accepted();
    registered();
    settle();
    ASSERT_TRUE(page());
    EXPECT_TRUE(page()->options().httpsOnly);
    // The message is built only when the check fails, so front() is not called on the empty list
    // while the test passes.
    EXPECT_TRUE(page()->loads.empty()) << page()->loads.front().url;
    EXPECT_EQ(alerts->said.back(), "ask problemRedirectingToPaymentSite");
    answerAlert("Retry");
    settle();
    EXPECT_TRUE(page()->loads.empty()) << "the retry refuses it again";
    EXPECT_EQ(alerts->said.back(), "ask problemRedirectingToPaymentSite");
    answerAlert("Cancel");
    EXPECT_EQ(analytics->last["error"].toString(), "Payment gateway redirection error");
    EXPECT_EQ(flow()->backs, 1);
}

TEST_F(PaymentScreens, RefusedPromotionsShowTheirKeyAndMissingImagesLeadToTheCart) {
    begin(PaymentMethod::VCS);
    // The reply holds a code and no order number, so it is a refusal. SO010 gets an alert of its
    // own in place of the question with Retry, and OK leads to the cart, where chain() then holds
    // nothing but CartProcess.
    answerSetOrder(Value::object({{"code", "SO010"}}));
    EXPECT_EQ(alerts->said.back(), "show paymentMissingImages");
    EXPECT_EQ(analytics->last["error"].toString(), "Set order error - Deleted images");
    answerAlert("OK");
    settle();
    EXPECT_EQ(chain(), (Lines{"CartProcess"}));
}

// --- PayU: the REST route and its status polling -----------------------------------

class PayU : public PaymentScreens {
protected:
    // The id passed in place of an address makes the screen use the backend's own route.
    // accepted() is already part of the set-up, so each test here starts with the page open at
    // route + "/12" and with the polling able to start.
    void SetUp() override {
        PaymentScreens::SetUp();
        begin(PaymentMethod::PAYU, mobile::model::domain::PaymentConfig::PAYMENT_RESTFUL_URL_ID);
        accepted();
        // The route is put together from the same properties the app runs with, so the expected
        // address follows the fixture's platform and user group.
        route = "https://127.0.0.1:9/quenlowPHP/8/web/app.php/" + properties->platformForServer() + "/" +
                std::to_string(properties->userGroupId()) + "/public/payment/payu";
    }
    std::string route;
};

TEST_F(PayU, OpensTheBackendsRouteWithoutARegistrationAndMatchesItsPartsOnlyOnTheBackend) {
    EXPECT_EQ(calls->lines, (Lines{"setOrder"})) << "no registration call";
    EXPECT_EQ(loaded(), route + "/12");
    // The path is kept and the server is changed: the address starts with port 8 where the backend
    // has port 9, followed by "/elsewhere" and the complete route. A search for the path alone
    // would have taken it for the return.
    EXPECT_TRUE(goTo("https://127.0.0.1:8/elsewhere" + route.substr(route.find("/quenlowPHP")) + "/response/success"))
        << "another host's address with the route is not the return";
    EXPECT_EQ(flow()->continued, 0);
    EXPECT_FALSE(goTo(route + "/response/success"));
    EXPECT_EQ(flow()->continued, 1);
}

TEST_F(PayU, ChecksFiveSecondsAfterTheLastChangeAndTwentyAfterAPendingAnswer) {
    goTo(route + "/12/card");
    advance(4000);
    // The second change starts the five seconds anew. The first would have been due at 5 s, but
    // the change at 4 s moves the check to 9 s, so there is none at 8 s and one at 9.1 s.
    goTo(route + "/12/card/2");
    advance(4000);
    EXPECT_EQ(statusChecks(), 0) << "pages changing more often than every 5 s are never checked";
    advance(1100);
    EXPECT_EQ(statusChecks(), 1);
    status("Pending");
    advance(19000);
    EXPECT_EQ(statusChecks(), 1);
    // The load replaces the running wait and does not add a second one. It comes 19 s after the
    // pending answer, and at 19 + 4.9 = 23.9 s there is still no check, although the 20 s have
    // passed; it follows 5 s after the load.
    loadComplete();
    advance(4900);
    EXPECT_EQ(statusChecks(), 1);
    advance(200);
    EXPECT_EQ(statusChecks(), 2) << "a page load brings the check forward to 5 s after it";
    status("Success");
    // The saved cart is reset at the moment of the answer, before the flow goes on. Leaving the
    // app on the gateway's last page therefore does not bring the paid cart back.
    EXPECT_EQ(heard, (Lines{"cartPersistedOnlyResetRequest"})) << "the saved cart goes as soon as it is paid";
    EXPECT_EQ(flow()->continued, 0) << "the screen stays until the next change or leave";
    EXPECT_FALSE(goTo(route + "/12/card/3"));
    EXPECT_EQ(flow()->continued, 1);
}

TEST_F(PayU, ALeaveDuringTheLongWaitChecksAtOnceAndIsAnsweredWithTheReply) {
    goTo(route + "/12/card");
    advance(5100);
    status("Pending");
    std::optional<bool> allowed;
    screen()->navigateAwayRequested([&](bool ok) { allowed = ok; });
    // allowed is an optional, so this asks whether an answer was given at all, not whether it was
    // a refusal. The value itself is read further down, after the ASSERT that there is one.
    EXPECT_FALSE(allowed) << "the answer waits for the check";
    EXPECT_EQ(statusChecks(), 2) << "checked at once";
    EXPECT_EQ(alerts->said.back(), "wait checkingOrderPayment");
    EXPECT_FALSE(goTo(route + "/12/card/2")) << "the page is held while the leave waits";
    // The pending reply releases the waiting leave with yes. Had the reply been a success, there
    // would be a confirmation to go to.
    status("Pending");
    ASSERT_TRUE(allowed);
    EXPECT_TRUE(*allowed) << "nothing due any more: the customer may leave";
}

TEST_F(PayU, ALeaveAfterSuccessIsRefusedAndGoesOnToTheConfirmation) {
    goTo(route + "/12/card");
    advance(5100);
    status("Success");
    std::optional<bool> allowed;
    // The status is already known here, so the answer comes within the call and no new check is
    // waited for. It is no, because the flow is about to go forwards to the confirmation and must
    // not go back at the same time.
    screen()->navigateAwayRequested([&](bool ok) { allowed = ok; });
    ASSERT_TRUE(allowed);
    EXPECT_FALSE(*allowed);
    frames(2);
    EXPECT_EQ(flow()->continued, 1);
}

TEST_F(PayU, AStatusFaultCountsAsPending) {
    goTo(route + "/12/card");
    advance(5100);
    // A failed check says nothing about the payment, so it counts like "Pending" and the long wait
    // starts again. 19 s later there is still one check, and at 20.5 s there are two.
    answerFault<OrderServiceResponseEvent>(OrderServiceResponseEvent::ORDER_PAYMENT_STATUS_RESPONSE,
                                           ResponseError::CONNECTION_ERROR());
    advance(19000);
    EXPECT_EQ(statusChecks(), 1);
    advance(1500);
    EXPECT_EQ(statusChecks(), 2) << "the next check 20 s after the fault";
}

TEST_F(PaymentScreens, AMethodThatDoesNotPollIsLeftAtOnce) {
    begin(PaymentMethod::ADYEN, mobile::model::domain::PaymentConfig::PAYMENT_RESTFUL_URL_ID);
    accepted();
    goTo("https://127.0.0.1:9/elsewhere");
    // Six seconds is longer than the five after which a polling method would have checked, so a
    // count of 0 shows that no polling was started for this method.
    advance(6000);
    EXPECT_EQ(statusChecks(), 0);
    std::optional<bool> allowed;
    screen()->navigateAwayRequested([&](bool ok) { allowed = ok; });
    // Comparing with a filled optional tells three outcomes apart: no answer yet, a refusal and a
    // yes. Only the yes passes.
    EXPECT_EQ(allowed, std::optional<bool>(true));
}

TEST(PaymentAddress, ParametersArePercentEncodedAndFollowAnExistingQuery) {
    using A = AbstractPaymentController;
    // "&" and "=" inside a value become %26 and %3D, so "EC-1&cmd=x" stays one value and cannot
    // add a parameter called cmd. The first parameter gets "?" here and "&" where the address
    // already has a query.
    EXPECT_EQ(A::withParameters("https://h/p", {{"token", "EC-1&cmd=x"}}), "https://h/p?token=EC-1%26cmd%3Dx");
    EXPECT_EQ(A::withParameters("https://h/p?a=1", {{"orderId", "12"}, {"language_id", "-1"}}),
              "https://h/p?a=1&orderId=12&language_id=-1");
    // Everything from the question mark on is dropped, the fragment behind it too. Neither
    // "/cancel" nor "/error" is left to be mistaken for a part of the path.
    EXPECT_EQ(A::withoutQuery("https://h/p/return?x=/cancel#/error"), "https://h/p/return");
}

}  // namespace
}  // namespace payment_test
