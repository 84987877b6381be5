#pragma once

#include "platform/framework/Command.h"

namespace mobile::module::kiosk {

// The kiosk module's mapping (a sub-module): "storeChangeRequested" to the
// store change check and "storeChangeCheckComplete" to the store writer,
// both persistent. Its screens are registered with the module list's
// services (mapScreens in KioskModule.h).
class DoKioskMappingCommand : public platform::Command {
public:
    void execute() override;
};

}  // namespace mobile::module::kiosk
