/*
 * Runs a visit to the checkout screen as a chain: runOrderStep creates and sends the order,
 * onSetOrderResponse judges the answer, and handOver empties the cart and opens the web shop. From
 * then on the web view's callbacks drive the screen, comparing addresses with the filled-in
 * templates to choose the nav-bar button or to reload after a failure. One timer slot serves both
 * the order retry and the page reload. The finished_ flag is shared by fail and the "Close"
 * button, so that a visit reports one outcome to the process.
 */
#include "mobile/module/integrations/talgrove/controller/TGCheckoutController.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "common/util/logging/Log.h"
#include "mobile/model/Account.h"
#include "mobile/model/GuestAccount.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/transient/OrderCreator.h"
#include "mobile/module/integrations/talgrove/controller/navDef/TGCheckoutProcess.h"
#include "mobile/module/integrations/talgrove/view/TGCheckoutViews.h"
#include "mobile/service/events/OrderServiceEvents.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/local/LocalPersistence.h"
#include "mobile/service/stock/translator/OrderValidationError.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/framework/Injector.h"
#include "util/system/Platform.h"

namespace mobile::module::integrations::talgrove {

using common::util::logging::Log;
using service::events::OrderServiceEvent;
using service::events::OrderServiceResponseEvent;
using service::events::ServiceResponseEvent;

namespace {

constexpr const char* kTGCheckoutControllerTag = "TGCheckoutController";

std::string lowerCase(std::string text) {
    // The character goes through unsigned char because std::tolower is undefined for negative
    // values, which bytes outside ASCII can be in a signed char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

void replaceAll(std::string& text, const std::string& what, const std::string& with) {
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // text is not replaced again. The searched text must not be empty, as an empty one is found at
    // every position.
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

// The platform's name as a query value: lower case, a space as "%20".
std::string platformValue() {
    std::string name = lowerCase(::util::system::Platform::current().toString());
    replaceAll(name, " ", "%20");
    return name;
}

}  // namespace

// The guest account is looked up as optional, so guests_ can be null and token() checks it.
TGCheckoutController::TGCheckoutController(platform::Injector& injector)
    : NativeWebViewScreenController(injector, "loading", std::nullopt, true, true), guests_(injector.tryGet<model::GuestAccount>()) {
    // The hand-over carries the customer's token: https only.
    setHttpsOnly(true);
}

// The timer's callback holds a plain pointer to this object, so a pending timer must not outlive
// it.
TGCheckoutController::~TGCheckoutController() { cancelLater(); }

std::string TGCheckoutController::fillIn(const std::string& pattern, const std::string& scheme,
                                         const std::string& hostname, const std::string& platformName) {
    std::string url = pattern;
    replaceAll(url, PLACEHOLDER_SCHEME, scheme);
    replaceAll(url, PLACEHOLDER_HOSTNAME, hostname);
    replaceAll(url, PLACEHOLDER_PLATFORM, platformName);
    return url;
}

std::string TGCheckoutController::address(const std::string& pattern) const {
    return fillIn(pattern, scheme_, hostname_, platformValue());
}

std::shared_ptr<TGCloseButton> TGCheckoutController::customButton() const { return customButton_; }

mobile::ui::controls::ButtonPtr TGCheckoutController::backButton() const {
    return navScreen() ? navScreen()->backButton : nullptr;
}

// The host is empty until handOver has read it, and until then no address matches. The whole
// address must be equal here, whereas the two checks below accept any address with the right
// beginning.
bool TGCheckoutController::isCallback(const std::string& url) const {
    return !hostname_.empty() && lowerCase(url) == lowerCase(address(APPCALLBACK_URL));
}

bool TGCheckoutController::isConfirmation(const std::string& url) const {
    return !hostname_.empty() && startsWith(lowerCase(url), lowerCase(address(CONFIRMATION_URL)));
}

// The delivery step starts with the same address as the cart page, so it matches too;
// _isAwaitingCheckout tells the two apart in handleLoadComplete.
bool TGCheckoutController::isWebCart(const std::string& url) const {
    return !hostname_.empty() && startsWith(lowerCase(url), lowerCase(address(CHECK_URL)));
}

// --- set-up ------------------------------------------------------------------------

std::shared_ptr<mobile::ui::view::NavigableScreen> TGCheckoutController::createNavScreen() {
    auto frame = inflater->inflate<TGCheckoutNavigableScreen>();
    if (frame && frame->navBar) {
        for (const auto& button : {frame->navBar->menuButton, frame->navBar->cartButton})
            if (button) button->setVisible(false);
    }
    return frame;
}

void TGCheckoutController::setupNavButton(const mobile::ui::controls::ButtonPtr& button,
                                          const navigation::ProcessClass& process) {
    (void)process;
    // The web shop is a world of its own: no way out to the application's
    // other flows but "Cancel" and "Close".
    if (button) button->removeFromParent();
}

// Only finished_ is reset for a new visit. The flags for items handed over, the hidden back button
// and the shop's call back last as long as the controller, so returning to the screen does not
// undo a confirmed order.
void TGCheckoutController::enableController() {
    NativeWebViewScreenController::enableController();
    finished_ = false;
    if (auto back = backButton()) {
        back->setLabel(CANCEL_LABEL);
        if (!backHiddenForGood_) back->setVisible(true);
    }
    removeCustomButton();
    // The first attempt may be repeated once; the retry itself passes false.
    runOrderStep(true);
}

void TGCheckoutController::disableController() {
    cancelLater();
    // Forgetting the id keeps a later stopListeningForOrder from unmapping a listener that is
    // already gone.
    orderListener_ = 0;  // the base unmaps every listener
    NativeWebViewScreenController::disableController();
}

void TGCheckoutController::onDispose() {
    cancelLater();
    // An exception while the button is taken down is logged and goes no further, so the base class
    // still gets its own disposal call below.
    try {
        customClick_.disconnect();
        if (customButton_) {
            customButton_->setVisible(false);
            customButton_->removeFromParent();
        }
        if (navScreen() && navScreen()->navBar) navScreen()->navBar->customButton = nullptr;
        customButton_.reset();
    } catch (const std::exception& error) {
        Log::e(std::string("ERROR: ") + error.what(), kTGCheckoutControllerTag);
    }
    NativeWebViewScreenController::onDispose();
}

// --- the order -----------------------------------------------------------------------

void TGCheckoutController::runOrderStep(bool retryAllowed) {
    // The reload allowance is renewed here and not in handOver, because reloads pass through
    // handOver and would otherwise never run out.
    _retryCount = 0;
    // With no valid items there is nothing to send, so the shop opens directly. A later visit
    // takes this path when an earlier hand-over has emptied the cart.
    if (!cart || cart->validCartItems().empty()) return handOver();
    auto creator = injector().tryGet<model::transient::OrderCreator>();
    model::transient::OrderPtr order;
    std::string error;
    try {
        // A missing creator is thrown rather than returned, so that it gets the same log line,
        // retry and final error as a failed creation.
        if (!creator) throw std::logic_error("No order creator is mapped");
        order = creator->createOrder(true);
        if (!order) throw std::logic_error("The order creator made no order");
    } catch (const service::stock::translator::OrderValidationError& e) {
        // A validation error is reported by its number as text, for example "1001", while other
        // exceptions give their message.
        error = std::to_string(e.errorId());
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (!order) {
        Log::e("The order could not be created: " + error, kTGCheckoutControllerTag);
        // A failed first attempt is repeated after 1000 ms; a second failure goes to the process
        // as the error.
        if (retryAllowed) return later(ORDER_RETRY_DELAY_MS, [this] { runOrderStep(false); });
        return fail(error);
    }
    order->attemptNum = 0;
    // The request event dispatched below carries no order, so the order is put in the cart
    // beforehand.
    cart->setOrder(order);
    // A listener left from an earlier request is dropped first, so one response is not handled
    // twice. The new one is mapped before the dispatch, so that a response arriving during the
    // dispatch is not missed.
    stopListeningForOrder();
    orderListener_ = eventMap().mapListener(bus_, OrderServiceResponseEvent::SET_ORDER_RESPONSE,
                                            [this](platform::Event& e) { onSetOrderResponse(e); });
    if (commProxy) commProxy->wait("pleaseWaitProcessingYourOrder", std::nullopt);
    bus_->dispatchEvent(std::make_shared<OrderServiceEvent>(OrderServiceEvent::SET_ORDER_REQUESTED));
}

// An event of another type is ignored and the listener stays. The first real response ends the
// listening and the wait display, whatever its outcome.
void TGCheckoutController::onSetOrderResponse(platform::Event& event) {
    auto* response = dynamic_cast<ServiceResponseEvent*>(&event);
    if (!response) return;
    stopListeningForOrder();
    if (commProxy) commProxy->clearWait();
    if (response->isErrorResponse()) {
        // A fault without data still needs a text for the process, hence the plain "fault".
        const auto& data = response->fault()->data();
        return fail(data.isNullish() ? std::string("fault") : data.toString());
    }
    const auto& result = response->result();
    // A response that is not a fault can still report failure through an "error" field in its
    // result, so this is checked before the cart is emptied.
    if (result.isObject() && result.has("error")) return fail(result.get("error").toString());
    handOver();
}

void TGCheckoutController::stopListeningForOrder() {
    if (orderListener_) eventMap().unmapListener(orderListener_);
    orderListener_ = 0;
}

// --- the hand-over ----------------------------------------------------------------

void TGCheckoutController::handOver() {
    // This part runs once per controller. Reloads after a failed page come through handOver again
    // and must skip it.
    if (!itemsHandedOver_ && cart) {
        // From here on the order is the shop's: the ordered items leave the
        // cart and the device (saved-for-later ones stay stored), so that a
        // second checkout cannot send them again.
        itemsHandedOver_ = true;
        std::vector<std::string> projects;
        // The project ids are collected before the cart is cleared, since they are read from its
        // items. Items without a saved record have nothing to remove from storage.
        for (const auto& item : cart->validCartItems())
            if (item->savedCartItem) projects.push_back(item->savedCartItem->projectId);
        if (!projects.empty())
            if (auto persistence = injector().tryGet<service::local::LocalPersistence>())
                persistence->removeCartItems(projects);
        cart->clear();
    }
    auto domain = appProperties ? appProperties->retailerWebDomain() : std::nullopt;
    hostname_ = domain ? *domain : std::string();
    if (hostname_.empty()) {
        // The token goes to the retailer's own shop or nowhere.
        Log::e("No retailer_web_domain: the web shop cannot be opened", kTGCheckoutControllerTag);
        return fail("noWebShopHost");
    }
    removeCustomButton();
    // Set before loading, so that the shop's cart page is recognised as the result of this
    // hand-over and gets the "Checkout" button.
    _isAwaitingCheckout = true;
    loadShopPage(CHECKOUT_URL);
}

void TGCheckoutController::loadShopPage(const std::string& pattern) {
    loadWebsite(address(pattern), {{TOKEN_HEADER, token()}});
}

// A registered customer uses the account's token. A guest, or no customer at all, uses the guest
// account's token, which is empty when there is no guest account.
std::string TGCheckoutController::token() const {
    auto customer = account ? account->customer() : nullptr;
    if (customer && !customer->isGuest) return account->externalAuthToken;
    return guests_ ? guests_->externalAuthToken() : std::string();
}

// The first outcome of a visit wins: a second failure, or one after "Close", is dropped.
// Cancelling the timer keeps a waiting retry or reload from starting after the process has been
// told.
void TGCheckoutController::fail(const std::string& error) {
    if (finished_) return;
    finished_ = true;
    cancelLater();
    if (auto process = navProcess())
        process->continueWithData(
            platform::Value::object({{"action", TGCheckoutProcess::ACTION_ERROR}, {"error", error}}));
}

// --- watching the web view -----------------------------------------------------------

bool TGCheckoutController::handleRedirection(const std::string& redirectionUrl) {
    if (isCallback(redirectionUrl) && !calledBack_) {
        calledBack_ = true;
        Log::i("the shop called the application back", kTGCheckoutControllerTag);
    }
    // The button is shown on the redirect itself, because the call-back address has no page whose
    // completed load could bring it up.
    if (isCallback(redirectionUrl) || isConfirmation(redirectionUrl)) showCustomButton(CLOSE_LABEL);
    return false;
}

void TGCheckoutController::handleLoadComplete() {
    const auto& native = webView() ? webView()->view() : nullptr;
    // Without a native view the location is empty, which matches no shop page, so the button is
    // removed.
    const std::string location = native ? native->location() : std::string();
    // Pressing "Checkout" clears the flag, so the delivery step that loads next does not bring the
    // same button back.
    if (isWebCart(location) && _isAwaitingCheckout) return showCustomButton(CHECKOUT_LABEL);
    if (isCallback(location) || isConfirmation(location)) return showCustomButton(CLOSE_LABEL);
    try {
        removeCustomButton();
    } catch (const std::exception&) {
        // Nothing to take away.
    }
}

void TGCheckoutController::handleLoadError(int code, const std::string& message) {
    // Once the shop has called back, what fails is that address, as it must.
    if (calledBack_) return;
    Log::w("A page of the web shop failed to load: " + std::to_string(code) + " " + message, kTGCheckoutControllerTag);
    if (backHiddenForGood_) {
        // The shop has confirmed the order (or called back): what fails to
        // load now is no reason to hand the order over again.
        return;
    }
    // The first three failures raise the count to 1, 2 and 3, each followed by a reload after 200
    // ms. The fourth finds the count at 3 and ends the visit with the load error's code.
    if (_retryCount < MAX_RETRIES) {
        ++_retryCount;
        return later(RELOAD_DELAY_MS, [this] { handOver(); });
    }
    fail(std::to_string(code));
}

// --- the nav-bar button ------------------------------------------------------------------

void TGCheckoutController::showCustomButton(const std::string& label) {
    auto frame = navScreen();
    if (!frame || !frame->navBar) return;
    auto& bar = *frame->navBar;
    if (!customButton_) {
        customButton_ = inflater->inflate<TGCloseButton>();
        if (!customButton_) return;
    }
    bar.customButton = customButton_;
    customButton_->setLabel(label);
    customButton_->setVisible(true);
    // The action of the previous label is disconnected first, so that a press does only what the
    // current label says.
    customClick_.disconnect();
    if (customButton_->clicked()) {
        // The choice is captured with the handler, so it does not depend on reading the label when
        // the button is pressed.
        const bool checkout = label == CHECKOUT_LABEL;
        customClick_ = customButton_->clicked()->connect([this, checkout](::ui::controls::BaseControl*) {
            if (!isEnabled()) return;
            if (checkout) {
                _isAwaitingCheckout = false;
                return loadShopPage(DELIVERY_URL);
            }
            if (finished_) return;
            finished_ = true;
            if (auto process = navProcess())
                process->continueWithData(platform::Value::object({{"action", TGCheckoutProcess::ACTION_COMPLETE}}));
        });
    }
    // Repeated calls for the same page find the button already in a parent and do not add it
    // again.
    if (!customButton_->parent()) bar.addView(customButton_);
    if (label == CLOSE_LABEL) hideBackButton();
}

// The button leaves the bar but the object is kept, so showCustomButton can put it back without
// inflating another.
void TGCheckoutController::removeCustomButton() {
    if (!customButton_) return;
    customClick_.disconnect();
    customButton_->removeFromParent();
    if (navScreen() && navScreen()->navBar) navScreen()->navBar->customButton = nullptr;
}

void TGCheckoutController::hideBackButton() {
    backHiddenForGood_ = true;
    if (auto back = backButton()) back->setVisible(false);
}

// Back requests obey the same flag as the back button, so hiding the button also closes this way
// out.
bool TGCheckoutController::onNavBackRequested() { return !backHiddenForGood_; }

// --- timers --------------------------------------------------------------------------------

void TGCheckoutController::later(double ms, std::function<void()> fn) {
    cancelLater();
    std::weak_ptr<mobile::ui::controller::ViewController> alive = weak_from_this();
    timer_ = platform::FrameLoop::main().setTimeout(ms, [this, alive, fn = std::move(fn)] {
        // Cleared before fn runs, because fn may call later again, which would otherwise clear a
        // timer that has already fired.
        timer_ = 0;
        if (alive.expired() || !isEnabled()) return;
        fn();
    });
}

void TGCheckoutController::cancelLater() {
    // An id of 0 means no timer, so calling this with nothing pending has no effect.
    if (timer_) platform::FrameLoop::main().clearTimer(timer_);
    timer_ = 0;
}

}  // namespace mobile::module::integrations::talgrove
