#include "mobile/module/settings/DoSettingsMappingCommand.h"

#include "mobile/module/settings/AppSettings.h"
#include "platform/framework/Injector.h"

namespace mobile::module::settings {

void DoSettingsMappingCommand::execute() { injector().mapSingleton<AppSettings>(); }

}  // namespace mobile::module::settings
