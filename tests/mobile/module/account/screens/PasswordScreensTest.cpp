// The password change and the password overlay: the local checks, what
// goes to the module, the alerts of its answers, and the overlay's one
// answer; review pictures under build/review/account/.
#include <gtest/gtest.h>

#include "mobile/module/account/AccountEvents.h"
#include "mobile/module/account/password/PasswordScreens.h"
#include "mobile/module/account/screens/AccountScreensFixture.h"
#include "mobile/module/ui/OverlayMaster.h"
#include "mobile/service/events/AccountServiceResponseEvent.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"

namespace account_screens_test {
namespace {

using mobile::module::account::PasswordAuthenticateOverlayController;
using mobile::module::account::ResetPasswordController;
using mobile::service::events::AccountServiceResponseEvent;
using platform::Value;

// Adds three shortcuts to the account screen fixture: opening the change screen, reading the alert
// on show, and playing a service answer. The alert view is null while no alert is up, which is why
// the tests assert it before they read its text.
class PasswordScreens : public AccountScreens {
protected:
    std::shared_ptr<ResetPasswordController> openChange(const Device& device) {
        open(device, "ResetPasswordController");
        return screenAs<ResetPasswordController>();
    }
    ::ui::view::ViewPtr alertView() { return overlay->currentAlert() ? overlay->currentAlert()->content() : nullptr; }
    // Plays the service's side: wraps the result in a response and sends it over the bus, so no
    // real request is needed. It settles before returning, so the caller can look for the alert at
    // once.
    void answer(const char* type, Value result) {
        auto response = std::make_shared<const mobile::service::remote::Response>("m", nullptr, Value::array(),
                                                                                  std::move(result), nullptr);
        bus->dispatchEvent(std::make_shared<AccountServiceResponseEvent>(type, response));
        settle();
    }
};

TEST_F(PasswordScreens, TheChangeChecksItsFieldsAndShowsWhatTheModuleAnswers) {
    for (const Device& device : {PHONE, TABLET}) {
        SCOPED_TRACE(device.name);
        auto screen = openChange(device);
        ASSERT_TRUE(screen && screen->content());
        // Declared before the subscription whose handler writes to it, so it is destroyed after
        // it. Being local to the loop, it also starts empty for each device.
        std::vector<std::string> sent;
        auto listening = bus->subscribe(
            mobile::module::account::AccountFormEvent::RESET_PASSWORD_FORM_SUBMISSION,
            [&](platform::Event& e) {
                // The cast to a reference throws if something other than an AccountFormEvent comes
                // under this type, so a wrong event cannot pass as an empty form.
                auto& form = dynamic_cast<mobile::module::account::AccountFormEvent&>(e);
                sent.push_back(form.password() + "|" + form.newPassword() + "|" + form.newPasswordConfirm());
            },
            100);
        // Three spaces must count as no input. The other two fields stay empty, so one tap covers
        // both the blank and the empty case.
        type(screen->field("newPassword")->textInput, "   ");
        tap(screen->content()->submitButton);
        for (const char* key : {"password", "newPassword", "newPasswordConfirm"})
            EXPECT_TRUE(screen->field(key)->isShowingError()) << key << ": empty or blank is refused";
        EXPECT_EQ(screen->field("newPasswordConfirm")->errorView->text(), "Please enter the new password again");
        EXPECT_TRUE(sent.empty());
        review("password-change-errors", device);
        type(screen->field("password")->textInput, "old-pw");
        type(screen->field("newPassword")->textInput, "new-pw");
        // The confirmation differs from the new password by its capital N, and the form still goes
        // out with the three values as typed. The screen checks for missing input and leaves the
        // comparison to others.
        type(screen->field("newPasswordConfirm")->textInput, "New-pw");
        tap(screen->content()->submitButton);
        EXPECT_EQ(sent, (std::vector<std::string>{"old-pw|new-pw|New-pw"}));
        // The module refuses it (no password is stored here): its key shows.
        ASSERT_TRUE(alertView());
        EXPECT_TRUE(textReading(alertView(), "The current password is not correct."));
        review("password-change-refused", device);
        press(alertView(), "OK");
        // The answer is put on the bus directly: the form sent above was refused, so a success has
        // to be played by hand.
        answer(AccountServiceResponseEvent::PASSWORD_UPDATE_RESPONSE, Value(true));
        ASSERT_TRUE(alertView());
        EXPECT_TRUE(textReading(alertView(), "Your password has been changed."));
        review("password-changed", device);
        press(alertView(), "OK");
        // The refusal was closed with OK as well, so a count of 1 shows that it did not lead back
        // and that the success did.
        EXPECT_EQ(flow()->backs, 1) << "closing the success goes back";
    }
}

TEST_F(PasswordScreens, TheOverlayAnswersOnceWithThePasswordOrNothing) {
    for (const Device& device : {PHONE, TABLET}) {
        SCOPED_TRACE(device.name);
        open(device, "OrdersController");
        std::vector<std::string> answers;
        // Connects to the answer signal before the overlay is shown, so an answer cannot slip
        // past. An answer without a password is written as "(nothing)", which keeps a cancel apart
        // from an overlay that has not answered.
        auto ask = [&] {
            auto made = injector->get<mobile::ui::dialogues::CommunicationProxy>()
                            ->showOverlayViewContoller<PasswordAuthenticateOverlayController>(false);
            made->passwordSubmitted().connect(
                [&](std::optional<std::string> p) { answers.push_back(p.value_or("(nothing)")); });
            made->show();
            settle();
            return made;
        };
        auto overlayShown = ask();
        ASSERT_TRUE(overlayShown->content());
        // The error is set from outside, before anything was submitted; a frame passes before its
        // text is read.
        overlayShown->showPasswordInvalidError();
        frames(1);
        EXPECT_EQ(overlayShown->content()->passwordInput->errorView->text(), "The password is not correct");
        review("password-overlay-invalid", device);
        tap(overlayShown->content()->submitButton);
        EXPECT_TRUE(answers.empty()) << "an empty password is refused";
        // The refused tap left the overlay open and usable, so the same one now takes a password.
        type(overlayShown->content()->passwordInput->textInput, "s3cret!");
        tap(overlayShown->content()->submitButton);
        settle();
        // A new overlay reports into the same list. Two overlays with one answer each must give
        // two entries in order, so a repeated answer from the first would show up as a third.
        auto second = ask();
        tap(second->content()->cancelButton);
        settle();
        EXPECT_EQ(answers, (std::vector<std::string>{"s3cret!", "(nothing)"}));
    }
}

}  // namespace
}  // namespace account_screens_test
