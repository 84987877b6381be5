#pragma once

// The events the login, account and cart flows exchange with the account
// module (subsystem 20). They are declared here, with the flows, so that the
// flows do not build on the module; the module maps its commands to these
// very classes.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "common/events/AugmentedErrorEvent.h"
#include "mobile/model/domain/Customer.h"
#include "mobile/model/events/AccountEvent.h"
#include "mobile/service/events/SingleSignOnEvent.h"
#include "mobile/ui/input/Form.h"
#include "platform/core/Event.h"

namespace mobile::controller::navDef::events {

// An account action whose sender hears the outcome: "loadOnlineAlbums"
// (true when the account's albums were loaded) and "sessionValidate" (true
// when the customer is still logged in). The callback may be absent.
using AccountActionAsyncEvent = model::events::AccountActionAsyncEvent;

// The steps of a login, in the order a login produces the first four.
class LoginSequenceEvent : public platform::Event {
public:
    static constexpr const char* LOCAL_CUSTOMER_SESSION_CREATED = "localCustomerSessionCreated";
    static constexpr const char* LOCAL_GUEST_CONVERTED = "localGuestConverted";
    static constexpr const char* LOCAL_GUEST_IMAGE_CONVERTED = "localGuestImageConverted";
    static constexpr const char* LOGIN_COMPLETE = "loginComplete";
    static constexpr const char* LOCAL_GUEST_REGISTERED = "localGuestRegistered";

    explicit LoginSequenceEvent(std::string type = LOGIN_COMPLETE) : Event(std::move(type)) {}
    platform::EventPtr clone() const override { return std::make_shared<LoginSequenceEvent>(*this); }
};

// A submitted account form. The registration commands find the form key of
// a registration field by the constant named "FIELD_" + that field's name,
// so the constants' names are part of the contract (fieldKeyFor). A missing
// field reads as "" and a missing flag as false.
class AccountFormEvent : public mobile::ui::input::FormEvent {
public:
    static constexpr const char* LOGIN_FORM_SUBMISSION = "loginFormSubmission";
    static constexpr const char* REGISTRATION_FORM_SUBMISSION = "registrationFormSubmission";
    static constexpr const char* UPDATE_REGISTRATION_FORM_SUBMISSION = "updateRegistrationFormSubmission";
    static constexpr const char* CUSTOMER_DETAILS_FORM_SUBMISSION = "customerDetailsFormSubmission";
    static constexpr const char* LOGIN_WITH_UPDATE_REGISTRATION_FORM_SUBMISSION =
        "loginWithUpdateRegistrationFormSubmission";
    static constexpr const char* REGISTRATION_GUEST_FORM_SUBMISSION = "registrationGuestFormSubmission";
    static constexpr const char* RESET_PASSWORD_FORM_SUBMISSION = "resetPasswordFormSubmission";
    static constexpr const char* FORGOTTEN_PASSWORD_FORM_SUBMISSION = "forgottenPasswordFormSubmission";

    static constexpr const char* FIELD_TITLE = "title";
    static constexpr const char* FIELD_FIRST_NAME = "firstName";
    static constexpr const char* FIELD_LAST_NAME = "lastName";
    static constexpr const char* FIELD_EMAIL = "emailAddress";
    static constexpr const char* FIELD_PASS_WORD = "password";
    static constexpr const char* FIELD_PHONE = "phoneNumber";
    static constexpr const char* FIELD_MOBILE = "mobileNumber";
    static constexpr const char* FIELD_FAX = "faxNumber";
    static constexpr const char* FIELD_BUSINESS = "business";
    static constexpr const char* FIELD_ABN_ACN_NO = "abnAcnNo";
    static constexpr const char* FIELD_REWARD_NUMBER = "rewardNumber";
    static constexpr const char* FIELD_BIRTHDATE = "birthdate";
    static constexpr const char* FIELD_ACCEPT_MARKETING = "marketingOptIn";
    static constexpr const char* FIELD_ADDRESS = "address";
    static constexpr const char* FIELD_CITY = "city";
    static constexpr const char* FIELD_STATE = "state";
    static constexpr const char* FIELD_POST_CODE = "postcode";
    static constexpr const char* FIELD_TOC_CONFIRMATION = "tocConfirmation";
    static constexpr const char* FIELD_PRIVACY_CONFIRMATION = "privacyConfirmation";
    static constexpr const char* FIELD_NEW_PASSWORD = "newPassword";
    static constexpr const char* FIELD_NEW_PASSWORD_CONFIRM = "newPasswordConfirm";

    // The form key of a registration field ("FIRST_NAME" gives "firstName"),
    // or "" for a field without a FIELD_ constant (LOGIN_ID among them).
    static std::string fieldKeyFor(const std::string& registrationField);

    using FormEvent::FormEvent;

