#pragma once

#include <memory>

#include "mobile/controller/stock/TransactionalCommand.h"
#include "mobile/module/account/CustomerSessionCommands.h"
#include "platform/core/Lifetime.h"

namespace mobile::module::account {

// "loginFormSubmission": keeps the e-mail address and the password
// (obfuscated only) and asks the server to log in.
class LoginCommand : public platform::Command {
public:
    void execute() override;
};

// "accountLoginResponse", "accountRegistrationResponse": finds the local
// record of the server's customer or makes one, and carries the pre-login
// customer's local data (saved cart, temporary album, preferences, social
// tokens, login id) over to it, in one transaction of priority 500, only
// when that customer is the empty customer or a guest. Another registered
// customer keeps its record and data; only the single sign-on token that
// made this login moves (the new record is then linked, without password,
// and the other record's copy is emptied). Then finaliseUpdate.
class CustomerFindOrCreateCommand : public UpdateCustomerAfterLoginCommand {
protected:
    void onCustomerUpdateRequested(const platform::Value& customerVO) override;

private:
    void found(const service::local::Records& records, std::int64_t remoteId);
    void takeOverFrom(const model::domain::CustomerPtr& previous, const model::domain::CustomerPtr& record);
    void leaveToItsOwner(const model::domain::CustomerPtr& previous, model::domain::CustomerPtr record);
    void adoptCurrent(const model::domain::CustomerPtr& current);
    void keepPassword();
    platform::Lifetime lifetime_;
};

// "localCustomerSessionCreated": asks the server to merge the guest's
// account into the customer's (not for a single sign-on, whose call carries
// the guest), or announces "localGuestConverted" at once.
class ConvertGuestCommand : public platform::Command {
public:
    void execute() override;

private:
    void convert();
    platform::Lifetime life_;  // the read answers only while the command lives
};

// "guestConversionResponse": a failed conversion marks the photos uploaded to
// the guest's album for upload again; then "localGuestConverted".
class ResetGuestImagesCommand : public controller::stock::TransactionalCommand {
public:
    using TransactionalCommand::TransactionalCommand;
    void execute() override;

protected:
    void transactionComplete(bool success) override;
};

// "localAlbumsRetrieved" within a login: re-points the photos uploaded to the
// guest's album to the account's, then "localGuestImageConverted".
class ConvertGuestImagesCommand : public controller::stock::TransactionalCommand {
public:
    using TransactionalCommand::TransactionalCommand;
    void execute() override;

protected:
    void transactionComplete(bool success) override;
};

// "localGuestImageConverted" (first): clears the guest account and deletes
// the guest's record unless it became the customer's.
class DeleteGuestAccountCommand : public platform::Command {
public:
    void execute() override;
};

// "localGuestImageConverted" (second): updates the push subscription and
// announces "loginComplete".
class PostLoginReturnCommand : public platform::Command {
public:
    void execute() override;
};

}  // namespace mobile::module::account
