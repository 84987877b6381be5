#pragma once

// The least of the retailer, app-mode and store selection (subsystem 21)
// that the start-up uses, until it lands: its step of the generic build. The
// retailer module's own mapping replaces the registration and this folder
// goes.

#include "platform/framework/Command.h"

namespace platform {
class CommandMap;
class Injector;
}  // namespace platform

namespace mobile::standins::retail {

// "softwareVersionForGenericValidated": prepares the device photo source and
// preview sizes for the generic build's screens; nothing to prepare without them.
class InitGenericCommand : public platform::Command {
public:
    void execute() override {}
};

// Registers InitGenericCommand as the chain's step of that name.
void mapStandIns(platform::Injector& injector, platform::CommandMap& commands);

}  // namespace mobile::standins::retail
