// The address forms: which fields the retailer's delivery definition
// builds and checks, the country, state and post-code rules, the records
// sent to the backend and what the account keeps of the answers; with
// review pictures of the address form (build/review/account/).
#include <gtest/gtest.h>

#include "mobile/model/Account.h"
#include "mobile/model/Stock.h"
#include "mobile/module/account/SessionFixture.h"
#include "mobile/module/account/TransientAccountData.h"
#include "mobile/module/account/forms/AddressBookEntryController.h"
#include "mobile/module/account/forms/FormUtil.h"
#include "mobile/module/account/screens/AccountScreensFixture.h"
#include "mobile/service/events/AccountServiceResponseEvent.h"
#include "mobile/ui/input/CheckBoxField.h"
#include "mobile/ui/input/SelectField.h"
#include "mobile/ui/input/TextInputField.h"

namespace account_screens_test {
namespace {

using mobile::model::domain::Country;
using mobile::model::domain::State;
using mobile::model::transient::Address;
using mobile::module::account::AddressBookEntryController;
using mobile::module::account::FormUtil;
using mobile::service::events::AccountServiceResponseEvent;
using mobile::ui::input::SelectField;
using mobile::ui::input::TextInputField;
using platform::Value;
using AddressFormEvent = mobile::controller::navDef::events::AddressFormEvent;

// The backend's address book as the form sends to it.
class FormsAddressBookService : public account_test::RecordedAccountService {
public:
    // Records as the form sent them, in order. Nothing replies to them, so a test gives the
    // backend's reply through answer.
    std::vector<Value> created, updated;
    void createAddress(const Value& a) override { created.push_back(a); }
    void updateAddress(const Value& a) override { updated.push_back(a); }
};

class AddressForms : public AccountScreens {
protected:
    // Reads the members offered, defaultCountry, definition and edited, so a test has to set them
    // before openForm. A later change takes effect only when the form is opened again.
    void beforeOpen() override {
        injector->mapValue<mobile::service::remote::AccountService>(service);
        auto countries = std::make_shared<std::vector<std::shared_ptr<Country>>>();
        // The two flags say whether the country requires a state and a post code: Australia both,
        // New Zealand neither, Singapore only the post code.
        au = std::make_shared<Country>(1, "Australia", "AU", true, true);
        nz = std::make_shared<Country>(2, "New Zealand", "NZ", false, false);
        sg = std::make_shared<Country>(3, "Singapore", "SG", false, true);
        // A code other than AU or NZ gives Singapore.
        for (const auto& c : offered) countries->push_back(c == "AU" ? au : c == "NZ" ? nz : sg);
        stock->setCountries(countries);
        // Both states belong to Australia. Choosing it brings up the list of states, while the
        // other two countries have none and get the free text field.
        stock->setStates(std::make_shared<const std::vector<std::shared_ptr<State>>>(std::vector<std::shared_ptr<State>>{
            std::make_shared<State>(11, "New South Wales", "NSW", 1, "AU"),
            std::make_shared<State>(12, "Victoria", "VIC", 1, "AU")}));
        auto settings = std::make_shared<mobile::model::domain::GeneralSettings>();
        settings->defaultCountryCode = defaultCountry;
        settings->deliveryDataCapture = definition;
        stock->setGeneralSettings(settings);
        // Hands the address to the form as soon as its controller is created. The callback is
        // static and captures this fixture, so TearDown of the base has to clear it.
        OneScreenProcess::onCreated = [this](mobile::module::navigation::NavViewController& c) {
            if (auto* entry = dynamic_cast<AddressBookEntryController*>(&c); entry && edited) entry->setupForEditing(edited);
        };
        // The address is also left in the transient data, the same object as the one the form
        // gets.
        if (edited) transient()->addressForEditing = edited;
    }
    // Opens a fresh form with the current settings. The result is null when the top screen is of
    // another type, which the tests check before using it.
    std::shared_ptr<AddressBookEntryController> openForm(const Device& device = PHONE) {
        open(device, "AddressBookEntryController");
        return screenAs<AddressBookEntryController>();
    }
    std::shared_ptr<mobile::module::account::TransientAccountData> transient() {
        return injector->get<mobile::module::account::TransientAccountData>();
    }
    // The keys of the form's fields that show, in order.
    std::vector<std::string> shownFields(AddressBookEntryController& form) {
        // Children that are not form fields are passed over, and so are hidden fields. The order
        // is that of the container, so a comparison also checks the layout.
        std::vector<std::string> keys;
        auto container = form.contentView()->fieldsContainer;
        for (unsigned i = 0; i < container->numChildren(); ++i) {
            auto f = std::dynamic_pointer_cast<mobile::ui::input::ViewFormField>(container->getViewAt(i));
            if (f && f->visible()) keys.push_back(f->fieldName());
        }
        return keys;
    }
    // The keys of the fields that refuse the form as it is, in order.
    std::vector<std::string> refused(AddressBookEntryController& form) {
        // This is a real submission. If no field refuses, the record goes to the service, so use
        // it where at least one refusal is expected or where sending does no harm.
        form.submit();
        std::vector<std::string> keys;
        auto container = form.contentView()->fieldsContainer;
        for (unsigned i = 0; i < container->numChildren(); ++i) {
            auto f = std::dynamic_pointer_cast<mobile::ui::input::ViewFormField>(container->getViewAt(i));
            if (f && f->isShowingError()) keys.push_back(f->fieldName());
        }
        return keys;
    }
    void typeInto(AddressBookEntryController& form, const std::string& key, const std::string& text) {
        auto f = form.field<TextInputField>(key);
        // Stops here with the key in the message when the form has no such text field, before the
        // pointer is used.
        ASSERT_TRUE(f) << key;
        // Typing takes the place of what the field held: where it shows Idalia, typing Ida leaves
        // Ida.
        type(f->textInput, text);
    }
    void choose(AddressBookEntryController& form, const std::string& key, const ::ui::view::AdapterItem& item) {
        auto f = form.field<SelectField>(key);
        ASSERT_TRUE(f && f->dropDownMenu) << key;
        // Sets the selection on the menu itself rather than through taps, then lets one frame pass
        // so the form can react to it.
        f->dropDownMenu->setSelection(item);
        frames(1);
    }
    // Tells two empty cases apart: a select field with nothing chosen gives (none), and a form
    // without the field gives (no field).
    std::string selected(AddressBookEntryController& form, const std::string& key) {
        auto f = form.field<SelectField>(key);
        return f ? f->value().value_or("(none)") : "(no field)";
    }
    // Plays the backend's reply on the bus. When it fails, the result is dropped and a session
    // timeout is sent as the fault.
    void answer(const char* type, Value result, bool fails = false) {
        using mobile::service::remote::Response;
        using mobile::service::remote::ResponseError;
        using mobile::service::remote::ResponseFault;
        auto response = std::make_shared<const Response>(
            "m", nullptr, Value::array(), fails ? Value() : std::move(result),
            fails ? std::make_shared<const ResponseFault>(ResponseError::SESSION_TIMEOUT()) : nullptr);
        bus->dispatchEvent(std::make_shared<AccountServiceResponseEvent>(type, response));
        settle();
    }

