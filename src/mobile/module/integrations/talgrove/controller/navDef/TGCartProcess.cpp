/*
 * Steers the way from the cart through an optional login and the image checks to the web-shop
 * checkout. Screens report through continueWithData, which looks at the top screen and passes the
 * result to the handler for that step; child processes report through the onChildProcess methods.
 * The _isWaitingForLogin flag tells each new cart screen whether to ask for a login, and
 * uploadsShown_ marks that the uploads alert was opened by the checks.
 */
#include "mobile/module/integrations/talgrove/controller/navDef/TGCartProcess.h"

#include "mobile/model/ShoppingCart.h"
#include "mobile/model/dataSources/IRemoteDataSource.h"
#include "mobile/model/transient/CartItem.h"
#include "mobile/module/integrations/talgrove/cart/view/TGValidateImagesController.h"
#include "mobile/module/integrations/talgrove/controller/navDef/TGCheckoutProcess.h"
#include "mobile/module/integrations/talgrove/controller/navDef/TGLoginProcess.h"
#include "mobile/module/navigation/NavManager.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"

namespace mobile::module::integrations::talgrove {

using navigation::NavData;

namespace {
// The token a screen hands on, or "" for none or a record.
std::string tokenOf(const NavData& data) {
    return data.isValue() && data.value().isText() ? data.value().asText() : std::string();
}
}  // namespace

TGCartProcess::TGCartProcess(platform::Injector& injector) : CartProcess(injector) { _isWaitingForLogin = true; }

void TGCartProcess::start() {
    if (cartItemsSource) cartItemsSource->synchronize();
    _isWaitingForLogin = true;
    push("CartController");
}

int TGCartProcess::validItems() const { return cart ? static_cast<int>(cart->validCartItems().size()) : 0; }

bool TGCartProcess::onCartScreen() const {
    // The second test keeps the image-check step from counting as the cart, should topIs accept it
    // under that name as well.
    return topIs("CartController") && !topIs(TGValidateImagesController::CLASS_NAME);
}

// --- screens ---------------------------------------------------------------------------

void TGCartProcess::onNavControllerCreated(navigation::NavViewController& controller, bool isNavBack) {
    if (auto* step = dynamic_cast<TGValidateImagesController*>(&controller)) {
        // The step is held weakly, so that it can be resumed after the uploads without being kept
        // alive by this process.
        preCheckout_ = std::dynamic_pointer_cast<TGValidateImagesController>(step->shared_from_this());
        return;
    }
    if (!controller.isKindOf("CartController")) return;
    // The screen gets the current login state each time it is created, so a cart shown after a
    // login does not ask for another.
    if (auto* screen = dynamic_cast<TGCartControllerImpl*>(&controller))
        screen->checkForLoginRequired = _isWaitingForLogin;
    CartProcess::onNavControllerCreated(controller, isNavBack);
}

void TGCartProcess::continueWithData(const NavData& data) {
    // This must be tested first, because the uploads alert also passes the test further down,
    // which would treat its completion as a result of the checks.
    if (uploadsShown_ && topIs("OrderUploadsController")) {
        // The order queue completed: the server and album checks still run,
        // from the next turn on (the alert is on its way out meanwhile).
        uploadsShown_ = false;
        pop();
        platform::FrameLoop::main().post(checksResume_.tracker(), [this] {
            // The step may be gone by the time the posted call runs; then nothing is resumed.
            if (auto step = preCheckout_.lock()) step->checkAgainAfterUploads();
        });
        return;
    }
    // While the uploads alert closes it is still the top; what comes then is the step's.
    if (topIs(TGValidateImagesController::CLASS_NAME) || topIs("OrderUploadsController")) return fromPreCheckout(data);
    if (onCartScreen()) fromCartScreen(data);
}

void TGCartProcess::fromCartScreen(const NavData& data) {
    if (auto item = data.as<model::transient::CartItem>()) {
        if (cart) cart->setCurrentCartItem(item);
        return gotoEditProductProcess();
    }
    if (tokenOf(data) == TGCartControllerImpl::RESULT_LOGIN_REQUIRED) return startLogin();
    // Any result that is neither an item to edit nor the login token means going on to the checks.
    pushPreCheckout();
}

void TGCartProcess::fromPreCheckout(const NavData& data) {
    if (auto item = data.as<model::transient::CartItem>()) {
        if (cart) cart->setCurrentCartItem(item);
        return gotoEditProductProcess();
    }
    const std::string token = tokenOf(data);
    if (token == TGValidateImagesController::RESULT_LOGIN_REQUIRED) return startLogin();
    if (token == TGValidateImagesController::RESULT_UPLOADS_PENDING) {
        // Set before the alert opens, so that its result is recognised as the end of the uploads.
        uploadsShown_ = true;
        presentAlert("OrderUploadsController");
        return;
    }
    if (token == TGValidateImagesController::RESULT_ERROR) {
        if (commProxy) commProxy->show("unableToProcess", std::string("connectionError"));
        return;
    }
    // What remains after the edit, login, uploads and error cases counts as passed, and the
    // checkout opens.
    pushCheckout();
}

void TGCartProcess::pushPreCheckout() { push(TGValidateImagesController::CLASS_NAME, false); }

// The web-shop hand-over.
void TGCartProcess::pushCheckout() { pushProcess(TGCheckoutProcess::CLASS_NAME); }

void TGCartProcess::navigateBack() {
    // Leaving the alert by going back is no completion, so the flag must not stay set for a later
    // result.
    if (topIs("OrderUploadsController")) uploadsShown_ = false;
    if (onCartScreen()) {
        // The cart is the first screen of this process, so going back from it switches to the home
        // process instead of popping.
        navManager().setCurrentProcess("HomeProcess", true);
        return;
    }
    pop();
}

// --- the login step -------------------------------------------------------------------------

void TGCartProcess::startLogin() {
    // Remembered for afterLogin, which compares it with the count after the login.
    _itemsBeforeLogin = validItems();
    pushProcess("TGLoginProcess");
}

void TGCartProcess::onChildProcessCreated(navigation::NavProcess& process) {
    auto* login = dynamic_cast<controller::navDef::LoginProcess*>(&process);
    if (!login) return;
    login->enableGuestLogin();
    login->enableSessionValidation();
}

void TGCartProcess::onChildProcessFinished(navigation::NavProcess& process) {
    auto* login = dynamic_cast<TGLoginProcess*>(&process);
    if (!login) return CartProcess::onChildProcessFinished(process);
    _isWaitingForLogin = false;
    const auto& result = login->result();
    // A new registration or a guest goes straight to the checks. Other results first wait
    // LOGIN_SETTLE_MS, and only then are the cart's items counted again.
    if (result == TGLoginProcess::RESULT_REGISTRATION || result == TGLoginProcess::RESULT_GUEST) return pushPreCheckout();
    if (commProxy) commProxy->wait("loading", std::nullopt);
    loginSettle_ = platform::FrameLoop::main().setTimeout(LOGIN_SETTLE_MS, guarded<>([this] {
        loginSettle_ = 0;
        afterLogin();
    }));
}

void TGCartProcess::afterLogin() {
    if (commProxy) commProxy->clearWait();
    const int now = validItems();
    // With 2 valid items before the login and 3 after it, the cart is shown again so the customer
    // sees the change. With 2 and 2, or with none left, the checks follow directly.
    if (now > 0 && now != _itemsBeforeLogin) {
        push("CartController");
        return;
    }
    pushPreCheckout();
}

void TGCartProcess::onChildProcessCancelled(navigation::NavProcess& process) {
    if (process.isKindOf("LoginProcess")) {
        // After a cancelled login the next cart screen asks for one again.
        _isWaitingForLogin = true;
        return;
    }
    CartProcess::onChildProcessCancelled(process);
}

void TGCartProcess::onProcessTerminated() {
    // Expiring the tracker drops a resume of the checks that is still posted.
    checksResume_.expire();
    if (!loginSettle_) return;
    platform::FrameLoop::main().clearTimer(std::exchange(loginSettle_, 0));
    // A pending timer means the wait display is still up, and with the timer cleared afterLogin
    // will not take it down.
    if (commProxy) commProxy->clearWait();
}

}  // namespace mobile::module::integrations::talgrove
