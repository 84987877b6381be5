#pragma once

#include "platform/core/Value.h"
#include "platform/framework/Command.h"

namespace mobile::ui::input {
class IForm;
}

namespace mobile::module::account {

// The registration record's fields that a form holds, by the pairing of the
// form-event constants ("FIELD_" + the record key): texts as typed (none
// gives ""), ACCEPT_MARKETING as 1 or 0; fields the form lacks are left out.
// The terms and privacy ticks are never sent.
platform::Value registrationFields(const mobile::ui::input::IForm& form);

// "registrationFormSubmission": a registration record from the form; the
// typed password remembered (obfuscated); the account service's register,
// answered by "accountRegistrationResponse".
class RegisterCommand : public platform::Command {
public:
    void execute() override;
};

// "updateRegistrationFormSubmission", "customerDetailsFormSubmission":
// the current customer's id ("CUSTOMER_ID") and the form's fields, with a
// remembered password added as "PASSWORD"; the event kept for the answer
// ("customerDetailsUpdateResponse"). "loginWithUpdateRegistrationFormSubmission":
// the same fields go with a login as the remembered e-mail address and
// password, answered as a login.
class UpdateCustomerDetailsCommand : public platform::Command {
public:
    void execute() override;
};

// "customerDetailsUpdateResponse": on success, the kept form's values move
// into the current customer (its own properties only; integers and truth
// values converted), a remembered password becomes the stored one and is
// forgotten, and the customer is saved. An error changes nothing.
class LocallyUpdateCustomerCommand : public platform::Command {
public:
    void execute() override;
};

}  // namespace mobile::module::account
