#pragma once

// The least of the retailer, app-mode and store selection (subsystem 21)
// that the start-up and the flows use, until it lands: its step of the
// generic build; the retailer, mode, store, BrisolaAir-home and transfer
// screens (each with a button per answer, with the demo data); the transfer
// destination "TransferSelectMediaAdapter"; and the handling of
// "setSelctedRetailer" (saved through the properties, then
// "selectedRetailerSaved" or "setSelctedRetailerError"),
// "appModeChangeRequested" and "storeChangeRequested" (the mode, and store,
// written as the user's change, the cart emptied, the full reload asked
// for). The retailer module's own mapping replaces these and this folder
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

// Registers InitGenericCommand as the chain's step of that name, the screens,
// the transfer destination and the three commands above.
void mapStandIns(platform::Injector& injector, platform::CommandMap& commands);

}  // namespace mobile::standins::retail
