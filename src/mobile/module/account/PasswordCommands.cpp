#include "mobile/module/account/PasswordCommands.h"

#include "common/util/crypt/Obfuscator.h"
#include "mobile/model/Account.h"
#include "mobile/module/account/AccountEvents.h"
#include "mobile/module/account/TransientAccountData.h"
#include "mobile/service/events/AccountServiceResponseEvent.h"
#include "mobile/service/local/LocalPersistence.h"
#include "mobile/service/remote/AccountService.h"
#include "platform/framework/Injector.h"

namespace mobile::module::account {

using common::util::crypt::Obfuscator;

void RequestPasswordReminderEmailCommand::execute() {
    injector().get<service::remote::AccountService>()->requestForgottenPasswordEmail(
        eventAs<AccountFormEvent>().emailAddress());
}

void ResetPasswordCommand::execute() {
    const auto& form = eventAs<AccountFormEvent>();
    const std::string oldPassword = form.password(), newPassword = form.newPassword();
    auto customer = injector().get<model::Account>()->customer();
    const auto obfuscated = Obfuscator::encrypt(oldPassword);
    if (!customer || !obfuscated || customer->cryptedPassword.empty() || *obfuscated != customer->cryptedPassword) {
        refuse("incorrectOldPassword");
        return;
    }
    if (newPassword != form.newPasswordConfirm()) {
        refuse("newPasswordAndConfirmMismatch");
        return;
    }
    injector().get<TransientAccountData>()->rememberPassword(newPassword);
    injector().get<service::remote::AccountService>()->updatePassword(newPassword, oldPassword);
}

void ResetPasswordCommand::refuse(const std::string& messageKey) {
    dispatch<AccountErrorEvent>(messageKey, AccountErrorEvent::RESET_PASSWORD_INVALID_INPUT);
}

void SaveUpdatedPasswordCommand::execute() {
    if (eventAs<service::events::AccountServiceResponseEvent>().isErrorResponse()) return;
    auto customer = injector().get<model::Account>()->customer();
    auto transient = injector().get<TransientAccountData>();
    if (!customer || transient->rememberedCryptedPassword().empty()) return;
    customer->cryptedPassword = transient->rememberedCryptedPassword();
    transient->forgetPassword();
    injector().get<service::local::LocalPersistence>()->saveDomainObject(customer);
}

}  // namespace mobile::module::account
