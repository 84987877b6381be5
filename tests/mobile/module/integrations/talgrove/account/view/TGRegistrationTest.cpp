// The edition's registration form in the composition of a Talgrove build,
// and the login flow's end after a registration; review pictures under
// build/review/talgrove/.
#include <gtest/gtest.h>

#include "mobile/controller/navDef/events/AccountFlowEvents.h"
#include "mobile/module/account/RegistrationCommands.h"
#include "mobile/module/integrations/talgrove/EditionFixture.h"
#include "mobile/module/integrations/talgrove/account/controller/TGLoginControllers.h"
#include "mobile/module/integrations/talgrove/account/view/TGRegistrationController.h"
#include "mobile/ui/components/DropDownMenu.h"
#include "mobile/ui/input/SelectField.h"
#include "mobile/ui/input/CheckBoxField.h"
#include "mobile/ui/input/TextInputField.h"

namespace {

using namespace talgrove_test;
namespace tg = mobile::module::integrations::talgrove;
using mobile::controller::navDef::test::Lines;
using mobile::ui::input::TextInputField;

// Runs the registration form inside the edition's real login flow, so the screen under test is the
// one the app's own navigation puts on top. Each test opens it with openRegistration, and most
// then call fillValid for a baseline that passes and break single fields before submit. Results
// are read from the fields' errors, the bus events collected in heard, the alerts and the state of
// the flow itself.
class TGRegistration : public EditionScreens {
protected:
    // The login process is presented over the home screen, which is why home opens first and why
    // the last test can end there. Tests assert the returned pointer before using it.
    std::shared_ptr<tg::TGRegistrationController> openRegistration(const Device& device) {
        startEdition(device);
        openHome();
        manager->presentProcess("LoginProcess");  // as the side menu opens it
        settle();
        pressOnScreen("Create an account");
        return topAs<tg::TGRegistrationController>();
    }
    // Callers dereference the result unchecked, so the name must be that of a text input on the
    // form.
    std::shared_ptr<TextInputField> text(const std::shared_ptr<tg::TGRegistrationController>& screen,
                                         const std::string& name) {
        return screen->field<TextInputField>(name);
    }
    // A failed assertion leaves only this helper, and the calling test runs on.
    void fillValid(const std::shared_ptr<tg::TGRegistrationController>& screen) {
        auto title = screen->field<mobile::ui::input::SelectField>("title");
        ASSERT_TRUE(title && title->dropDownMenu);
        title->dropDownMenu->setSelection(::ui::view::AdapterItem(platform::Value("Mrs.")));
        // Values sit close to the limits: "abc123" has six characters, the shortest length that
        // passes, and "AKL" fills the three characters of state.
        const std::pair<const char*, const char*> values[] = {
            {"firstName", "Ann"},       {"lastName", "Lee"},   {"emailAddress", "ann@example.com"},
            {"password", "abc123"},     {"address", "1 Quay St"}, {"city", "Auckland"},
            {"state", "AKL"},           {"postcode", "1010"}};
        for (const auto& [name, value] : values) type(text(screen, name)->textInput, value);
        // A tick box the form does not have is skipped, not reported.
        for (const char* tick : {"marketingOptIn", "tocConfirmation", "privacyConfirmation"})
            if (auto box = screen->field<mobile::ui::input::CheckBoxField>(tick)) box->checkToggle->setSelected(true);
    }
    // The fields that show an error now.
    static Lines failing(const std::shared_ptr<tg::TGRegistrationController>& screen) {
        Lines names;
        const auto& container = screen->contentView()->fieldsContainer;
        // Children that are no form fields drop out at the cast, so the names keep the order of
        // the container.
        for (unsigned i = 0; i < container->numChildren(); ++i)
            if (auto field = std::dynamic_pointer_cast<mobile::ui::input::ViewFormField>(container->getViewAt(i));
                field && field->isShowingError())
                names.push_back(field->fieldName());
        return names;
    }
    // The names of the form's fields, top to bottom.
    static Lines fieldOrder(const std::shared_ptr<tg::TGRegistrationController>& screen) {
        Lines names;
        const auto& container = screen->contentView()->fieldsContainer;
        for (unsigned i = 0; i < container->numChildren(); ++i)
            if (auto field = std::dynamic_pointer_cast<mobile::ui::input::ViewFormField>(container->getViewAt(i)))
                names.push_back(field->fieldName());
        return names;
    }
};

TEST_F(TGRegistration, TheFormReadsTitleNamesEmailPasswordAndTheAddressThenTheTicks) {
    auto screen = openRegistration(PHONE);
    ASSERT_TRUE(screen) << "the registration screen is the edition's";
    Lines order = fieldOrder(screen);
    // Fatal on purpose: the range of nine below would run past the end of a shorter list.
    ASSERT_GE(order.size(), 9u);
    // Only the first nine and the last name are pinned; the ticks between them may change without
    // failing here.
    EXPECT_EQ(Lines(order.begin(), order.begin() + 9),
              (Lines{"title", "firstName", "lastName", "emailAddress", "password", "address", "city", "state",
                     "postcode"}));
    EXPECT_EQ(order.back(), "privacyConfirmation");
    auto title = screen->field<mobile::ui::input::SelectField>("title");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->dropDownMenu->adapter()->getCount(), 7u);
}

