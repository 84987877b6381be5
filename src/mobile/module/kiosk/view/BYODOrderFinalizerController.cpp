/*
 * Drives the closing of an order as a chain of asynchronous steps: start() chooses between
 * registering and finalising, registered() and finalised() receive the answers, and the chain ends
 * in toConfirmation() or abandon(). Each answer may come after the screen has gone, so the
 * callbacks hold a weak pointer and check it before touching any member. Questions to the user
 * loop back into registerOrder() or finalise(), and the order-changed flow comes back through the
 * process delegate methods. The started_ flag and the answers_ count span the whole chain.
 */
#include "mobile/module/kiosk/view/BYODOrderFinalizerController.h"

#include "common/util/logging/Log.h"
#include "mobile/controller/navDef/OrderProcesses.h"
#include "mobile/controller/navDef/OrderingServices.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/transient/Order.h"
#include "mobile/module/navigation/NavManager.h"
#include "mobile/module/navigation/NavProcess.h"
#include "mobile/service/events/OrderServiceEvents.h"
#include "mobile/service/remote/ResponseError.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "mobile/ui/view/ListRows.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/core/FrameLoop.h"
#include "platform/framework/Injector.h"

namespace mobile::module::kiosk {

using common::util::logging::Log;
using controller::navDef::OrderChangedProcess;
using controller::navDef::PaymentMethod;
using mobile::ui::dialogues::PromptOption;
using service::events::OrderServiceResponseEvent;
using service::remote::ResponseError;

namespace {

// The payment error code of a failed order registration.
constexpr const char* REGISTRATION_FAILED_CODE = "P1001";

}  // namespace

// The base class builds the frame and the two ways out are hidden on it, so the user cannot leave
// by them while an answer is pending. The frame, the bar and the button may each be missing.
std::shared_ptr<mobile::ui::view::NavigableScreen> BYODOrderFinalizerController::createNavScreen() {
    auto frame = NavScreenController::createNavScreen();
    if (frame && frame->navBar) frame->navBar->setVisible(false);
    if (frame && frame->backButton) frame->backButton->setVisible(false);
    return frame;
}

::ui::view::ViewPtr BYODOrderFinalizerController::createContentView() {
    auto loading = inflater->inflate<mobile::ui::view::ListLoadingView>();
    if (loading && loading->messageView) loading->messageView->setLocale("pleaseWaitProcessingYourOrder");
    return loading;
}

void BYODOrderFinalizerController::enableController() {
    // Its own questions and the order-changed flow leave it enabled: the work starts once.
    if (started_) return;
    // Set before the work is posted and reset nowhere in the class, so enabling again after a
    // dialogue or the order-changed flow returns at the check above and answers_ keeps its count.
    started_ = true;
    answers_ = 0;
    // The work starts once enabling is over: a kiosk that answers at once
    // must not hand the flow on while navigation is still enabling this screen.
    platform::FrameLoop::main().post(work_.tracker(), [this] { start(); });
}

void BYODOrderFinalizerController::start() {
    auto order = cart ? cart->order() : nullptr;
    if (!order) return finalise();
    // A remote id of 0 marks an order the backend does not know yet. With id 0 and limited
    // promotions the order is registered; with id 0 and none it goes straight to the kiosk; with
    // id 42 it is registered again only if its payment method id differs from the registered one.
    // Without an order there is nothing to register either.
    const bool registered = order->orderRemoteId != 0;
    if ((!registered && order->hasLimitedPromotions()) ||
        (registered && order->paymentMethodId != order->registeredPaymentMethodId))
        registerOrder();
    else
        finalise();
}

void BYODOrderFinalizerController::registerOrder() {
    Log::i("Registering the order", TAG);
    // Subscribes before dispatching, so an answer given during the dispatch itself is still heard.
    std::weak_ptr<mobile::ui::controller::ViewController> alive = weak_from_this();
    registration_ = bus_->subscribe(OrderServiceResponseEvent::SET_ORDER_RESPONSE_COMPLETE, [this, alive](platform::Event& e) {
        if (!alive.expired()) registered(e);
    });
    bus_->dispatchEvent(std::make_shared<service::events::OrderServiceEvent>(service::events::OrderServiceEvent::SET_ORDER_REQUESTED));
}

void BYODOrderFinalizerController::registered(platform::Event& event) {
    // Drops the subscription first, so one request handles one answer; a retry subscribes afresh
    // in registerOrder().
    registration_ = {};
    auto* response = dynamic_cast<service::events::ServiceResponseEvent*>(&event);
    auto error = response ? response->error() : nullptr;
    if (!error) return finalise();
    std::weak_ptr<mobile::ui::controller::ViewController> alive = weak_from_this();
    // These three errors concern the order's content, so sending the same order again would not
    // help and no retry is offered. The other errors fall through to the question below.
    if (error == ResponseError::SET_ORDER_INVALID_PROMOTIONS() || error == ResponseError::SET_ORDER_INVALID_PRICES() ||
        error == ResponseError::SET_ORDER_MISSING_IMAGES()) {
        const bool missingImages = error == ResponseError::SET_ORDER_MISSING_IMAGES();
        if (commProxy)
            commProxy->show(error->locale(), std::string("information"), std::string("ok"), [this, alive, missingImages] {
                // The dialogue can outlive the screen, hence the check before any member is used.
                if (alive.expired()) return;
                if (missingImages) return abandon();
                // Passing itself as the delegate brings the end of that process, finished or
                // cancelled, back to orderChangedEnded().
                auto self = std::dynamic_pointer_cast<navigation::INavProcessDelegate>(shared_from_this());
                if (navManager) navManager->presentProcess("OrderChangedProcess", self);
            });
        return;
    }
    // With no dialogue proxy the user cannot choose, so the checkout is abandoned as if Cancel had
    // been pressed.
    if (!commProxy) return abandon();
    commProxy->ask("paymentFailed", std::string("paymentFailure"),
                   [this, alive](const mobile::ui::dialogues::PromptOptionPtr& option) {
                       if (alive.expired()) return;
                       if (option == PromptOption::RETRY) registerOrder();
                       else abandon();
                   },
                   {PromptOption::CANCEL, PromptOption::RETRY}, {REGISTRATION_FAILED_CODE});
}

void BYODOrderFinalizerController::finalise() {
    // Without a transfer service there is no kiosk to inform, and the order counts as complete.
    auto transfers = injector().tryGet<service::local::transfer::OrderTransferService>();
    if (!transfers) return toConfirmation();
    if (!transfers->isOrderTransferred()) {
        // The kiosk has no order to close (the service refuses the call): a failed finalisation.
        Log::e("The order was never transferred to the kiosk", TAG);
        // Goes through the usual failure path with a null error, so finalised() has to cope with
        // one.
        return finalised(false, nullptr);
    }
    Log::i("Finalising the order at the kiosk", TAG);
    std::weak_ptr<mobile::ui::controller::ViewController> alive = weak_from_this();
    transfers->finaliseTransfer([this, alive](bool success, service::local::transfer::TransferError error) {
        if (!alive.expired()) finalised(success, error);
    });
}

// A missing service or no selection gives an empty optional, which equals neither method. The
// order then counts as paid online, the side on which finalised() does not abandon it.
bool BYODOrderFinalizerController::isPaidInStore() {
    auto payments = injector().tryGet<controller::navDef::PaymentChoices>();
    auto method = payments ? payments->selected() : std::nullopt;
    return method == PaymentMethod::PAY_AT_STORE || method == PaymentMethod::ZERO_PAYMENT;
}

// Counts every answer, including the failure reported by finalise() itself. For an order paid
// online the first failure makes answers_ 1 and calls finalise() again; the second makes it 2,
// which is no longer below 2, and the flow moves on to the confirmation.
void BYODOrderFinalizerController::finalised(bool success, const service::local::transfer::TransferError& error) {
    ++answers_;
    Log::i(std::string("The kiosk answered: ") + (success ? "finalised" : "failed"), TAG);
    if (success) return toConfirmation();
    if (!isPaidInStore()) {
        if (answers_ < 2) return finalise();
        // Paid already: the order is never abandoned here, but someone must look at it.
        auto order = cart ? cart->order() : nullptr;
        Log::e("The kiosk did not finalise the paid order " + std::to_string(order ? order->orderRemoteId : 0) +
                   "; going on to the confirmation",
               TAG);
        return toConfirmation();
    }
    if (!commProxy) return abandon();
    std::weak_ptr<mobile::ui::controller::ViewController> alive = weak_from_this();
    // The error may be null or carry no locale key; the general message is used then, and a null
    // error also gives empty parameters.
    const std::string key = error && error->getLocale() ? *error->getLocale() : std::string("problemFinalisingOrder");
    commProxy->ask(key, std::string("orderFinaliseScreen"),
                   [this, alive](const mobile::ui::dialogues::PromptOptionPtr& option) {
                       if (alive.expired()) return;
                       if (option == PromptOption::RETRY) finalise();
                       else abandon();
                   },
                   {PromptOption::CANCEL, PromptOption::RETRY}, error ? error->getLocaleParams() : ::ui::localization::LocaleParams{});
}

// Receives both the finished and the cancelled process. A process of another type is treated as a
// cancelled order, so only an explicit valid result continues.
void BYODOrderFinalizerController::orderChangedEnded(navigation::NavProcess& process) {
    auto* changed = dynamic_cast<OrderChangedProcess*>(&process);
    const int result = changed ? changed->result() : OrderChangedProcess::RESULT_CANCEL_ORDER;
    if (result != OrderChangedProcess::RESULT_VALID_ORDER) return abandon();
    auto order = cart ? cart->order() : nullptr;
    // Limited promotions that are still in the order need the backend's agreement again before the
    // kiosk closes it; without them registration is skipped.
    if (order && order->hasLimitedPromotions()) registerOrder();
    else finalise();
}

// Both exits do nothing when the screen no longer belongs to a process.
void BYODOrderFinalizerController::toConfirmation() {
    if (auto process = navProcess()) process->continueWithData();
}

void BYODOrderFinalizerController::abandon() {
    if (auto process = navProcess()) process->navigateBack();
}

}  // namespace mobile::module::kiosk
