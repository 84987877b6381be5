// The customer's details forms: registration (a new account, or the
// completion of a logged-in one), the sign-on's missing details, My Details
// with the password overlay, and the in-store guest's details; which fields
// the retailer's definitions build and check, the records the commands send
// and what the customer keeps of the answer; with review pictures
// (build/review/account/).
#include <gtest/gtest.h>

#include "common/util/crypt/Obfuscator.h"
#include "mobile/model/Account.h"
#include "mobile/model/Stock.h"
#include "mobile/module/account/GuestCommands.h"
#include "mobile/module/account/RegistrationCommands.h"
#include "mobile/module/account/SessionFixture.h"
#include "mobile/module/account/TransientAccountData.h"
#include "mobile/module/account/forms/CustomerDetailsScreens.h"
#include "mobile/module/account/password/PasswordScreens.h"
#include "mobile/module/account/screens/AccountScreensFixture.h"
#include "mobile/module/ui/OverlayMaster.h"
#include "mobile/service/events/AccountServiceResponseEvent.h"
#include "mobile/ui/input/CheckBoxField.h"
#include "mobile/ui/input/TextInputField.h"

namespace account_screens_test {
namespace {

using mobile::model::domain::Customer;
using mobile::module::account::AbstractCustomerDetailsController;
using mobile::module::account::CustomerDetailsController;
using mobile::module::account::GuestRegistrationController;
using mobile::module::account::RegistrationControllerImpl;
using mobile::module::account::SSOMissingDetailsController;
using mobile::service::events::AccountServiceResponseEvent;
using mobile::service::remote::ResponseError;
using mobile::ui::input::CheckBoxField;
using mobile::ui::input::TextInputField;
using platform::Value;
using Lines = std::vector<std::string>;

// The backend's account calls as the forms send them.
class DetailsService : public account_test::RecordedAccountService {
public:
    // Records are kept in the order sent, so the first sending is at index 0 and a repeated one at
    // index 1. Nothing here answers a call; a test plays the backend's reply itself through
    // answer().
    std::vector<Value> registered, updated;
    std::vector<Value> loggedInWith;
    // Keeps the record without calling the base, so a registration shows up in this list and not
    // through RecordedAccountService. The same holds for updateCustomer.
    void register_(const Value& c) override { registered.push_back(c); }
    void updateCustomer(const Value& c) override { updated.push_back(c); }
    void login(const std::string& e, const std::string& p, const Value& c) override {
        // The base call stays because a test reads the address and password from the base's
        // `calls`; the details that go along are kept here in addition.
        RecordedAccountService::login(e, p, c);
        loggedInWith.push_back(c);
    }
};

// Opens one of the details forms with the setting, customer and session a test has chosen. The
// members at the end of the class are read while a screen opens, so a test sets them before
// openForm; changing one afterwards takes effect at the next opening, as the guest test does
// between its two definitions.
class DetailsForms : public AccountScreens {
protected:
    void beforeOpen() override {
        // Maps whatever `service` holds at this moment. A test that puts a new DetailsService
        // there before opening gets empty lists for that round.
        injector->mapValue<mobile::service::remote::AccountService>(service);
        auto settings = std::make_shared<mobile::model::domain::GeneralSettings>();
        settings->registrationDataCapture = registration;
        settings->guestDataCapture = guest;
        stock->setGeneralSettings(settings);
        // Three starting points come from these two conditions: no customer at all, a customer
        // without a session (the guest, the sign-on), and a customer with a session, which the
        // completion form and My Details need.
        if (customer) {
            account->setCustomer(customer);
            if (loggedIn) account->setSessionId(std::string("session-1"));
        }
        // The hook is set for each opening but acts only when the created controller is a details
        // form and the test has set `custom`. It hands the customer over at creation, so the
        // fields can be prefilled from it without the account holding that customer.
        OneScreenProcess::onCreated = [this](mobile::module::navigation::NavViewController& c) {
            if (auto* details = dynamic_cast<AbstractCustomerDetailsController*>(&c); details && custom)
                details->initWithCustomCustomer(custom);
        };
    }
    // Opens the screen by its name and gives it back as the controller type the test expects; the
    // tests assert the result before they use it.
    template <class S>
    std::shared_ptr<S> openForm(const std::string& screen, const Device& device = PHONE,
                                const std::string& mode = "mode_standard") {
        open(device, screen, false, mode);
        return screenAs<S>();
    }
    // Gives the field names in the order of the container's children, which is the order on the
    // screen. Children that are no form fields are passed over, so headings or spacing don't
    // disturb a comparison.
    static Lines shownFields(AbstractCustomerDetailsController& form) {
        Lines keys;
        auto container = form.contentView()->fieldsContainer;
        for (unsigned i = 0; i < container->numChildren(); ++i)
            if (auto f = std::dynamic_pointer_cast<mobile::ui::input::ViewFormField>(container->getViewAt(i)))
                keys.push_back(f->fieldName());
        return keys;
    }
    // Really submits the form and then lists the fields showing an error, in screen order. An
    // empty result therefore means that the form was accepted and its submission has gone out;
    // call it only where that is wanted.
    static Lines refused(AbstractCustomerDetailsController& form) {
        form.submit();
        Lines keys;
        auto container = form.contentView()->fieldsContainer;
        for (unsigned i = 0; i < container->numChildren(); ++i) {
            auto f = std::dynamic_pointer_cast<mobile::ui::input::ViewFormField>(container->getViewAt(i));
            if (f && f->isShowingError()) keys.push_back(f->fieldName());
        }
        return keys;
    }
    // Works for text fields only. A failed assertion here leaves this helper and not the calling
    // test, which goes on with the field untouched, so the key is printed to tell which one was
    // missing.
    void typeInto(AbstractCustomerDetailsController& form, const std::string& key, const std::string& text) {
        auto f = form.field<TextInputField>(key);
        ASSERT_TRUE(f) << key;
        type(f->textInput, text);
    }
    // Sets the tick rather than switching it over, so a box that is already ticked stays ticked.
    void tick(AbstractCustomerDetailsController& form, const std::string& key) {
        auto f = form.field<CheckBoxField>(key);
        ASSERT_TRUE(f && f->checkToggle) << key;
        f->checkToggle->setSelected(true);
        frames(1);
    }
    // Plays the backend's reply by putting the response event on the bus. Without a fault the
    // response carries a plain `true`, with one it carries an empty value and the fault. No
    // customer data ever comes back this way, so what the account holds afterwards stems from what
    // the form sent.
    void answer(const char* type, const std::shared_ptr<const mobile::service::remote::ResponseFault>& fault = nullptr) {
        using mobile::service::remote::Response;
        auto response = std::make_shared<const Response>("m", nullptr, Value::array(), fault ? Value() : Value(true), fault);
        bus->dispatchEvent(std::make_shared<AccountServiceResponseEvent>(type, response));
        settle();
    }
    // Whether the shown alert reads `text`.
    bool alertReads(const std::string& text) {
        // False as well when there is no alert or the last one is no longer showing, so a test
        // needs no check of its own first.
        auto alert = overlay->currentAlert();
        return alert && alert->isShowing() && textReading(alert->content(), text);
    }

