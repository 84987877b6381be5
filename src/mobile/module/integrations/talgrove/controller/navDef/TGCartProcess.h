#pragma once

#include <cstdint>
#include <memory>

#include "mobile/controller/navDef/CartProcesses.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Lifetime.h"

namespace mobile::module::integrations::talgrove {

class TGValidateImagesController;

// The edition's cart flow (the mapper gives it wherever "CartProcess" is
// asked for): the cart screen, the login step, the pre-checkout step, the
// order uploads and then the web checkout, without the standard delivery,
// social and store checks.
//
// | from                 | data             | next                                        |
// | cart screen          | a CartItem       | editing, as in the standard flow            |
// | cart screen          | "loginRequired"  | the login step                              |
// | cart screen          | none             | the pre-checkout step (no slide)            |
// | pre-checkout step    | a CartItem       | editing                                     |
// | pre-checkout step    | "loginRequired"  | the login step                              |
// | pre-checkout step    | "uploadsPending" | the order uploads, in an alert              |
// | pre-checkout step    | "error"          | "unableToProcess" ("connectionError")       |
// | pre-checkout step    | none             | the web checkout                            |
// | order uploads        | none (complete)  | the pre-checkout step again from its step 2 |
//
// - Login step: the edition's login flow with the guest choice and session
//   validation. A registration or the guest choice leads to the
//   pre-checkout step; another ending shows "loading" and 3000 ms later a
//   new cart screen (which asks for no login) when the number of valid
//   items changed since the step began, else the pre-checkout step. That
//   wait is the flow's: a flow left first pushes nothing and its wait
//   panel goes.
// - `_isWaitingForLogin` is true from the start and after a cancelled login
//   step, false after a finished one; each cart screen the flow makes asks
//   for a login only while it is true.
// - Back on the cart screen makes the home flow current, also where nothing
//   lies below the cart; elsewhere it pops.
class TGCartProcess : public controller::navDef::CartProcess {
public:
    BRISOLA_NAV_CLASS(TGCartProcess, CartProcess)
    static constexpr double LOGIN_SETTLE_MS = 3000;

    explicit TGCartProcess(platform::Injector& injector);

    void start() override;
    void continueWithData(const navigation::NavData& data = {}) override;
    void navigateBack() override;

    bool isWaitingForLogin() const { return _isWaitingForLogin; }
    int itemsBeforeLogin() const { return _itemsBeforeLogin; }

protected:
    void onNavControllerCreated(navigation::NavViewController& controller, bool isNavBack) override;
    void onChildProcessCreated(navigation::NavProcess& process) override;
    void onChildProcessFinished(navigation::NavProcess& process) override;
    void onChildProcessCancelled(navigation::NavProcess& process) override;
    void onProcessTerminated() override;

    int _itemsBeforeLogin = 0;

private:
    bool onCartScreen() const;
    void fromCartScreen(const navigation::NavData& data);
    void fromPreCheckout(const navigation::NavData& data);
    void startLogin();
    void afterLogin();
    void pushPreCheckout();
    void pushCheckout();
    int validItems() const;

    std::weak_ptr<TGValidateImagesController> preCheckout_;
    platform::TimerId loginSettle_ = 0;
    bool uploadsShown_ = false;
    platform::Lifetime checksResume_;
};

}  // namespace mobile::module::integrations::talgrove
