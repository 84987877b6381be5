/*
 * Connects the app-mode events to the commands that handle them and registers the selection
 * screen. Until it has run, the events mapped here start none of these commands.
 */
#include "mobile/module/selectAppMode/DoSelectAppModeMappingCommand.h"

#include "mobile/module/navigation/NavRegistry.h"
#include "mobile/module/selectAppMode/AppModeSelectionController.h"
#include "mobile/module/selectAppMode/ModeChangeCommands.h"
#include "mobile/module/selectAppMode/ModeSettingsCommands.h"
#include "mobile/service/stock/sync/AppModeEvent.h"
#include "platform/framework/CommandMap.h"

namespace mobile::module::selectAppMode {

using service::stock::sync::AppModeEvent;

void DoSelectAppModeMappingCommand::execute() {
    auto& m = commandMap();
    // The four mappings listen for the same event class and differ only in the event type, so each
    // type leads to a single command here.
    m.mapEvent<ChangeAppModeCommand, AppModeEvent>(AppModeEvent::APP_MODE_CHANGE_REQUESTED);
    m.mapEvent<UpdateModeSettingsCommand, AppModeEvent>(AppModeEvent::APP_MODE_SETTINGS_UPDATE_REQUESTED);
    m.mapEvent<NotifyOfInvalidModeSettingsCommand, AppModeEvent>(AppModeEvent::APP_MODE_SETTINGS_INVALIDATED);
    m.mapEvent<ChangeBrisolaAirModeCommand, AppModeEvent>(AppModeEvent::APP_MODE_BRISOLA_AIR_CHANGED);
    // Registers the screen so that a navigation process can open it by name.
    navigation::mapScreen<AppModeSelectionController>(injector());
}

}  // namespace mobile::module::selectAppMode
