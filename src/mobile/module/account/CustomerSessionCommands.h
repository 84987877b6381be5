#pragma once

#include <memory>
#include <vector>

#include "mobile/controller/stock/TransactionalCommand.h"
#include "mobile/model/domain/Customer.h"
#include "mobile/service/local/LocalPersistence.h"
#include "platform/core/Lifetime.h"
#include "platform/framework/Command.h"

namespace mobile::service::events {
class AccountServiceResponseEvent;
}

namespace mobile::module::account {

// "loadPreferencesRequest": appends the current customer's stored
// preferences, in the order read, to the account's list (not emptied first;
// a failed read adds nothing).
class LoadCustomerPreferencesCommand : public platform::Command {
public:
    void execute() override;

private:
    platform::Lifetime life_;  // the read answers only while the command lives
};

// "customerPreferenceSaveRequested": stores the carried preference (update
// or insert); nothing is announced and a failed save leaves it in memory.
class SaveCustomerPreferenceCommand : public platform::Command {
public:
    void execute() override;
};

// "startupComplete" (once; not in the BrisolaAir transfer mode): makes the
// last registered customer current when it can be logged in again without
// typing (by password or single sign-on), announcing "loadPreferencesRequest"
// then "existingCustomerPopulated"; otherwise "emptyCustomerCreationRequired".
class SetupCustomerCommand : public platform::Command {
public:
    void execute() override;

protected:
    // Whether a single sign-on auto-login is possible for the customer, as
    // the single sign-on service answers it.
    virtual bool isSingleSignOnPossible(const model::domain::Customer& customer) const;

private:
    platform::Lifetime life_;  // the read answers only while the command lives
};

// "emptyCustomerCreationRequired": makes the most recent stored empty
// customer (or guest) current, else stores a new one ("customerCreated").
// The retailer edition calls handleDummyCustomer with no records to force a
// new empty customer.
class UseEmptyCustomerCommand : public platform::Command {
public:
    void execute() override;

protected:
    virtual void handleDummyCustomer(const service::local::Records& records);

private:
    platform::Lifetime lifetime_;
};

// "customerCreated", "existingCustomerPopulated", "localGuestConverted":
// leaves the current customer exactly one temporary album ("local_tmp",
// remote id 0; the last read is kept, the photos of the others move to it and
// they go), then announces "localAlbumsRetrieved", also after a failed write.
class LoadAlbumsIfAvailableCommand : public controller::stock::TransactionalCommand {
public:
    using TransactionalCommand::TransactionalCommand;
    void execute() override;

protected:
    void transactionComplete(bool success) override;

private:
    void albumsRead(const service::local::Records& albums);
};

// "autoLoginRequest": a password auto-login, unless logged in, impossible
// (no customer, no password, a guest) or already running. The clear password
// exists only for the call.
class AttemptAutoLoginCommand : public platform::Command {
public:
    void execute() override;
};

// "accountAutoLoginResponse": an error ends a running auto-login with the
// error kept; a success clears the upload queues and updates the local
// customer from the answer (finaliseUpdate), opening the session and
// announcing "localCustomerSessionCreated". The login's own command builds
// on this: onCustomerUpdateRequested picks the local record to update.
class UpdateCustomerAfterLoginCommand : public platform::Command {
public:
    void execute() override;

protected:
    const service::events::AccountServiceResponseEvent& answer() const;
    virtual void onCustomerUpdateRequested(const platform::Value& customerVO);
    // Copies the answer onto the customer, stores it, sets the session and
    // the upload album, and announces "localCustomerSessionCreated".
    void finaliseUpdate(const model::domain::CustomerPtr& customer);
};

// "sessionValidate": asks the server whether the session still belongs to
// the current customer; a failed or foreign answer logs out locally. The
// event's callback hears whether the customer is still logged in.
class ValidateSessionCommand : public platform::Command {
public:
    void execute() override;

private:
    platform::Subscription answer_;
};

}  // namespace mobile::module::account
