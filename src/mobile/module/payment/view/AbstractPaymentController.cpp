/*
 * Carries one payment attempt from setting the order to the gateway's answer, as a chain of bus
 * events, web view callbacks and timer ticks on one controller. setupPayment() starts the chain,
 * and Retry after a payment failure comes back to it; the set-order answer leads to
 * registerPayment(), which either opens the page or sends a registration. Once a page is open,
 * handleRedirection() judges its addresses and, for methods that need it, schedules status checks.
 * paymentStatus_, checking_, checkDue_ and pendingLeave_ tie those checks to requests to leave, so
 * they must change together. Dialogue callbacks test a weak pointer before touching the
 * controller, because they can run after it is gone.
 */
#include "mobile/module/payment/view/AbstractPaymentController.h"

#include <stdexcept>

#include "common/util/logging/Log.h"
#include "mobile/controller/navDef/OrderProcesses.h"
#include "mobile/model/Account.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/events/ShoppingCartEvent.h"
#include "mobile/module/analytics/events/MPCheckoutEvents.h"
#include "mobile/module/analytics/events/CheckoutValues.h"
#include "mobile/module/navigation/NavManager.h"
#include "mobile/module/navigation/NavProcess.h"
#include "mobile/service/events/OrderServiceEvents.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/remote/ResponseError.h"
#include "mobile/service/remote/Server.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "mobile/util/ErrorDescription.h"
#include "platform/framework/Injector.h"
#include "platform/net/HttpClient.h"
#include "platform/web/UrlOpener.h"
#include "ui/layout/Layout.h"
#include "ui/view/ViewContainer.h"

