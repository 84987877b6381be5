#include "mobile/module/settings/DoSettingsMappingCommand.h"

#include "mobile/service/local/AppSettings.h"
#include "platform/framework/Injector.h"

namespace mobile::module::settings {

void DoSettingsMappingCommand::execute() { injector().mapSingleton<service::local::AppSettings>(); }

}  // namespace mobile::module::settings
