/*
 * Takes the final press on a PayPal order through up to three requests: validating the promotions,
 * fetching the PayPal details and making the payment. Each request goes out on the event bus, and
 * the listener for its answer starts the next one. pressed_, validated_ and details_ record how
 * far the order has come; listeners use them to ignore answers that do not belong here, and a
 * retry uses them to resume at the step that failed. In the in-store mode the promotion step is
 * skipped.
 */
#include "mobile/module/payment/summary/PayPalSummaryController.h"

#include "common/util/logging/Log.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/module/navigation/NavManager.h"
#include "mobile/module/navigation/NavProcess.h"
#include "mobile/service/events/OrderServiceEvents.h"
#include "mobile/service/events/PromotionEvent.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "platform/framework/Injector.h"

namespace mobile::module::payment {

using mobile::ui::dialogues::PromptOption;
using mobile::ui::dialogues::PromptOptionPtr;
using service::events::PaymentServiceEvent;
using service::events::PaymentServiceResponseEvent;
using service::events::PromotionEvent;
using service::events::ServiceResponseEvent;

namespace {

constexpr const char* kPayPalSummaryControllerTag = "PayPalSummaryController";

// Accepts only an object whose ACK is exactly "Success"; any other text, such as "Failure", or a
// result that is no object counts as failed.
bool isSuccess(const platform::Value& result) { return result.isObject() && result["ACK"].toString() == "Success"; }

}  // namespace

PayPalSummaryController::PayPalSummaryController(platform::Injector& injector)
    : AbstractSummaryController(injector, false, "orderNow") {}

std::shared_ptr<mobile::ui::view::NavigableScreen> PayPalSummaryController::createNavScreen() {
    auto frame = AbstractSummaryController::createNavScreen();
    if (frame && frame->navBar && appProperties && appProperties->isBYOD()) frame->navBar->setVisible(false);
    return frame;
}

// Shows the order already in the cart and creates none; without a cart, null is passed on.
void PayPalSummaryController::setupCustomContent() { displayOrder(cart ? cart->order() : nullptr); }

void PayPalSummaryController::enableController() {
    eventMap().mapListener(bus_, PromotionEvent::VALIDATE_PROMOTION_TO_SERVER_SUCCESS, [this](platform::Event& e) {
        // Ignores answers that came before the button was pressed, and any after the step is done,
        // which would otherwise request the details twice.
        if (!pressed_ || validated_) return;
        auto* answer = dynamic_cast<PromotionEvent*>(&e);
        // A successful answer that still lists promotions means that those are not valid. The
        // payment stops, and confirming the message leads back to the cart.
        if (answer && answer->promotions && !answer->promotions->empty()) {
            if (!commProxy) return;
            commProxy->show("paymentPromotionInvalid", std::string("information"), std::string("ok"), life_.bound([this] {
                if (navManager) navManager->setCurrentProcess("CartProcess");
            }));
            return;
        }
        validated_ = true;
        requestDetails();
    });
    eventMap().mapListener(bus_, PromotionEvent::VALIDATE_PROMOTION_TO_SERVER_FAIL, [this](platform::Event&) {
        if (!pressed_ || validated_ || !commProxy) return;
        commProxy->ask("promotionValidationFailed", std::string("information"),
                       life_.bound([this](const PromptOptionPtr& option) {
                           // Retry sends the validation again; any other option leaves the screen.
                           if (option == PromptOption::RETRY) return validatePromotions();
                           if (auto process = navProcess()) process->navigateBack();
                       }),
                       {PromptOption::CANCEL, PromptOption::RETRY});
    });
    eventMap().mapListener(bus_, PaymentServiceResponseEvent::GET_PAYPAL_DETAILS_RESPONSE, [this](platform::Event& e) {
        auto* answer = dynamic_cast<ServiceResponseEvent*>(&e);
        if (!pressed_ || !answer) return;
        // A details answer without success is no details to pay with.
        if (answer->isErrorResponse() || !isSuccess(answer->result())) return retryable(ERROR_DETAILS_FAILED);
        platform::Value details = platform::Value::object();
        // These four fields describe the answer itself, not the payment. An answer with ACK, TOKEN
        // and AMT leaves TOKEN and AMT, which pay() then sends along as the order data.
        for (const auto& [key, value] : answer->result().asObject())
            if (key != "TIMESTAMP" && key != "ACK" && key != "VERSION" && key != "BUILD") details.set(key, value);
        details_ = details;
        pay();
    });
    eventMap().mapListener(bus_, PaymentServiceResponseEvent::DO_PAYPAL_PAYMENT_RESPONSE, [this](platform::Event& e) {
        auto* answer = dynamic_cast<ServiceResponseEvent*>(&e);
        if (!pressed_ || !answer) return;
        // A failed request can be retried with the stored details. An answer that arrived but
        // reports no success is handled below without a retry: it is logged, and the customer
        // returns to the cart.
        if (answer->isErrorResponse()) return retryable(ERROR_PAYMENT_FAILED);
        if (isSuccess(answer->result())) {
            if (commProxy) commProxy->clearWait();
            if (auto process = navProcess()) process->continueWithData();
            return;
        }
        const auto& result = answer->result();
        common::util::logging::Log::w("DoExpressCheckoutPayment answered " +
                                          (result.isObject() ? result["ACK"].toString() : std::string()) + ": " +
                                          (result.isObject() ? result["L_SHORTMESSAGE0"].toString() : std::string()),
                                      kPayPalSummaryControllerTag);
        if (!commProxy) return;
        commProxy->show("transactionFailed", std::string("paymentFailure"), std::string("ok"),
                        life_.bound([this] {
                            if (navManager) navManager->setCurrentProcess("CartProcess");
                        }),
                        {std::string(ERROR_PAYMENT_NOT_SUCCESSFUL)});
    });
    auto content = summaryContent();
    if (content && content->submitButton && content->submitButton->clicked())
        clicks_.emplace_back(content->submitButton->clicked()->connect([this](::ui::controls::BaseControl*) { orderNow(); }));
}

void PayPalSummaryController::disableController() { clicks_.clear(); }

void PayPalSummaryController::orderNow() {
    // A further press does nothing, even if the button could not be disabled. Later attempts start
    // from the retry dialogues, not from the button.
    if (pressed_) return;
    pressed_ = true;
    if (auto content = summaryContent(); content && content->submitButton) content->submitButton->setDisabled(true);
    if (appProperties && appProperties->isBYOD()) {
        // Marked as validated although nothing was checked, so that a retry after a failure goes
        // on with the details instead of starting a promotion validation.
        validated_ = true;
        return requestDetails();
    }
    validatePromotions();
}

void PayPalSummaryController::wait() {
    if (commProxy) commProxy->wait("finalisingOrderPleaseWait", std::string("information"));
}

void PayPalSummaryController::validatePromotions() {
    wait();
    auto order = cart ? cart->order() : nullptr;
    auto request = std::make_shared<PromotionEvent>(PromotionEvent::VALIDATE_PROMOTION_TO_SERVER);
    // Without an order the request still goes out, with a null order and no promotions set.
    if (order) request->promotions = order->getPromotions();
    request->order = order;
    bus_->dispatchEvent(request);
}

void PayPalSummaryController::requestDetails() {
    wait();
    auto request = std::make_shared<PaymentServiceEvent>(PaymentServiceEvent::GET_PAYPAL_DETAILS);
    // The token comes from the cart, and pay() sends the same one, so both requests concern one
    // PayPal checkout. Without a cart it is an empty text.
    request->checkoutToken = platform::Value(cart ? cart->paypalCheckoutToken : std::string());
    bus_->dispatchEvent(request);
}

void PayPalSummaryController::pay() {
    wait();
    auto request = std::make_shared<PaymentServiceEvent>(PaymentServiceEvent::DO_PAYPAL_PAYMENT);
    request->checkoutToken = platform::Value(cart ? cart->paypalCheckoutToken : std::string());
    // The details kept by the listener travel in the order field; if there are none, a null value
    // is sent.
    request->order = details_.value_or(platform::Value(nullptr));
    bus_->dispatchEvent(request);
}

// Asks whether to try again and resumes at the first step not yet done. After failed details
// validated_ is set and details_ empty, so the details are requested; after a failed payment both
// are set and pay() runs again. Any option but retry goes back.
void PayPalSummaryController::retryable(const std::string& code) {
    if (!commProxy) return;
    commProxy->ask("transactionFailed", std::string("paymentFailure"),
                   life_.bound([this](const PromptOptionPtr& option) {
                       if (option != PromptOption::RETRY) {
                           if (auto process = navProcess()) process->navigateBack();
                           return;
                       }
                       if (!validated_) return validatePromotions();
                       if (details_) return pay();
                       requestDetails();
                   }),
                   {PromptOption::CANCEL, PromptOption::RETRY}, {code});
}

}  // namespace mobile::module::payment
