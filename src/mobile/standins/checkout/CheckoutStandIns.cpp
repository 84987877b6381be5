/*
 * Provides a simple checkout: a summary screen that creates the order, an order screen with fixed
 * answers, and the payment choice in the form the kiosk transfer reads. Each time the summary is
 * enabled it builds an order from the cart's total, the stock settings and the chosen logistics,
 * and stores it in the cart. The cart is thus the link between the two halves of the summary, as
 * its answers read the total back from there.
 */
#include "mobile/standins/checkout/CheckoutStandIns.h"

#include <cstdio>

#include "mobile/controller/navDef/OrderingServices.h"
#include "mobile/controller/navDef/ScreenInterfaces.h"
#include "mobile/model/Account.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/Stock.h"
#include "mobile/model/transient/CartItem.h"
#include "mobile/model/transient/Order.h"
#include "mobile/module/ui/StandInScreens.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/local/transfer/OrderTransferCollaborators.h"
#include "mobile/service/events/OrderServiceEvents.h"
#include "mobile/service/remote/Response.h"
#include "platform/framework/Command.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"

namespace mobile::standins::checkout {

namespace nav = controller::navDef;
using module::navigation::NavData;
using module::ui::StandInAnswer;
using module::ui::StandInScreenController;
using nav::PaymentMethod;

namespace {


// Two decimals, so 12.5 gives "12.50". snprintf cuts longer text to fit the buffer and still ends
// it with a null.
std::string money(double amount) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", amount);
    return text;
}

// The summary: a new order each time it shows, then "orderReady".
class CheckoutSummary : public StandInScreenController {
public:
    BRISOLA_NAV_CLASS(CheckoutSummary, StandInScreenController)
    using StandInScreenController::StandInScreenController;

protected:
    // Without a cart there is nothing to order, and the screen's answers are not refreshed.
    void enableController() override {
        if (!cart) return;
        // The backend numbers the order when the payment sets it.
        auto order = std::make_shared<model::transient::Order>();
        // Counts each summary, with or without a kiosk. The first one raises 1000 to 1001, which
        // gives "K1001" in BYOD mode.
        ++nextOrder_;
        order->orderTotal = cart->total();
        order->orderTaxTotal = 0;
        auto settings = stock ? stock->generalSettings() : nullptr;
        // Missing stock or settings count as tax not included.
        order->taxInclusive = settings && settings->taxInclusive;
        // The logistics choices may be unmapped or hold no selection; the order then keeps its own
        // defaults for method and delivery.
        if (auto logistics = injector().tryGet<nav::LogisticChoices>(); logistics && logistics->selected()) {
            order->logisticsMethodId = logistics->selected()->logisticRemoteId();
            order->isDelivery = logistics->selected()->isDelivery();
        }
        if (appProperties && appProperties->isBYOD()) order->kioskOrderNo = "K" + std::to_string(nextOrder_);
        // Set before the refresh, because answers takes the total from the cart's order.
        cart->setOrder(order);
        refreshAnswers();
    }
    std::vector<StandInAnswer> answers() override {
        std::vector<StandInAnswer> list;
        // Without a cart or an order the total line is left out, while the two answers below are
        // still offered.
        if (auto order = cart ? cart->order() : nullptr) list.push_back(StandInAnswer::text("Total " + money(order->orderTotal)));
        list.push_back(StandInAnswer::giving("Place order", "orderReady"));
        list.push_back(StandInAnswer::goBack());
        return list;
    }

private:
    // The demo's kiosk order numbers, from 1001 for each summary.
    int nextOrder_ = 1000;
};

namespace transfer = service::local::transfer;

// The payment chosen among the checkout's choices, as the kiosk's closing
// file tells it (pay at store when nothing is chosen).
class KioskPaymentChoices final : public transfer::PaymentChoices {
public:
    // Keeps the shared choices rather than the chosen method, so selected reflects a choice made
    // after this object was created.
    explicit KioskPaymentChoices(platform::Injector& injector) : choices_(injector.get<nav::PaymentChoices>()) {}
    std::optional<transfer::PaymentMethod> selected() const override {
        using Kind = transfer::PaymentMethod::Kind;
        // The fallback means the result always holds a value, although the interface allows none.
        const auto method = choices_->selected().value_or(PaymentMethod::PAY_AT_STORE);
        if (method == PaymentMethod::PAY_AT_STORE) return transfer::PaymentMethod{Kind::PAY_AT_STORE, 0};
        if (method == PaymentMethod::ZERO_PAYMENT) return transfer::PaymentMethod{Kind::ZERO_PAYMENT, 0};
        // Whatever is neither pay at store nor zero payment counts as online and carries its
        // remote id; the two cases above carry 0.
        return transfer::PaymentMethod{Kind::ONLINE, nav::PaymentMethods::remoteId(method)};
    }

private:
    std::shared_ptr<nav::PaymentChoices> choices_;
};

}  // namespace

void mapStandIns(platform::Injector& injector, platform::CommandMap&) {
    module::ui::mapStandIn<CheckoutSummary>(injector, "CheckoutController");
    module::ui::mapStandInScreen(injector, "OrderSummaryController",
                                 {{StandInAnswer::continueWith("Order now"), StandInAnswer::goBack()}});
    // Bound under the transfer interface as a singleton, so its users share one adapter over the
    // checkout's choices.
    injector.mapSingletonOf<transfer::PaymentChoices, KioskPaymentChoices>();
}

}  // namespace mobile::standins::checkout
