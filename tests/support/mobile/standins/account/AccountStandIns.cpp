/*
 * Stands in for the account screens and the requests behind them, so that the account flows run
 * without a backend. Each button hands its flow a form, a result token or empty data, or acts by
 * itself; the requests the flows then dispatch as events reach the small commands here, which
 * answer at once. What they share is the injector's model::Account: logIn fills it, LogoutCommand
 * clears it, SessionValidateCommand and RegistrationScreen read it. mapDemoSession is the entry
 * point that ties screens, sign-on service and commands together.
 */
#include "support/mobile/standins/account/AccountStandIns.h"

#include <map>

#include "mobile/controller/navDef/AccountServices.h"
#include "mobile/controller/navDef/ScreenInterfaces.h"
#include "mobile/controller/navDef/events/AccountFlowEvents.h"
#include "mobile/controller/navDef/events/NavEvents.h"
#include "mobile/model/Account.h"
#include "mobile/module/navigation/NavManager.h"
#include "support/mobile/module/ui/StandInScreens.h"
#include "mobile/service/events/AccountServiceResponseEvent.h"
#include "platform/framework/Command.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"

namespace mobile::standins::account {

namespace nav = controller::navDef;
using module::navigation::NavData;
using module::ui::StandInAnswer;
using module::ui::StandInScreenController;
using nav::events::AccountActionAsyncEvent;
using nav::events::AccountActionEvent;
using nav::events::AccountFormEvent;
using nav::events::LoginSequenceEvent;

namespace {

// One address for the forms, the customer and the details screen, so that what is submitted and
// what is shown afterwards agree.
constexpr const char* DEMO_EMAIL = "ida.moss@demo.invalid";

NavData loginForm(platform::Injector&) {
    // Declared as a pointer to the interface, so NavData is built from a shared_ptr<IForm> and not
    // from one to FieldsForm. The field values don't decide anything here, because LoginCommand
    // logs in without reading the form.
    std::shared_ptr<mobile::ui::input::IForm> form =
        std::make_shared<nav::FieldsForm>(std::map<std::string, std::string>{{"emailAddress", DEMO_EMAIL}, {"password", ""}});
    return form;
}

NavData emailForm(platform::Injector&) {
    std::shared_ptr<mobile::ui::input::IForm> form =
        std::make_shared<nav::FieldsForm>(std::map<std::string, std::string>{{"emailAddress", DEMO_EMAIL}});
    return form;
}

// Wraps the name of an outcome as a flow's answer. The callers pass string literals, which live as
// long as the program, so the pointer can't dangle.
NavData token(const char* value) { return NavData(value); }

// The demo customer's session, then the end of the login.
void logIn(platform::Injector& in, bool guest = false) {
    // With no account mapped nothing is stored and the function just returns; LoginCommand still
    // announces the end of the login then.
    auto account = in.tryGet<model::Account>();
    if (!account) return;
    auto customer = std::make_shared<model::domain::Customer>(guest ? 0 : 7, guest ? "" : DEMO_EMAIL, "Ida", "Moss");
    // Set before the customer goes to the account, so that the account is never handed a guest
    // that looks like a full customer. A guest also has the id 0 instead of 7.
    customer->isGuest = guest;
    account->setCustomer(customer);
    account->setSessionId(std::string(guest ? "demo-guest-session" : "demo-session"));
    // Optional, like the account: a composition without it still logs in. The address is taken
    // from the customer just built, so the two match for guests too.
    if (auto transient = in.tryGet<nav::TransientAccountData>()) transient->emailAddress = customer->emailAddress;
}

// Serves three requests (the login form, the form that also updates the registration, and the
// automatic login), so it must not rely on what a particular event carries.
class LoginCommand : public platform::Command {
public:
    void execute() override {
        // The account is filled before the event goes out, so that listeners to LOGIN_COMPLETE
        // already find the customer and the session.
        logIn(injector());
        dispatch<LoginSequenceEvent>(LoginSequenceEvent::LOGIN_COMPLETE);
    }
};

class ReminderCommand : public platform::Command {
public:
    void execute() override {
        using service::events::AccountServiceResponseEvent;
        // The response is made up on the spot with a true value and no request is sent, so the
        // reminder succeeds whatever address was given.
        auto response = std::make_shared<service::remote::Response>("forgottenPasswordRequest", nullptr, platform::Value(),
                                                                     platform::Value(true), nullptr);
        dispatch<AccountServiceResponseEvent>(AccountServiceResponseEvent::FORGOTTEN_PASSWORD_REQUEST_RESPONSE, response);
    }
};

class SessionValidateCommand : public platform::Command {
public:
    void execute() override {
        auto account = injector().tryGet<model::Account>();
        // The event is completed on either path, so that whoever awaits it gets an answer; with no
        // account mapped the answer is false.
        eventAs<AccountActionAsyncEvent>().complete(account && account->isLoggedIn());
    }
};

class LogoutCommand : public platform::Command {
public:
    void execute() override {
        // The session is cleared before HomeProcess starts, so that the process doesn't begin with
        // the old customer. The account may be absent, but the NavManager is used without a check
        // and has to be mapped.
        if (auto account = injector().tryGet<model::Account>()) account->clear();
        injector().get<module::navigation::NavManager>()->setCurrentProcess("HomeProcess");
    }
};

class NoSingleSignOn : public nav::SingleSignOnService {
public:
    bool isAutoLoginPossible(const model::domain::CustomerPtr&) const override { return false; }
    bool isGuestSessionPossible() const override { return false; }
};

class LoginScreen : public StandInScreenController, public nav::ILoginScreen {
public:
    BRISOLA_NAV_CLASS(LoginScreen, StandInScreenController)
    using StandInScreenController::StandInScreenController;
    // Only sets a flag that answers() reads when the view is built. Called later, it shows no
    // guest button until the answers are built again.
    void enableGuestLogin() override { guest_ = true; }

protected:
    std::vector<StandInAnswer> answers() override {
        std::vector<StandInAnswer> list{StandInAnswer::continueWith("Log in as Ida Moss", loginForm),
                                        StandInAnswer::continueWith("Register", [](auto&) { return token("resultRegistration"); }),
                                        StandInAnswer::continueWith("Forgot password", [](auto&) { return token("resultPassReminder"); })};
        // Inserted ahead of the back button, which stays last with or without the guest entry.
        if (guest_) list.push_back(StandInAnswer::continueWith("Continue as a guest", [](auto&) { return token("resultGuest"); }));
        list.push_back(StandInAnswer::goBack());
        return list;
    }

private:
    bool guest_ = false;
};

// A registration ends in "loginComplete"; for a logged-in customer the
// details are updated and the screen goes on.
class RegistrationScreen : public StandInScreenController {
public:
    BRISOLA_NAV_CLASS(RegistrationScreen, StandInScreenController)
    using StandInScreenController::StandInScreenController;

protected:
    std::vector<StandInAnswer> answers() override {
        // Decided when the buttons are built, so a login after that doesn't change them by itself.
        // "Save my details" has no data function and therefore continues with an empty NavData.
        if (account && account->isLoggedIn())
            return {StandInAnswer::continueWith("Save my details"), StandInAnswer::goBack()};
        // An act button doesn't answer the flow: it logs in and sends LOGIN_COMPLETE through the
        // shared dispatcher, and whoever listens there takes over. As in LoginCommand, the session
        // comes first.
        return {StandInAnswer::act("Register as Ida Moss",
                                   [](platform::Injector& in) {
                                       logIn(in);
                                       in.get<platform::EventDispatcher>()->dispatchEvent(
                                           std::make_shared<LoginSequenceEvent>(LoginSequenceEvent::LOGIN_COMPLETE));
                                   }),
                StandInAnswer::goBack()};
    }
};

// The guest's details are stored, then the screen goes on.
NavData guestDetails(platform::Injector& in) {
    // No LOGIN_COMPLETE follows here, unlike in a registration: the flow goes on through the
    // button's empty data and finds the guest session already stored.
    logIn(in, true);
    return NavData();
}

class ScreenWithSSOCustomer : public StandInScreenController, public nav::ISSOMissingDetailsScreen {
public:
    BRISOLA_NAV_CLASS(ScreenWithSSOCustomer, StandInScreenController)
    using StandInScreenController::StandInScreenController;
    // The customer is ignored; the button hands over the same demo form for anyone.
    void initWithCustomCustomer(const model::domain::CustomerPtr&) override {}

protected:
    std::vector<StandInAnswer> answers() override {
        return {StandInAnswer::continueWith("Complete my details", loginForm), StandInAnswer::goBack()};
    }
};

class OrderDetail : public StandInScreenController, public nav::IOrderDetailScreen {
public:
    BRISOLA_NAV_CLASS(OrderDetail, StandInScreenController)
    using StandInScreenController::StandInScreenController;
    void init(const NavData& order) override { order_ = order; }

protected:
    std::vector<StandInAnswer> answers() override {
        return {StandInAnswer::text("Order " + order_.toString()), StandInAnswer::goBack()};
    }

private:
    NavData order_;
};

void mapScreens(platform::Injector& in) {
    using module::ui::mapStandIn;
    mapStandIn<LoginScreen>(in, "LoginController");
    mapStandIn<RegistrationScreen>(in, "RegistrationController");
    mapStandIn<ScreenWithSSOCustomer>(in, "SSOMissingDetailsController");
    mapStandIn<OrderDetail>(in, "OrderDetailController");
    // Screens with fixed buttons need only a spec. The four classes above exist because a flow
    // calls them through an interface or because their buttons depend on state.
    const std::pair<const char*, module::ui::StandInSpec> screens[] = {
        {"CustomerAuthenticationController",
         {{StandInAnswer::continueWith("Log in again", loginForm),
           StandInAnswer::continueWith("Forgot password", [](auto&) { return token("resultPassReminder"); }),
           StandInAnswer::continueWith("Change user", [](auto&) { return token("resultCanceled"); })}}},
        {"GuestRegistrationController", {{StandInAnswer::continueWith("Save guest details", guestDetails), StandInAnswer::goBack()}}},
        {"ForgotPasswordController", {{StandInAnswer::continueWith("Send the reminder", emailForm), StandInAnswer::goBack("Cancel")}}},
        {"CustomerDetailsController", {{StandInAnswer::text("Ida Moss"), StandInAnswer::text(DEMO_EMAIL)}}},
        {"OrdersController", {{StandInAnswer::continueWith("Order 1001", [](auto&) { return NavData(1001); }), StandInAnswer::goBack()}}},
    };
    for (const auto& [name, spec] : screens) module::ui::mapStandInScreen(in, name, spec);
}

}  // namespace

void mapDemoSession(platform::Injector& injector, platform::CommandMap& commands) {
    mapScreens(injector);
    injector.mapSingletonOf<nav::SingleSignOnService, NoSingleSignOn>();
    // The commands take over the requests that the screens' answers lead to; a screen mapped
    // without its command would leave its flow waiting for a reply.
    commands.mapEvent<LoginCommand, AccountFormEvent>(AccountFormEvent::LOGIN_FORM_SUBMISSION);
    commands.mapEvent<LoginCommand, AccountFormEvent>(AccountFormEvent::LOGIN_WITH_UPDATE_REGISTRATION_FORM_SUBMISSION);
    commands.mapEvent<ReminderCommand, AccountFormEvent>(AccountFormEvent::FORGOTTEN_PASSWORD_FORM_SUBMISSION);
    commands.mapEvent<SessionValidateCommand, AccountActionAsyncEvent>(AccountActionAsyncEvent::SESSION_VALIDATE);
    commands.mapEvent<LoginCommand, AccountActionEvent>(AccountActionEvent::AUTO_LOGIN_REQUEST);
    commands.mapEvent<LogoutCommand, AccountActionEvent>(AccountActionEvent::LOGOUT_REQUEST);
}

}  // namespace mobile::standins::account
