#include "mobile/controller/startup/MapControllersCommand.h"

#include "mobile/controller/software/ResetSoftwareCommand.h"
#include "mobile/controller/software/events/ResetSoftwareEvent.h"
#include "platform/framework/CommandMap.h"

namespace mobile::controller::startup {

using software::events::ResetSoftwareEvent;
using software::events::ShutdownEvent;

void MapControllersCommand::execute() {
    auto& m = commandMap();
    m.mapEvent<software::ResetSoftwareCommand, ResetSoftwareEvent>(ResetSoftwareEvent::RESET_SOFTWARE_DATA_REQUESTED);
    m.mapEvent<software::ShutdownRequestCommand, ShutdownEvent>(ShutdownEvent::SHUTDOWN_REQUESTED);
}

}  // namespace mobile::controller::startup