    std::shared_ptr<DetailsService> service = std::make_shared<DetailsService>();
    // My Details goes by this definition too, not just the registration: the test of the too long
    // names sets it for that screen.
    std::string registration;  // none: the default fields
    // Unlike the registration's, an empty definition here leaves the form without any field.
    std::string guest;
    std::shared_ptr<Customer> customer;
    // Has an effect only together with `customer`, since the session is set inside that branch.
    bool loggedIn = false;
    // The customer handed straight to the form, as the sign-on's missing details need it;
    // `customer` is the one the account holds.
    std::shared_ptr<Customer> custom;
};

// Runs its test once per device as separate cases. Tests that loop over PHONE and TABLET
// themselves share one fixture between the rounds instead.
class OnEachDevice : public DetailsForms, public ::testing::WithParamInterface<Device> {};

TEST_P(OnEachDevice, ANewAccountWithoutSettingAsksForNamesAddressPasswordAndEveryTickAndSendsTheRecord) {
    const auto& device = GetParam();
    auto form = openForm<RegistrationControllerImpl>("RegistrationController", device);
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->isNewAccount());
    EXPECT_EQ(form->titleLocale(), "newAccountScreen");
    // Serves twice: as the fields shown and as the fields refused when the form is submitted
    // untouched. Both comparisons depend on the order.
    const Lines all = {"firstName", "lastName", "emailAddress", "password", "marketingOptIn", "tocConfirmation",
                       "privacyConfirmation"};
    EXPECT_EQ(shownFields(*form), all);
    review("registration-empty", device);
    EXPECT_EQ(refused(*form), all) << "all are mandatory, the marketing tick too";
    review("registration-errors", device);
    EXPECT_TRUE(service->registered.empty());

