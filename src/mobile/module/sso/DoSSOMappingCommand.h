#pragma once

#include "platform/framework/Command.h"

namespace mobile::module::sso {

// Among the core modules, in every mode: "attemptSsoAutoLogin" to
// AttemptSsoAutoLoginCommand, the single sign-on service as a singleton, and
// the session restorer's single sign-on revival.
class DoSSOMappingCommand : public platform::Command {
public:
    void execute() override;
};

}  // namespace mobile::module::sso
