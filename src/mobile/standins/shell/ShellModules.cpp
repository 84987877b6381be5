#include "mobile/standins/shell/ShellModules.h"

#include "mobile/module/account/AccountDataCommands.h"
#include "mobile/module/design/controller/DoDesignMappingCommand.h"
#include "mobile/module/navigation/controller/DoNavMappingCommand.h"
#include "mobile/module/retailers/DownloadRetailerDataCommand.h"
#include "mobile/module/ui/DoUIMappingCommand.h"
#include "mobile/service/media/MediaServices.h"
#include "mobile/standins/account/AccountStandIns.h"
#include "mobile/standins/cart/CartStandIns.h"
#include "mobile/standins/catalogue/CatalogueStandIns.h"
#include "mobile/standins/media/MediaStandIns.h"
#include "mobile/standins/retail/RetailStandIns.h"
#include "mobile/standins/shell/ShellStandIns.h"
#include "mobile/standins/sources/SourcesStandIns.h"

namespace mobile::standins::shell {

std::vector<ShellModules::ModuleCommand> ShellModules::getCoreModules() const {
    return {command<module::ui::DoUIMappingCommand>, command<module::navigation::controller::DoNavMappingCommand>};
}

std::vector<ShellModules::ModuleCommand> ShellModules::getSubModules() const {
    return {command<module::design::controller::DoDesignMappingCommand>};
}

void ShellModules::mapServices(platform::Injector& injector, platform::CommandMap& commands) const {
    service::media::mapMediaServices(injector);
    module::account::mapAccountData(injector, commands);
    module::retailers::mapRetailerDataCommands(commands);
    shell::mapStandIns(injector, commands);
    retail::mapStandIns(injector, commands);
    account::mapStandIns(injector, commands);
    sources::mapStandIns(injector, commands);
    media::mapStandIns(injector, commands);
    catalogue::mapStandIns(injector, commands);
    cart::mapStandIns(injector, commands);
}

}  // namespace mobile::standins::shell
