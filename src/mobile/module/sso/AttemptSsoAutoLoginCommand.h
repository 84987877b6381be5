#pragma once

#include "platform/core/Lifetime.h"
#include "platform/framework/Command.h"

namespace mobile::module::sso {

// "attemptSsoAutoLogin": unless an auto-login already runs, revives the
// Facebook service from its stored token and then logs in with it
// ("accountAutoLoginResponse" follows, handled like every auto-login). A
// token that cannot be revived is emptied on the current record, which is
// stored, and "ssoAutoLoginFailed" is announced.
class AttemptSsoAutoLoginCommand : public platform::Command {
public:
    void execute() override;

private:
    void revived(bool success);
    platform::Lifetime life_;  // the revival answers only while the command lives
};

}  // namespace mobile::module::sso
