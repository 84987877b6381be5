#pragma once

#include <memory>
#include <optional>

#include "mobile/controller/navDef/Flow.h"
#include "mobile/controller/navDef/OrderingServices.h"
#include "mobile/model/transient/Order.h"

namespace mobile::model {
class ShoppingCart;
class Stock;
}
namespace mobile::service::stock::sync {
class UpdatesMonitor;
}

namespace mobile::controller::navDef {

// What the order flows read: the cart's order, the logistic choices, and
// whether prices include tax.
class OrderFlow : public Flow {
public:
    BRISOLA_NAV_CLASS(OrderFlow, Flow)
    explicit OrderFlow(platform::Injector& injector);

protected:
    model::transient::OrderPtr cartOrder() const;
    bool taxInclusive() const;
    std::string currencyCode() const;
    bool isInStore() const;

    std::shared_ptr<model::ShoppingCart> shoppingCart_;
    std::shared_ptr<model::Stock> stock_;
    std::shared_ptr<LogisticChoices> logisticChoices_;
};

// The in-store end of the ordering road (a root flow made current by
// checkout): the kiosk upload screen sends photos and order data, then
// payment, the in-store finaliser and the confirmation. From its start to
// its end it owns the update monitor (stopped) and the store connection
// (closed at the end). Back (the upload screen's cancel, the finaliser's
// give-up) abandons the checkout and shows the cart.
class OrderTransferProcess : public OrderFlow {
public:
    BRISOLA_NAV_CLASS(OrderTransferProcess, OrderFlow)
    using OrderFlow::OrderFlow;

    void start() override;
    void continueWithData(const NavData& data = {}) override;
    void navigateBack() override;

protected:
    void onChildProcessFinished(NavProcess& process) override;
    void onProcessTerminated() override;

private:
    model::transient::OrderPtr order_;
};

// The choice of a payment method and its payment screen. One method alone
// goes straight on (a standard-mode order whose only method is paying at the
// store still confirms it on the selection); in the in-store mode paying at
// the store and a zero total end without a screen. While a payment screen
// is on top, it decides whether the user may leave for another flow. Once
// finished, back never returns into payment (allowReturn false).
class PaymentProcess : public OrderFlow {
public:
    BRISOLA_NAV_CLASS(PaymentProcess, OrderFlow)
    using OrderFlow::OrderFlow;

    bool allowReturn() const override { return false; }
    void start() override;
    void continueWithData(const NavData& data = {}) override;
    void navigateBack() override;

protected:
    void onLeaveProcessRequested() override;

private:
    void goOn(PaymentMethod method);
};

// The confirmation (a root flow): reports the purchase when the cart had an
// order, empties the cart and the entered promotions, shows the order
// number; its continue leads home. No back.
class ConfirmationProcess : public OrderFlow {
public:
    BRISOLA_NAV_CLASS(ConfirmationProcess, OrderFlow)
    using OrderFlow::OrderFlow;

    void start() override;
    void continueWithData(const NavData& data = {}) override;

protected:
    void onNavControllerCreated(NavViewController& controller, bool isNavBack) override;

private:
    model::transient::OrderPtr order_;
};

// Presented (with its presenter as delegate) when the backend refused the
// order because its promotions or prices changed: rebuilds the order (and
// in the in-store mode transfers it again), shows the changed summary and
// leaves its result for the presenter. It may end without a screen.
class OrderChangedProcess : public OrderFlow {
public:
    BRISOLA_NAV_CLASS(OrderChangedProcess, OrderFlow)
    static constexpr int RESULT_VALID_ORDER = 0;
    static constexpr int RESULT_INVALID_ORDER = 1;
    static constexpr int RESULT_CANCEL_ORDER = 2;
    using OrderFlow::OrderFlow;

    int result() const { return result_; }
    void start() override;
    void continueWithData(const NavData& data = {}) override;
    void navigateBack() override;

private:
    void transfer();
    void onTransferred(bool success, const std::optional<LocalizedError>& error);

    int result_ = RESULT_INVALID_ORDER;
};

}  // namespace mobile::controller::navDef
