// The login, re-authentication and forgot-password screens: what each
// control hands the login flow, the local checks (Tab and Return in a field
// hand nothing), the Facebook and guest choices; with review pictures on a
// pinned phone and tablet (build/review/account/).
#include <gtest/gtest.h>

#include <algorithm>

#include "mobile/model/ConnectionStatus.h"
#include "mobile/model/GuestAccount.h"
#include "mobile/model/domain/GeneralSettings.h"
#include "mobile/module/account/screens/LoginScreens.h"
#include "mobile/service/remote/SingleSignOnService.h"
#include "mobile/service/remote/SocialService.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/text/StageText.h"
#include "mobile/module/account/screens/AccountScreensFixture.h"

namespace account_screens_test {
namespace {

using mobile::module::account::CustomerAuthenticationController;
using mobile::module::account::ForgotPasswordControllerImpl;
using mobile::module::account::LoginControllerImpl;
using mobile::ui::input::IForm;

// Drives the login, re-authentication and reminder screens by taps, typing and keys, then reads
// what arrived in the flow's handed list. A test first sets the fixture fields that describe the
// shop and the customer, because beforeOpen turns them into mapped services and account data when
// a screen is opened. The opened controller is then fetched with screenAs or flow()->created, and
// its controls are reached through its panel or content. Single sign-on is replaced by a recorder
// that outlives single openings, so its calls add up within a test.
class Connected : public mobile::model::ConnectionStatus {
public:
    bool hasConnection() const override { return true; }
};

// Single sign-on as the login screen starts it: the guest handed over.
class RecordedSso : public mobile::service::remote::SingleSignOnService {
public:
    // One entry for each doSSO call, built as source id, address and id with single blanks between
    // them. An empty address therefore leaves two blanks in a row, as in "facebook  -1".
    std::vector<std::string> calls;
    bool isAutoLoginPossible(const mobile::model::domain::CustomerPtr&) const override { return false; }
    void restoreSession(const std::shared_ptr<mobile::service::remote::SocialService>&) override {}
    void autoLogin(const std::shared_ptr<mobile::service::remote::SocialService>&) override {}
    void doSSO(const std::shared_ptr<mobile::service::remote::SocialService>& s, std::function<void()> started,
               const std::string& email, int id) override {
        calls.push_back(s->sourceId() + " " + email + " " + std::to_string(id));
        // Calling an empty std::function throws, so the callback is tested first. It runs inside
        // doSSO, and nothing here reports a later end of the sign-on.
        if (started) started();
    }

protected:
    mobile::model::domain::CustomerPtr currentCustomer() const override { return nullptr; }
};

// Maps what the login screens ask for. The members facebookSignOn and remembered are inputs: they
// have to be set before a screen is opened, since beforeOpen reads them then and a later change
// has no effect on the open screen.
class LoginScreens : public AccountScreens {
protected:
    void beforeOpen() override {
        if (remembered) account->setCustomer(remembered);
        // The fixture keeps its own pointer to this instance, so a test can read the recorded
        // calls even after the screen has been opened a second time.
        injector->mapValue<mobile::service::remote::SingleSignOnService>(sso);
        injector->mapValue<mobile::model::ConnectionStatus>(std::make_shared<Connected>());
        // The mapping exists only from the first opening on, so a test that needs a guest opens
        // the screen first and then sets the guest through get.
        injector->mapSingleton<mobile::model::GuestAccount>();
        // Three states matter here: no value maps neither the service nor a settings record, false
        // maps both with sign-on switched off, and true maps both with it switched on.
        if (facebookSignOn) {
            injector->mapValue<mobile::service::remote::SocialService>(facebook, mobile::service::remote::FACEBOOK_SERVICE);
            auto config = std::make_shared<mobile::model::domain::SocialIntegrationConfig>();
            config->sourceId = "facebook";
            config->ssoEnabled = *facebookSignOn;
            // The braces build a vector of one element, and decltype(config) keeps the element
            // type a shared pointer to the settings record.
            stock->setSocialIntegrations(std::make_shared<const std::vector<decltype(config)>>(std::vector{config}));
        }
    }
    // Opens the login screen and returns its controller. Callers assert the pointer before use,
    // because a screen of another type would give null.
    std::shared_ptr<LoginControllerImpl> openLogin(const Device& device, bool guest) {
        // The hook has to be in place before open, which creates the controller. It is stored
        // statically and outlives this call, so guest is captured by value; setting it on every
        // call also replaces the choice of an earlier opening.
        OneScreenProcess::onCreated = [guest](mobile::module::navigation::NavViewController& c) {
            if (auto* login = dynamic_cast<LoginControllerImpl*>(&c); login && guest) login->enableGuestLogin();
        };
        open(device, "LoginController");
        return screenAs<LoginControllerImpl>();
    }
    // Turns a handed result into comparable text. Data that holds no plain value gives "(none)",
    // so a wrong kind of result shows up as a mismatch in the comparison.
    static std::string token(const NavData& data) { return data.isValue() ? data.value().toString() : "(none)"; }
    // Gives null when the data is not a form, which is why the first test asserts the pointer
    // before reading its fields.
    static std::shared_ptr<IForm> form(const NavData& data) { return data.as<IForm>(); }

