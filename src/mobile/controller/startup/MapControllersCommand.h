#pragma once

#include "platform/framework/Command.h"
#include "platform/framework/CommandMap.h"

namespace mobile::controller::startup {

// First of "mapping": the event-to-command mappings of the running
// application. Rows join as their commands land (the persistence, backend,
// stock and flow subsystems bring theirs).
class MapControllersCommand : public platform::Command {
public:
    void execute() override;

private:
    void mapServerInfo(platform::CommandMap& m);
    void mapNotices(platform::CommandMap& m);
    void mapSoftware(platform::CommandMap& m);
};

}  // namespace mobile::controller::startup
