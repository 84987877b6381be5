#pragma once

#include "mobile/controller/navDef/Flow.h"

namespace mobile::module::integrations::talgrove {

// The web-shop checkout: pushed by the edition's cart flow once its checks
// have passed, it shows the checkout screen, which sends the order and hands
// it over to the retailer's web shop. The screen answers with a record
// {action, error}:
//
// | action     | the flow                                                     |
// | "error"    | "unableToProcess" (title "connectionError"), then the cart   |
// | "complete" | completes ("Close" on the shop's confirmation or call-back)  |
// | any other, or no data | completes                                         |
//
// Completing resets a guest ("tgResetUser") and takes a registered
// customer to the home flow; going back completes as well. The error text
// is never shown to the customer.
class TGCheckoutProcess : public controller::navDef::Flow {
public:
    BRISOLA_NAV_CLASS(TGCheckoutProcess, Flow)
    static constexpr const char* SCREEN = "TGCheckoutController";
    static constexpr const char* ACTION_ERROR = "error";
    static constexpr const char* ACTION_COMPLETE = "complete";
    static constexpr const char* ACTION_CONTINUE_SHOPPING = "continueShopping";

    explicit TGCheckoutProcess(platform::Injector& injector);

    void start() override;
    void continueWithData(const navigation::NavData& data = {}) override;
    void navigateBack() override { complete(); }

private:
    void showError();
    void complete();
};

}  // namespace mobile::module::integrations::talgrove
