#pragma once

#include "platform/framework/Command.h"

namespace mobile::module::account {

// The account module's mappings, made when the sub-modules map themselves:
// the customer session at start-up, auto-login, the login chain, the
// preferences and the account lists, each event's commands in the order
// they run; then TransientAccountData as a singleton. "startupComplete"
// starts the customer set-up once, and not in the data-build run.
class DoAccountMappingCommand : public platform::Command {
public:
    void execute() override;
};

}  // namespace mobile::module::account
