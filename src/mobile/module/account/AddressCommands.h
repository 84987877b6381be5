#pragma once

#include "platform/framework/Command.h"

namespace mobile::module::account {

// The address book's changes, sent as AddressVO records (the keys of the
// backend's address book) and kept in the account once the backend agrees:
// - "newAddressFormSubmission": CreateAddressCommand fills a record from
//   the form (a missing field gives ""; "ADDRESS_BOOK_ID" 0), keeps it as
//   TransientAccountData.addressVOSubmitted and calls createAddress.
// - "existingAddressFormSubmission": UpdateAddressCommand fills one for
//   TransientAccountData.addressForEditing: its id and description, the
//   country and state of FormUtil, every other key from the form or, where
//   the form lacks it, from the address; kept, then updateAddress.
// - "createAddressResponse": AddCreatedAddressToAccountModelCommand adds
//   the kept record as an Address whose id is the answer, to the account.
// - "addressUpdateResponse": LocallyUpdateAddressCommand copies the kept
//   record into the edited address (when both exist and their ids agree;
//   else it logs and stops) and announces its change.
// A new billing address stops every other address being one. An error
// answer changes nothing.
class CreateAddressCommand : public platform::Command {
public:
    void execute() override;
};

class UpdateAddressCommand : public platform::Command {
public:
    void execute() override;
};

class AddCreatedAddressToAccountModelCommand : public platform::Command {
public:
    void execute() override;
};

class LocallyUpdateAddressCommand : public platform::Command {
public:
    void execute() override;
};

}  // namespace mobile::module::account