    std::shared_ptr<FormsAddressBookService> service = std::make_shared<FormsAddressBookService>();
    // Made anew at each opening, so choose has to be given the current ones.
    std::shared_ptr<Country> au, nz, sg;
    std::vector<std::string> offered = {"AU", "NZ", "SG"};
    // When this code is not among the countries, a single country is chosen by itself, and several
    // leave the choice open.
    std::string defaultCountry = "AU";
    std::string definition;  // none: the default fields
    // Null opens the form for a new address; otherwise the form is filled from this address and
    // sends an update.
    std::shared_ptr<Address> edited;
};

// State and post code are marked optional here although the country is mandatory, and SHOE_SIZE is
// a name the form does not know. Both points are what the test below relies on.
const char* const COUNTRY_RULES =
    R"([{"field_name":"FIRST_NAME","is_mandatory":true},{"field_name":"MOBILE","is_mandatory":true},)"
    R"({"field_name":"FAX","is_mandatory":true},{"field_name":"ADDRESS2","is_mandatory":true},)"
    R"({"field_name":"COUNTRY","is_mandatory":true},{"field_name":"STATE","is_mandatory":false},)"
    R"({"field_name":"POST_CODE","is_mandatory":false},{"field_name":"SHOE_SIZE","is_mandatory":true}])";

TEST_F(AddressForms, WithoutASettingTheDefaultFieldsAreBuiltAllMandatory) {
    // The definition is left empty, which is what brings up the default fields.
    auto form = openForm();
    ASSERT_TRUE(form && form->contentView());
    EXPECT_EQ(shownFields(*form), (std::vector<std::string>{"description", "defaultBilling", "name", "lastName", "email",
                                                            "addressOne", "city", "country", "postCode"}));
    // Nine fields show and seven refuse. The email is among them, so an empty one counts as
    // missing.
    EXPECT_EQ(refused(*form), (std::vector<std::string>{"description", "name", "lastName", "email", "addressOne", "city",
                                                        "postCode"}))
        << "the default country is chosen, the billing tick is never mandatory";
    EXPECT_EQ(selected(*form, "country"), "AU");
    // The refused submission above must not have reached the service.
    EXPECT_TRUE(service->created.empty());
}

TEST_F(AddressForms, AMandatoryCountryChecksStateAndPostCodeUntilACountrySaysOtherwise) {
    definition = COUNTRY_RULES;
    defaultCountry = "FR";  // no country has it, and three are offered: none is chosen
    auto form = openForm();
    ASSERT_TRUE(form);
    // Description and billing tick show although the definition does not name them, while last
    // name, email, first address line and city are left out.
    EXPECT_EQ(shownFields(*form), (std::vector<std::string>{"description", "defaultBilling", "name", "mobileNumber",
                                                            "faxNumber", "addressTwo", "country", "state", "postCode"}))
        << "fields no screen knows are left out";
    // Both texts contain letters, so each field refuses for its content and not for being empty,
    // and shows its own message.
    typeInto(*form, "mobileNumber", "04 12 abc");
    typeInto(*form, "faxNumber", "fax me");
    // State and post code refuse although the definition marks them optional: with a mandatory
    // country and none chosen yet, both are required.
    EXPECT_EQ(refused(*form), (std::vector<std::string>{"description", "name", "mobileNumber", "faxNumber", "country",
                                                        "state", "postCode"}))
        << "an empty second line never fails, even when mandatory";
    EXPECT_EQ(form->field<TextInputField>("mobileNumber")->errorView->text(), "Please enter a valid mobile number");
    EXPECT_EQ(form->field<TextInputField>("faxNumber")->errorView->text(), "Please enter a valid fax number");
    review("address-form-errors", PHONE);

    // Typed before a country with states is chosen, to see below that the text survives while the
    // list takes its place.
    typeInto(*form, "state", "Canterbury");
    choose(*form, "country", au);
    // The key tells which of the two state fields counts at the moment: stateList for a choice,
    // state for free text.
    EXPECT_EQ(form->stateFieldInUse(), "stateList");
    EXPECT_EQ(shownFields(*form).back(), "postCode");
    EXPECT_NE(std::find(shownFields(*form).begin(), shownFields(*form).end(), "stateList"), shownFields(*form).end());
    auto afterAustralia = refused(*form);
    // Australia's own flags now decide, so the state is required in spite of the definition.
    EXPECT_NE(std::find(afterAustralia.begin(), afterAustralia.end(), "stateList"), afterAustralia.end());
    EXPECT_NE(std::find(afterAustralia.begin(), afterAustralia.end(), "postCode"), afterAustralia.end());

    choose(*form, "country", nz);  // no states, neither state nor post code required
    EXPECT_EQ(form->stateFieldInUse(), "state");
    EXPECT_EQ(form->field<TextInputField>("state")->text(), "Canterbury") << "the typed state comes back";
    // Name and mobile number still refuse, so this submission sends nothing, and only the post
    // code is looked at.
    auto afterNewZealand = refused(*form);
    EXPECT_EQ(std::count(afterNewZealand.begin(), afterNewZealand.end(), "postCode"), 0);
    choose(*form, "country", sg);  // a post code, no state
    auto afterSingapore = refused(*form);
    // A count of one shows that the post code is required again and is listed once.
    EXPECT_EQ(std::count(afterSingapore.begin(), afterSingapore.end(), "postCode"), 1);
}

TEST_F(AddressForms, TheFirstCountryIsTheDefaultAndTheOnlyOneOfferedWhenNoneHasTheDefaultCode) {
    struct Case {
        std::vector<std::string> offered;
        std::string defaultCountry;
        std::string chosen;
    };
    // The address book offers every country of the stock (the checkout's
    // step may offer fewer: then a default country not among them gives none).
    const Case cases[] = {{{"AU", "NZ"}, "AU", "AU"},
                          {{"NZ"}, "FR", "NZ"},  // no country has the default code, one is offered
                          {{"NZ", "SG"}, "FR", "(none)"}};
    // Each row sets the stock and the default code first and then opens a form of its own, since
    // both are read during the opening.
    for (const auto& c : cases) {
        offered = c.offered;
        defaultCountry = c.defaultCountry;
        auto form = openForm();
        ASSERT_TRUE(form);
        EXPECT_EQ(selected(*form, "country"), c.chosen) << c.defaultCountry << " of " << c.offered.size();
    }
}

TEST_F(AddressForms, ANewAddressIsSentWithTheChosenStatesCodeAndKeptOnceCreated) {
    // There is no LAST_NAME in this definition, which is used below to see what is sent for a
    // field the form does not have.
    definition = R"([{"field_name":"FIRST_NAME","is_mandatory":true},{"field_name":"COUNTRY","is_mandatory":true},)"
                 R"({"field_name":"STATE","is_mandatory":true},{"field_name":"POST_CODE","is_mandatory":true}])";
    auto form = openForm(TABLET);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->stateFieldInUse(), "stateList") << "the default country has states";
    typeInto(*form, "description", "Home");
    typeInto(*form, "name", "Ida");
    typeInto(*form, "postCode", "2000");
    // All other fields are filled, so the missing state alone holds the submission back. Nothing
    // is sent yet, and the single record expected below comes from the later tap.
    EXPECT_EQ(refused(*form), (std::vector<std::string>{"stateList"})) << "a mandatory state is checked from the start";
    // The menu takes the state object of the stock, so it is looked up by its country and code.
    choose(*form, "stateList", stock->getStateByCodeOrName("AU", "VIC"));
    review("address-form-states", TABLET);
    std::vector<std::string> heard;
    // Listens on the same bus as the module, to check that one tap announces the new address
    // exactly once.
    auto listening = bus->subscribe(AddressFormEvent::NEW_ADDRESS_FORM_SUBMISSION,
                                    [&](platform::Event& e) { heard.push_back(e.type()); });
    tap(form->contentView()->submitButton);
    ASSERT_EQ(service->created.size(), 1u);
    const Value& sent = service->created[0];
    // The state goes out as its code, whereas the country goes out as both name and code.
    EXPECT_EQ(sent["STATE"], Value("VIC"));
    EXPECT_EQ(sent["COUNTRY"], Value("Australia"));
    EXPECT_EQ(sent["COUNTRY_CODE"], Value("AU"));
    EXPECT_EQ(sent["FIRST_NAME"], Value("Ida"));
    EXPECT_EQ(sent["LAST_NAME"], Value("")) << "a field the form lacks is sent empty";
    // Zero marks a record that has no id from the backend yet.
    EXPECT_EQ(sent["ADDRESS_BOOK_ID"], Value(0));
    EXPECT_EQ(sent["IS_BILLING"], Value(0));
    EXPECT_EQ(heard.size(), 1u);