namespace mobile::module::payment {

using analytics::events::MPPaymentError;
using common::util::logging::Log;
using controller::navDef::OrderChangedProcess;
using mobile::ui::dialogues::PromptOption;
using mobile::ui::dialogues::PromptOptionPtr;
using service::events::OrderServiceEvent;
using service::events::OrderServiceResponseEvent;
using service::events::PaymentServiceEvent;
using service::events::PaymentServiceResponseEvent;
using service::events::ServiceResponseEvent;
using service::remote::ResponseError;
using platform::Value;

namespace {

constexpr const char* kAbstractPaymentControllerTag = "AbstractPaymentController";
// Compared with the exact text of the status answer. Any other text counts as not paid yet, so
// polling goes on.
constexpr const char* SUCCESS = "Success";
// Must stay equal to the initial value of paymentStatus_ in the header, since showError() returns
// to this state before a new attempt.
constexpr const char* PENDING = "Pending";

// Returns a reference, not a copy, so the analytics values must outlive the caller's use of it.
const analytics::events::PaymentMethod& analyticsMethod(PaymentMethod method) {
    using M = analytics::events::PaymentMethod;
    switch (method) {
        case PaymentMethod::PAYPAL: return M::PAYPAL;
        case PaymentMethod::VCS: return M::VCS;
        case PaymentMethod::DIBS: return M::DIBS;
        case PaymentMethod::QUICKPAY: return M::QUICKPAY;
        case PaymentMethod::QUICKPAY_V10: return M::QUICKPAY_V10;
        case PaymentMethod::PAYU: return M::PAYU;
        case PaymentMethod::ADYEN: return M::ADYEN;
        case PaymentMethod::WINDCAVE: return M::WINDCAVE;
        case PaymentMethod::PAY_AT_STORE: return M::PAY_AT_STORE;
        case PaymentMethod::ZERO_PAYMENT: return M::ZERO_PAYMENT;
    }
    // Reached only by a value that none of the cases names; it is then tracked as ZERO_PAYMENT.
    return M::ZERO_PAYMENT;
}

// "scheme://host:port" of an address ("" without a scheme).
std::string origin(const std::string& url) {
    auto scheme = url.find("://");
    if (scheme == std::string::npos) return "";
    auto end = url.find_first_of("/?#", scheme + 3);
    return url.substr(0, end);
}

// Fills each {name} in the text. With "/pay/{id}/{id}", name "id" and value "7" the result is
// "/pay/7/7". The search resumes behind the inserted value, so a value that itself contains the
// placeholder is not expanded again and the loop ends.
std::string replaced(std::string text, const std::string& name, const std::string& value) {
    const std::string key = "{" + name + "}";
    for (auto at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
    return text;
}

}  // namespace

// The two services are looked up with tryGet and may be null. Without paymentChoices, config()
// gives null; without server, no address matches a REST part. needsWebView decides whether a
// gateway page may be opened at all.
AbstractPaymentController::AbstractPaymentController(platform::Injector& injector, PaymentMethod method,
                                                     std::string loadingMessageLocale, bool needsWebView)
    : NativeWebViewScreenController(injector, std::move(loadingMessageLocale), std::string("pleaseWait")),
      paymentChoices(injector.tryGet<PaymentChoices>()),
      server(injector.tryGet<service::remote::Server>()),
      method_(method),
      needsWebView_(needsWebView) {
    setHttpsOnly(true);
}

AbstractPaymentController::~AbstractPaymentController() = default;

std::string AbstractPaymentController::withoutQuery(const std::string& url) {
    // When neither mark occurs, find_first_of gives npos and substr returns the address whole.
    return url.substr(0, url.find_first_of("?#"));
}

// Names are written as given and only values are encoded, so a name must already be fit for a
// query. With "/pay?x=1" and the pair ("a", "b&c") the result is "/pay?x=1&a=b%26c"; the encoded
// "&" keeps the value from splitting into two parameters.
std::string AbstractPaymentController::withParameters(const std::string& url, const Parameters& parameters) {
    if (parameters.empty()) return url;
    std::string joined;
    for (const auto& [name, value] : parameters) {
        if (!joined.empty()) joined += "&";
        joined += name + "=" + platform::urlEncode(value);
    }
    return url + (url.find('?') == std::string::npos ? "?" : "&") + joined;
}

// Null when there are no payment choices. Callers must check: registerPayment() falls back to the
// registration request, while redirectToPaymentSite() throws.
PaymentConfigPtr AbstractPaymentController::config() const {
    return paymentChoices ? paymentChoices->config(method_) : nullptr;
}

std::shared_ptr<mobile::ui::view::NavigableScreen> AbstractPaymentController::createNavScreen() {
    auto frame = NativeWebViewScreenController::createNavScreen();
    if (frame && frame->navBar && appProperties && appProperties->isBYOD()) frame->navBar->setVisible(false);
    return frame;
}

::ui::view::ViewPtr AbstractPaymentController::createContentView() {
    auto content = NativeWebViewScreenController::createContentView();
    // The base class creates the content first, so the web view is looked up after that call.
    // Methods without a gateway page keep it hidden.
    if (webView()) webView()->setVisible(needsWebView_);
    return content;
}

void AbstractPaymentController::enableController() {
    NativeWebViewScreenController::enableController();
    eventMap().mapListener(bus_, OrderServiceResponseEvent::SET_ORDER_RESPONSE_COMPLETE,
                           [this](platform::Event& e) { onSetOrderComplete(e); });
    eventMap().mapListener(bus_, PaymentServiceResponseEvent::SET_CHECKOUT_PAYMENT_RESPONSE,
                           [this](platform::Event& e) { onSetPaymentResponse(e); });
    // Status checks are only ever started for these methods, so other methods have no answer to
    // listen for.
    if (facts(method_).paymentCheckRequired)
        eventMap().mapListener(bus_, OrderServiceResponseEvent::ORDER_PAYMENT_STATUS_RESPONSE,
                               [this](platform::Event& e) { onStatusResponse(e); });
    // Comes after the listeners are mapped: setupPayment() dispatches at once, and an answer given
    // during that dispatch would otherwise be missed.
    setupPayment();
}

void AbstractPaymentController::disableController() {
    // Stopped before the base class shuts down, so no tick starts a status request for a disabled
    // screen.
    stopTimer();
    NativeWebViewScreenController::disableController();
}

// --- setting the order and registering the payment ------------------------------------

void AbstractPaymentController::setupPayment() {
    // Must be cleared first, because redirectToPaymentSite() refuses to open a page while an
    // address is still set, and a retry would then end there.
    gatewayAddress_.reset();
    if (commProxy) commProxy->wait("pleaseWaitProcessingYourOrder", std::string("information"));
    // A retry after a failed registration arrives here with the order still set and repeats only
    // the registration. showError() lowers orderSet_ when the order has to be sent again.
    if (orderSet_) return registerPayment();
    bus_->dispatchEvent(std::make_shared<OrderServiceEvent>(OrderServiceEvent::SET_ORDER_REQUESTED));
}

void AbstractPaymentController::onSetOrderComplete(platform::Event& event) {
    auto* response = dynamic_cast<ServiceResponseEvent*>(&event);
    if (!response) return;
    auto error = response->error();
    if (!error) {
        orderSet_ = true;
        return registerPayment();
    }
    const bool promotions = error == ResponseError::SET_ORDER_INVALID_PROMOTIONS();
    const bool prices = error == ResponseError::SET_ORDER_INVALID_PRICES();
    const bool images = error == ResponseError::SET_ORDER_MISSING_IMAGES();
    // These three refusals can be mended by the user, so they get their own dialogue instead of
    // the Cancel and Retry of showError(). orderSet_ stays false, so a later setupPayment() sends
    // the order again.
    if (promotions || prices || images) {
        reportError(MPPaymentError::joined(MPPaymentError::SET_ORDER_ERROR,
                                           promotions ? MPPaymentError::INVALID_PROMOTIONS
                                           : images   ? MPPaymentError::DELETED_IMAGES
                                                      : MPPaymentError::INVALID_PRICES));
        std::weak_ptr<mobile::ui::controller::ViewController> alive = weak_from_this();
        if (!commProxy) return;
        coverPage(true);
        commProxy->show(error->locale(), std::string("information"), std::string("ok"), [this, alive, images] {
            if (alive.expired()) return;
            if (images) return toCart();
            // Hands this controller to the process as its delegate, so the outcome comes back
            // through processFinished().
            auto self = std::dynamic_pointer_cast<navigation::INavProcessDelegate>(shared_from_this());
            if (navManager) navManager->presentProcess("OrderChangedProcess", self);
        });
        return;
    }
    // Stored before showError(), which reads it through errorDescription() for the analytics
    // report.
    lastErrorDescription_ = util::ErrorDescription::describe(response->fault());
    showError(ERROR_SET_ORDER_FAILED);
}

void AbstractPaymentController::registerPayment() {
    auto configuration = config();
    // A REST method goes straight to the page without a registration request. Any other method, or
    // one whose configuration is absent, registers first, and its result arrives in
    // onSetPaymentResponse().
    if (needsWebView_ && configuration && configuration->hasRESTfulSupport()) return redirectToPaymentSite();
    auto request = std::make_shared<PaymentServiceEvent>(PaymentServiceEvent::SET_CHECKOUT_PAYMENT);
    request->order = generateOrderForPayment();
    bus_->dispatchEvent(request);
}

Value AbstractPaymentController::generateOrderForPayment() {
    // Without stock or cart the request still goes out, carrying a null value as its order.
    if (!stock || !cart) return Value(nullptr);
    return PaymentOrderCreator::getOrder(*stock, *cart);
}

void AbstractPaymentController::onSetPaymentResponse(platform::Event& event) {
    auto* response = dynamic_cast<ServiceResponseEvent*>(&event);
    if (!response) return;
    if (!response->isErrorResponse()) return processSetPaymentResult(response->result());
    lastErrorDescription_ = util::ErrorDescription::describe(response->fault());
    auto customer = account ? account->customer() : nullptr;
    // When a guest's session has run out in BYOD mode, repeating the registration alone is not
    // enough: renew makes showError() lower orderSet_, so Retry starts again from setting the
    // order.
    const bool renew = appProperties && appProperties->isBYOD() &&
                       response->error() == ResponseError::SESSION_TIMEOUT() && customer && customer->isGuest;
    showError(ERROR_SET_PAYMENT_FAILED, renew);
}

// --- the gateway's page ------------------------------------------------------------------

void AbstractPaymentController::redirectToPaymentSite(const Parameters& params) {
    if (!needsWebView_) throw std::logic_error("Payment method doesn't require webview, cannot load an external site");
    if (gatewayAddress_) {
        Log::w("redirectToPaymentScreen(): Payment gateway already set", kAbstractPaymentControllerTag);
        return;
    }
    auto configuration = config();
    if (!configuration) throw std::logic_error("The payment method has no configuration");
    std::string address;
    if (configuration->hasRESTfulSupport()) {
        // Fills the placeholders that the four routes share; orderId is added afterwards for the
        // opening route alone. Missing application properties give an empty platform name and
        // group 0.
        auto fill = [this](std::string route) {
            route = replaced(route, "applicationPlatformName", appProperties ? appProperties->platformForServer() : "");
            route = replaced(route, "userGroupId", std::to_string(appProperties ? appProperties->userGroupId() : 0));
            return replaced(route, "paymentName", facts(method_).serverName);
        };
        auto order = cart ? cart->order() : nullptr;
        address = (server ? server->RESTfulUrl() : std::string()) +
                  replaced(fill(model::domain::PaymentConfig::PAYMENT_GATEWAY_PATH), "orderId",
                           std::to_string(order ? order->orderRemoteId : 0));
        returnPart_ = fill(model::domain::PaymentConfig::PAYMENT_RETURN_PATH);
        cancelPart_ = fill(model::domain::PaymentConfig::PAYMENT_CANCEL_PATH);
        failurePart_ = fill(model::domain::PaymentConfig::PAYMENT_ERROR_PATH);
        // Makes matches() also compare the origin with the backend's, as these parts are backend
        // routes and the same path on another host must not count.
        restParts_ = true;
    } else {
        address = withParameters(configuration->paymentUrl, params);
        returnPart_ = configuration->returnPath;
        cancelPart_ = configuration->cancelPath;
        failurePart_ = configuration->errorPath;
        restParts_ = false;
    }
    gatewayAddress_ = address;
    // Comes last, since the page's first addresses may already be compared with the parts set
    // above.
    openGateway();
}

void AbstractPaymentController::openGateway() {
    // Takes away the cover left by an earlier error, as Retry after a failed load calls this
    // directly.
    coverPage(false);
    if (!platform::UrlOpener::isSecureWebAddress(*gatewayAddress_)) {
        Log::e("redirectToPaymentScreen(): the payment page's address is not https: " +
                   withoutQuery(*gatewayAddress_),
               kAbstractPaymentControllerTag);
        std::weak_ptr<mobile::ui::controller::ViewController> alive = weak_from_this();
        // Posted rather than called, so the caller finishes its own work before the dialogue
        // opens. handleLoadError() uses neither argument.
        platform::FrameLoop::main().post(alive, [this] { handleLoadError(2032, "not an https address"); });
        return;
    }
    loadWebsite(*gatewayAddress_);
}

bool AbstractPaymentController::matches(const std::string& address, const std::string& part) const {
    // An empty part would be found in every address and end the payment at the first one, so it
    // matches nothing.
    if (part.empty()) return false;
    // The page is https only: an address it would refuse never ends the payment.
    if (!platform::UrlOpener::isSecureWebAddress(address)) return false;
    if (restParts_ && (!server || origin(address) != origin(server->RESTfulUrl()))) return false;
    // Only the text before the query is searched: with the part "/done", the path
    // "/step?next=/done" does not match, while "/done?id=7" does.
    return withoutQuery(address).find(part) != std::string::npos;
}

// Returns true when the address ends the payment or a leave is waiting, false when the page may
// simply go on.
bool AbstractPaymentController::handleRedirection(const std::string& url) {
    if (pendingLeave_) return true;
    // Each new address cancels the running countdown, so a check is measured from the latest
    // address and not from an earlier one.
    stopTimer();
    if (matches(url, returnPart_) || paymentStatus_ == SUCCESS) {
        paymentStatus_ = SUCCESS;
        // With checking_ down, a status answer still on its way is ignored by onStatusResponse()
        // and cannot overwrite the success.
        checking_ = checkDue_ = false;
        continueFlow();
        return true;
    }
    if (matches(url, cancelPart_)) {
        // With both flags down a leave is allowed at once instead of waiting for a status answer.
        checking_ = checkDue_ = false;
        std::weak_ptr<mobile::ui::controller::ViewController> alive = weak_from_this();
        platform::FrameLoop::main().post(alive, [this] {
            if (auto process = navProcess()) process->navigateBack();
        });
        return true;
    }
    if (matches(url, failurePart_)) {
        // After the web view's own end of loading, which takes the wait panel away.
        std::weak_ptr<mobile::ui::controller::ViewController> alive = weak_from_this();
        platform::FrameLoop::main().post(alive, [this] { showError(ERROR_PAYMENT_GATEWAY); });
        return true;
    }
    if (facts(method_).paymentCheckRequired && paymentStatus_ != SUCCESS) {
        // Records that a check is owed even if one is already in flight, since that answer may
        // describe the payment before this step.
        checkDue_ = true;
        scheduleCheck(CHECK_DELAY_MS);
    }
    return false;
}

void AbstractPaymentController::handleLoadComplete() {
    // The timer exists only once handleRedirection() has scheduled a check, so testing it also
    // leaves out methods that need no polling. The finished load starts the delay afresh.
    if (pendingLeave_ || !checkTimer_ || paymentStatus_ == SUCCESS) return;
    checkDue_ = true;
    scheduleCheck(CHECK_DELAY_MS);
}

// Retry loads the same stored address without setting the order again; any other choice is
// reported and goes back.
void AbstractPaymentController::handleLoadError(int, const std::string&) {
    if (!commProxy) return;
    coverPage(true);
    std::weak_ptr<mobile::ui::controller::ViewController> alive = weak_from_this();
    commProxy->ask("problemRedirectingToPaymentSite", std::nullopt,
                   [this, alive](const PromptOptionPtr& option) {
                       if (alive.expired()) return;
                       if (option == PromptOption::RETRY && gatewayAddress_) return openGateway();
                       reportError(MPPaymentError::GATEWAY_REDIRECTION_ERROR);
                       if (auto process = navProcess()) process->navigateBack();
                   },
                   {PromptOption::CANCEL, PromptOption::RETRY});
}

// --- the payment status ----------------------------------------------------------------

void AbstractPaymentController::scheduleCheck(double delayMs) {
    if (!checkTimer_) {
        checkTimer_ = std::make_unique<platform::Timer>(delayMs, 1);
        // The timer is created once and reused. timerTick_ is declared after checkTimer_, so it is
        // destroyed first and disconnects while the timer still exists.
        timerTick_ = checkTimer_->tick.connect([this] {
            stopTimer();
            // If a request is still out, the tick sends nothing; checkDue_ stays raised and
            // onStatusResponse() makes up for it when the answer comes.
            if (!checking_) checkStatus();
        });
    }
    // Restarts the countdown in full: scheduled at 0 ms and again at 3000 ms with a delay of 5000,
    // the check runs at 8000 ms. The delay stays readable afterwards, and decideLeave() relies on
    // that.
    checkTimer_->reset();
    checkTimer_->setDelay(delayMs);
    checkTimer_->start();
}

void AbstractPaymentController::stopTimer() {
    if (checkTimer_) checkTimer_->stop();
}

void AbstractPaymentController::checkStatus() {
    checking_ = true;
    // Lowered as the request goes out, so if it is up when the answer arrives, something happened
    // in between and another check is owed.
    checkDue_ = false;
    bus_->dispatchEvent(std::make_shared<OrderServiceEvent>(OrderServiceEvent::CHECK_ORDER_PAYMENT_REQUESTED));
}

void AbstractPaymentController::onStatusResponse(platform::Event& event) {
    // Drops an answer nobody waits for any more, such as one arriving after showError() or a
    // cancel lowered the flag.
    if (!checking_) return;
    checking_ = false;
    auto* response = dynamic_cast<ServiceResponseEvent*>(&event);
    // A failed request keeps the previous status, so it is treated like a pending answer and not
    // as a refused payment.
    if (response && !response->isErrorResponse()) paymentStatus_ = response->result().toString();
    // Success does not move the screen on by itself: the next address change or leave does, or the
    // leave already waiting below.
    if (paymentStatus_ == SUCCESS) {
        checkDue_ = false;
        stopTimer();
        bus_->dispatchEvent(std::make_shared<model::events::CartRequestEvent>(
            model::events::CartRequestEvent::CART_PERSISTED_ONLY_RESET_REQUEST));
    } else if (!pendingLeave_ && !checkDue_) {
        checkDue_ = true;
        scheduleCheck(PENDING_CHECK_DELAY_MS);
    } else if (checkDue_ && !(checkTimer_ && checkTimer_->running())) {
        // The tick came while the request was out. Say a check starts at 0 ms and a new address at
        // 2000 schedules one for 7000: an answer at 3000 leaves the timer to run, while an answer
        // at 8000 checks again at once. Returning here keeps a waiting leave for the newer answer.
        return checkStatus();
    }
    if (!pendingLeave_) return;
    auto answer = std::move(pendingLeave_);
    // A moved-from std::function has no guaranteed state, so it is emptied explicitly. This must
    // precede decideLeave(), which may store the answer again if a check is still due.
    pendingLeave_ = nullptr;
    if (commProxy) commProxy->clearWait();
    decideLeave(std::move(answer));
}

// --- leaving ------------------------------------------------------------------------------

void AbstractPaymentController::navigateAwayRequested(std::function<void(bool allowed)> onRequestProcessed) {
    decideLeave(std::move(onRequestProcessed));
}

// Answers at once when no check is open, otherwise keeps the callback until onStatusResponse()
// brings it back here. After success the leave is refused and the flow continues instead.
void AbstractPaymentController::decideLeave(std::function<void(bool)> answer) {
    auto reply = [&answer](bool allowed) {
        if (answer) answer(allowed);
    };
    if (!facts(method_).paymentCheckRequired) return reply(true);
    if (paymentStatus_ == SUCCESS) {
        reply(false);
        return continueFlow();
    }
    if (!checking_ && !checkDue_) return reply(true);
    // From here answer is empty, so reply must not be used below this line.
    pendingLeave_ = std::move(answer);
    if (commProxy) commProxy->wait("checkingOrderPayment");
    // Shortens the long wait for the user: with the 20000 ms delay the check is sent now, while a
    // 5000 ms one is left to run out. With a request already out, its answer is awaited.
    if (checkTimer_ && checkTimer_->delay() > 10000 && !checking_) {
        stopTimer();
        checkStatus();
    }
}

bool AbstractPaymentController::onNavBackRequested() {
    std::weak_ptr<mobile::ui::controller::ViewController> alive = weak_from_this();
    navigateAwayRequested([this, alive](bool allowed) {
        if (alive.expired() || !allowed) return;
        if (auto process = navProcess()) process->navigateBack();
    });
    // Always false, because going back is done by the callback above once leaving is allowed,
    // which may be much later.
    return false;
}

void AbstractPaymentController::continueFlow() {
    std::weak_ptr<mobile::ui::controller::ViewController> alive = weak_from_this();
    // Posted so that the web view callback or leave decision that led here finishes before the
    // process moves on.
    platform::FrameLoop::main().post(alive, [this] {
        if (auto process = navProcess()) process->continueWithData();
    });
}

// --- errors -------------------------------------------------------------------------------

std::string AbstractPaymentController::errorDescription(const std::string& errorCode,
                                                        const std::string& messageLocale) const {
    if (errorCode == ERROR_SET_ORDER_FAILED)
        return MPPaymentError::joined(MPPaymentError::SET_ORDER_ERROR, lastErrorDescription_);
    // A message key of its own is reported as the reason; with the default "paymentFailed" or an
    // empty key the general invalid-result text is used.
    if (errorCode == ERROR_SET_PAYMENT_INVALID_RESULT)
        return !messageLocale.empty() && messageLocale != "paymentFailed" ? messageLocale
                                                                          : MPPaymentError::INVALID_SET_PAYMENT_RESULT;
    if (errorCode == ERROR_SET_PAYMENT_FAILED)
        return MPPaymentError::joined(MPPaymentError::SET_PAYMENT_ERROR, lastErrorDescription_);
    if (errorCode == ERROR_PAYMENT_GATEWAY) return MPPaymentError::EXTERNAL_GATEWAY_ERROR;
    return MPPaymentError::UNKNOWN;
}

void AbstractPaymentController::reportError(const std::string& description) {
    MPPaymentError(analyticsMethod(method_), description).track();
}

void AbstractPaymentController::showError(const std::string& errorCode, bool forceSetOrder,
                                          const std::string& messageLocale) {
    reportError(errorDescription(errorCode, messageLocale));
    // Resets the attempt before the dialogue, even when there is no dialogue service to show it.
    paymentStatus_ = PENDING;
    checking_ = checkDue_ = false;
    // Once a gateway page was opened, Retry has to set the order anew. A failed registration
    // without a page keeps orderSet_, unless the caller forces it.
    if ((needsWebView_ && gatewayAddress_) || forceSetOrder) orderSet_ = false;
    if (!commProxy) return;
    coverPage(true);
    std::weak_ptr<mobile::ui::controller::ViewController> alive = weak_from_this();
    commProxy->ask(messageLocale, std::string("paymentFailure"),
                   [this, alive](const PromptOptionPtr& option) {
                       if (alive.expired()) return;
                       if (option == PromptOption::RETRY) return setupPayment();
                       if (auto process = navProcess()) process->navigateBack();
                   },
                   {PromptOption::CANCEL, PromptOption::RETRY}, {errorCode});
}

// --- the order-changed flow -------------------------------------------------------------------

void AbstractPaymentController::processFinished(navigation::NavProcess& process) {
    auto* changed = dynamic_cast<OrderChangedProcess*>(&process);
    // Cancelled processes arrive here too, and one of another type counts as a cancelled order.
    const int result = changed ? changed->result() : OrderChangedProcess::RESULT_CANCEL_ORDER;
    if (result == OrderChangedProcess::RESULT_INVALID_ORDER) return toCart();
    const bool standard = !(appProperties && appProperties->isBYOD());
    // Outside BYOD mode every result but RESULT_INVALID_ORDER ends the payment flow. In BYOD mode
    // an accepted change sets the order up again, provided a web view method still has its
    // configuration.
    if (result == OrderChangedProcess::RESULT_CANCEL_ORDER || standard || (needsWebView_ && !config())) {
        if (auto flow = navProcess()) flow->cancel();
        return;
    }
    setupPayment();
}

void AbstractPaymentController::coverPage(bool covered) {
    if (!covered) return displayView(nullptr);
    // A cover already in place is kept, so repeated errors do not stack or replace it.
    if (overlayView()) return;
    // The native page lies above everything drawn: covered, it leaves room for the alert.
    using ::ui::layout::Layout;
    displayView(std::make_shared<::ui::view::ViewContainer>(
        std::make_shared<Layout>(Layout::FILL_AVAILABLE, Layout::FILL_AVAILABLE), nullptr));
}

void AbstractPaymentController::toCart() {
    // Leaves the payment for the cart, where missing images or an invalid order can be dealt with;
    // without a navigation manager nothing happens.
    if (navManager) navManager->setCurrentProcess("CartProcess");
}

}  // namespace mobile::module::payment