    std::string getValue(const std::string& key) const;
    std::string emailAddress() const { return getValue(FIELD_EMAIL); }
    std::string password() const { return getValue(FIELD_PASS_WORD); }
    std::string title() const { return getValue(FIELD_TITLE); }
    std::string firstName() const { return getValue(FIELD_FIRST_NAME); }
    std::string lastName() const { return getValue(FIELD_LAST_NAME); }
    std::string phoneNumber() const { return getValue(FIELD_PHONE); }
    std::string mobileNumber() const { return getValue(FIELD_MOBILE); }
    std::string birthdate() const { return getValue(FIELD_BIRTHDATE); }
    std::string newPassword() const { return getValue(FIELD_NEW_PASSWORD); }
    std::string newPasswordConfirm() const { return getValue(FIELD_NEW_PASSWORD_CONFIRM); }
    bool marketingOptIn() const { return getValue(FIELD_ACCEPT_MARKETING) == "1"; }
    bool tocConfirmation() const { return getValue(FIELD_TOC_CONFIRMATION) == "1"; }

    platform::EventPtr clone() const override { return std::make_shared<AccountFormEvent>(*this); }
};

// "attemptSsoAutoLogin" and "ssoAutoLoginFailed", raised by the login flow
// and the single sign-on module alike.
using SingleSignOnEvent = service::events::SingleSignOnEvent;

// "customerPreferenceSaveRequested": store the carried preference.
class CustomerPreferenceEvent : public platform::Event {
public:
    static constexpr const char* CUSTOMER_PREFERENCE_SAVE_REQUESTED = "customerPreferenceSaveRequested";

    CustomerPreferenceEvent(std::string type, std::shared_ptr<model::domain::CustomerPreference> preference)
        : Event(std::move(type)), cPreference(std::move(preference)) {}
    const std::shared_ptr<model::domain::CustomerPreference> cPreference;
    platform::EventPtr clone() const override { return std::make_shared<CustomerPreferenceEvent>(*this); }
};

// An account form's content refused before anything was sent; the error's
// message is a locale key ("resetPasswordInvalidInput": the password change).
class AccountErrorEvent : public common::events::AugmentedErrorEvent {
public:
    static constexpr const char* RESET_PASSWORD_INVALID_INPUT = "resetPasswordInvalidInput";

    explicit AccountErrorEvent(const std::string& messageKey, std::string type = ERROR)
        : AugmentedErrorEvent(std::make_exception_ptr(std::runtime_error(messageKey)), std::move(type)) {}
    std::string messageKey() const { return text(); }
    platform::EventPtr clone() const override { return std::make_shared<AccountErrorEvent>(*this); }
};

// A submitted address form; `useStateList` tells that the state was chosen
// from the country's list ("stateList") rather than typed ("state").
class AddressFormEvent : public mobile::ui::input::FormEvent {
public:
    static constexpr const char* EXISTING_ADDRESS_FORM_SUBMISSION = "existingAddressFormSubmission";
    static constexpr const char* NEW_ADDRESS_FORM_SUBMISSION = "newAddressFormSubmission";
    static constexpr const char* GUEST_ADDRESS_FORM_SUBMISSION = "guestAddressFormSubmission";

    static constexpr const char* FIELD_TITLE = "title";
    static constexpr const char* FIELD_FIRST_NAME = "name";
    static constexpr const char* FIELD_LAST_NAME = "lastName";
    static constexpr const char* FIELD_EMAIL = "email";
    static constexpr const char* FIELD_ADDRESS_ONE = "addressOne";
    static constexpr const char* FIELD_ADDRESS_TWO = "addressTwo";
    static constexpr const char* FIELD_CITY = "city";
    static constexpr const char* FIELD_STATE = "state";
    static constexpr const char* FIELD_STATE_LIST = "stateList";
    static constexpr const char* FIELD_POST_CODE = "postCode";
    static constexpr const char* FIELD_COUNTRY = "country";
    static constexpr const char* FIELD_PHONE = "phoneNumber";
    static constexpr const char* FIELD_MOBILE = "mobileNumber";
    static constexpr const char* FIELD_FAX = "faxNumber";
    static constexpr const char* FIELD_DESCRIPTION = "description";
    static constexpr const char* FIELD_DEFAULT_BILLING = "defaultBilling";

    AddressFormEvent(std::string type, std::shared_ptr<mobile::ui::input::IForm> form, bool useStateList)
        : FormEvent(std::move(type), std::move(form)), useStateList(useStateList) {}
    const bool useStateList;
    std::string getValue(const std::string& key) const {
        return form() ? form()->getFieldValue(key, std::string()).value_or("") : "";
    }
    platform::EventPtr clone() const override { return std::make_shared<AddressFormEvent>(*this); }
};

}  // namespace mobile::controller::navDef::events