    // An address that is already the billing one, so that the change of billing address can be
    // seen after the creation.
    auto other = std::make_shared<Address>(7, "9 Other Road");
    other->isBilling = true;
    account->setAddresses(std::make_shared<const mobile::model::Account::Addresses>(mobile::model::Account::Addresses{other}));
    // The submitted record has to outlive this failure, because the next steps change it and
    // answer again.
    answer(AccountServiceResponseEvent::CREATE_ADDRESS_RESPONSE, Value(), true);
    EXPECT_EQ(account->addresses()->size(), 1u) << "a refused creation adds nothing";
    // Changes the record waiting for its answer, as if the billing tick had been set in the form.
    transient()->addressVOSubmitted.asObject().set("IS_BILLING", 1);
    // The id comes as text and is kept as the number 88. The new address is built from the waiting
    // record, hence its state VIC.
    answer(AccountServiceResponseEvent::CREATE_ADDRESS_RESPONSE, Value("88"));
    ASSERT_EQ(account->addresses()->size(), 2u);
    EXPECT_EQ(account->addresses()->back()->addressRemoteId, 88);
    EXPECT_EQ(account->addresses()->back()->state, "VIC");
    EXPECT_FALSE(other->isBilling) << "the new billing address is the only one";
    review("address-saved", TABLET);
}

TEST_F(AddressForms, AnEditedAddressIsPrefilledKeepsItsDescriptionAndOnlyItsOwnAnswerChangesIt) {
    definition = R"([{"field_name":"FIRST_NAME","is_mandatory":true},{"field_name":"COUNTRY","is_mandatory":true},)"
                 R"({"field_name":"STATE","is_mandatory":false},{"field_name":"POST_CODE","is_mandatory":false}])";
    // The state is given by its full name and not its code, so the form has to find NSW from New
    // South Wales.
    edited = std::make_shared<Address>(31, "1 Demo Street", "", "Australia", "AU", "Home", "ida.moss@demo.invalid", "Ida",
                                       "Moss", "2000", "New South Wales", "Sydney");
    auto form = openForm();
    ASSERT_TRUE(form);
    // The description is not offered while editing, although the form for a new address shows it.
    // It must therefore be kept from the address when the record is sent.
    EXPECT_EQ(shownFields(*form), (std::vector<std::string>{"defaultBilling", "name", "country", "stateList", "postCode"}));
    EXPECT_EQ(form->field<TextInputField>("name")->text(), "Ida");
    EXPECT_EQ(selected(*form, "stateList"), "NSW") << "a state kept by its name is found";
    review("address-form-edit", PHONE);
    typeInto(*form, "name", "Idalia");
    tap(form->contentView()->submitButton);
    ASSERT_EQ(service->updated.size(), 1u);
    const Value& sent = service->updated[0];
    EXPECT_EQ(sent["ADDRESS_BOOK_ID"], Value(31));
    EXPECT_EQ(sent["DESCRIPTION"], Value("Home"));
    // The state was not touched, yet it goes out as the code of the entry found, not as the name
    // the address held.
    EXPECT_EQ(sent["STATE"], Value("NSW"));
    EXPECT_EQ(sent["FIRST_NAME"], Value("Idalia"));
    EXPECT_EQ(sent["LAST_NAME"], Value("Moss")) << "a field the form lacks keeps the address's value";
    EXPECT_EQ(sent["SUBURB"], Value("Sydney"));

    // The waiting record now names address 32 while the edited one is 31, so the answer must not
    // be applied to it.
    transient()->addressVOSubmitted.asObject().set("ADDRESS_BOOK_ID", 32);
    answer(AccountServiceResponseEvent::ADDRESS_UPDATE_RESPONSE, Value(true));
    EXPECT_EQ(edited->firstName, "Ida") << "an answer for another address changes nothing";
    // The record is still waiting after the answer that did not match, so setting its id back
    // makes the next answer fit.
    transient()->addressVOSubmitted.asObject().set("ADDRESS_BOOK_ID", 31);
    int announced = 0;
    // Subscribed only after the mismatched answer, so the count covers the matching one alone and
    // must be exactly one.
    auto listening = edited->subscribe(Address::ACCOUNT_ADDRESS_UPDATED, [&](platform::Event&) { ++announced; });
    answer(AccountServiceResponseEvent::ADDRESS_UPDATE_RESPONSE, Value(true));
    // The address changes only now, when the answer has come, and not when the form was sent.
    EXPECT_EQ(edited->firstName, "Idalia");
    EXPECT_EQ(edited->description, "Home");
    EXPECT_EQ(edited->state, "NSW");
    EXPECT_EQ(announced, 1);
    // The waiting record is cleared once it has been applied, so a further answer finds nothing to
    // apply.
    EXPECT_TRUE(transient()->addressVOSubmitted.isNullish());
}

TEST_F(AddressForms, AnEditedAddressLongerThanTheDefinitionAllowsIsRefusedUntilShortened) {
    // The limits are below the lengths of the address: Idalia has 6 characters against 4, and 1
    // Demo Street has 13 against 12.
    definition = R"([{"field_name":"FIRST_NAME","is_mandatory":true,"max_length":4},{"field_name":"COUNTRY","is_mandatory":true},)"
                 R"({"field_name":"ADDRESS","is_mandatory":false,"max_length":12},{"field_name":"POST_CODE","is_mandatory":false}])";
    edited = std::make_shared<Address>(31, "1 Demo Street", "", "Australia", "AU", "Home", "ida.moss@demo.invalid", "Idalia",
                                       "Moss", "2000", "New South Wales", "Sydney");
    auto form = openForm();
    ASSERT_TRUE(form);
    auto name = form->field<TextInputField>("name");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text(), "Idalia") << "nothing is cut unseen";
    // The first address line is optional and still refuses, so the length is checked whether or
    // not a field is mandatory.
    EXPECT_EQ(refused(*form), (std::vector<std::string>{"name", "addressOne"}));
    EXPECT_TRUE(service->updated.empty());
    EXPECT_EQ(name->errorView->text(), "This text is longer than this field takes; please shorten it");
    review("address-form-too-long", PHONE);
    // Ida has 3 characters and 1 Demo St has 9, so both now fit and the tap goes through.
    typeInto(*form, "name", "Ida");
    typeInto(*form, "addressOne", "1 Demo St");
    tap(form->contentView()->submitButton);
    // One update in all: the refused attempt before it sent nothing.
    ASSERT_EQ(service->updated.size(), 1u);
    EXPECT_EQ(service->updated[0]["FIRST_NAME"], Value("Ida"));
    EXPECT_EQ(service->updated[0]["ADDRESS"], Value("1 Demo St"));
}