    // The Facebook service single sign-on signs in with (configured, signed out).
    struct ActiveFacebook : mobile::service::remote::SocialService {
        // Has to equal the sourceId of the settings record made in beforeOpen; it is also the
        // first word of each recorded sign-on call.
        std::string sourceId() const override { return "facebook"; }
        std::string accessToken() const override { return ""; }
        // Answers false before returning, so a caller gets its result at once and no test has to
        // wait for it.
        void revive(std::function<void(bool)> done) override { done(false); }
    };
    std::shared_ptr<RecordedSso> sso = std::make_shared<RecordedSso>();
    std::shared_ptr<ActiveFacebook> facebook = std::make_shared<ActiveFacebook>();
    std::optional<bool> facebookSignOn;
    // The customer put into the account before the screen opens; null leaves the account as it is.
    mobile::model::domain::CustomerPtr remembered;
};

// Takes one open screen through three attempts: both fields empty, a good address with a blank
// password, and a valid pair. Only the third may reach the flow.
TEST_F(LoginScreens, BothFieldsAreCheckedAtOnceAndOnlyAValidFormGoesToTheFlow) {
    auto login = openLogin(PHONE, false);
    ASSERT_TRUE(login && login->panel());
    auto& panel = *login->panel();
    tap(panel.signinButton);
    // Both errors are expected after a single tap, so the check must not stop at the first bad
    // field.
    EXPECT_TRUE(panel.emailAddressInput->isShowingError());
    EXPECT_TRUE(panel.passwordInput->isShowingError());
    EXPECT_EQ(panel.emailAddressInput->errorView->text(), "Please enter a valid e-mail address");
    review("login-errors", PHONE);
    EXPECT_TRUE(flow()->handed.empty());
    // The blanks around the address are ignored by the check but stay in the form: the assertions
    // at the end expect the address exactly as typed.
    type(panel.emailAddressInput->textInput, " ida.moss@demo.invalid ");
    type(panel.passwordInput->textInput, "   ");
    tap(panel.signinButton);
    EXPECT_TRUE(flow()->handed.empty()) << "a password of blanks is empty";
    EXPECT_FALSE(panel.emailAddressInput->isShowingError()) << "the address is trimmed for the check";
    type(panel.passwordInput->textInput, "s3cret!");
    tap(panel.signinButton);
    // Exactly one entry also proves that the two refused attempts left nothing behind. It is an
    // ASSERT because the next line indexes the list.
    ASSERT_EQ(flow()->handed.size(), 1u);
    auto sent = form(flow()->handed[0]);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->getFieldValue("emailAddress", ""), " ida.moss@demo.invalid ");
    EXPECT_EQ(sent->getFieldValue("password", ""), "s3cret!");
}

// The fields have no focus order: Tab and Return typed into a field leave
// the focus where it is and send nothing; only the button signs in.
TEST_F(LoginScreens, TabAndReturnNeitherMoveTheFocusNorSignIn) {
    auto login = openLogin(PHONE, false);
    ASSERT_TRUE(login && login->panel());
    auto& panel = *login->panel();
    auto email = panel.emailAddressInput->textInput, password = panel.passwordInput->textInput;
    const std::pair<std::shared_ptr<::ui::controls::TextInput>, const char*> fields[] = {
        {email, "ida.moss@demo.invalid"}, {password, "s3cret!"}};
    for (const auto& [input, text] : fields) {
        SCOPED_TRACE(text);
        tap(input);
        // The native field may be null, so it is tested before it is asked for the focus. The
        // ASSERT guards the later line that dereferences it without a test.
        ASSERT_TRUE(input->nativeField() && input->nativeField()->focused()) << "a tap gives the field the focus";
        // The text goes to the stage and not to the input, so it lands in whichever field has the
        // focus, as real typing would.
        stage->textInput(text);
        for (uint32_t key : {platform::Keyboard::TAB, platform::Keyboard::ENTER}) {
            stage->keyDown(key);
            stage->keyUp(key);
            // Runs a frame after each key, so that a reaction put off to the next frame would be
            // seen by the checks below.
            frames(1);
        }
        EXPECT_TRUE(input->nativeField()->focused());
        const auto other = input == email ? password : email;
        // A field without a native field counts as not focused, so null is acceptable here.
        EXPECT_FALSE(other->nativeField() && other->nativeField()->focused());
        // An exact match shows that neither key added a character to the text.
        EXPECT_EQ(input->text(), text);
        EXPECT_TRUE(flow()->handed.empty());
    }
    // The address is still intact after the second round, so the password went only into its own
    // field.
    EXPECT_EQ(email->text(), "ida.moss@demo.invalid");
    tap(panel.signinButton);
    ASSERT_EQ(flow()->handed.size(), 1u);
    EXPECT_EQ(form(flow()->handed[0])->getFieldValue("password", ""), "s3cret!");
}

// Rows of the stage picture across an input, from its top: which hold the
// typed text's ink (dark, only the text colour gets there), which any ink.
struct InputRows {
    std::vector<bool> dark, inked;
    int width = 0;
    std::vector<uint32_t> bottom;  // the colours of the input's last row
};
// Samples the picture inside the bounds, leaving out the outermost column on each side. With x 10
// and width 100, left is 11 and right 109, so 98 columns from 11 to 108 are read; with y 20 and
// height 30, the rows are 20 to 49.
InputRows rowsOf(const platform::BitmapData& picture, const platform::Rectangle& b) {
    InputRows rows;
    const int left = static_cast<int>(b.x) + 1, right = static_cast<int>(b.x + b.width) - 1;
    const int top = static_cast<int>(b.y), last = static_cast<int>(b.y + b.height) - 1;
    rows.width = right - left;
    for (int y = top; y <= last; ++y) {
        bool dark = false, inked = false;
        for (int x = left; x < right; ++x) {
            // The mask drops the alpha byte, so colours compare equal to plain RGB values such as
            // 0xDCDCDC.
            const uint32_t c = picture.getPixel(x, y) & 0xFFFFFF;
            // The plain mean of the three channels. The grey 0xDCDCDC gives 220, below 0xF0 (240)
            // but not below 0x90 (144), so it is ink but not dark; pure red gives 85 and counts as
            // both.
            const int lum = (((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF)) / 3;
            dark = dark || lum < 0x90;
            inked = inked || lum < 0xF0;
            // One colour is stored per column of the last row, so bottom has exactly width entries
            // and a count can be set against width.
            if (y == last) rows.bottom.push_back(c);
        }
        rows.dark.push_back(dark);
        rows.inked.push_back(inked);
    }
    return rows;
}

TEST_F(LoginScreens, EachFieldIsUnderlinedWhereItTakesATapAndItsCaptionStandsClearOfTheText) {
    for (const Device& device : {PHONE, TABLET}) {
        SCOPED_TRACE(device.name);
        auto login = openLogin(device, false);
        ASSERT_TRUE(login && login->panel());
        auto& panel = *login->panel();
        auto input = panel.emailAddressInput->textInput;
        // Measured afresh on each call, so the bounds match the layout at the moment of the
        // snapshot.
        auto bounds = [&] { return input->renderedView()->getBounds(stage.get()); };
        auto underlined = [&](uint32_t colour) {
            const auto rows = rowsOf(*stage->snapshot(), bounds());
            // More than nine tenths of the columns must have exactly this colour. The integer
            // division rounds down: a width of 98 gives 88, so at least 89 columns have to match.
            return std::count(rows.bottom.begin(), rows.bottom.end(), colour) > rows.width * 9 / 10;
        };
        EXPECT_TRUE(underlined(0xDCDCDC)) << "the empty field's line";
        tap(panel.signinButton);
        EXPECT_TRUE(underlined(0xFF0000)) << "a field in error";
        type(input, "ann.lee@demo.invalid");
        ASSERT_TRUE(input->labelSmallView->visible());
        const auto rows = rowsOf(*stage->snapshot(), bounds());
        // The index of the first dark row from the top. If there is none it equals the number of
        // rows, which the next assertion catches.
        const auto text = std::find(rows.dark.begin(), rows.dark.end(), true) - rows.dark.begin();
        ASSERT_LT(text, static_cast<long>(rows.dark.size())) << "the text shows";
        // Searches only the rows above the text. Without a caption the result equals text, and the
        // assertion below fails.
        const auto caption = std::find(rows.inked.begin(), rows.inked.begin() + text, true) - rows.inked.begin();
        ASSERT_LT(caption, text) << "the caption shows above the text";
        // Looks for a row without ink between the caption's first row and the text. With the
        // caption on rows 4 to 12 and the text from row 16, row 13 is found; if the two touched,
        // the search would end at the text and the check would fail.
        EXPECT_NE(std::find(rows.inked.begin() + caption, rows.inked.begin() + text, false), rows.inked.begin() + text)
            << "a clear row between the caption and the text";
    }
}

TEST_F(LoginScreens, TheOtherChoicesHandTheirResults) {
    // Opened with the guest choice on, since otherwise the guest button tapped below is hidden.
    auto login = openLogin(PHONE, true);
    ASSERT_TRUE(login && login->panel());
    tap(login->panel()->createAccountButton);
    tap(login->panel()->forgotPasswordButton);
    tap(login->panel()->guestAccountButton);
    std::vector<std::string> tokens;
    // The tokens keep the order of the taps, so the comparison also checks which button gave which
    // result.
    for (const auto& data : flow()->handed) tokens.push_back(token(data));
    EXPECT_EQ(tokens, (std::vector<std::string>{"resultRegistration", "resultPassReminder", "resultGuest"}));
}

TEST_F(LoginScreens, TheGuestAndFacebookChoicesShowOnlyWhereOffered) {
    struct Case {
        const char* name;
        bool guest;
        std::optional<bool> facebook;  // the retailer's single sign-on setting; none: no record
    };
    const Case cases[] = {{"login-plain", false, std::nullopt},
                          {"login-sso-off", false, false},
                          {"login-guest-facebook", true, true}};
    for (const Device& device : {PHONE, TABLET})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " on the " + device.name);
            // Set before openLogin, because beforeOpen reads it while the screen is being opened.
            facebookSignOn = c.facebook;
            auto login = openLogin(device, c.guest);
            ASSERT_TRUE(login && login->panel());
            // A missing record and a setting of false are both expected to hide the Facebook
            // button and its divider.
            const bool facebook = c.facebook.value_or(false);
            EXPECT_EQ(login->panel()->guestAccountButton->visible(), c.guest);
            EXPECT_EQ(login->panel()->guestDivider->visible(), c.guest);
            EXPECT_TRUE(login->panel()->createAccountButton->visible());
            EXPECT_EQ(login->panel()->facebookSigninButton->visible(), facebook);
            EXPECT_EQ(login->panel()->facebookDivider->visible(), facebook);
            review(c.name, device);
        }
}

