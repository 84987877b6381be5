#pragma once

#include "platform/framework/Command.h"

namespace mobile::controller::startup::standins {

// A command whose subsystem is not in this build yet: it only logs that it
// was asked, so its row of the running mappings is in place and its event
// heard until the real command lands.
class NotYetBuiltCommand : public platform::Command {
public:
    void execute() override;

protected:
    NotYetBuiltCommand(const char* name, const char* subsystem) : name_(name), subsystem_(subsystem) {}

private:
    const char* name_;
    const char* subsystem_;
};

}  // namespace mobile::controller::startup::standins
