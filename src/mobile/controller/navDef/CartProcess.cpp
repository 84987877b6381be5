/*
 * Runs the cart screen and the chain of steps that leads from it to checkout. An answer with a
 * cart item opens the editor; any other answer presents the login, whose end leads through
 * checkSocialAuth, checkStore and onStoreChecked to CheckoutProcess, each step starting the next
 * from its callback. _numCartItems is the item count known before the login and _isWaitingForLogin
 * freezes it meanwhile, so that items the login added can be noticed.
 */
#include "mobile/controller/navDef/CartProcesses.h"

#include "mobile/controller/navDef/LoginProcess.h"
#include "mobile/controller/navDef/events/OrderingFlowEvents.h"
#include "mobile/model/Account.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/Stock.h"
#include "mobile/model/dataSources/IRemoteDataSource.h"
#include "mobile/module/navigation/NavManager.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/local/LocalPersistenceEvent.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "mobile/util/MaincatUtil.h"

namespace mobile::controller::navDef {

using events::LocalConnectionEvent;
using events::SocialAsyncEvent;
using events::UploadQueueRequestEvent;
using service::local::LocalPersistenceEvent;

CartProcess::CartProcess(platform::Injector& injector)
    : Flow(injector),
      cartItemsSource(injector.tryGet<model::dataSources::IRemoteDataSource>("CartItemsSource")),
      cart(injector.tryGet<model::ShoppingCart>()),
      account_(injector.tryGet<model::Account>()) {}

void CartProcess::start() {
    if (cartItemsSource) cartItemsSource->synchronize();
    push("CartController");
}

void CartProcess::onNavControllerCreated(NavViewController& controller, bool) {
    if (!controller.isKindOf("CartController") || !cart) return;
    _numCartItems = cart->cartItemsNum();
    // The cart screen can be created more than once in a flow; the count is read afresh each time,
    // but one listener is enough.
    if (itemsRetrieved_) return;
    itemsRetrieved_ = eventMap().mapListener(eventDispatcher(), LocalPersistenceEvent::LOCAL_CART_ITEMS_RETRIEVED,
                                             [this](platform::Event&) {
                                                 // Frozen during the login: saved items arriving then
                                                 // would otherwise raise the count compared
                                                 // afterwards, and the increase would go unnoticed.
                                                 if (!_isWaitingForLogin && cart) _numCartItems = cart->cartItemsNum();
                                             });
}

void CartProcess::continueWithData(const NavData& data) {
    if (topIs("CartController")) {
        if (auto item = data.as<model::transient::CartItem>()) {
            if (cart) cart->setCurrentCartItem(item);
            return gotoEditProductProcess();
        }
        _isWaitingForLogin = true;
        presentProcess("LoginProcess");
        return;
    }
    // The registration screen was pushed in place of the social check, so its answer resumes the
    // chain there.
    if (topIs("RegistrationController")) checkSocialAuth();
}

void CartProcess::gotoEditProductProcess() {
    auto item = cart ? cart->currentCartItem() : nullptr;
    if (!item) return;
    auto first = item->getFirstProduct();
    const auto& product = first ? first->getProduct() : nullptr;
    // Refused before the editor opens; a product that is not view based passes without a look at
    // its views.
    if (product && util::MaincatUtil::isViewBased(product->maincatCode) && !product->isViewsValid()) {
        if (commProxy) commProxy->show("productNotSupported", std::string("errorLoadingProduct"));
        return;
    }
    if (auto sources = service<SourceManager>()) {
        sources->setSelectedSource(nullptr);
        sources->setSelectedAlbum(nullptr);
    }
    pushProcess("EditProductProcess");
}

// --- children -------------------------------------------------------------------

void CartProcess::onChildProcessCreated(NavProcess& process) {
    auto* login = dynamic_cast<LoginProcess*>(&process);
    if (!login) return;
    auto stock = service<model::Stock>();
    auto settings = stock ? stock->generalSettings() : nullptr;
    if (appProperties && appProperties->isBYOD() && settings && !settings->guestDataCapture.empty())
        login->enableGuestLogin();
    login->enableSessionValidation();
}

void CartProcess::onChildProcessFinished(NavProcess& process) {
    if (process.isKindOf("EditProductProcess")) {
        navManager().setCurrentProcess("CartProcess", true);
        return;
    }
    if (!process.isKindOf("LoginProcess")) return;
    _isWaitingForLogin = false;
    auto customer = account_ ? account_->customer() : nullptr;
    // A guest goes straight on: neither the item count nor the required fields are looked at.
    if (customer && customer->isGuest) return checkSocialAuth();
    // With 2 items before the login and 3 after it, 3 > 2 raises the count to 3 and stops here; at
    // the next attempt 3 > 3 is false and the chain goes on.
    if (cart && cart->cartItemsNum() > _numCartItems) {
        _numCartItems = cart->cartItemsNum();
        if (commProxy) commProxy->show("cartUpdatedMess", std::string("cartUpdated"));
        return;
    }
    if (account_ && account_->isCustomerRequiredFieldsEmpty()) {
        push("RegistrationController", true, true);
        return;
    }
    checkSocialAuth();
}

void CartProcess::onChildProcessCancelled(NavProcess& process) {
    if (process.isKindOf("LoginProcess")) _isWaitingForLogin = false;
}

// --- the checks before checkout ---------------------------------------------------------

void CartProcess::checkSocialAuth() {
    dispatch<SocialAsyncEvent>(SocialAsyncEvent::CHECK_CART_AUTH,
                               guarded<bool>([this](bool success) { onSocialAuthChecked(success); }));
}

void CartProcess::onSocialAuthChecked(bool success) {
    // A failed check ends the chain, leaving the current screen as it is.
    if (success) checkStore();
}

void CartProcess::checkStore() {
    // The retry is only requested; the store check below does not depend on its outcome.
    dispatch<UploadQueueRequestEvent>(UploadQueueRequestEvent::UPLOAD_QUEUE_RETRY_REQUEST, UploadQueueRequestEvent::ORDER_QUEUE);
    auto& bus = eventDispatcher();
    // Both listeners are mapped before the check is dispatched, so an answer given during the
    // dispatch is not missed. A non-zero id means one is still mapped, which keeps a repeated call
    // from adding a second.
    if (!checkComplete_)
        checkComplete_ = eventMap().mapListener(bus, LocalConnectionEvent::CONNECTION_CHECK_COMPLETE,
                                                [this](platform::Event&) { onStoreChecked(true); });
    if (!checkFailed_)
        checkFailed_ = eventMap().mapListener(bus, LocalConnectionEvent::CONNECTION_CHECK_FAILED,
                                              [this](platform::Event&) { onStoreChecked(false); });
    dispatch<LocalConnectionEvent>(LocalConnectionEvent::CHECK_STORE_CONNECTION);
}

void CartProcess::onStoreChecked(bool complete) {
    // One answer settles the check, so both listeners go; the zeroed ids let the next checkStore
    // map them again.
    eventMap().unmapListener(std::exchange(checkComplete_, 0));
    eventMap().unmapListener(std::exchange(checkFailed_, 0));
    if (!complete) return;
    // Checkout takes over from here, so the count need not follow the cart; a cart screen created
    // later maps the listener anew.
    if (itemsRetrieved_) eventMap().unmapListener(std::exchange(itemsRetrieved_, 0));
    pushProcess("CheckoutProcess");
}

}  // namespace mobile::controller::navDef
