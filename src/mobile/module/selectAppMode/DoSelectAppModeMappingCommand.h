#pragma once

#include "platform/framework/Command.h"

namespace mobile::module::selectAppMode {

// The app-mode module's mapping (a sub-module, so none of this exists while
// a generic build waits for its retailer): the mode change, the run-time
// update of the mode settings, the invalid-settings alert and the change of
// the transfer-only state, each persistent; and the mode selection screen
// under its name.
class DoSelectAppModeMappingCommand : public platform::Command {
public:
    void execute() override;
};

}  // namespace mobile::module::selectAppMode
