/*
 * Runs the cart screen's check-out: a click is reported, the customer confirms, and the flow then
 * receives either a login-required result or, once navigateForward finds the cart and its data in
 * order, a continuation without data. The layout's button label is captured at inflation so that
 * refreshList can replace it and put it back. The back-key handler and the question's answer hold
 * a weak tracker of alive_ and do nothing once it has expired.
 */
#include "mobile/module/integrations/talgrove/cart/view/TGCartControllerImpl.h"

#include <exception>
#include <typeindex>

#include "common/util/logging/Log.h"
#include "mobile/ane/analytics/FacebookSDK.h"
#include "mobile/controller/navDef/FlowAnalytics.h"
#include "mobile/model/Account.h"
#include "mobile/model/Stock.h"
#include "mobile/model/domain/GeneralSettings.h"
#include "mobile/model/transient/Order.h"
#include "mobile/module/analytics/events/MPCheckoutEvents.h"
#include "mobile/module/integrations/talgrove/cart/view/TGCartContent.h"
#include "mobile/module/navigation/NavManager.h"
#include "mobile/module/navigation/NavProcess.h"
#include "mobile/module/analytics/events/CheckoutValues.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/framework/Injector.h"

namespace mobile::module::integrations::talgrove {

using mobile::ui::dialogues::PromptOption;
using mobile::ui::dialogues::PromptOptionPtr;

namespace {
constexpr const char* kTGCartControllerImplTag = "TGCartControllerImpl";
constexpr const char* INFORMATION = "information";
constexpr const char* PROCEED_OPTION = "addToCart";

// One option object for the screen's question, compared by identity.
const PromptOptionPtr& proceedOption(const std::optional<std::string>& layout) {
    static const PromptOptionPtr plain = PromptOption::make(PROCEED_OPTION);
    static const PromptOptionPtr emphasised = PromptOption::make(PROCEED_OPTION, std::string("AlertButtonEmphasisAlt"));
    // Only the presence of a layout is looked at; its text does not choose the style.
    return layout ? emphasised : plain;
}
}  // namespace

TGCartControllerImpl::TGCartControllerImpl(platform::Injector& injector)
    : CartControllerImpl(injector), account(injector.tryGet<model::Account>()) {}

std::shared_ptr<cart::CartContent> TGCartControllerImpl::inflateCartContent() {
    // Defined at the first cart screen: by then the cart module has defined the base.
    auto& registry = mobile::ui::view::ClassRegistry::shared();
    // The lookup keeps later cart screens from defining the class again in the shared registry.
    if (!registry.find(std::type_index(typeid(TGCartContent)))) defineTGCartViews(registry);
    auto content = inflater->inflate<TGCartContent>();
    // The layout's label, before the first refresh may replace it.
    if (content && content->checkOutButton) layoutCheckOutLabel_ = content->checkOutButton->label().value_or("");
    return content;
}

void TGCartControllerImpl::enableController() {
    CartControllerImpl::enableController();
    // Newest handler first: the flow's back (home from the cart) wins over
    // the frame's, and works where nothing lies below the cart.
    std::weak_ptr<void> alive = alive_.tracker();
    // Kept in a member because disableController needs the same handler object to unregister it.
    backKey_ = std::make_shared<std::function<void()>>([this, alive] {
        if (alive.expired()) return;
        if (auto process = navProcess()) process->navigateBack();
    });
    if (navManager) navManager->registerBackKeykHandler(backKey_);
}

void TGCartControllerImpl::disableController() {
    if (navManager && backKey_) navManager->unregisterBackKeykHandler(backKey_);
    backKey_.reset();
    CartControllerImpl::disableController();
}

void TGCartControllerImpl::refreshList() {
    // The standard refresh goes first, so the button state, label and empty-cart message set below
    // have the last word.
    CartControllerImpl::refreshList();
    if (!_cartContent) return;
    auto& c = *_cartContent;
    if (c.checkOutButton) {
        c.checkOutButton->setDisabled(false);
        const bool anyValid = cart && !cart->validCartItems().empty();
        // Items can come and go between refreshes, so the label changes both ways. An empty kept
        // label leaves the button's text alone.
        if (!anyValid) c.checkOutButton->setLabel("goToCart");
        else if (!layoutCheckOutLabel_.empty()) c.checkOutButton->setUnlocalizedLabel(layoutCheckOutLabel_);
    }
    if (c.emptyCartMessageView && !_isLoading)
        c.emptyCartMessageView->setLocale(_isSavedForLaterView ? "cartNoSaveForLaterItemsMess" : "cartNoItemsMessWithCheckout");
}

// --- check-out ---------------------------------------------------------------------

void TGCartControllerImpl::onCheckOutClicked(::ui::controls::BaseControl*) {
    // Reported before the question, so a click that the customer then cancels counts as a start
    // too.
    reportCheckoutStarted();
    // The captured this relies on askToProceed, which tests the tracker before it runs the action.
    askToProceed(std::string("AlertButtonEmphasisAlt"), [this] {
        if (loginRequired()) return handToFlow(navigation::NavData(std::string(RESULT_LOGIN_REQUIRED)));
        navigateForward();
    });
}

void TGCartControllerImpl::reportCheckoutStarted() {
    try {
        auto order = cart ? cart->order() : nullptr;
        if (!order) return;
        auto settings = stock ? stock->generalSettings() : nullptr;
        // Without settings the total is worked out as tax inclusive and no currency code is
        // passed.
        const bool taxInclusive = !settings || settings->taxInclusive;
        if (auto* facebook = mobile::ane::analytics::FacebookSDK::instance())
            facebook->logCheckoutInitiated(controller::navDef::orderTotalWithTax(*order, taxInclusive),
                                           order->getTotalQtyForMasterProducts(),
                                           settings ? settings->currencyCode : std::string());
        analytics::events::MPCheckoutStarted(*order, analytics::events::LogisticChoices{}).track();
    } catch (const std::exception& error) {
        common::util::logging::Log::e(std::string("The checkout's start could not be reported: ") + error.what(), kTGCartControllerImplTag);
    }
}

void TGCartControllerImpl::askToProceed(std::optional<std::string> buttonLayout, std::function<void()> onConfirmed) {
    // With no proxy there is nobody to ask, and the action runs as if confirmed.
    if (!commProxy) return onConfirmed();
    const PromptOptionPtr proceed = proceedOption(buttonLayout);
    std::weak_ptr<void> alive = alive_.tracker();
    commProxy->ask(
        "checkoutProceedWarning", std::string(INFORMATION),
        [alive, proceed, onConfirmed = std::move(onConfirmed)](const PromptOptionPtr& option) {
            // The answer must be the very object offered above; another option with the same key
            // would not count as a confirmation.
            if (alive.expired() || option != proceed) return;
            onConfirmed();
        },
        {PromptOption::CANCEL, proceed});
}

bool TGCartControllerImpl::loginRequired() const {
    // Without an account object the customer counts as not logged in.
    return checkForLoginRequired && !(account && account->isLoggedIn());
}

void TGCartControllerImpl::handToFlow(const navigation::NavData& data) {
    if (auto process = navProcess()) process->continueWithData(data);
}

void TGCartControllerImpl::showMessage(const std::string& messageKey, const std::string& titleKey,
                                       const std::string& closeKey, std::function<void()> onClose,
                                       const mobile::ui::dialogues::CommunicationProxy::Params& params) {
    if (!commProxy) {
        // The message counts as closed at once, so a caller that goes on in onClose, as the device
        // photo check does, is not left waiting.
        if (onClose) onClose();
        return;
    }
    commProxy->show(messageKey, titleKey, closeKey, std::move(onClose), params);
}

// The standard gate less the photo check (the pre-checkout step makes its
// own) and less the refusal of a cart without valid items.
void TGCartControllerImpl::navigateForward() {
    if (!cart) return;
    // Unavailable items end the attempt before the data checks run, even when there is no conflict
    // controller to show them.
    if (auto unavailable = cart->unavailableCartItems(); !unavailable.empty()) {
        if (commProxy) commProxy->clearWait();
        if (conflictController) conflictController->show(unavailable);
        return;
    }
    // The checks stop at the first that fails; the later ones are then not run.
    if (!checkDataVersion() || !checkMaincats() || !checkPaperType() || !checkProductPrices() || !checkGeneralSettings())
        return;
    if (commProxy) commProxy->clearWait();
    // Virtual, so that a subclass can test and reset its own state before the flow goes on.
    gatePassed();
}

}  // namespace mobile::module::integrations::talgrove
