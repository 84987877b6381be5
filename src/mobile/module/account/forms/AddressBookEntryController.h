#pragma once

#include "mobile/controller/navDef/ScreenInterfaces.h"
#include "mobile/module/account/forms/DeliveryAddressEntryController.h"

namespace mobile::service::events {
class AccountServiceResponseEvent;
}

namespace mobile::module::account {

// The address book's entry screen: a new address ("newAddress", "save") or
// the edited one (its display title, "update"; its description is kept and
// not shown). The billing tick is offered, never mandatory. A submit shows
// "savingAddress" and sends "newAddressFormSubmission" or
// "existingAddressFormSubmission"; the answer shows its alert, and closing
// a success alert goes back. The update's answer is heard before the
// account's copy of the address changes.
class AddressBookEntryController : public DeliveryAddressEntryController,
                                   public controller::navDef::IAddressBookEntryScreen {
public:
    BRISOLA_NAV_CLASS(AddressBookEntryController, DeliveryAddressEntryController)
    explicit AddressBookEntryController(platform::Injector& injector) : DeliveryAddressEntryController(injector) {}

    void setupForEditing(const std::shared_ptr<model::transient::Address>& address) override {
        DeliveryAddressEntryController::setupForEditing(address);
    }
    bool isEditing() const { return static_cast<bool>(address()); }

protected:
    std::optional<std::string> titleLocale() const override;
    std::optional<std::string> title() const override;
    void setupCustomContent() override;
    std::optional<model::transient::DataCaptureField> getCaptureField(const std::string& fieldId) override;
    void onFormSubmitted() override;

private:
    void onAnswer(service::events::AccountServiceResponseEvent& answer, const char* failure, const char* success,
                  const char* successTitle);
};

}  // namespace mobile::module::account
