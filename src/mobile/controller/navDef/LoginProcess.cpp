/*
 * Walks the customer to a session, by the cheapest way first: a live session, an automatic login,
 * then the login screen. start() picks the way and registers the bus listeners, screens hand their
 * input to continueWithData(), and the replies come back through the listeners or callbacks.
 * Success arrives as LOGIN_COMPLETE or a positive session check, while failures go to
 * validationResult() during automatic login and to onLoginResponse() for submitted forms.
 * hasSession_ has to be set before the flow ends, because onProcessTerminated() reads it to tell a
 * login from an abandoned one.
 */
#include "mobile/controller/navDef/LoginProcess.h"

#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "mobile/controller/navDef/AccountServices.h"
#include "mobile/controller/navDef/ScreenInterfaces.h"
#include "mobile/controller/navDef/events/AccountFlowEvents.h"
#include "mobile/controller/navDef/events/NavEvents.h"
#include "mobile/model/Account.h"
#include "mobile/module/analytics/events/MPAccountEvents.h"
#include "mobile/module/navigation/NavManager.h"
#include "mobile/service/events/AccountServiceResponseEvent.h"
#include "mobile/service/remote/ResponseError.h"
#include "mobile/service/stock/translator/ObjectTranslator.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"

namespace mobile::controller::navDef {

using events::AccountActionAsyncEvent;
using events::AccountActionEvent;
using events::AccountFormEvent;
using events::LoginSequenceEvent;
using events::SingleSignOnEvent;
using mobile::ui::dialogues::PromptOption;
using module::analytics::events::MPBrisolaRegistrationStarted;
using module::analytics::events::MPBrisolaSignIn;
using module::analytics::events::MPBrisolaSignInAbandoned;
using module::analytics::events::MPLoginStarted;
using mobile::ui::dialogues::PromptOptionPtr;
using service::events::AccountServiceResponseEvent;
using service::remote::ResponseError;

namespace {

// Null means the payload holds no form; continueWithData() then reads it as a token or as a plain
// go-ahead.
std::shared_ptr<mobile::ui::input::IForm> formOf(const NavData& data) {
    if (auto form = data.as<mobile::ui::input::IForm>()) return form;
    if (auto form = data.as<mobile::ui::input::Form>()) return form;
    return nullptr;
}

// The lock-out length a refusal carries, or none when it is no lock-out.
std::optional<int> lockOutSeconds(const platform::Value& data) {
    // None and 0 differ here: none is another kind of refusal, 0 is a lock-out whose length could
    // not be read. On 0 startLockOut() clears an earlier countdown and starts no new one.
    if (!data.isObject()) return std::nullopt;
    const auto& key = data["errorKey"];
    if (!key.isText() || key.asText() != LoginProcess::ERR_LOGIN_NOT_ALLOWED_NOW) return std::nullopt;
    const platform::Value& parameters = data["errorParameters"];
    // The length may come bare or as the first element of an array: [30], 30 and "30" all give 30.
    // A fraction is cut, so 30.9 gives 30, and text that does not start with a number gives 0.
    const platform::Value& seconds = parameters.isArray() && parameters.size() > 0 ? parameters[0] : parameters;
    if (seconds.isNumber()) return static_cast<int>(seconds.asDouble());
    if (seconds.isText()) return std::atoi(seconds.asText().c_str());
    return 0;
}

}  // namespace

// The account is optional: without one, start() skips the session and password ways and goes on to
// single sign-on or the login screen.
LoginProcess::LoginProcess(platform::Injector& injector)
    : Flow(injector), account_(injector.tryGet<model::Account>()) {}

bool LoginProcess::autoLoginWithPasswordPossible() const { return account_ && account_->isAutoLoginPossible(); }

// --- start ---------------------------------------------------------------------

void LoginProcess::start() {
    // The listeners go in before any request is dispatched, so a reply sent while the dispatch is
    // still running is not missed.
    auto& bus = eventDispatcher();
    eventMap().mapListener(bus, LoginSequenceEvent::LOGIN_COMPLETE, [this](platform::Event&) { onLoginComplete(); });
    eventMap().mapListener<AccountServiceResponseEvent>(bus, AccountServiceResponseEvent::ACCOUNT_LOGIN_RESPONSE,
                                                        [this](AccountServiceResponseEvent& e) { onLoginResponse(e); });
    eventMap().mapListener<AccountServiceResponseEvent>(
        bus, AccountServiceResponseEvent::FORGOTTEN_PASSWORD_REQUEST_RESPONSE,
        [this](AccountServiceResponseEvent& e) { onReminderResponse(e); });

    if (account_ && account_->isLoggedIn()) {
        // Without validation a live session is taken at its word, and the flow finishes inside
        // start() with no screen shown.
        if (!sessionValidationEnabled_) return finishWithSession();
        if (commProxy) commProxy->wait("autoLoginMessage");
        dispatch<AccountActionAsyncEvent>(AccountActionAsyncEvent::SESSION_VALIDATE,
                                          guarded<bool>([this](bool success) { validationResult(success); }));
        return;
    }
    auto sso = service<SingleSignOnService>();
    // An automatic login is already under way, so the flow only joins the wait and sends no second
    // request. Which kind is running is not known here, hence it listens for the single sign-on
    // failure as well.
    if (account_ && account_->isAutoLoggingIn) {
        if (commProxy) commProxy->wait("autoLoginMessage");
        listenForAutoLogin(true);
        return;
    }
    if (autoLoginWithPasswordPossible()) {
        // An automatic login that already ended in an error is not repeated; the customer goes
        // straight to the authentication screen.
        if (account_->autoLoginError) {
            MPBrisolaSignIn().track();
            push("CustomerAuthenticationController");
            return;
        }
        if (commProxy) commProxy->wait("autoLoginMessage");
        listenForAutoLogin(false);
        dispatch<AccountActionEvent>(AccountActionEvent::AUTO_LOGIN_REQUEST);
        return;
    }
    if (sso && sso->isAutoLoginPossible()) {
        if (commProxy) commProxy->wait("autoLoginMessage");
        listenForAutoLogin(true);
        dispatch<SingleSignOnEvent>(SingleSignOnEvent::ATTEMPT_SSO_AUTO_LOGIN);
        return;
    }
    // With a guest session possible, nothing is pushed or dispatched from here: the flow waits for
    // LOGIN_COMPLETE or for the error reply.
    if (!sso || !sso->isGuestSessionPossible()) return showLogin();
    listenForAutoLogin(false);
}

// Waits for an automatic login: its error reply, and with ssoFailureToo the
// failure of a single sign-on, which sends nothing else.
void LoginProcess::listenForAutoLogin(bool ssoFailureToo) {
    // An id of 0 means that no listener is registered, so calling this twice does not register a
    // second one. Whichever failure comes first removes both listeners, so that validationResult()
    // does not run twice and push two screens.
    auto& bus = eventDispatcher();
    if (ssoFailureToo && !ssoFailed_)
        ssoFailed_ = eventMap().mapListener(bus, SingleSignOnEvent::SSO_AUTO_LOGIN_FAILED, [this](platform::Event&) {
            eventMap().unmapListener(std::exchange(ssoFailed_, 0));
            if (autoLoginResponse_) eventMap().unmapListener(std::exchange(autoLoginResponse_, 0));
            validationResult(false);
        });
    if (!autoLoginResponse_)
        autoLoginResponse_ = eventMap().mapListener<AccountServiceResponseEvent>(
            bus, AccountServiceResponseEvent::ACCOUNT_AUTO_LOGIN_RESPONSE, [this](AccountServiceResponseEvent& e) {
                // A successful reply is passed over, since LOGIN_COMPLETE is what ends the flow
                // then.
                if (!e.isErrorResponse()) return;
                eventMap().unmapListener(std::exchange(autoLoginResponse_, 0));
                if (ssoFailed_) eventMap().unmapListener(std::exchange(ssoFailed_, 0));
                validationResult(false);
            });
}

// Shared end of the session check and of the automatic logins. Whether a password login is
// possible is asked again at this point, not remembered from start(), and decides which of the two
// screens opens.
void LoginProcess::validationResult(bool success) {
    if (commProxy) commProxy->clearWait();
    if (success) return finishWithSession();
    MPBrisolaSignIn().track();
    push(autoLoginWithPasswordPossible() ? "CustomerAuthenticationController" : "LoginController");
}

void LoginProcess::showLogin() {
    MPBrisolaSignIn().track();
    push("LoginController");
}

void LoginProcess::finishWithSession() {
    // Set before finish(), so that the termination is not tracked as an abandoned sign-in.
    hasSession_ = true;
    finish();
}

// --- screens -------------------------------------------------------------------

void LoginProcess::onNavControllerCreated(NavViewController& controller, bool) {
    // The flag is read only when the login screen is created; switching guest login on later does
    // not change a screen already open.
    if (guestLoginEnabled_ && controller.isKindOf("LoginController"))
        if (auto* login = dynamic_cast<ILoginScreen*>(&controller)) login->enableGuestLogin();
    if (controller.isKindOf("SSOMissingDetailsController"))
        if (auto* details = dynamic_cast<ISSOMissingDetailsScreen*>(&controller))
            details->initWithCustomCustomer(customerData_);
}

// A form is looked for first, and the screen on top decides what it means: reminder request,
// completed single sign-on details or login. Without a form, the two login screens must send a
// text token, or this throws; from another screen the call means that the session is there, and
// the payload is not read.
void LoginProcess::continueWithData(const NavData& data) {
    if (auto form = formOf(data)) {
        if (topIs("ForgotPasswordController")) return requestPasswordReminder(form);
        if (commProxy) commProxy->wait("checkingYourAuthenticationCredentials", std::string("loggingYouIn"));
        if (topIs("SSOMissingDetailsController")) {
            dispatch<AccountFormEvent>(AccountFormEvent::LOGIN_WITH_UPDATE_REGISTRATION_FORM_SUBMISSION, form);
            return;
        }
        MPLoginStarted(MPLoginStarted::AUTH_BRISOLA).track();
        dispatch<AccountFormEvent>(AccountFormEvent::LOGIN_FORM_SUBMISSION, form);
        return;
    }
    if (topIs("LoginController") || topIs("CustomerAuthenticationController")) {
        if (!data.isValue() || !data.value().isText()) throw std::logic_error("Unsupported data : " + data.toString());
        return onTokenFromLoginScreen(data.value().asText());
    }
    finishWithSession();
}

void LoginProcess::onTokenFromLoginScreen(const std::string& token) {
    if (token == RESULT_REGISTRATION) {
        MPBrisolaRegistrationStarted().track();
        push("RegistrationController");
    } else if (token == RESULT_GUEST) {
        push("GuestRegistrationController");
    } else if (token == RESULT_PASS_REMINDER) {
        presentAlert("ForgotPasswordController");
    } else if (token == RESULT_CANCELED) {
        // Only asks for the logout; neither pops a screen nor finishes the flow itself.
        dispatch<AccountActionEvent>(AccountActionEvent::LOGOUT_REQUEST);
    } else {
        throw std::logic_error("Unsupported data : " + token);
    }
}

// --- replies -------------------------------------------------------------------

void LoginProcess::onLoginComplete() {
    // Recorded even when another process is active and the flow does not finish now, so a later
    // termination still counts as signed in.
    hasSession_ = true;
    auto active = navManager().activeProcess();
    if (active.get() != this) return;
    if (topIs("RegistrationController") && commProxy) {
        // After a registration the customer first sees the confirmation; finish() waits for its
        // callback.
        commProxy->show("accountRegistered", std::string("registration"), std::nullopt, guarded([this] { finish(); }));
        return;
    }
    if (commProxy) commProxy->clearWait();
    finish();
}

void LoginProcess::requestPasswordReminder(const std::shared_ptr<mobile::ui::input::IForm>& form) {
    if (commProxy) commProxy->wait("requestingReminderEmail");
    dispatch<AccountFormEvent>(AccountFormEvent::FORGOTTEN_PASSWORD_FORM_SUBMISSION, form);
}

void LoginProcess::onReminderResponse(AccountServiceResponseEvent& event) {
    if (!commProxy) return;
    if (auto error = event.error()) {
        commProxy->show(error->locale(), std::string("serverError"));
        return;
    }
    commProxy->show("pleaseCheckYourEmailAccount", std::string("reminderSent"), std::nullopt, guarded([this] {
                        // The reminder can also be requested from the weak password question, with
                        // no reminder screen open, so the pop is made only if that screen is on
                        // top; otherwise it would remove the login screen.
                        if (topIs("ForgotPasswordController")) pop();
                    }));
}

void LoginProcess::onLoginResponse(AccountServiceResponseEvent& event) {
    auto error = event.error();
    // Replies without an error need nothing here, because LOGIN_COMPLETE carries the success.
    if (!error) return;
    if (commProxy) commProxy->clearWait();
    // The two errors with a way forward are handled before the general message: missing details
    // open a form, a weak password offers the reminder mail.
    if (error == ResponseError::SSO_MISSING_USER_CREATION_DATA()) return onSsoMissingDetails(event);
    if (error == ResponseError::PASSWORD_NOT_STRONG()) {
        if (!commProxy) return;
        commProxy->ask("passwordResetRequiredMessage", std::string("authenticationFailure"),
                       guarded<const PromptOptionPtr&>([this](const PromptOptionPtr& option) {
                           if (option != PromptOption::YES) return;
                           auto transient = service<TransientAccountData>();
                           // The address comes from the login attempt just made, so the customer
                           // need not type it again.
                           std::string email = transient ? transient->emailAddress : "";
                           requestPasswordReminder(std::make_shared<FieldsForm>(
                               std::map<std::string, std::string>{{"emailAddress", email}}));
                       }),
                       {PromptOption::NO, PromptOption::YES});
        return;
    }
    const platform::Value& data = event.fault()->data();
    // Text sent with the fault takes precedence over the error's own message key.
    std::string message = data.isText() ? data.asText() : error->locale();
    // The test is for a value being present, not for a length above zero: a lock-out of 0 seconds
    // still reaches startLockOut().
    if (auto seconds = lockOutSeconds(data)) startLockOut(*seconds);
    if (commProxy) commProxy->show(message, std::string("authenticationFailure"));
}

void LoginProcess::onSsoMissingDetails(AccountServiceResponseEvent& event) {
    // The details form was already submitted and refused again: the error is shown over it, so the
    // input stays and no second form is stacked.
    if (topIs("SSOMissingDetailsController")) {
        if (commProxy) commProxy->show(event.error()->locale(), std::string("authenticationFailure"));
        return;
    }
    const platform::Value& data = event.fault()->data();
    std::shared_ptr<model::domain::Customer> customer;
    if (data.isText() && !data.asText().empty()) {
        auto translator = service<service::stock::translator::ObjectTranslator>();
        // Parsing runs with exceptions off, so malformed text gives a discarded value. That, a
        // missing translator or a failed conversion all end in a blank customer, and the form
        // opens anyway.
        auto json = nlohmann::json::parse(data.asText(), nullptr, false);
        if (translator && !json.is_discarded())
            customer = std::dynamic_pointer_cast<model::domain::Customer>(
                translator->convertObject(platform::Value::fromJson(json), "Customer"));
    }
    if (!customer) customer = std::make_shared<model::domain::Customer>();
    if (auto transient = service<TransientAccountData>()) {
        // The credentials of the current attempt overwrite whatever the reply carried for these
        // two fields.
        customer->emailAddress = transient->emailAddress;
        customer->cryptedPassword = transient->rememberedCryptedPassword();
    }
    // Must be set before the push, since onNavControllerCreated() hands it to the new screen.
    customerData_ = customer;
    push("SSOMissingDetailsController");
}

// One tick a second, as many ticks as seconds: 30 gives 30 ticks of 1000 ms, so lockOutTotal() is
// 30 and lockOutElapsed() counts up to it. An earlier countdown is reset even when the new length
// starts none.
void LoginProcess::startLockOut(int seconds) {
    if (lockOut_) lockOut_->reset();
    if (seconds <= 0) return;
    lockOut_ = std::make_unique<platform::Timer>(LOCK_OUT_TICK_MS, seconds);
    lockOut_->start();
}

void LoginProcess::onProcessTerminated() {
    if (lockOut_) lockOut_->stop();
    if (!hasSession_) MPBrisolaSignInAbandoned().track();
}

}  // namespace mobile::controller::navDef
