// The edition's login and reminder screens and its login flow in the
// composition of a Talgrove build; review pictures under build/review/talgrove/.
#include <gtest/gtest.h>

#include "mobile/module/integrations/talgrove/EditionFixture.h"
#include "mobile/module/integrations/talgrove/account/controller/TGLoginControllers.h"
#include "mobile/module/integrations/talgrove/controller/navDef/TGNavProcessMapperImpl.h"
#include "mobile/module/navigation/NavProcessMapper.h"
#include "mobile/service/events/AccountServiceResponseEvent.h"
#include "mobile/service/remote/ResponseError.h"
#include "platform/core/Clock.h"

namespace {

using namespace talgrove_test;
namespace tg = mobile::module::integrations::talgrove;
using mobile::controller::navDef::test::Lines;
using mobile::service::events::AccountServiceResponseEvent;

// Drives the edition's login screen inside the full composition: openLogin() brings it up, fill()
// types into it and refuse() puts a retailer's refusal on the bus. The tests then look at the
// events heard, the alerts said and the state of the flow.
class TGLoginFlow : public EditionScreens {
protected:
    // Starts a new edition on each call, so a test may loop over devices. The result is null when
    // the top screen is not the edition's, which is why callers assert it first. With guest set,
    // GuestLoginParent opens the login flow and switches the guest choice on as the process is
    // created.
    std::shared_ptr<tg::TGLoginControllerImpl> openLogin(const Device& device, bool guest) {
        startEdition(device);
        if (guest)
            manager->setCurrentProcess("GuestLoginParent", false, true);
        else
            manager->presentProcess("LoginProcess");  // as the side menu opens it
        settle();
        return topAs<tg::TGLoginControllerImpl>();
    }
    void fill(const std::shared_ptr<tg::TGLoginControllerImpl>& login, const std::string& id, const std::string& pw) {
        type(login->panel()->emailAddressInput->textInput, id);
        type(login->panel()->passwordInput->textInput, pw);
    }
    // The retailer's refusal as the edition's account service answers it.
    void refuse(const platform::Value& data) {
        // The fault pairs INVALID_USER with the retailer's error object as its data, the same
        // shape the account service's test expects for a 401 answer with an errors list.
        auto fault = std::make_shared<const mobile::service::remote::ResponseFault>(
            mobile::service::remote::ResponseError::INVALID_USER(), "", data);
        bus->dispatchEvent(std::make_shared<AccountServiceResponseEvent>(
            AccountServiceResponseEvent::ACCOUNT_LOGIN_RESPONSE,
            std::make_shared<const mobile::service::remote::Response>("retailer", nullptr, platform::Value::array(),
                                                                      platform::Value(), fault)));
        settle();
    }
};

TEST_F(TGLoginFlow, TheEditionsFlowAndScreensReplaceTheStandardOnes) {
    auto login = openLogin(PHONE, false);
    EXPECT_TRUE(std::dynamic_pointer_cast<tg::TGNavProcessMapperImpl>(
        injector->get<mobile::module::navigation::NavProcessMapper>()));
    // Both routes of openLogin() lead to the plain name LoginProcess; that the process found on
    // the stack is a TGLoginProcess shows that the edition's mapper resolved the name.
    ASSERT_TRUE(loginFlow()) << "the login flow asked for is the edition's";
    ASSERT_TRUE(login) << "the login screen is the edition's";
    EXPECT_FALSE(login->panel()->guestAccountButton->visible()) << "no guest choice from the side menu";
    EXPECT_FALSE(login->panel()->guestDivider->visible());
    auto picture = review("login", PHONE);
    mobile::ui::test::expectLikeGolden(*picture, mobile::ui::test::goldenPicture("talgrove/login-phone.png"),
                                       reviewDir() / "login-phone.png");
}

TEST_F(TGLoginFlow, TheScreenChecksBothFieldsForEmptinessOnlyAndHandsTheFormOn) {
    auto login = openLogin(PHONE, false);
    ASSERT_TRUE(login);
    hear({"loginFormSubmission"});
    // Three blanks count as empty for the logon id, so both fields must show an error and the form
    // must not leave the screen.
    fill(login, "   ", "");
    pressOnScreen("Log in");
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(login->panel()->emailAddressInput->errorView->text(), "Please enter your logon ID");
    EXPECT_TRUE(login->panel()->passwordInput->isShowingError());
    fill(login, "member 4711", "secret");  // no at sign: a retailer logon id
    pressOnScreen("Log in");
    EXPECT_EQ(heard, Lines{"loginFormSubmission"});
}

TEST_F(TGLoginFlow, TheGuestButtonEndsTheFlowWithResultGuest) {
    for (const auto& device : {PHONE, TABLET}) {
        SCOPED_TRACE(device.name);
        auto login = openLogin(device, true);
        ASSERT_TRUE(login);
        EXPECT_TRUE(login->panel()->guestAccountButton->visible());
        review("login-with-guest", device);
        // The flow is fetched before the press because loginFlow() searches the manager's stack;
        // the held pointer lets the result be read after the flow has ended.
        auto flow = loginFlow();
        ASSERT_TRUE(flow);
        pressOnScreen("Continue as a guest");
        EXPECT_EQ(flow->result(), std::optional<std::string>("resultGuest"));
        EXPECT_TRUE(flow->isTerminated());
    }
}

TEST_F(TGLoginFlow, ALockOutKeepsLoginsFromTheRetailerUntilItRunsOut) {
    auto login = openLogin(PHONE, false);
    ASSERT_TRUE(login);
    hear({"loginFormSubmission"});
    fill(login, "ann", "wrong");
    pressOnScreen("Log in");
    // The lock-out counts from the refusal, so the moment is noted before the settling and the
    // alert use up time.
    const double refusedAt = platform::Clock::current().now();
    // The parameter is the lock-out's length in seconds, given as text.
    refuse(platform::Value::object(
        {{"errorKey", "_ERR_LOGIN_NOT_ALLOWED_NOW"}, {"errorParameters", platform::Value::array({"30"})}}));
    EXPECT_EQ(alerts->said.back(), "show serverErrorIncorrectUsernameOrPassword");
    answerAlert("OK");
    // If settling and the alert took 600 ms, the clock moves on by 9400 ms. Either way 10 of the
    // 30 seconds are gone at the next press, so the message must say 20.
    advance(10000 - (platform::Clock::current().now() - refusedAt));  // the next tap comes 10 s after the refusal
    // Emptied so that the lists compared below hold only what the second press brings about.
    alerts->said.clear();
    heard.clear();
    pressOnScreen("Log in");
    // The waiting notice still comes first; the retry alert follows it in place of the form's
    // event.
    EXPECT_EQ(alerts->said, (Lines{"wait checkingYourAuthenticationCredentials", "show loginRetryWait"}));
    EXPECT_TRUE(heard.empty()) << "nothing goes to the retailer during a lock-out";
    ASSERT_TRUE(alerts->currentAlert());
    EXPECT_TRUE(textReading(alerts->currentAlert()->content(),
                                                                   "Please wait 20 seconds before you try again."));
    review("lock-out", PHONE);
    answerAlert("OK");
    // Together with the 10 seconds above this reaches the full 30, so the next press must go
    // through.
    advance(20000);
    pressOnScreen("Log in");
    EXPECT_EQ(heard, Lines{"loginFormSubmission"}) << "once the timer ran out the login is sent";
}

TEST_F(TGLoginFlow, TheReminderOverlayHandsTheLogonIdToTheRetailer) {
    for (const auto& device : {PHONE, TABLET}) {
        SCOPED_TRACE(device.name);
        auto login = openLogin(device, false);
        ASSERT_TRUE(login);
        hear({"forgottenPasswordFormSubmission"});
        login->panel()->forgotPasswordButton->clicked()->emit(login->panel()->forgotPasswordButton.get());
        settle();
        auto reminder = topAs<tg::TGForgotPasswordControllerImpl>();
        ASSERT_TRUE(reminder) << "the edition's overlay shows";
        review("reminder", device);
        // The button is looked up under the overlay's own content, not on the whole screen.
        press(reminder->content(), "Submit");
        EXPECT_TRUE(heard.empty()) << "an empty logon id is refused";
        // There is no at sign here either: the reminder takes a retailer logon id, not only an
        // email address.
        type(reminder->content()->emailAddressInput->textInput, "member4711");
        press(reminder->content(), "Submit");
        EXPECT_EQ(heard, Lines{"forgottenPasswordFormSubmission"});
    }
}

}  // namespace