    typeInto(*form, "firstName", "Ida");
    typeInto(*form, "lastName", "Moss");
    typeInto(*form, "emailAddress", "ida.moss@demo.invalid");
    typeInto(*form, "password", "Secret-42");
    for (const char* key : {"marketingOptIn", "tocConfirmation", "privacyConfirmation"}) tick(*form, key);
    // The error shown by the field and the "invalid" state of its text input are two separate
    // marks, and typing has to clear both before the form is submitted again.
    for (const char* key : {"firstName", "lastName", "emailAddress", "password"}) {
        auto field = form->field<TextInputField>(key);
        EXPECT_FALSE(field->isShowingError()) << key;
        EXPECT_NE(field->textInput->currentState(), "invalid") << key << ": retyped, no longer marked in error";
    }
    review("registration-filled", device);
    form->submit();
    settle();
    ASSERT_EQ(service->registered.size(), 1u);
    // The record has its own keys, which differ from the form's field names. A new account sends
    // its password as PASS_WORD, whereas an update sends it as PASSWORD.
    const Value& record = service->registered[0];
    EXPECT_EQ(record["FIRST_NAME"].toString(), "Ida");
    EXPECT_EQ(record["LAST_NAME"].toString(), "Moss");
    EXPECT_EQ(record["EMAIL"].toString(), "ida.moss@demo.invalid");
    EXPECT_EQ(record["PASS_WORD"].toString(), "Secret-42");
    EXPECT_EQ(record["ACCEPT_MARKETING"].toInt(), 1);
    EXPECT_EQ(record["LOGIN_ID"].toString(), "") << "stays empty";
    // The confirmation is demanded by the form but is no part of the record; the marketing tick
    // above is sent, as a number.
    EXPECT_FALSE(record.has("TOC_CONFIRMATION"));
    EXPECT_FALSE(record.has("PHONE")) << "a field the form lacks is not sent";
    const auto& remembered = injector->get<mobile::module::account::TransientAccountData>()->rememberedCryptedPassword();
    // The password is compared only if one was remembered. A text that can't be decrypted becomes
    // "" and so fails the comparison instead of passing unnoticed.
    if (!remembered.empty()) {
        EXPECT_EQ(common::util::crypt::Obfuscator::decrypt(remembered).value_or(""), "Secret-42") << "kept obfuscated";
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, OnEachDevice, ::testing::Values(PHONE, TABLET),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DetailsForms, TheDefinitionSwitchesChecksAndLimitsFieldsInTheScreensOwnOrder) {
    // Six fields in an order unlike the screen's: the reward number comes first here and is shown
    // after the phone number. First name and marketing tick aren't listed and so don't appear,
    // while password and both confirmations appear without being listed.
    registration = R"([{"field_name":"REWARD_NUMBER","is_mandatory":false},{"field_name":"PHONE","is_mandatory":false},)"
                   R"({"field_name":"TITLE","is_mandatory":true,"max_length":5},{"field_name":"EMAIL","is_mandatory":false,"max_length":40},)"
                   R"({"field_name":"SHOE_SIZE","is_mandatory":true},{"field_name":"LAST_NAME","is_mandatory":true}])";
    auto form = openForm<RegistrationControllerImpl>("RegistrationController");
    ASSERT_TRUE(form);
    EXPECT_EQ(shownFields(*form), (Lines{"title", "lastName", "emailAddress", "password", "phoneNumber", "rewardNumber",
                                         "tocConfirmation", "privacyConfirmation"}))
        << "the screen's order; the unknown field is ignored";
    typeInto(*form, "phoneNumber", "not a phone");  // not mandatory: any text
    typeInto(*form, "emailAddress", "not an address");
    // Title and last name are refused as mandatory and empty. The phone number passes although its
    // text is no number, and the empty reward number passes because it is optional. EMAIL is
    // defined as optional too, yet the new account checks it.
    EXPECT_EQ(refused(*form), (Lines{"title", "lastName", "emailAddress", "password", "tocConfirmation", "privacyConfirmation"}))
        << "the e-mail of a new account is always mandatory";
    EXPECT_EQ(form->field<TextInputField>("title")->textInput->maxLength(), 5u);
    EXPECT_EQ(form->field<TextInputField>("emailAddress")->textInput->maxLength(), 40u);
    // A maxLength of 0 stands for no limit; the 5 and 40 above come from the definition's
    // max_length.
    EXPECT_EQ(form->field<TextInputField>("password")->textInput->maxLength(), 0u) << "the password has no limit";
}

TEST_F(DetailsForms, CompletingALoggedInAccountShowsNeitherAddressNorPasswordAndGoesOnOnceUpdated) {
    // An id and a session together make this a completion. The last name is left empty so that
    // there is something to fill in, and the first name shows the prefilling.
    customer = std::make_shared<Customer>(42, "ida.moss@demo.invalid", "Ida", "");
    loggedIn = true;
    auto form = openForm<RegistrationControllerImpl>("RegistrationController");
    ASSERT_TRUE(form);
    EXPECT_FALSE(form->isNewAccount());
    EXPECT_EQ(form->titleLocale(), "registrationDetails");
    EXPECT_EQ(shownFields(*form), (Lines{"firstName", "lastName", "marketingOptIn", "tocConfirmation", "privacyConfirmation"}));
    EXPECT_EQ(form->field<TextInputField>("firstName")->value(), "Ida") << "prefilled from the customer";
    review("registration-completion", PHONE);
    typeInto(*form, "lastName", "Moss");
    for (const char* key : {"marketingOptIn", "tocConfirmation", "privacyConfirmation"}) tick(*form, key);
    form->submit();
    settle();
    // The same form sends through updateCustomer here, not register_, and names the account by its
    // CUSTOMER_ID. The address isn't shown, so it isn't sent either.
    ASSERT_EQ(service->updated.size(), 1u);
    EXPECT_EQ(service->updated[0]["CUSTOMER_ID"].toInt(), 42);
    EXPECT_EQ(service->updated[0]["LAST_NAME"].toString(), "Moss");
    EXPECT_FALSE(service->updated[0].has("EMAIL"));
    answer(AccountServiceResponseEvent::CUSTOMER_DETAILS_UPDATE_RESPONSE);
    ASSERT_EQ(flow()->handed.size(), 1u) << "goes on without data";
    EXPECT_TRUE(flow()->handed[0].isNone());
    // The answer carried only `true`, so the last name must come from the record that was sent.
    EXPECT_EQ(account->customer()->lastName, "Moss") << "the customer keeps the update";
}

TEST_F(DetailsForms, ARefusedRegistrationSaysWhyAndKeepsTheForm) {
    auto form = openForm<RegistrationControllerImpl>("RegistrationController");
    typeInto(*form, "firstName", "Ida");
    using mobile::service::remote::ResponseFault;
    // The reply is played without submitting first, as only the handling of the refusal matters
    // here. The alert's text is the value carried by the fault, not one derived from the kind of
    // error.
    answer(AccountServiceResponseEvent::ACCOUNT_REGISTRATION_RESPONSE,
           std::make_shared<const ResponseFault>(ResponseError::SESSION_TIMEOUT(), "", Value("This address is taken.")));
    EXPECT_TRUE(alertReads("This address is taken."));
    EXPECT_EQ(form->field<TextInputField>("firstName")->value(), "Ida");
}

TEST_F(DetailsForms, MissingSignOnDetailsArePrefilledAndHandedToTheLoginFlow) {
    // Given to the form directly while `customer` stays unset, so the first name found below can
    // only have come through the creation hook.
    custom = std::make_shared<Customer>(0, "ida@social.invalid", "Ida", "");
    auto form = openForm<SSOMissingDetailsController>("SSOMissingDetailsController");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->titleLocale(), "myDetails");
    EXPECT_EQ(shownFields(*form), (Lines{"firstName", "lastName", "marketingOptIn", "tocConfirmation", "privacyConfirmation"}));
    EXPECT_EQ(form->field<TextInputField>("firstName")->value(), "Ida");
    review("sso-missing-details", PHONE);
    typeInto(*form, "lastName", "Moss");
    for (const char* key : {"marketingOptIn", "tocConfirmation", "privacyConfirmation"}) tick(*form, key);
    form->submit();
    settle();
    ASSERT_EQ(flow()->handed.size(), 1u) << "the form goes to the flow";
    // Nothing goes to the backend at this point: the details travel later with the login, which
    // the next test follows.
    EXPECT_TRUE(service->updated.empty());
}

TEST_F(DetailsForms, TheLoginWithTheMissingDetailsSendsThemWithTheRememberedAddressAndPassword) {
    customer = std::make_shared<Customer>(0, "", "", "");
    // The screen is opened for the injector and the commands that come with it; the form submitted
    // below is built by hand, so the controller isn't needed.
    open(PHONE, "SSOMissingDetailsController");
    auto transient = injector->get<mobile::module::account::TransientAccountData>();
    // Address and password aren't part of the form. The command takes them from this shared data,
    // so both must be in place before it is executed.
    transient->emailAddress = "ida@social.invalid";
    transient->rememberPassword("Secret-42");
    // Stands in for the form handed to the flow: names with their texts, and an empty text for a
    // tick that isn't set.
    auto form = std::make_shared<mobile::controller::navDef::FieldsForm>(
        std::map<std::string, std::string>{{"firstName", "Ida"}, {"lastName", "Moss"}, {"marketingOptIn", ""}});
    // The module's command (the composition answers this request with its demo session).
    commands->execute<mobile::module::account::UpdateCustomerDetailsCommand>(
        std::make_shared<mobile::module::account::AccountFormEvent>(
            mobile::module::account::AccountFormEvent::LOGIN_WITH_UPDATE_REGISTRATION_FORM_SUBMISSION, form));
    ASSERT_EQ(service->loggedInWith.size(), 1u);
    // The expectation follows what was really remembered. If nothing was kept, the login goes out
    // with an empty password and the recorded line ends in the space after the address.
    const std::string password = transient->rememberedCryptedPassword().empty() ? "" : "Secret-42";
    EXPECT_EQ(service->calls.back(), "login ida@social.invalid " + password);
    EXPECT_EQ(service->loggedInWith[0]["FIRST_NAME"].toString(), "Ida");
    EXPECT_EQ(service->loggedInWith[0]["ACCEPT_MARKETING"].toInt(), 0) << "an unticked tick is 0";
}

TEST_F(DetailsForms, MyDetailsAskForThePasswordWhenTheBackendWantsItAndSayWhenSaved) {
    customer = std::make_shared<Customer>(42, "ida.moss@demo.invalid", "Ida", "Moss");
    loggedIn = true;
    for (const auto& device : {PHONE, TABLET}) {
        // A new service per round, before the screen opens. With the old one the second device
        // would begin with two updates already recorded, and the counts of 1 and 2 below would not
        // hold.
        service = std::make_shared<DetailsService>();
        auto form = openForm<CustomerDetailsController>("CustomerDetailsController", device);
        ASSERT_TRUE(form);
        EXPECT_EQ(shownFields(*form), (Lines{"firstName", "lastName", "emailAddress", "marketingOptIn"}))
            << "the default customer definition; no terms on My Details";
        EXPECT_EQ(form->field<TextInputField>("emailAddress")->value(), "ida.moss@demo.invalid");
        // Both rounds share one customer, so the box may be ticked already on the second device;
        // tick() sets it either way.
        tick(*form, "marketingOptIn");
        review("my-details", device);
        form->submit();
        settle();
        ASSERT_EQ(service->updated.size(), 1u);
        EXPECT_FALSE(service->updated[0].has("PASSWORD")) << "none remembered";
        // This particular fault leads to the password overlay. The first update is thereby
        // refused, and the form has to send its record once more after the password is entered.
        answer(AccountServiceResponseEvent::CUSTOMER_DETAILS_UPDATE_RESPONSE,
               std::make_shared<const mobile::service::remote::ResponseFault>(ResponseError::NO_PASSWORD_SENT()));
        // This local name hides the fixture's `overlay` inside the loop. alertReads() further down
        // still uses the fixture's, which holds the alerts.
        auto overlay = form->passwordOverlay();
        ASSERT_TRUE(overlay && overlay->content()) << "the password overlay shows";
        review("my-details-password", device);
        auto passwordField = overlay->content()->passwordInput;
        ASSERT_TRUE(passwordField);
        type(passwordField->textInput, "Secret-42");
        tap(overlay->content()->submitButton);
        settle();
        ASSERT_EQ(service->updated.size(), 2u) << "sent again";
        // The password reaches the second record by way of the remembered one, so it is looked for
        // only if something was remembered.
        const bool kept = !injector->get<mobile::module::account::TransientAccountData>()->rememberedCryptedPassword().empty();
        if (kept) {
            EXPECT_EQ(service->updated[1]["PASSWORD"].toString(), "Secret-42");
        }
        answer(AccountServiceResponseEvent::CUSTOMER_DETAILS_UPDATE_RESPONSE);
        EXPECT_TRUE(alertReads("Your details have been updated."));
        EXPECT_TRUE(account->customer()->marketingOptIn);
    }
}

// A prefilled text longer than the definition allows is kept as it stands
// and refused with the field's error, checked or not, until it is shortened.
TEST_F(DetailsForms, MyDetailsLongerThanTheDefinitionAllowsAreRefusedUntilShortened) {
    // Limits of 5 and 4 against prefilled names of 10 and 15 characters. The last name is
    // optional, which shows that the length is checked apart from whether a field is mandatory.
    registration = R"([{"field_name":"FIRST_NAME","is_mandatory":true,"max_length":5},)"
                   R"({"field_name":"LAST_NAME","is_mandatory":false,"max_length":4},{"field_name":"EMAIL","is_mandatory":true}])";
    customer = std::make_shared<Customer>(42, "ida.moss@demo.invalid", "Marguerite", "Moss-Vanderbilt");
    loggedIn = true;
    auto form = openForm<CustomerDetailsController>("CustomerDetailsController");
    ASSERT_TRUE(form);
    auto first = form->field<TextInputField>("firstName");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->value(), "Marguerite") << "nothing is cut unseen";
    EXPECT_EQ(refused(*form), (Lines{"firstName", "lastName"})) << "the unchecked last name too";
    settle();
    EXPECT_TRUE(service->updated.empty());
    EXPECT_EQ(first->errorView->text(), "This text is longer than this field takes; please shorten it");
    review("my-details-too-long", PHONE);
    // Eight characters are typed and five stay, "Margu". The limit thus holds back typing, while
    // the longer prefilled text above was left whole.
    typeInto(*form, "firstName", "Margueri");
    EXPECT_EQ(first->value(), "Margu") << "typing stops at the length";
    typeInto(*form, "lastName", "Moss");
    // This call is also the submission: refused() submits, and the single update counted below is
    // the one it sent. "Moss" has exactly the four characters allowed.
    EXPECT_TRUE(refused(*form).empty());
    settle();
    ASSERT_EQ(service->updated.size(), 1u);
    EXPECT_EQ(service->updated[0]["FIRST_NAME"].toString(), "Margu");
    EXPECT_EQ(service->updated[0]["LAST_NAME"].toString(), "Moss");
}

