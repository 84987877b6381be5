#pragma once

#include "platform/framework/Command.h"

namespace mobile::module::account {

// "forgottenPasswordFormSubmission": asks the backend to send the reminder
// e-mail to the form's "emailAddress"; the login flow shows the answer.
class RequestPasswordReminderEmailCommand : public platform::Command {
public:
    void execute() override;
};

// "resetPasswordFormSubmission": the old password must be the stored one and
// the new one typed twice alike (case counts), checked in that order; a
// refusal is "resetPasswordInvalidInput" with "incorrectOldPassword" or
// "newPasswordAndConfirmMismatch" and nothing goes to the backend. Otherwise
// the new password is remembered (obfuscated) and the change asked for.
class ResetPasswordCommand : public platform::Command {
public:
    void execute() override;

private:
    void refuse(const std::string& messageKey);
};

// "passwordUpdateResponse": once the backend agrees, the remembered new
// password replaces the customer's and the record is stored; an error reply
// changes nothing.
class SaveUpdatedPasswordCommand : public platform::Command {
public:
    void execute() override;
};

}  // namespace mobile::module::account
