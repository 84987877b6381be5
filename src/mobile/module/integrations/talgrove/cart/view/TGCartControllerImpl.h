#pragma once

#include <memory>
#include <string>

#include "mobile/module/cart/view/CartControllerImpl.h"
#include "mobile/module/navigation/NavProcess.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "mobile/ui/dialogues/IBackKeyController.h"
#include "platform/core/Lifetime.h"

namespace mobile::model {
class Account;
}

namespace mobile::module::integrations::talgrove {

// The edition's cart screen, mapped under "CartController": the standard
// cart screen (tabs, rows, quantities, removal, editing, saved-for-later
// moves, totals) in the edition's layout, with its own check-out:
//
// - The check-out button is always enabled, on both tabs and with an empty
//   cart; it reads "goToCart" while the cart holds no valid items. The
//   empty cart tab says "cartNoItemsMessWithCheckout".
// - A click reports the checkout's start to analytics (Facebook's
//   checkout-initiated and CHECKOUT_STARTED, from the cart's current order
//   when it has one; a failure there is logged and never stops the click),
//   then asks "checkoutProceedWarning". Confirmed, it hands
//   RESULT_LOGIN_REQUIRED to the flow while `checkForLoginRequired` is set
//   and no customer is logged in; otherwise it runs the gate.
// - The gate: the unavailable-items dialogue, then the standard data
//   checks; when they pass the flow is continued without data. An empty
//   cart is no refusal here: the web checkout then opens the shop's cart.
// - While enabled the back key asks the flow to go back, also where the
//   navigation stack has nothing below the cart.
class TGCartControllerImpl : public cart::CartControllerImpl {
public:
    BRISOLA_NAV_CLASS(TGCartControllerImpl, CartControllerImpl)
    static constexpr const char* RESULT_LOGIN_REQUIRED = "loginRequired";

    explicit TGCartControllerImpl(platform::Injector& injector);

    // Set by the flow before the screen is enabled.
    bool checkForLoginRequired = true;

protected:
    std::shared_ptr<cart::CartContent> inflateCartContent() override;
    void enableController() override;
    void disableController() override;
    void refreshList() override;
    void onCheckOutClicked(::ui::controls::BaseControl* button) override;
    void navigateForward() override;
    // The gate passed: the flow is continued without data.
    virtual void gatePassed() { handToFlow(); }

    // "checkoutProceedWarning"; `onConfirmed` runs unless cancelled.
    void askToProceed(std::optional<std::string> buttonLayout, std::function<void()> onConfirmed);
    bool loginRequired() const;
    void handToFlow(const navigation::NavData& data = {});
    void showMessage(const std::string& messageKey, const std::string& titleKey, const std::string& closeKey,
                     std::function<void()> onClose = {}, const mobile::ui::dialogues::CommunicationProxy::Params& params = {});

    std::shared_ptr<model::Account> account;

private:
    void reportCheckoutStarted();

    std::string layoutCheckOutLabel_;
    mobile::ui::dialogues::BackKeyHandler backKey_;
    platform::Lifetime alive_;
};

}  // namespace mobile::module::integrations::talgrove