TEST_F(LoginScreens, FacebookHandsAGuestWithAServerIdToTheSingleSignOn) {
    facebookSignOn = true;
    // Id 0 stands for a guest the server does not know yet: although that guest has an address, an
    // empty address and -1 are expected. Id 812 is handed on with its address.
    for (int guestId : {0, 812}) {
        auto login = openLogin(PHONE, false);
        auto guest = std::make_shared<mobile::model::domain::Customer>(guestId, "guest-812@guest.invalid");
        guest->isGuest = true;
        // Set after the opening and before the tap, so the screen has to look up the guest when
        // the button is pressed.
        get<mobile::model::GuestAccount>()->setGuest(guest);
        ASSERT_TRUE(login && login->panel());
        tap(login->panel()->facebookSigninButton);
    }
    EXPECT_EQ(sso->calls, (std::vector<std::string>{"facebook  -1", "facebook guest-812@guest.invalid 812"}));
    review("login-sso-working", PHONE);
}

TEST_F(LoginScreens, ReAuthenticationKeepsTheRememberedAddressAndGivesUpItsIdentityOnBack) {
    OneScreenProcess::depth = 2;  // the screen can go back
    for (const Device& device : {PHONE, TABLET}) {
        remembered = std::make_shared<mobile::model::domain::Customer>(31, "ida.moss@demo.invalid");
        open(device, "CustomerAuthenticationController");
        auto screen = screenAs<CustomerAuthenticationController>();
        ASSERT_TRUE(screen && screen->content());
        review("re-authentication", device);
        EXPECT_EQ(screen->content()->emailAddressInput->text(), "ida.moss@demo.invalid");
        EXPECT_FALSE(screen->content()->emailAddressInput->interactionEnabled());
    }
    // The checks go on with the screen opened last, the one on the tablet.
    auto screen = screenAs<CustomerAuthenticationController>();
    type(screen->content()->passwordInput->textInput, "s3cret!");
    tap(screen->content()->signinButton);
    ASSERT_EQ(flow()->handed.size(), 1u);
    EXPECT_EQ(form(flow()->handed[0])->getFieldValue("password", ""), "s3cret!");
    EXPECT_FALSE(backKey());
    tap(screen->content()->changeUserButton);
    // The password form was the first entry; the back key and the change-user button each add a
    // cancel, which makes three.
    ASSERT_EQ(flow()->handed.size(), 3u);
    EXPECT_EQ(token(flow()->handed[1]), "resultCanceled");
    EXPECT_EQ(token(flow()->handed[2]), "resultCanceled");
    EXPECT_EQ(manager->topController(), screen) << "the screen stays until the flow acts";
    // The cancel is only handed over: no step back is counted, so leaving the screen is left to
    // the flow.
    EXPECT_EQ(flow()->backs, 0);
}

