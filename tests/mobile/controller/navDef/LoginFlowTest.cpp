// The login flow over the running composition: how it starts (an existing
// session, its validation, the automatic logins, the recorded error), the
// login screens' answers, the server's refusals and the lock-out, the
// reminder, registration and guest details, and how it ends.
#include <gtest/gtest.h>

#include "mobile/controller/navDef/AccountServices.h"
#include "mobile/controller/navDef/FlowFixture.h"
#include "mobile/controller/navDef/LoginProcess.h"
#include "mobile/controller/navDef/events/AccountFlowEvents.h"
#include "mobile/controller/startup/StartupNavigation.h"
#include "mobile/model/Account.h"
#include "mobile/service/events/AccountServiceResponseEvent.h"
#include "mobile/service/remote/ResponseError.h"
#include "mobile/service/remote/ResponseFault.h"

namespace mobile::controller::navDef::test {
namespace {

using events::AccountActionAsyncEvent;
using events::SingleSignOnEvent;
using service::events::AccountServiceResponseEvent;
using service::remote::ResponseError;

// A flow presenting the login as its child, telling how it ended.
struct LoginOptions {
    // The test only names LoginCaller to the navigation manager and never holds the instance, so
    // settings and result travel through statics. They outlive each flow and each test, which is
    // why SetUp() puts them back.
    static inline bool guest = false;
    static inline bool validation = false;
    // Empty as long as the login has not ended, then "finished" or "cancelled" from the caller's
    // child callbacks.
    static inline std::string outcome;
};

// The home screen is this flow's own screen and the login is presented over it. Once the login has
// ended, flowTopName() therefore reads HomeScreenController again, which the table below uses as
// the mark of a login that left no screen behind.
class LoginCaller : public Flow {
public:
    BRISOLA_NAV_CLASS(LoginCaller, Flow)
    using Flow::Flow;
    void start() override { push("HomeScreenController"); }
    // The data is ignored: any continueWithData() presents a new login, and startLogin() relies on
    // that.
    void continueWithData(const NavData&) override { presentProcess("LoginProcess"); }

protected:
    // The flags are read once, as the child is created, so a test must set them before
    // startLogin(). The reference cast throws std::bad_cast if the child is ever another kind of
    // process.
    void onChildProcessCreated(NavProcess& process) override {
        auto& login = dynamic_cast<LoginProcess&>(process);
        if (LoginOptions::guest) login.enableGuestLogin();
        if (LoginOptions::validation) login.enableSessionValidation();
    }
    void onChildProcessFinished(NavProcess&) override { LoginOptions::outcome = "finished"; }
    void onChildProcessCancelled(NavProcess&) override { LoginOptions::outcome = "cancelled"; }
};

class LoginFlow : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        LoginOptions::guest = false;
        LoginOptions::validation = false;
        LoginOptions::outcome.clear();
    }
    // Builds a fresh composition, so a test may call it once per round of a loop. It leaves
    // LoginOptions alone: a looping test has to reset the flags and the outcome itself.
    void open() {
        start(PHONE);
        module::navigation::mapProcess<LoginCaller>(*injector);
        // Requests recorded by name in `heard`. A test that intercepts one of them takes over the
        // recording too, and pushes the name itself if it wants to see it there.
        hear({"sessionValidate", "autoLoginRequest", "attemptSsoAutoLogin", "loginFormSubmission",
              "forgottenPasswordFormSubmission", "logoutRequest"});
        manager->setCurrentProcess("LoginCaller", false, true);
        settle();
    }
    // Needs LoginCaller to be the active process, as open() leaves it. After settling, either the
    // login is active and waits for something, or it has already ended.
    void startLogin() {
        manager->activeProcess()->continueWithData();
        settle();
    }
    // Null once the login has ended or another process is active, so a plain truth check tells
    // whether the flow is still running.
    std::shared_ptr<LoginProcess> login() { return std::dynamic_pointer_cast<LoginProcess>(manager->activeProcess()); }
    // A remembered customer without a session. On its own this leads to an automatic login;
    // together with a recorded error or a rejected session it leads to the reauthentication screen
    // instead of the empty login form.
    void customerWithPassword() {
        auto customer = std::make_shared<model::domain::Customer>(7, "ida.moss@demo.invalid");
        customer->cryptedPassword = "obfuscated";
        account->setCustomer(customer);
    }
    // The server's refusal of a login, as the account service answers it.
    void refuseLogin(const service::remote::ResponseErrorPtr& error, platform::Value data = {}) {
        // Only the fault carries information, the result values stay empty. The tests pass `data`
        // in three shapes: nothing, an object with errorKey and errorParameters, or a plain text
        // to show.
        auto fault = std::make_shared<service::remote::ResponseFault>(error, "refused", std::move(data));
        auto response = std::make_shared<service::remote::Response>("login", nullptr, platform::Value(), platform::Value(), fault);
        // The answer is sent directly as an event, so no submission has to be pending: one test
        // presses the login button once and refuses three times.
        send<AccountServiceResponseEvent>(AccountServiceResponseEvent::ACCOUNT_LOGIN_RESPONSE, response);
    }
};

