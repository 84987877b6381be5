#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/controller/navDef/events/AccountFlowEvents.h"
#include "mobile/model/domain/Language.h"
#include "mobile/model/transient/Address.h"
#include "mobile/module/account/forms/DataCaptureScreenController.h"
#include "mobile/ui/components/DropDownMenu.h"
#include "mobile/ui/view/ListAdapter.h"

namespace mobile::ui::view {
class ClassRegistry;
}

namespace mobile::module::account {

// An address form's content (layout "AddressEntryContent"): the menu of
// saved addresses ("chooseFromAddressBook") in its panel above the fields
// and the submit button.
class AddressEntryContent : public ui::FormContent {
public:
    using FormContent::FormContent;
    std::shared_ptr<::ui::view::View> addressBookPanel;
    std::shared_ptr<mobile::ui::components::DropDownMenu> addressBookMenu;
};

// The base of every address form (the address book's entry screen, the
// checkout's address step). Its fields follow the retailer's delivery
// definition, in this order: "description" (always, mandatory),
// "defaultBilling" (only where a subclass offers it), "title", "name",
// "lastName", "email", "phoneNumber", "mobileNumber", "faxNumber",
// "addressOne", "addressTwo" (never refuses), "city", then the country
// select "country" (value: the country's code), the typed "state" and the
// chosen "stateList" (value: the state's code; one of the two shows and is
// checked at a time) and "postCode".
//
// Where "COUNTRY" is mandatory the state and post-code fields are checked
// too; when their own definitions are not mandatory, that check follows the
// chosen country (requireState, requirePostcode) once one is chosen. The
// first country is the edited address's, else the retailer's default
// country; none when that one is not offered, and the only one offered when
// no country has the default code. A country with states offers them in
// "stateList"; one without brings the typed state back with its text.
//
// Subclasses set the title, submit label and listeners in
// setupCustomContent, may offer other countries and saved addresses, and
// send the form with dispatchFormEvent.
class DeliveryAddressEntryController : public DataCaptureScreenController {
public:
    BRISOLA_NAV_CLASS(DeliveryAddressEntryController, DataCaptureScreenController)
    using Countries = std::vector<std::shared_ptr<model::domain::Country>>;
    using Addresses = std::vector<std::shared_ptr<model::transient::Address>>;

    explicit DeliveryAddressEntryController(platform::Injector& injector) : DataCaptureScreenController(injector) {}
    ~DeliveryAddressEntryController() override;

    // The address to edit; before the view is built.
    virtual void setupForEditing(const std::shared_ptr<model::transient::Address>& address) { address_ = address; }
    const std::shared_ptr<model::transient::Address>& address() const { return address_; }
    const std::string& stateFieldInUse() const { return stateFieldInUse_; }
    const std::shared_ptr<model::domain::Country>& selectedCountry() const { return selectedCountry_; }
    // As the user's choice in the country select does.
    void chooseCountry(const std::shared_ptr<model::domain::Country>& country);

protected:
    virtual void setupCustomContent() {}
    virtual Countries getValidCountries();
    virtual Addresses getValidAddresses() { return {}; }
    virtual void onAddressBookClicked(const mobile::ui::controls::ButtonPtr&) {}

    std::shared_ptr<ui::FormContent> createFormContent() override;
    void setupForm() override;
    std::optional<model::transient::DataCaptureField> getCaptureField(const std::string& fieldId) override;
    std::optional<std::string> getCaptureValue(const std::string& fieldId) override;
    void onDispose() override;

    // Sends the form as an AddressFormEvent of `type`, telling which state field is in use.
    void dispatchFormEvent(const std::string& type);
    const std::shared_ptr<AddressEntryContent>& addressContent() const { return addressContent_; }

private:
    void setupCountryStateAndPostCode();
    std::shared_ptr<model::domain::Country> initialCountry(const Countries& valid) const;
    std::vector<std::shared_ptr<model::domain::State>> statesOf(const model::domain::Country& country) const;
    void useStateField(const std::string& key, bool checked);
    void fillStates(const std::vector<std::shared_ptr<model::domain::State>>& states,
                    const std::shared_ptr<model::domain::State>& selected);
    static void setChecked(const std::shared_ptr<mobile::ui::input::FormField>& field, bool checked);
    std::shared_ptr<mobile::ui::view::ListAdapter> makeAdapter();

    std::shared_ptr<model::transient::Address> address_;
    std::shared_ptr<AddressEntryContent> addressContent_;
    std::shared_ptr<mobile::ui::view::ListAdapter> countriesAdapter_;
    std::shared_ptr<mobile::ui::view::ListAdapter> statesAdapter_;
    std::shared_ptr<model::domain::Country> selectedCountry_;
    std::string stateFieldInUse_ = controller::navDef::events::AddressFormEvent::FIELD_STATE;
    bool hasStateFields_ = false;
    bool stateCheckFollowsCountry_ = false;
    bool postCodeCheckFollowsCountry_ = false;
    platform::ScopedConnection countryChoice_;
    platform::ScopedConnection addressBookClicks_;
};

void defineAddressEntryViews(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::module::account
