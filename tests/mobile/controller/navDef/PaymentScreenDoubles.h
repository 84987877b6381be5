/*
 * Replaces the payment module's screens and its set-order command so that a flow test can go from
 * checkout to confirmation by pressing buttons, with no backend. The doubles meet in the order
 * held by the cart: the checkout creates it, SetOrderAtOnce numbers it, and the confirmation,
 * handed an order through init, shows the number it carries. Button lists are computed in
 * answers(), so what a screen offers depends on the injector and the order at that moment.
 * mapPaymentDoubles has to run after the payment module's own mappings, since it takes the real
 * command out and maps over the screen names.
 */
#pragma once

// The checkout and payment screens as the flow tests press them: a checkout
// that builds the cart's order each time it shows and continues with
// "orderReady", the changed order's summary, the method choice with
// one button per offered method, a payment that is paid at once (leaving is
// always allowed) and a confirmation that shows the order number, each
// registered under the real screen's name over the payment module's own;
// and a backend that accepts every order set at once.

#include <memory>
#include <string>
#include <vector>

#include "mobile/controller/navDef/OrderingServices.h"
#include "mobile/controller/navDef/ScreenInterfaces.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/Stock.h"
#include "mobile/model/domain/GeneralSettings.h"
#include "mobile/model/transient/Order.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/module/payment/OrderCommands.h"
#include "support/mobile/module/ui/StandInScreens.h"
#include "mobile/service/events/OrderServiceEvents.h"
#include "mobile/service/remote/Response.h"
#include "platform/framework/Command.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"