TEST_F(LoginFlow, HowItStartsDependsOnTheSessionAndTheRememberedCustomer) {
    const struct {
        const char* name;
        // Filled by position, so a new flag must be added to every row in the same place. The row
        // "a recorded automatic-login error" reads false, false, false, true, true: no session, a
        // password and an error, hence the reauthentication screen and no request at all.
        bool session, validation, rejected, password, recordedError;
        const char* screen;
        const char* outcome;
        Lines said, events, requests;
    } table[] = {
        {"an existing session", true, false, false, false, false, "HomeScreenController", "finished", {}, {}, {}},
        {"a valid session", true, true, false, false, false, "HomeScreenController", "finished",
         {"wait autoLoginMessage", "clearWait"}, {}, {"sessionValidate"}},
        {"a rejected session, a password remembered", true, true, true, true, false, "CustomerAuthenticationController",
         "", {"wait autoLoginMessage", "clearWait"}, {"BRISOLA_SIGN_IN"}, {"sessionValidate"}},
        {"a rejected session", true, true, true, false, false, "LoginController", "",
         {"wait autoLoginMessage", "clearWait"}, {"BRISOLA_SIGN_IN"}, {"sessionValidate"}},
        {"a recorded automatic-login error", false, false, false, true, true, "CustomerAuthenticationController", "", {},
         {"BRISOLA_SIGN_IN"}, {}},
        {"a remembered password", false, false, false, true, false, "HomeScreenController", "finished",
         {"wait autoLoginMessage", "clearWait"}, {}, {"autoLoginRequest"}},
        {"nobody", false, false, false, false, false, "LoginController", "", {}, {"BRISOLA_SIGN_IN"}, {}},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        open();
        LoginOptions::validation = row.validation;
        // SetUp() runs once for the whole table, not for each row. Without this, the "finished" of
        // "a valid session" would still stand when "a rejected session, a password remembered"
        // expects an empty outcome.
        LoginOptions::outcome.clear();
        if (row.password) customerWithPassword();
        if (row.session) account->setSessionId(std::string("session"));
        if (row.recordedError) account->autoLoginError = ResponseError::SESSION_TIMEOUT();
        // Plays the server's rejection: the session id is dropped, then the waiting action is
        // answered with false. The name is pushed by hand because the interception replaces the
        // fixture's recording.
        if (row.rejected)
            intercept("sessionValidate", [this](platform::Event& e) {
                account->setSessionId(std::nullopt);
                dynamic_cast<AccountActionAsyncEvent&>(e).complete(false);
                heard.push_back("sessionValidate");
            });
        startLogin();
        EXPECT_EQ(flowTopName(), row.screen);
        EXPECT_EQ(LoginOptions::outcome, row.outcome);
        EXPECT_EQ(alerts->said, row.said);
        EXPECT_EQ(analytics->events, row.events);
        EXPECT_EQ(heard, row.requests);
        // Holds for every row, whether the wait panel was opened and cleared or never shown.
        EXPECT_FALSE(waitPanelShows());
    }
}

TEST_F(LoginFlow, ARunningAutomaticLoginThatFailsByItsSignOnLeadsToTheLoginScreenWhichStillLogsIn) {
    open();
    // Stands for an automatic login somebody else started: the flow joins it and waits, rather
    // than requesting one of its own.
    account->isAutoLoggingIn = true;
    startLogin();
    EXPECT_EQ(alerts->said, (Lines{"wait autoLoginMessage"}));
    EXPECT_TRUE(login()) << "waiting, no screen";
    send<SingleSignOnEvent>(SingleSignOnEvent::SSO_AUTO_LOGIN_FAILED);
    EXPECT_EQ(flowTopName(), "LoginController");
    EXPECT_FALSE(waitPanelShows());
    // Lowered by hand because it was raised by hand; no real automatic login is running that would
    // do it.
    account->isAutoLoggingIn = false;
    pressOnScreen("Log in as Ida Moss");
    EXPECT_EQ(LoginOptions::outcome, "finished") << "the login screen's login still ends the flow";
    EXPECT_EQ(analytics->events, (Lines{"BRISOLA_SIGN_IN", "LOGIN_STARTED"}));
    EXPECT_TRUE(account->isLoggedIn());
}

