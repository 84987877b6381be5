#include "mobile/standins/shell/ShellModules.h"

#include "mobile/module/account/AccountDataCommands.h"
#include "mobile/module/design/controller/DoDesignMappingCommand.h"
#include "mobile/module/retailers/DownloadRetailerDataCommand.h"
#include "mobile/service/media/MediaServices.h"
#include "mobile/standins/catalogue/TextRendering.h"
#include "mobile/standins/navigation/NavigationStandIns.h"
#include "mobile/standins/retail/RetailStandIns.h"
#include "mobile/standins/sources/SourcesStandIns.h"

namespace mobile::standins::shell {

std::vector<ShellModules::ModuleCommand> ShellModules::getSubModules() const {
    return {command<module::design::controller::DoDesignMappingCommand>};
}

void ShellModules::mapServices(platform::Injector& injector, platform::CommandMap& commands) const {
    service::media::mapMediaServices(injector);
    navigation::mapStandIns(injector, commands);
    catalogue::mapStandIns(injector, commands);
    sources::mapStandIns(injector, commands);
    retail::mapStandIns(injector, commands);
    module::account::mapAccountData(injector, commands);
    module::retailers::mapRetailerDataCommands(commands);
}

}  // namespace mobile::standins::shell