TEST_F(DetailsForms, TheGuestFormFollowsTheGuestDefinitionAloneAndSendsWithoutWaiting) {
    customer = std::make_shared<Customer>(0, "", "", "");
    // A guest has neither an id nor a session here; the flag alone marks the customer as one.
    customer->isGuest = true;
    auto empty = openForm<GuestRegistrationController>("GuestRegistrationController", PHONE, "mode_byod_kiosk");
    ASSERT_TRUE(empty);
    // What the guest's registration does with the form is the guest session's.
    using mobile::module::account::AccountFormEvent;
    // Has to come before the submit below, or the command would run on the event. The event itself
    // still goes over the bus, where the subscription hears it.
    commands->unmapEvent<mobile::module::account::RegisterGuestCommand, AccountFormEvent>(
        AccountFormEvent::REGISTRATION_GUEST_FORM_SUBMISSION);
    EXPECT_TRUE(shownFields(*empty).empty()) << "an empty guest setting: no fields";
    std::vector<std::string> sent;
    auto heard = bus->subscribe("registrationGuestFormSubmission", [&](platform::Event& e) { sent.push_back(e.type()); });
    empty->submit();
    // With no fields there is nothing to refuse, so submitting raises the event at once; the count
    // is taken without settle().
    EXPECT_EQ(sent.size(), 1u);

    // The definition names four fields and the form shows three: BUSINESS is left out even though
    // it is mandatory, and so can't block the guest. No password or confirmation is added, as the
    // registration form would do.
    guest = R"([{"field_name":"FIRST_NAME","is_mandatory":true},{"field_name":"EMAIL","is_mandatory":false},)"
            R"({"field_name":"MOBILE","is_mandatory":true},{"field_name":"BUSINESS","is_mandatory":true}])";
    for (const auto& device : {PHONE, TABLET}) {
        auto form = openForm<GuestRegistrationController>("GuestRegistrationController", device, "mode_byod_kiosk");
        ASSERT_TRUE(form);
        EXPECT_EQ(shownFields(*form), (Lines{"firstName", "emailAddress", "mobileNumber"})) << "no business on a guest";
        typeInto(*form, "emailAddress", "not an address");
        // The text that is no address passes because EMAIL is optional here and, unlike on a new
        // account, isn't made mandatory by the form.
        EXPECT_EQ(refused(*form), (Lines{"firstName", "mobileNumber"})) << "the e-mail is optional here";
        review("guest-details-errors", device);
    }
}

}  // namespace
}  // namespace account_screens_test