TEST_F(LoginFlow, RefusalsShowTheirMessageAndALockOutRestartsItsCountdown) {
    open();
    startLogin();
    // Swallows the submission, so the wait panel stays up until the test sends the refusal itself.
    intercept("loginFormSubmission", [this](platform::Event&) { heard.push_back("loginFormSubmission"); });
    pressOnScreen("Log in as Ida Moss");
    EXPECT_TRUE(waitPanelShows());
    refuseLogin(ResponseError::UNKNOWN_ERROR(),
                platform::Value::object({{"errorKey", LoginProcess::ERR_LOGIN_NOT_ALLOWED_NOW},
                                         {"errorParameters", platform::Value::array({30})}}));
    EXPECT_FALSE(waitPanelShows());
    EXPECT_EQ(alerts->said.back(), "show " + ResponseError::UNKNOWN_ERROR()->locale());
    ASSERT_TRUE(login()->isLockOutRunning());
    EXPECT_EQ(login()->lockOutTotal(), 30);
    // The clock advances in milliseconds while the lock-out counts in seconds: 5000 gives 5
    // elapsed of 30.
    advance(5000);
    EXPECT_EQ(login()->lockOutElapsed(), 5);
    // Here errorParameters is a bare number, where the first refusal sent an array; both forms
    // must give the length of the lock-out.
    refuseLogin(ResponseError::UNKNOWN_ERROR(),
                platform::Value::object({{"errorKey", LoginProcess::ERR_LOGIN_NOT_ALLOWED_NOW}, {"errorParameters", 12}}));
    EXPECT_EQ(login()->lockOutTotal(), 12) << "a second refusal restarts from its own length";
    EXPECT_EQ(login()->lockOutElapsed(), 0);
    // The error is the same as before, only the data differs: a plain text replaces the error's
    // own message.
    refuseLogin(ResponseError::UNKNOWN_ERROR(), platform::Value("serverSaysNo"));
    EXPECT_EQ(alerts->said.back(), "show serverSaysNo") << "the server's text comes first";
    EXPECT_EQ(flowTopName(), "LoginController") << "the form stays for another try";
}

TEST_F(LoginFlow, AWeakPasswordOffersTheReminderForTheRememberedAddress) {
    open();
    startLogin();
    get<TransientAccountData>()->emailAddress = "ida.moss@demo.invalid";
    // Stays without a value if the request is never sent, which tells that case apart from a
    // request with an empty address.
    std::optional<std::string> askedFor;
    intercept("forgottenPasswordFormSubmission", [&askedFor](platform::Event& e) {
        askedFor = dynamic_cast<events::AccountFormEvent&>(e).form()->getFieldValue("emailAddress", std::nullopt);
    });
    refuseLogin(ResponseError::PASSWORD_NOT_STRONG());
    EXPECT_EQ(alerts->said.back(), "ask passwordResetRequiredMessage");
    answerAlert("genericYes");
    EXPECT_EQ(askedFor, "ida.moss@demo.invalid");
    // The interception never answers the request, so the wait message remains the last one.
    EXPECT_EQ(alerts->said.back(), "wait requestingReminderEmail");
}

TEST_F(LoginFlow, ASignOnLackingDetailsAsksForThemWithTheRememberedAddress) {
    open();
    startLogin();
    get<TransientAccountData>()->emailAddress = "ida.moss@demo.invalid";
    // Unlike the other refusals, this one opens a further screen of the same flow, and completing
    // it ends the login.
    refuseLogin(ResponseError::SSO_MISSING_USER_CREATION_DATA());
    EXPECT_EQ(flowTopName(), "SSOMissingDetailsController");
    pressOnScreen("Complete my details");
    EXPECT_EQ(LoginOptions::outcome, "finished") << "the details log in";
}