TEST_F(TGRegistration, EachFieldShowsItsOwnMessageAndNothingIsSentWhileOneFails) {
    auto screen = openRegistration(PHONE);
    ASSERT_TRUE(screen);
    hear({"registrationFormSubmission"});
    // Starting from a valid form ties each error to a field broken below; city stays untouched as
    // the counter-check.
    fillValid(screen);
    screen->field<mobile::ui::input::SelectField>("title")->dropDownMenu->setSelection(
        ::ui::view::AdapterItem(platform::Value("")));
    // Three blanks count as a missing name, although the text is not empty.
    type(text(screen, "firstName")->textInput, "   ");
    type(text(screen, "postcode")->textInput, "");
    // Eight letters satisfy the length rule, so the digit rule is the first to fail.
    type(text(screen, "password")->textInput, "abcdefgh");
    screen->submit();
    settle();
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(screen->field<mobile::ui::input::SelectField>("title")->isShowingError());
    EXPECT_EQ(text(screen, "firstName")->errorView->text(), "Please enter a first name");
    // One message covers both empty and overlong values, hence its wording.
    EXPECT_EQ(text(screen, "postcode")->errorView->text(), "Please fill in this field (it may be too long)");
    EXPECT_EQ(text(screen, "password")->errorView->text(), "The password needs at least one digit");
    EXPECT_FALSE(text(screen, "city")->isShowingError());
    EXPECT_EQ(text(screen, "firstName")->textInput->maxLength(), 40u) << "the input takes no 41st character";
    EXPECT_EQ(text(screen, "state")->textInput->maxLength(), 3u);
}

TEST_F(TGRegistration, AFailingPasswordRuleOnAPhoneAndATablet) {
    // The edition is started afresh for each device, within one test.
    for (const auto& device : {PHONE, TABLET}) {
        SCOPED_TRACE(device.name);
        auto screen = openRegistration(device);
        ASSERT_TRUE(screen);
        fillValid(screen);
        // Five a's in a row also exceed the four allowed in total, but the rule on runs is checked
        // earlier and gives the message.
        type(text(screen, "password")->textInput, "aaaaa1bc");
        screen->submit();
        auto picture = review("registration-password-rule", device);
        EXPECT_EQ(text(screen, "password")->errorView->text(), "No character may repeat 5 times in a row");
        // Only the tablet's picture is compared with a golden.
        if (!device.phone)
            mobile::ui::test::expectLikeGolden(*picture,
                                               mobile::ui::test::goldenPicture("talgrove/registration-password-rule-tablet.png"),
                                               reviewDir() / "registration-password-rule-tablet.png");
    }
}

TEST_F(TGRegistration, ARegistrationEndsTheLoginFlowOnlyOnceItsAlertIsClosed) {
    auto screen = openRegistration(PHONE);
    ASSERT_TRUE(screen);
    hear({"registrationFormSubmission"});
    // No retailer here: the login sequence's end is the test's.
    commands->unmapEvent<mobile::module::account::RegisterCommand, mobile::module::account::AccountFormEvent>(
        mobile::module::account::AccountFormEvent::REGISTRATION_FORM_SUBMISSION);
    fillValid(screen);
    // With the command unmapped, submitting only raises the event, and the login sequence stays
    // open until LOGIN_COMPLETE is dispatched below.
    screen->submit();
    settle();
    // Checked first, so that a refused form names its failing fields.
    EXPECT_EQ(failing(screen), Lines{});
    EXPECT_EQ(heard, Lines{"registrationFormSubmission"});
    // Fetched while the flow still runs and kept, because its end and its result are read after it
    // has closed.
    auto flow = loginFlow();
    ASSERT_TRUE(flow);
    bus->dispatchEvent(std::make_shared<mobile::controller::navDef::events::LoginSequenceEvent>(
        mobile::controller::navDef::events::LoginSequenceEvent::LOGIN_COMPLETE));
    settle();
    EXPECT_EQ(alerts->said.back(), "show accountRegistered");
    EXPECT_FALSE(flow->isTerminated()) << "the flow waits for the alert";
    // Closing the alert is the step that ends the flow, so the same check gives false before it
    // and true after.
    answerAlert("OK");
    EXPECT_TRUE(flow->isTerminated());
    EXPECT_EQ(topName(), "TGHomeScreenController") << "back on the edition's home";
    EXPECT_EQ(flow->result(), std::optional<std::string>("resultRegistration"));
}

}  // namespace
