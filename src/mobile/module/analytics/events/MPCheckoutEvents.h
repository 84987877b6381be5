#pragma once

#include <string>

#include "mobile/module/analytics/events/MPTrackableEvent.h"

namespace mobile::model::transient {
class Order;
}
namespace mobile::module::analytics::events {

struct LogisticChoices;
class PaymentMethod;

// The order's events. The checkout properties: "logisticType" ("delivery"
// or "pickup") and "logisticPrice" (the shipping fee, with its tax when the
// prices exclude tax); for a pick-up with a chosen store "store" (its
// business name) and its "postcode", "country" (code), "state" and
// "suburb", for a delivery with an address that address's; then, unless
// logistics only, "numItems" and "maincats" (the master-product lines'
// quantities and their distinct main categories in order of first
// appearance), "orderTotal" (with the tax total when the prices exclude
// tax), "imagesSelected", "imagesUsed" and "promoDiscount" (the order's
// total promotion discount when it has promotions, else 0). Amounts are
// rounded to the currency's decimal places. No street, name or other
// personal data goes.
class MPCheckoutEvent : public MPTrackableEvent {
public:
    MPCheckoutEvent(std::string eventName, platform::Value props);

protected:
    static platform::Value getCheckoutProperties(const model::transient::Order& order,
                                                 const LogisticChoices& logisticChoices,
                                                 bool logisticsOnly = false);
};

class MPCheckoutStarted : public MPCheckoutEvent {
public:
    static constexpr const char* NAME = "CHECKOUT_STARTED";
    MPCheckoutStarted(const model::transient::Order& order, const LogisticChoices& logisticChoices);
};

// "LOGISTICS_SELECTED": the logistics properties only, and "workflowMode"
// "updated from checkout" when shown again after a change from the summary,
// else "pre-populated" for choices restored from the saved preferences,
// else "first time selection".
class MPLogisticsSelected : public MPCheckoutEvent {
public:
    static constexpr const char* NAME = "LOGISTICS_SELECTED";
    MPLogisticsSelected(const model::transient::Order& order, const LogisticChoices& logisticChoices,
                        bool isCheckoutUpdate);
};

class MPCheckoutAbandoned : public MPCheckoutEvent {
public:
    static constexpr const char* NAME = "CHECKOUT_ABANDONED";
    MPCheckoutAbandoned(const model::transient::Order& order, const LogisticChoices& logisticChoices);
};

class MPCheckoutComplete : public MPCheckoutEvent {
public:
    static constexpr const char* NAME = "CHECKOUT_COMPLETE";
    MPCheckoutComplete(const model::transient::Order& order, const LogisticChoices& logisticChoices);
};

// A payment method as the events name it: "pay at store", "zero payment",
// else its code.
std::string paymentMethodName(const PaymentMethod& method);

// "PAYMENT_SELECTED": "orderTotal" (as in checkout) and "paymentMethod".
class MPPaymentSelected : public MPTrackableEvent {
public:
    static constexpr const char* NAME = "PAYMENT_SELECTED";
    MPPaymentSelected(const model::transient::Order& order, const PaymentMethod& paymentMethod);
};

// "PAYMENT_ERROR": "paymentMethod" and "error".
class MPPaymentError : public MPTrackableEvent {
public:
    static constexpr const char* NAME = "PAYMENT_ERROR";
    // The texts the payment screens send (joined with " - " to a fault's
    // short description or one of the set-order reasons where they say so).
    static constexpr const char* SET_ORDER_ERROR = "Set order error";
    static constexpr const char* INVALID_PROMOTIONS = "Invalid promotions";
    static constexpr const char* DELETED_IMAGES = "Deleted images";
    static constexpr const char* INVALID_PRICES = "Invalid prices";
    static constexpr const char* INVALID_SET_PAYMENT_RESULT = "Invalid set payment result";
    static constexpr const char* SET_PAYMENT_ERROR = "Set payment error";
    static constexpr const char* EXTERNAL_GATEWAY_ERROR = "External payment gateway error";
    static constexpr const char* GATEWAY_REDIRECTION_ERROR = "Payment gateway redirection error";
    static constexpr const char* UNKNOWN = "Unkown";

    MPPaymentError(const PaymentMethod& paymentMethod, const std::string& error);
    // "Set order error - <reason>" and the like; an empty part is left out.
    static std::string joined(const std::string& error, const std::string& reason);
};

}  // namespace mobile::module::analytics::events
