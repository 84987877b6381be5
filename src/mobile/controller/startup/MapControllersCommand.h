#pragma once

#include "platform/framework/Command.h"

namespace mobile::controller::startup {

// First of "mapping": the event-to-command mappings of the running
// application. Rows join as their commands land (the persistence, backend,
// stock and flow subsystems bring theirs).
class MapControllersCommand : public platform::Command {
public:
    void execute() override;
};

}  // namespace mobile::controller::startup
