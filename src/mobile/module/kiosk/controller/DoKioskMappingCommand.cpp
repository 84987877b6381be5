#include "mobile/module/kiosk/controller/DoKioskMappingCommand.h"

#include "mobile/controller/navDef/events/NavEvents.h"
#include "mobile/module/kiosk/controller/byod/CheckStoreChangeCommand.h"
#include "mobile/module/kiosk/controller/byod/SetStoreCommand.h"
#include "platform/framework/CommandMap.h"

namespace mobile::module::kiosk {

using controller::navDef::events::BYODDataEvent;

void DoKioskMappingCommand::execute() {
    commandMap().mapEvent<CheckStoreChangeCommand, BYODDataEvent>(BYODDataEvent::STORE_CHANGE_REQUESTED);
    commandMap().mapEvent<SetStoreCommand, BYODDataEvent>(BYODDataEvent::STORE_CHANGE_CHECK_COMPLETE);
}

}  // namespace mobile::module::kiosk