TEST_F(AddressForms, FormUtilKeepsTheAddressesStateOnlyWhileItsCountryStays) {
    // Starts the composition without opening a form, so beforeOpen does not run and the test fills
    // the stock itself.
    start(PHONE);
    auto& s = *stock;
    // Its state VIC is not in the stock below, which shows that the value returned later comes
    // from the address and not from a lookup.
    auto address = std::make_shared<Address>(1, "a", "", "Australia", "AU", "", "", "", "", "", "VIC", "");
    // Builds the event a form would send. The last flag says which field holds the state:
    // stateList when true, state when false.
    auto formOf = [](std::map<std::string, std::string> fields, bool list) {
        return AddressFormEvent("x", std::make_shared<mobile::controller::navDef::FieldsForm>(std::move(fields)), list);
    };
    s.setCountries(std::make_shared<std::vector<std::shared_ptr<Country>>>(
        std::vector<std::shared_ptr<Country>>{std::make_shared<Country>(1, "Australia", "AU")}));
    s.setStates(std::make_shared<const std::vector<std::shared_ptr<State>>>(
        std::vector<std::shared_ptr<State>>{std::make_shared<State>(11, "New South Wales", "NSW", 1, "AU")}));
    // These hide the fixture's members of the same names, which are still null because no form was
    // opened.
    const Country au(1, "Australia", "AU"), nz(2, "New Zealand", "NZ");
    // The form has no state field, so the address's state counts as long as the country is the
    // same; for New Zealand, or with no address, the result is empty.
    EXPECT_EQ(FormUtil::getState(s, formOf({}, false), address.get(), au), "VIC");
    EXPECT_EQ(FormUtil::getState(s, formOf({}, false), address.get(), nz), "");
    EXPECT_EQ(FormUtil::getState(s, formOf({}, false), nullptr, au), "");
    // A name found in the list becomes its code, New South Wales giving NSW, while Tasmania is not
    // in the stock and is passed on as it is.
    EXPECT_EQ(FormUtil::getState(s, formOf({{"stateList", "New South Wales"}}, true), nullptr, au), "NSW");
    EXPECT_EQ(FormUtil::getState(s, formOf({{"stateList", "Tasmania"}}, true), nullptr, au), "Tasmania");
    // Both fields are filled, but the flag is false, so the typed Otago is used and the NSW of the
    // list is ignored.
    EXPECT_EQ(FormUtil::getState(s, formOf({{"state", "Otago"}, {"stateList", "NSW"}}, false), nullptr, au), "Otago");
    EXPECT_EQ(FormUtil::getCountry(s, formOf({{"country", "AU"}}, false), nullptr)->name, "Australia");
    // Without a country in the form the address's own country is used.
    EXPECT_EQ(FormUtil::getCountry(s, formOf({}, false), address.get())->name, "Australia");
    auto unknown = FormUtil::getCountry(s, formOf({{"country", "FR"}}, false), address.get());
    EXPECT_EQ(unknown->name + "/" + unknown->code, "Australia/AU") << "an unknown code falls back to the address's country";
}

}  // namespace
}  // namespace account_screens_test