TEST_F(LoginScreens, TheReminderDialogueStartsEmptyAndSendsOnlyAnAddress) {
    for (const Device& device : {PHONE, TABLET}) {
        open(device, "ForgotPasswordController", true);
        auto* dialogue = dynamic_cast<ForgotPasswordControllerImpl*>(flow()->created);
        ASSERT_TRUE(dialogue && dialogue->content());
        EXPECT_EQ(dialogue->content()->emailAddressInput->text(), "");
        review("forgot-password", device);
    }
    // The loop's pointer is out of scope, so the dialogue is fetched again; it is now the one on
    // the tablet.
    auto* dialogue = dynamic_cast<ForgotPasswordControllerImpl*>(flow()->created);
    ASSERT_TRUE(dialogue);
    // Submitting the empty field must hand nothing, so the single entry expected below comes from
    // the second tap alone.
    tap(dialogue->content()->submitButton);
    EXPECT_TRUE(flow()->handed.empty());
    type(dialogue->content()->emailAddressInput->textInput, "ida.moss@demo.invalid");
    tap(dialogue->content()->submitButton);
    ASSERT_EQ(flow()->handed.size(), 1u);
    EXPECT_EQ(form(flow()->handed[0])->getFieldValue("emailAddress", ""), "ida.moss@demo.invalid");
}

}  // namespace
}  // namespace account_screens_test