TEST_F(LoginFlow, TheReminderSentClosesTheForgotPasswordOverlay) {
    open();
    startLogin();
    pressOnScreen("Forgot password");
    EXPECT_EQ(flowTopName(), "ForgotPasswordController");
    pressOnScreen("Send the reminder");
    // Nothing is intercepted here: the composition answers the request itself, so the confirmation
    // follows the wait message.
    EXPECT_EQ(alerts->said, (Lines{"wait requestingReminderEmail", "show pleaseCheckYourEmailAccount"}));
    answerAlert("ok");
    EXPECT_EQ(flowTopName(), "LoginController") << "the overlay went with the message";
}

TEST_F(LoginFlow, RegistrationFinishesOnlyWhenItsMessageIsClosed) {
    open();
    startLogin();
    pressOnScreen("Register");
    EXPECT_EQ(flowTopName(), "RegistrationController");
    pressOnScreen("Register as Ida Moss");
    EXPECT_EQ(alerts->said.back(), "show accountRegistered");
    // Pins the order: the registration has succeeded, but the caller is not told until the message
    // is closed.
    EXPECT_EQ(LoginOptions::outcome, "");
    answerAlert("ok");
    EXPECT_EQ(LoginOptions::outcome, "finished");
    EXPECT_EQ(analytics->events, (Lines{"BRISOLA_SIGN_IN", "BRISOLA_REGISTRATION_STARTED"})) << "no abandon";
}

TEST_F(LoginFlow, TheGuestButtonShowsOnlyWhenTheParentEnabledIt) {
    // The order matters: the presses after the loop use the composition of the last round, the one
    // with the guest button.
    for (bool guest : {false, true}) {
        SCOPED_TRACE(guest);
        open();
        LoginOptions::guest = guest;
        startLogin();
        EXPECT_EQ(buttonReading(flowTop()->view(), "Continue as a guest") != nullptr, guest);
    }
    pressOnScreen("Continue as a guest");
    EXPECT_EQ(flowTopName(), "GuestRegistrationController");
    pressOnScreen("Save guest details");
    EXPECT_EQ(LoginOptions::outcome, "finished");
    EXPECT_TRUE(account->customer()->isGuest);
}

TEST_F(LoginFlow, LeavingByBackIsAnAbandonedSignInAndAnUnknownAnswerIsAProgrammingError) {
    open();
    startLogin();
    // The exception must leave the flow intact, since the same login is then left by its back
    // button.
    EXPECT_THROW(login()->continueWithData(NavData("resultSomethingElse")), std::logic_error);
    pressOnScreen("navigateBack");
    EXPECT_EQ(LoginOptions::outcome, "cancelled");
    EXPECT_EQ(analytics->events, (Lines{"BRISOLA_SIGN_IN", "BRISOLA_SIGN_IN_ABANDONED"}));
}

TEST_F(LoginFlow, ChangingUserOnTheReauthenticationScreenLogsOut) {
    open();
    customerWithPassword();
    // The error is what brings up this screen. With the password alone the flow would log in
    // automatically and finish, as the table above shows.
    account->autoLoginError = ResponseError::SESSION_TIMEOUT();
    startLogin();
    ASSERT_EQ(flowTopName(), "CustomerAuthenticationController");
    pressOnScreen("Change user");
    // The exact list also proves that no automatic login was tried before the logout.
    EXPECT_EQ(heard, (Lines{"logoutRequest"}));
    EXPECT_EQ(chain(), (Lines{"HomeProcess"})) << "the logout replaces the stack with home";
}

TEST_F(LoginFlow, TheStartUpsPresentationOfTheLoginTellsHowItEnded) {
    for (bool logIn : {true, false}) {
        SCOPED_TRACE(logIn ? "logged in" : "left");
        open();
        // Declared inside the loop, so each round's callbacks write to a list of their own.
        Lines ends;
        // LoginCaller is only the flow underneath here; the login is presented by the start-up
        // navigation, which reports through two callbacks.
        get<startup::StartupNavigation>()->presentProcess(
            "LoginProcess", [&ends] { ends.push_back("finished"); }, [&ends] { ends.push_back("cancelled"); });
        settle();
        ASSERT_EQ(flowTopName(), "LoginController");
        pressOnScreen(logIn ? "Log in as Ida Moss" : "navigateBack");
        // A list of exactly one entry, so a callback that fires twice, or both firing, fails as
        // well.
        EXPECT_EQ(ends, Lines{logIn ? "finished" : "cancelled"});
    }
}

}  // namespace
}  // namespace mobile::controller::navDef::test
