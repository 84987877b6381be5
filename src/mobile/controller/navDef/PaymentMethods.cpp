/*
 * Translates a payment method into the id stored on the order, its text code and the name of the
 * screen PaymentProcess pushes. The three switches have no default, so a compiler that warns about
 * unhandled enumerators can point out a newly added method; the returns behind them catch values
 * that match no case.
 */
#include "mobile/controller/navDef/OrderingServices.h"

namespace mobile::controller::navDef {

// The ids do not follow the enum's order (DIBS is at position 2 but gives 9), so a cast cannot
// replace the switch. As 17 stands for two methods, an id cannot always be turned back into its
// method.
int32_t PaymentMethods::remoteId(PaymentMethod method) {
    switch (method) {
        case PaymentMethod::PAYPAL: return 5;
        case PaymentMethod::VCS: return 8;
        case PaymentMethod::DIBS: return 9;
        case PaymentMethod::QUICKPAY: return 7;
        case PaymentMethod::QUICKPAY_V10: return 10;
        case PaymentMethod::PAYU: return 17;
        case PaymentMethod::ADYEN: return 17;
        case PaymentMethod::WINDCAVE: return 21;
        case PaymentMethod::PAY_AT_STORE: return 4;
        case PaymentMethod::ZERO_PAYMENT: return 0;
    }
    // The same value as ZERO_PAYMENT, so callers cannot tell the two apart.
    return 0;
}

std::optional<std::string> PaymentMethods::code(PaymentMethod method) {
    switch (method) {
        case PaymentMethod::PAYPAL: return "PayPal";
        case PaymentMethod::VCS: return "VCS";
        case PaymentMethod::DIBS: return "DIBS";
        case PaymentMethod::QUICKPAY: return "Quickpay";
        case PaymentMethod::QUICKPAY_V10: return "QuickpayV10";
        case PaymentMethod::PAYU: return "PayU";
        case PaymentMethod::ADYEN: return "Adyen";
        case PaymentMethod::WINDCAVE: return "Windcave";
        case PaymentMethod::PAY_AT_STORE: return "payAtStore";
        case PaymentMethod::ZERO_PAYMENT: return std::nullopt;
    }
    return std::nullopt;
}

// PaymentProcess compares the top screen with "PayPalController", so that name must stay the same
// in both places.
std::string PaymentMethods::screen(PaymentMethod method) {
    switch (method) {
        case PaymentMethod::PAYPAL: return "PayPalController";
        case PaymentMethod::VCS: return "VCSController";
        case PaymentMethod::DIBS: return "DIBSController";
        case PaymentMethod::QUICKPAY: return "QuickpayController";
        case PaymentMethod::QUICKPAY_V10: return "QuickpayV10Controller";
        case PaymentMethod::PAYU: return "PayUController";
        case PaymentMethod::ADYEN: return "AdyenController";
        case PaymentMethod::WINDCAVE: return "WindcaveController";
        case PaymentMethod::PAY_AT_STORE: return "PayAtStoreController";
        case PaymentMethod::ZERO_PAYMENT: return "ZeroOrderController";
    }
    return "";
}

}  // namespace mobile::controller::navDef
