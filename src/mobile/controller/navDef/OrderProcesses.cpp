/*
 * Runs the later stages of checkout as flows that push screens by name and react to continue, back
 * and the end of a child flow. The transfer flow goes from the upload screen to payment as a
 * child, then to the finaliser, and hands over to the confirmation as the new current flow. The
 * order is not passed between these flows: they read it from the shared cart, so the confirmation
 * has to take it before requesting the cart reset. The changed-order flow stands apart and leaves
 * a result code, set before it ends.
 */
#include "mobile/controller/navDef/OrderProcesses.h"

#include "common/util/logging/Log.h"
#include "mobile/ane/analytics/FacebookSDK.h"
#include "mobile/controller/navDef/ScreenInterfaces.h"
#include "mobile/controller/navDef/events/NavEvents.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/Stock.h"
#include "mobile/model/events/ShoppingCartEvent.h"
#include "mobile/module/navigation/NavManager.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/stock/sync/UpdatesMonitor.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"

namespace mobile::controller::navDef {

using common::util::logging::Log;
using mobile::ui::dialogues::PromptOption;
using mobile::ui::dialogues::PromptOptionPtr;
using service::stock::sync::UpdatesMonitor;

// --- OrderFlow -------------------------------------------------------------------

OrderFlow::OrderFlow(platform::Injector& injector)
    : Flow(injector),
      shoppingCart_(injector.tryGet<model::ShoppingCart>()),
      stock_(injector.tryGet<model::Stock>()),
      logisticChoices_(injector.tryGet<LogisticChoices>()) {}

// Null without a cart as well as for a cart without an order, so one test covers both.
model::transient::OrderPtr OrderFlow::cartOrder() const { return shoppingCart_ ? shoppingCart_->order() : nullptr; }

// False also when the settings are not available.
bool OrderFlow::taxInclusive() const {
    auto settings = stock_ ? stock_->generalSettings() : nullptr;
    return settings && settings->taxInclusive;
}

std::string OrderFlow::currencyCode() const {
    auto settings = stock_ ? stock_->generalSettings() : nullptr;
    return settings ? settings->currencyCode : std::string();
}

// Without application properties the flows behave as in standard mode.
bool OrderFlow::isInStore() const { return appProperties && appProperties->isBYOD(); }

// --- OrderTransferProcess ------------------------------------------------------------

void OrderTransferProcess::start() {
    // Kept so that navigateBack can still report the checkout when the cart no longer has an
    // order.
    order_ = cartOrder();
    if (auto monitor = service<UpdatesMonitor>()) monitor->stop();
    push("KioskOrderUploadController");
}

void OrderTransferProcess::continueWithData(const NavData&) {
    if (topIs("KioskOrderUploadController")) {
        order_ = cartOrder();
        // The end of this child comes back through onChildProcessFinished, which pushes the
        // finaliser.
        pushProcess("PaymentProcess");
    } else if (topIs("BYODOrderFinalizerController")) {
        navManager().setCurrentProcess("ConfirmationProcess", true);
    }
}

void OrderTransferProcess::onChildProcessFinished(NavProcess& process) {
    if (!process.isKindOf("PaymentProcess")) return;
    order_ = cartOrder();
    push("BYODOrderFinalizerController");
}

// Replaces the whole flow instead of popping one screen, whichever screen is on top. The cart's
// present order is preferred for the report, then the stored one; with neither, nothing is
// tracked.
void OrderTransferProcess::navigateBack() {
    auto order = cartOrder() ? cartOrder() : order_;
    if (order) track(FlowAnalytics::checkoutAbandoned(*order, logisticChoices_.get()));
    navManager().setCurrentProcess("CartProcess", true);
}

void OrderTransferProcess::onProcessTerminated() {
    if (auto transfers = service<OrderTransferService>()) transfers->disconnect();
    if (auto monitor = service<UpdatesMonitor>()) monitor->start();
}

// --- PaymentProcess -------------------------------------------------------------------

void PaymentProcess::start() {
    auto choices = service<PaymentChoices>();
    auto options = choices ? choices->options() : std::vector<PaymentMethod>{};
    // The size is tested first, so front() is read only from a list of one. An empty list, which a
    // missing service also gives, shows the selection screen just as several methods do.
    if (options.size() == 1 && (isInStore() || options.front() != PaymentMethod::PAY_AT_STORE))
        return goOn(options.front());
    push("PaymentSelectionController");
}

// Reached from the shortcut in start and from the selection screen. The choice and the order's
// method id are written before any payment screen is pushed; PAYPAL, for example, stores 5.
void PaymentProcess::goOn(PaymentMethod method) {
    if (auto choices = service<PaymentChoices>()) choices->setSelected(method);
    auto order = cartOrder();
    if (order) {
        order->paymentMethodId = PaymentMethods::remoteId(method);
        track(FlowAnalytics::paymentSelected(*order, method, taxInclusive()));
    }
    // ZERO_PAYMENT skips its screen only in store; in standard mode it goes on to
    // "ZeroOrderController".
    if (isInStore() && (method == PaymentMethod::PAY_AT_STORE || method == PaymentMethod::ZERO_PAYMENT)) return finish();
    push(PaymentMethods::screen(method), true, method == PaymentMethod::PAYPAL);
}

void PaymentProcess::continueWithData(const NavData& data) {
    if (topIs("PaymentSelectionController")) {
        // Data that holds no method leaves the user on the selection.
        if (auto method = data.as<PaymentMethod>()) goOn(*method);
        return;
    }
    // PayPal takes two continues: the first leads to the summary, the second falls through to
    // finish(). Other payment screens finish on their first.
    if (topIs("PayPalController")) return (void)push("PayPalSummaryController");
    finish();
}

void PaymentProcess::navigateBack() {
    if (!topIs("PayPalSummaryController") || !commProxy) return pop();
    commProxy->ask("cancelOrderAndReturnToCart", std::string("orderSummary"),
                   guarded<const PromptOptionPtr&>([this](const PromptOptionPtr& option) {
                       // Any answer but YES keeps the summary on screen.
                       if (option == PromptOption::YES) pop();
                   }),
                   {PromptOption::YES, PromptOption::NO});
}

void PaymentProcess::onLeaveProcessRequested() {
    // The cast also gives null when there is no top controller, and leaving is then allowed at
    // once.
    auto* screen = dynamic_cast<IPaymentScreen*>(topController().get());
    if (!screen) return notifyLeaveRequestResult(true);
    screen->navigateAwayRequested(guarded<bool>([this](bool allowed) { notifyLeaveRequestResult(allowed); }));
}

// --- ConfirmationProcess ------------------------------------------------------------------

void ConfirmationProcess::start() {
    // Taken before the reset request below, because the screen created at the end of start
    // receives this order in onNavControllerCreated. It may be null.
    order_ = cartOrder();
    if (order_) {
        double total = orderTotalWithTax(*order_, taxInclusive());
        if (auto* facebook = mobile::ane::analytics::FacebookSDK::instance()) facebook->logPurchase(total, currencyCode());
        track(FlowAnalytics::checkoutComplete(*order_, logisticChoices_.get()));
    }
    dispatch<model::events::CartRequestEvent>(model::events::CartRequestEvent::CART_FULL_RESET_REQUEST);
    dispatch<events::AccountActionEvent>(events::AccountActionEvent::CLEAR_USER_PROMOTION);
    push("ConfirmationScreenController");
}

void ConfirmationProcess::onNavControllerCreated(NavViewController& controller, bool) {
    if (auto* screen = dynamic_cast<IConfirmationScreen*>(&controller)) screen->init(order_);
}

void ConfirmationProcess::continueWithData(const NavData&) {
    if (topIs("ConfirmationScreenController")) navManager().setCurrentProcess("HomeProcess", false);
}

// --- OrderChangedProcess --------------------------------------------------------------------

void OrderChangedProcess::start() {
    // Must come before selected() is read, since a full restore may select the saved method or
    // drop an incomplete one.
    if (!isInStore() && logisticChoices_) logisticChoices_->restoreFromPreferences();
    auto method = logisticChoices_ ? logisticChoices_->selected() : nullptr;
    std::size_t validItems = shoppingCart_ ? shoppingCart_->validCartItems().size() : 0;
    // Both are needed: a selected method with 0 valid items is refused just like three items
    // without a method.
    if (!method || validItems == 0) {
        Log::d("Invalid order: items=" + std::to_string(validItems) + ", logistics=" +
                   (method ? std::to_string(method->logisticRemoteId()) : std::string("null")),
               "OrderChangedProcess");
        result_ = RESULT_INVALID_ORDER;
        return finish();
    }
    if (!isInStore()) {
        result_ = RESULT_VALID_ORDER;
        return finish();
    }
    auto transfers = service<OrderTransferService>();
    // The call returns an error or nothing, so a value here means the rebuild failed.
    if (!transfers || transfers->invalidateOrderTransfer()) {
        result_ = RESULT_INVALID_ORDER;
        return finish();
    }
    // Set ahead of the transfer; the failure paths in onTransferred overwrite it.
    result_ = RESULT_VALID_ORDER;
    transfer();
}

void OrderChangedProcess::transfer() {
    if (commProxy) commProxy->wait("orderTransferMessage");
    auto transfers = service<OrderTransferService>();
    // Takes the ordinary failure path, so the wait message is cleared and the user can still
    // retry.
    if (!transfers) return onTransferred(false, LocalizedError{"problemTransferOrderData", {}});
    transfers->transferOrder(guarded<bool, const std::optional<LocalizedError>&>(
        [this](bool success, const std::optional<LocalizedError>& error) { onTransferred(success, error); }));
}

void OrderChangedProcess::onTransferred(bool success, const std::optional<LocalizedError>& error) {
    if (commProxy) commProxy->clearWait();
    if (success) return (void)push("OrderSummaryController");
    // Comes before the question, so a RETRY transfers after the reset.
    if (auto transfers = service<OrderTransferService>()) transfers->resetConnection();
    LocalizedError shown = error ? *error : LocalizedError{"problemTransferOrderData", {}};
    // With no dialogue to offer a retry, the flow ends as invalid.
    if (!commProxy) {
        result_ = RESULT_INVALID_ORDER;
        return finish();
    }
    commProxy->ask(shown.key, std::string("information"),
                   guarded<const PromptOptionPtr&>([this](const PromptOptionPtr& option) {
                       // Repeats only the transfer, not the rebuild done in start; result_ is
                       // still RESULT_VALID_ORDER at this point.
                       if (option == PromptOption::RETRY) return transfer();
                       result_ = RESULT_INVALID_ORDER;
                       finish();
                   }),
                   {PromptOption::CANCEL, PromptOption::RETRY}, shown.params);
}

void OrderChangedProcess::continueWithData(const NavData&) {
    if (topIs("OrderSummaryController")) finish();
}

void OrderChangedProcess::navigateBack() {
    // Replaces the valid result stored before the summary was shown.
    result_ = RESULT_CANCEL_ORDER;
    pop();
}

}  // namespace mobile::controller::navDef
