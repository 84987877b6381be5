#pragma once

#include <memory>

#include "mobile/controller/navDef/Flow.h"
#include "platform/core/FrameLoop.h"

namespace mobile::model {
class Account;
}
namespace mobile::model::domain {
class Customer;
}
namespace mobile::service::events {
class AccountServiceResponseEvent;
}
namespace mobile::ui::input {
class IForm;
}

namespace mobile::controller::navDef {

// Makes sure a customer session exists before its caller goes on: reuses a
// live session (checked with the server when session validation is on),
// logs in automatically with the remembered password or through single
// sign-on, or shows the login screen with its branches to registration,
// guest details, the password reminder and, after a single sign-on lacking
// customer details, a form for those. It finishes with a session, or is
// cancelled without one (back out of its first screen). Presented by the
// account, uploads and cart flows, the side menu, the session restorer and
// the online album source's authorisation; an edition maps a subclass.
//
// - The account module does the work: the flow dispatches the requests and
//   waits for "loginComplete", "accountLoginResponse",
//   "forgottenPasswordRequestResponse" and, while it waits for an automatic
//   login, "accountAutoLoginResponse" and "ssoAutoLoginFailed"; every
//   waiting state ends on one of them.
// - Once it finished, back never returns into its screens (allowReturn false).
// - Ending without a session sends BRISOLA_SIGN_IN_ABANDONED.
class LoginProcess : public Flow {
public:
    BRISOLA_NAV_CLASS(LoginProcess, Flow)
    static constexpr const char* RESULT_REGISTRATION = "resultRegistration";
    static constexpr const char* RESULT_PASS_REMINDER = "resultPassReminder";
    static constexpr const char* RESULT_GUEST = "resultGuest";
    static constexpr const char* RESULT_CANCELED = "resultCanceled";
    static constexpr const char* ERR_LOGIN_NOT_ALLOWED_NOW = "_ERR_LOGIN_NOT_ALLOWED_NOW";
    static constexpr double LOCK_OUT_TICK_MS = 1000;

    explicit LoginProcess(platform::Injector& injector);

    // Before start (from the parent's onChildProcessCreated).
    void enableGuestLogin() { guestLoginEnabled_ = true; }
    void enableSessionValidation() { sessionValidationEnabled_ = true; }

    bool allowReturn() const override { return false; }
    void start() override;
    void continueWithData(const NavData& data = {}) override;
    void navigateBack() override { pop(); }

    bool hasSession() const { return hasSession_; }
    // The lock-out countdown: running, its ticks in all and so far.
    bool isLockOutRunning() const { return lockOut_ && lockOut_->running(); }
    int lockOutTotal() const { return lockOut_ ? lockOut_->repeatCount() : 0; }
    int lockOutElapsed() const { return lockOut_ ? lockOut_->currentCount() : 0; }

protected:
    void onNavControllerCreated(NavViewController& controller, bool isNavBack) override;
    void onProcessTerminated() override;
    virtual void onLoginComplete();
    void requestPasswordReminder(const std::shared_ptr<mobile::ui::input::IForm>& form);
    void finishWithSession();

    bool hasSession_ = false;
    std::unique_ptr<platform::Timer> lockOut_;

private:
    void listenForAutoLogin(bool ssoFailureToo);
    void validationResult(bool success);
    void showLogin();
    void onTokenFromLoginScreen(const std::string& token);
    void onLoginResponse(service::events::AccountServiceResponseEvent& event);
    void onReminderResponse(service::events::AccountServiceResponseEvent& event);
    void onSsoMissingDetails(service::events::AccountServiceResponseEvent& event);
    void startLockOut(int seconds);
    bool autoLoginWithPasswordPossible() const;

    std::shared_ptr<model::Account> account_;
    bool guestLoginEnabled_ = false;
    bool sessionValidationEnabled_ = false;
    std::shared_ptr<model::domain::Customer> customerData_;
    platform::ListenerId ssoFailed_ = 0;
    platform::ListenerId autoLoginResponse_ = 0;
};

}  // namespace mobile::controller::navDef
