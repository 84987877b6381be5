/*
 * Builds an address form from the retailer's delivery definition and keeps its state and post-code
 * fields in step with the chosen country. setupForm adds the plain fields first and ends with the
 * country, state and post-code group, which also notes in flags which checks are to follow the
 * country. After that a selection in the country menu goes to chooseCountry, which reads those
 * flags and swaps the typed state and the state list through useStateField. stateFieldInUse_
 * records which of the two is current, and dispatchFormEvent sends that along with the form.
 */
#include "mobile/module/account/forms/DeliveryAddressEntryController.h"

#include <map>
#include <stdexcept>

#include "mobile/model/Stock.h"
#include "mobile/module/ui/OptionViews.h"
#include "mobile/ui/input/SelectField.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/LinearViewFactory.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/core/EventDispatcher.h"

namespace mobile::module::account {

using controller::navDef::events::AddressFormEvent;
using model::domain::Country;
using model::domain::State;
using model::transient::DataCaptureField;
using mobile::ui::input::SelectField;
using E = AddressFormEvent;

namespace {

// The delivery definition's field for each form key of the address form.
const std::map<std::string, std::string>& definitionFields() {
    // Both state keys share the one "STATE" definition, so the typed field and the list agree on
    // being mandatory or absent. A key that is not listed, such as the default-billing tick's,
    // gets no definition here, and its field is built only if a subclass answers for it.
    static const std::map<std::string, std::string> fields = {
        {E::FIELD_TITLE, "TITLE"},        {E::FIELD_FIRST_NAME, "FIRST_NAME"}, {E::FIELD_LAST_NAME, "LAST_NAME"},
        {E::FIELD_EMAIL, "EMAIL"},        {E::FIELD_PHONE, "PHONE"},           {E::FIELD_MOBILE, "MOBILE"},
        {E::FIELD_FAX, "FAX"},            {E::FIELD_ADDRESS_ONE, "ADDRESS"},   {E::FIELD_ADDRESS_TWO, "ADDRESS2"},
        {E::FIELD_CITY, "SUBURB"},        {E::FIELD_COUNTRY, "COUNTRY"},       {E::FIELD_STATE, "STATE"},
        {E::FIELD_STATE_LIST, "STATE"},   {E::FIELD_POST_CODE, "POST_CODE"},
    };
    return fields;
}

template <class T>
std::optional<std::string> codeOf(const ::ui::view::AdapterItem& item) {
    // An item that yields no such record gives no value at all, which differs from a record whose
    // code is empty.
    auto record = item.as<T>();
    return record ? std::optional<std::string>(record->code) : std::nullopt;
}

}  // namespace

DeliveryAddressEntryController::~DeliveryAddressEntryController() = default;

std::shared_ptr<ui::FormContent> DeliveryAddressEntryController::createFormContent() {
    // The typed pointer is kept because the base knows the view only as a FormContent, while
    // setupForm needs the address-book panel and menu.
    addressContent_ = inflater->inflate<AddressEntryContent>();
    return addressContent_;
}

DeliveryAddressEntryController::Countries DeliveryAddressEntryController::getValidCountries() {
    if (!stock || !stock->countries()) return {};
    return *stock->countries();
}

std::optional<DataCaptureField> DeliveryAddressEntryController::getCaptureField(const std::string& fieldId) {
    // Answered before the lookup because the description is not among the mapped fields; this way
    // it exists even without a stock.
    if (fieldId == E::FIELD_DESCRIPTION) return DataCaptureField("DESCRIPTION", true);
    auto found = definitionFields().find(fieldId);
    if (found == definitionFields().end() || !stock) return std::nullopt;
    const auto* field = stock->dataCapture().addressForm().getField(found->second);
    // The definition is copied out, so the caller holds no pointer into the stock's data.
    return field ? std::optional<DataCaptureField>(*field) : std::nullopt;
}

std::optional<std::string> DeliveryAddressEntryController::getCaptureValue(const std::string& fieldId) {
    if (!address_) return std::string();
    const auto& a = *address_;
    // The map holds pointers into the address, so only the text asked for is copied; they are used
    // within this call alone. The country and the state list have no entry and give an empty text,
    // since their menus get their first selection through setOptions.
    const std::map<std::string, const std::string*> texts = {
        {E::FIELD_DESCRIPTION, &a.description}, {E::FIELD_TITLE, &a.title},         {E::FIELD_FIRST_NAME, &a.firstName},
        {E::FIELD_LAST_NAME, &a.lastName},      {E::FIELD_EMAIL, &a.emailAddress},  {E::FIELD_ADDRESS_ONE, &a.addressLineOne},
        {E::FIELD_ADDRESS_TWO, &a.addressLineTwo}, {E::FIELD_STATE, &a.state},      {E::FIELD_POST_CODE, &a.postCode},
        {E::FIELD_CITY, &a.suburb},             {E::FIELD_PHONE, &a.phoneNumber},   {E::FIELD_MOBILE, &a.mobileNumber},
        {E::FIELD_FAX, &a.faxNumber},
    };
    if (fieldId == E::FIELD_DEFAULT_BILLING) return std::string(a.isBilling ? "1" : "");
    auto found = texts.find(fieldId);
    return found == texts.end() ? std::string() : *found->second;
}

void DeliveryAddressEntryController::setupForm() {
    // Runs before anything else, so what a subclass prepares here is in place when
    // getValidAddresses and getCaptureField are called.
    setupCustomContent();
    if (addressContent_) {
        auto saved = getValidAddresses();
        auto menu = addressContent_->addressBookMenu;
        // The menu is wired only when there is a saved address to offer and a button to tap; in
        // the other cases the whole panel is hidden.
        if (!saved.empty() && menu && menu->listButton && menu->listButton->clicked()) {
            menu->setLabel("chooseFromAddressBook");
            // The handler captures this, so the connection is kept in a member and cut in
            // onDispose.
            addressBookClicks_ = platform::ScopedConnection(menu->listButton->clicked()->connect(
                [this, button = menu->listButton](::ui::controls::BaseControl*) { onAddressBookClicked(button); }));
        } else if (addressContent_->addressBookPanel) {
            addressContent_->addressBookPanel->setVisible(false);
        }
    }
    setupField(FieldKind::Text, E::FIELD_DESCRIPTION, "description", "formErrorDescription");
    setupField(FieldKind::Tick, E::FIELD_DEFAULT_BILLING, "selectBillingAddress", "", Check::NeverFails);
    setupField(FieldKind::Text, E::FIELD_TITLE, "title", "formErrorTitle");
    setupField(FieldKind::Text, E::FIELD_FIRST_NAME, "firstName", "formErrorFirstName");
    setupField(FieldKind::Text, E::FIELD_LAST_NAME, "lastName", "formErrorLastName");
    setupField(FieldKind::Text, E::FIELD_EMAIL, "email", "formErrorEmail", Check::Email);
    setupField(FieldKind::Text, E::FIELD_PHONE, "homeNumber", "formErrorPhone", Check::Phone);
    setupField(FieldKind::Text, E::FIELD_MOBILE, "mobileNumber", "formErrorMobile", Check::Phone);
    setupField(FieldKind::Text, E::FIELD_FAX, "faxNumber", "formErrorFax", Check::Phone);
    setupField(FieldKind::Text, E::FIELD_ADDRESS_ONE, "addressLine1", "formErrorAddressLine1");
    setupField(FieldKind::Text, E::FIELD_ADDRESS_TWO, "addressLine2", "", Check::NeverFails);
    setupField(FieldKind::Text, E::FIELD_CITY, "city", "formErrorCity");
    setupCountryStateAndPostCode();
}

// Each select gets an adapter of its own, since the countries and the states are separate lists
// held at the same time.
std::shared_ptr<mobile::ui::view::ListAdapter> DeliveryAddressEntryController::makeAdapter() {
    auto adapter = std::make_shared<mobile::ui::view::ListAdapter>(*inflater);
    adapter->setConfig(mobile::ui::view::ListConfig(mobile::ui::view::ClassRegistry::shared().of<ui::LabelOptionView>()));
    return adapter;
}

// Builds the fields first and applies the first country at the end, because that last step looks
// the fields up in the form and reads the flags set while building them.
void DeliveryAddressEntryController::setupCountryStateAndPostCode() {
    auto countryDefinition = getCaptureField(E::FIELD_COUNTRY);
    auto stateDefinition = getCaptureField(E::FIELD_STATE);
    auto postCodeDefinition = getCaptureField(E::FIELD_POST_CODE);
    const bool countryMandatory = countryDefinition && countryDefinition->isMandatory;
    std::shared_ptr<Country> initial;
    if (countryDefinition) {
        auto valid = getValidCountries();
        initial = initialCountry(valid);
        auto select = std::dynamic_pointer_cast<SelectField>(
            setupField(FieldKind::Select, E::FIELD_COUNTRY, "country", "formErrorCountry"));
        if (select && select->dropDownMenu) {
            select->setValueOf(codeOf<Country>);
            countriesAdapter_ = makeAdapter();
            select->dropDownMenu->setAdapter(countriesAdapter_);
            auto items = std::make_shared<mobile::ui::view::ItemList>();
            for (const auto& country : valid) items->emplace_back(country);
            select->dropDownMenu->setOptions(items, initial ? ::ui::view::AdapterItem(initial) : ::ui::view::AdapterItem());
            // Connected after setOptions, so preselecting the first country cannot call
            // chooseCountry before the state and post-code fields are built.
            countryChoice_ = platform::ScopedConnection(select->dropDownMenu->selectionChanged().connect(
                [this](mobile::ui::components::DropDownMenu* menu) { chooseCountry(menu->selection().as<Country>()); }));
        }
    }
    if (stateDefinition) {
        hasStateFields_ = true;
        // A mandatory country forces a check onto the field even when its own definition is
        // optional, so that setChecked has a check to switch on and off later.
        setupField(FieldKind::Text, E::FIELD_STATE, "stateCounty", "formErrorStateCounty", Check::NotEmpty,
                   countryMandatory);
        auto list = std::dynamic_pointer_cast<SelectField>(setupField(
            FieldKind::Select, E::FIELD_STATE_LIST, "stateCounty", "formErrorStateCountyList", Check::NotEmpty,
            countryMandatory));
        if (list && list->dropDownMenu) {
            list->setValueOf(codeOf<State>);
            statesAdapter_ = makeAdapter();
            list->dropDownMenu->setAdapter(statesAdapter_);
        }
        // The typed state is the one in use at first. The hidden list must not be checked, or an
        // empty selection the user cannot see would stop the form from being submitted.
        if (list) {
            list->visibility(false);
            setChecked(list, false);
        }
        stateFieldInUse_ = E::FIELD_STATE;
        // Example: with "COUNTRY" mandatory and "STATE" optional this is true, and a country whose
        // requireState is false switches the check off. With both mandatory it is false, and the
        // check stays on whatever the country.
        stateCheckFollowsCountry_ = countryMandatory && !stateDefinition->isMandatory;
    }
    if (postCodeDefinition) {
        setupField(FieldKind::Text, E::FIELD_POST_CODE, "postalZipCode", "formErrorPostalZipCode", Check::NotEmpty,
                   countryMandatory);
        postCodeCheckFollowsCountry_ = countryMandatory && !postCodeDefinition->isMandatory;
    }
    // Without a first country the typed state stays visible and the forced checks stay on until a
    // country is chosen.
    if (!initial) return;
    // Set directly and not through chooseCountry, which fills the state list without a selection
    // and would lose the edited address's state.
    selectedCountry_ = initial;
    if (hasStateFields_) {
        auto states = statesOf(*initial);
        std::shared_ptr<State> preselected;
        if (address_)
            for (const auto& state : states)
                if (state->code == address_->state || state->name == address_->state) {
                    preselected = state;
                    break;
                }
        if (!states.empty()) {
            useStateField(E::FIELD_STATE_LIST, true);
            fillStates(states, preselected);
        }
        // Comes after useStateField, which switches the check on and may change stateFieldInUse_;
        // the country's own requirement then has the last word.
        if (stateCheckFollowsCountry_) setChecked(form().getField(stateFieldInUse_), initial->requireState);
    }
    if (postCodeCheckFollowsCountry_) setChecked(form().getField(E::FIELD_POST_CODE), initial->requirePostcode);
}

std::shared_ptr<Country> DeliveryAddressEntryController::initialCountry(const Countries& valid) const {
    std::string code;
    // An edited address decides even when its code is empty or unknown to the stock; the
    // retailer's default is not consulted then.
    if (address_) code = address_->countryCode;
    else if (stock && stock->generalSettings()) code = stock->generalSettings()->defaultCountryCode;
    auto wanted = stock ? stock->getCountryByCode(code) : nullptr;
    if (wanted) {
        // Returns the entry from the offered list and not the stock's own object, so the
        // preselected item is one of the menu's options.
        for (const auto& country : valid)
            if (country && country->code == wanted->code) return country;
        return nullptr;
    }
    return valid.size() == 1 ? valid.front() : nullptr;
}

// No stock and no state list both come back as an empty list, so callers need only test for
// emptiness.
std::vector<std::shared_ptr<State>> DeliveryAddressEntryController::statesOf(const Country& country) const {
    auto states = stock ? stock->getStatesByCountryCode(country.code) : nullptr;
    return states ? *states : std::vector<std::shared_ptr<State>>{};
}

// Accepts null, which is treated as a country that has no states and requires neither a state nor
// a post code.
void DeliveryAddressEntryController::chooseCountry(const std::shared_ptr<Country>& country) {
    selectedCountry_ = country;
    if (postCodeCheckFollowsCountry_)
        setChecked(form().getField(E::FIELD_POST_CODE), country && country->requirePostcode);
    if (!hasStateFields_) return;
    auto states = country ? statesOf(*country) : std::vector<std::shared_ptr<State>>{};
    // When the check does not follow the country, true is passed for whichever field comes into
    // use, so a mandatory state stays checked after a swap.
    const bool checked = stateCheckFollowsCountry_ ? country && country->requireState : true;
    useStateField(states.empty() ? E::FIELD_STATE : E::FIELD_STATE_LIST, checked);
    // Filled without a selection, because a state picked for the former country does not belong to
    // the new one.
    if (!states.empty()) fillStates(states, nullptr);
}

void DeliveryAddressEntryController::useStateField(const std::string& key, bool checked) {
    // The swap is skipped when the field is already in use, but the check below is still set: two
    // countries can both have a state list and differ in requireState. The hidden field keeps its
    // content and loses only its check.
    if (key != stateFieldInUse_) {
        if (auto inUse = form().getField(stateFieldInUse_)) {
            inUse->visibility(false);
            setChecked(inUse, false);
        }
        if (auto other = form().getField(key)) other->visibility(true);
        stateFieldInUse_ = key;
    }
    setChecked(form().getField(key), checked);
}

void DeliveryAddressEntryController::fillStates(const std::vector<std::shared_ptr<State>>& states,
                                                const std::shared_ptr<State>& selected) {
    auto list = field<SelectField>(E::FIELD_STATE_LIST);
    if (!list || !list->dropDownMenu) return;
    auto items = std::make_shared<mobile::ui::view::ItemList>();
    for (const auto& state : states) items->emplace_back(state);
    list->dropDownMenu->setOptions(items, selected ? ::ui::view::AdapterItem(selected) : ::ui::view::AdapterItem());
}

void DeliveryAddressEntryController::setChecked(const std::shared_ptr<mobile::ui::input::FormField>& field,
                                                bool checked) {
    // The sense is turned round: true goes in for a field that needs no check, false for one still
    // to be checked. Null is accepted, so results of getField can be passed straight in.
    if (field) field->validationStatus(!checked);
}

void DeliveryAddressEntryController::dispatchFormEvent(const std::string& type) {
    // The last argument is worked out at the moment of sending; FormUtil::getState uses it to
    // choose between the two state fields.
    eventDispatcher().dispatchEvent(
        std::make_shared<AddressFormEvent>(type, formPtr(), stateFieldInUse_ == E::FIELD_STATE_LIST));
}

void DeliveryAddressEntryController::onDispose() {
    // Both handlers call into this controller, so they are cut before the base disposes of the
    // rest.
    countryChoice_.disconnect();
    addressBookClicks_.disconnect();
    DataCaptureScreenController::onDispose();
}

// The property names are the ones by which a layout reaches the two members. A member that no
// layout child fills stays null, which is why setupForm tests both.
void defineAddressEntryViews(mobile::ui::view::ClassRegistry& registry) {
    registry
        .define<AddressEntryContent>("AddressEntryContent", &registry.of<ui::FormContent>(),
                                     mobile::ui::view::LayoutKind::Linear,
                                     mobile::ui::view::linearViewFactory<AddressEntryContent>())
        .property("addressBookPanel", mobile::ui::view::childProperty(&AddressEntryContent::addressBookPanel))
        .property("addressBookMenu", mobile::ui::view::childProperty(&AddressEntryContent::addressBookMenu));
}

}  // namespace mobile::module::account
