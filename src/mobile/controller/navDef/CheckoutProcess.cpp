/*
 * Leads from the logistics choice through the summary screen to payment or, in store, to the order
 * transfer. Two flags set on the way tell onProcessTerminated what is left to do: updatesControl_
 * that this flow still has to restart the update monitor, abandonTracking_ that a payment was
 * begun and not finished. Both must be right before another process is made current, because the
 * end of this flow reads them.
 */
#include "mobile/controller/navDef/CartProcesses.h"

#include "mobile/ane/analytics/FacebookSDK.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/Stock.h"
#include "mobile/module/navigation/NavManager.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/stock/sync/UpdatesMonitor.h"

namespace mobile::controller::navDef {

using service::stock::sync::UpdatesMonitor;

CheckoutProcess::CheckoutProcess(platform::Injector& injector)
    : Flow(injector), shoppingCart_(injector.tryGet<model::ShoppingCart>()), stock_(injector.tryGet<model::Stock>()) {}

bool CheckoutProcess::isInStore() const { return appProperties && appProperties->isBYOD(); }

void CheckoutProcess::start() {
    updatesControl_ = true;
    abandonTracking_ = false;
    if (auto monitor = service<UpdatesMonitor>()) monitor->stop();
    pushProcess("LogisticsSelectionProcess");
}

void CheckoutProcess::onChildProcessFinished(NavProcess& process) {
    if (process.isKindOf("LogisticsSelectionProcess")) {
        push("CheckoutController");
    } else if (process.isKindOf("PaymentProcess")) {
        // Cleared before the confirmation takes over, or a paid order would be reported as
        // abandoned.
        abandonTracking_ = false;
        navManager().setCurrentProcess("ConfirmationProcess", true);
    }
}

void CheckoutProcess::onChildProcessCancelled(NavProcess& process) {
    // A cancelled payment does not end the checkout: the flow stays with abandonTracking_ still
    // set, so leaving it later counts as abandoned.
    if (process.isKindOf("LogisticsSelectionProcess")) cancel();
}

void CheckoutProcess::continueWithData(const NavData& data) {
    if (topIs("CheckoutController")) {
        if (data.isValue() && data.toString() == "uploadsPending") presentAlert("OrderUploadsController");
        else handOrderOn();
        return;
    }
    // Closing the uploads alert only uncovers the summary, which has to answer again before the
    // order is handed on.
    if (topIs("OrderUploadsController")) pop();
}

void CheckoutProcess::handOrderOn() {
    auto order = shoppingCart_ ? shoppingCart_->order() : nullptr;
    auto settings = stock_ ? stock_->generalSettings() : nullptr;
    auto choices = service<LogisticChoices>();
    // Without an order only the tracking is skipped; the hand-over below still takes place.
    if (order) {
        double total = orderTotalWithTax(*order, settings && settings->taxInclusive);
        if (auto* facebook = mobile::ane::analytics::FacebookSDK::instance())
            facebook->logCheckoutInitiated(total, order->getTotalQtyForMasterProducts(),
                                           settings ? settings->currencyCode : std::string());
        track(FlowAnalytics::checkoutStarted(*order, choices.get()));
    }
    if (isInStore()) {
        updatesControl_ = false;
        navManager().setCurrentProcess("OrderTransferProcess", true);
        return;
    }
    // Kept for the abandonment report, in case the cart no longer holds an order when this flow
    // ends.
    order_ = order;
    abandonTracking_ = true;
    pushProcess("PaymentProcess");
}

void CheckoutProcess::onProcessTerminated() {
    if (updatesControl_) {
        if (auto monitor = service<UpdatesMonitor>()) monitor->start();
        if (isInStore())
            if (auto transfers = service<OrderTransferService>()) transfers->disconnect();
    }
    if (abandonTracking_) {
        auto order = shoppingCart_ && shoppingCart_->order() ? shoppingCart_->order() : order_;
        if (order) track(FlowAnalytics::checkoutAbandoned(*order, service<LogisticChoices>().get()));
    }
}

}  // namespace mobile::controller::navDef
