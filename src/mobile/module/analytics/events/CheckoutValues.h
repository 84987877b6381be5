#pragma once

#include <memory>
#include <string>

#include "mobile/model/domain/Store.h"
#include "mobile/model/transient/Address.h"

// The checkout's values that the order's analytics read, as plain values a
// sender fills from the checkout's models (the flows' LogisticChoices and
// PaymentMethod of controller/navDef): the customer's logistic choices and
// the payment methods.
namespace mobile::module::analytics::events {

// The customer's delivery and pick-up choices of checkout.
struct LogisticChoices {
    // The chosen delivery address, or none.
    std::shared_ptr<const model::transient::Address> deliveryAddress;
    // The chosen pick-up store, or none.
    std::shared_ptr<const model::domain::Store> selectedStore;
    // The choices were filled from the customer's saved preferences.
    bool isRestoredFromPreferences = false;
};

// A payment method, compared by identity: one instance per method.
class PaymentMethod {
public:
    static const PaymentMethod PAYPAL;
    static const PaymentMethod VCS;
    static const PaymentMethod DIBS;
    static const PaymentMethod QUICKPAY;
    static const PaymentMethod QUICKPAY_V10;
    static const PaymentMethod PAYU;
    static const PaymentMethod ADYEN;
    static const PaymentMethod WINDCAVE;
    static const PaymentMethod PAY_AT_STORE;
    static const PaymentMethod ZERO_PAYMENT;  // an order with nothing to pay; no code

    PaymentMethod(const PaymentMethod&) = delete;
    PaymentMethod& operator=(const PaymentMethod&) = delete;
    bool operator==(const PaymentMethod& other) const { return this == &other; }

    const std::string code;

private:
    explicit PaymentMethod(std::string methodCode) : code(std::move(methodCode)) {}
};

inline const PaymentMethod PaymentMethod::PAYPAL{"PayPal"};
inline const PaymentMethod PaymentMethod::VCS{"VCS"};
inline const PaymentMethod PaymentMethod::DIBS{"DIBS"};
inline const PaymentMethod PaymentMethod::PAY_AT_STORE{"payAtStore"};
inline const PaymentMethod PaymentMethod::QUICKPAY{"Quickpay"};
inline const PaymentMethod PaymentMethod::PAYU{"PayU"};
inline const PaymentMethod PaymentMethod::QUICKPAY_V10{"QuickpayV10"};
inline const PaymentMethod PaymentMethod::ADYEN{"Adyen"};
inline const PaymentMethod PaymentMethod::WINDCAVE{"Windcave"};
inline const PaymentMethod PaymentMethod::ZERO_PAYMENT{""};

}  // namespace mobile::module::analytics::events