namespace mobile::controller::navDef::test {

// The order is built when the screen is enabled, not when its button is pressed, so a cart changed
// after that keeps the old total in its order until the checkout shows again.
class CheckoutDouble : public module::ui::StandInScreenController {
public:
    BRISOLA_NAV_CLASS(CheckoutDouble, StandInScreenController)
    using StandInScreenController::StandInScreenController;

protected:
    void enableController() override {
        // Without a cart there is nothing to order; the answers are then left unrefreshed as well.
        if (!cart) return;
        auto order = std::make_shared<model::transient::Order>();
        // Counts showings rather than orders placed: going back and showing the same checkout
        // again moves K1001 on to K1002.
        ++nextOrder_;
        order->orderTotal = cart->total();
        order->orderTaxTotal = 0;
        auto settings = stock ? stock->generalSettings() : nullptr;
        // Missing stock or settings count as tax not included, so a test needs to supply neither.
        order->taxInclusive = settings && settings->taxInclusive;
        // Delivery is optional: with no LogisticChoices mapped, or nothing selected, the order
        // keeps its default method and delivery flag.
        if (auto logistics = injector().tryGet<LogisticChoices>(); logistics && logistics->selected()) {
            order->logisticsMethodId = logistics->selected()->logisticRemoteId();
            order->isDelivery = logistics->selected()->isDelivery();
        }
        // Outside BYOD mode the kiosk number is left unset, which makes the confirmation fall back
        // to the remote id.
        if (appProperties && appProperties->isBYOD()) order->kioskOrderNo = "K" + std::to_string(nextOrder_);
        cart->setOrder(order);
        refreshAnswers();
    }
    std::vector<module::ui::StandInAnswer> answers() override {
        return {module::ui::StandInAnswer::giving("Place order", "orderReady"), module::ui::StandInAnswer::goBack()};
    }

private:
    int nextOrder_ = 1000;  // the kiosk order numbers, from 1001 for each checkout
};

class PaymentChoiceDouble : public module::ui::StandInScreenController {
public:
    BRISOLA_NAV_CLASS(PaymentChoiceDouble, StandInScreenController)
    using StandInScreenController::StandInScreenController;

protected:
    std::vector<module::ui::StandInAnswer> answers() override {
        std::vector<module::ui::StandInAnswer> list;
        // The options are read afresh at each call; if PaymentChoices is not mapped, the list
        // holds just the back button.
        if (auto choices = injector().tryGet<PaymentChoices>())
            for (PaymentMethod method : choices->options())
                list.push_back(module::ui::StandInAnswer::giving(label(method), std::make_shared<PaymentMethod>(method)));
        list.push_back(module::ui::StandInAnswer::goBack());
        return list;
    }

private:
    static std::string label(PaymentMethod method) {
        // These two methods are worded here; the others show their code, and a method without a
        // code gets an empty label.
        if (method == PaymentMethod::PAY_AT_STORE) return "Pay at the store";
        if (method == PaymentMethod::ZERO_PAYMENT) return "Nothing to pay";
        return PaymentMethods::code(method).value_or("");
    }
};

class PaymentDouble : public module::ui::StandInScreenController, public IPaymentScreen {
public:
    BRISOLA_NAV_CLASS(PaymentDouble, StandInScreenController)
    using StandInScreenController::StandInScreenController;
    void navigateAwayRequested(std::function<void(bool)> onRequestProcessed) override {
        // Answering inside the call lets the flow go on without another event. The check matters
        // because calling an empty std::function throws std::bad_function_call.
        if (onRequestProcessed) onRequestProcessed(true);
    }

protected:
    std::vector<module::ui::StandInAnswer> answers() override {
        return {module::ui::StandInAnswer::continueWith("Pay"), module::ui::StandInAnswer::goBack("Cancel")};
    }
};

class ConfirmationDouble : public module::ui::StandInScreenController, public IConfirmationScreen {
public:
    BRISOLA_NAV_CLASS(ConfirmationDouble, StandInScreenController)
    using StandInScreenController::StandInScreenController;
    // Has to be called before the answers are computed, otherwise the line with the order number
    // is missing.
    void init(const model::transient::OrderPtr& order) override { order_ = order; }

protected:
    std::vector<module::ui::StandInAnswer> answers() override {
        std::vector<module::ui::StandInAnswer> list;
        if (order_) {
            // The kiosk number wins over the remote id: an order with K1001 and 90001 reads K1001,
            // one with an empty kiosk number reads 90001.
            std::string number = order_->kioskOrderNo.empty() ? std::to_string(order_->orderRemoteId) : order_->kioskOrderNo;
            list.push_back(module::ui::StandInAnswer::text("Your order number is " + number));
        }
        list.push_back(module::ui::StandInAnswer::continueWith("Continue shopping"));
        return list;
    }

private:
    model::transient::OrderPtr order_;
};

// "setOrderRequested": the order gets a number of its own (90001) and the
// current payment method, and the answer is a success.
class SetOrderAtOnce : public platform::Command {
public:
    void execute() override {
        auto cart = injector().tryGet<model::ShoppingCart>();
        // A missing cart or order skips the numbering, yet the success below is still dispatched,
        // so the waiting flow gets its answer.
        if (auto order = cart ? cart->order() : nullptr) {
            // Zero means not yet numbered; an order that is set a second time keeps the id it has.
            if (order->orderRemoteId == 0) order->orderRemoteId = 90001;
            order->registeredPaymentMethodId = order->paymentMethodId;
        }
        auto response = std::make_shared<const service::remote::Response>("setOrder", nullptr, platform::Value(),
                                                                          platform::Value(true), nullptr);
        dispatch<service::events::OrderServiceResponseEvent>(
            service::events::OrderServiceResponseEvent::SET_ORDER_RESPONSE_COMPLETE, response);
    }
};

inline void mapPaymentDoubles(platform::Injector& injector, platform::CommandMap& commands) {
    using service::events::OrderServiceEvent;
    // The real command has to go first: a mapping added beside it would let both run for one
    // request.
    commands.unmapEvent<module::payment::SetOrderCommand, OrderServiceEvent>(OrderServiceEvent::SET_ORDER_REQUESTED);
    commands.mapEvent<SetOrderAtOnce, OrderServiceEvent>(OrderServiceEvent::SET_ORDER_REQUESTED);
    module::ui::mapStandIn<CheckoutDouble>(injector, "CheckoutController");
    module::ui::mapStandInScreen(injector, "OrderSummaryController",
                                 {{module::ui::StandInAnswer::continueWith("Order now"), module::ui::StandInAnswer::goBack()}});
    module::ui::mapStandIn<PaymentChoiceDouble>(injector, "PaymentSelectionController");
    // Ten methods share one double, registered under the screen name looked up for each. A method
    // left out of this list keeps whatever screen the payment module mapped.
    for (PaymentMethod method : {PaymentMethod::PAYPAL, PaymentMethod::VCS, PaymentMethod::DIBS, PaymentMethod::QUICKPAY,
                                 PaymentMethod::QUICKPAY_V10, PaymentMethod::PAYU, PaymentMethod::ADYEN,
                                 PaymentMethod::WINDCAVE, PaymentMethod::PAY_AT_STORE, PaymentMethod::ZERO_PAYMENT})
        module::ui::mapStandIn<PaymentDouble>(injector, PaymentMethods::screen(method));
    module::ui::mapStandIn<ConfirmationDouble>(injector, "ConfirmationScreenController");
}

}  // namespace mobile::controller::navDef::test
