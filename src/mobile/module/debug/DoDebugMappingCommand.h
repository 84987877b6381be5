#pragma once

#include "platform/framework/Command.h"

namespace mobile::module::debug {

// The last core module: registers the overlay's view (once per run) and
// installs the hidden square on the application's root view, whose double
// tap shows DebugLogOverlayController through the alert service.
class DoDebugMappingCommand : public platform::Command {
public:
    void execute() override;
};

}  // namespace mobile::module::debug
