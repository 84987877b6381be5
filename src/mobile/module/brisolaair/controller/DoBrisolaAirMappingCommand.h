#pragma once

#include "platform/framework/Command.h"

namespace mobile::module::brisolaair {

// The BrisolaAir module's mapping (a core module): the wireless photo
// transfer service and the one transfer destination
// (TransferSelectMediaAdapter, also the media selection's destination of
// that name). Its screens are registered with the module list's services
// (mapScreens in BrisolaAirModule.h).
class DoBrisolaAirMappingCommand : public platform::Command {
public:
    void execute() override;
};

}  // namespace mobile::module::brisolaair
