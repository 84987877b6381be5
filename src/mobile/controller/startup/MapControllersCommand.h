#pragma once

#include <functional>

#include "platform/framework/Command.h"
#include "platform/framework/CommandMap.h"

namespace mobile::controller::startup {

// First of "mapping": the 106 event-to-command mappings of the running
// application (event strings exactly as the backend and the other modules
// send them, misspellings included); PipelineCommands.h names the stock
// pipeline's commands as the table does.
class MapControllersCommand : public platform::Command {
public:
    void execute() override;

    // Run on the command map after every context's mappings, before any
    // of them can fire: tests put their fakes of the backend's side here,
    // so contexts made by a reset get them too. Empty in the application.
    static std::function<void(platform::CommandMap&)>& afterMappingForTesting();

private:
    void mapServerInfo(platform::CommandMap& m);
    void mapNotices(platform::CommandMap& m);
    void mapSoftware(platform::CommandMap& m);
};

}  // namespace mobile::controller::startup
