#include "mobile/standins/shell/ShellStandIns.h"

#include "common/util/logging/Log.h"
#include "mobile/controller/navDef/FlowServices.h"
#include "mobile/controller/startup/ApplicationModules.h"
#include "mobile/module/navigation/NavProcess.h"
#include "mobile/module/navigation/NavRegistry.h"
#include "mobile/module/home/HomeModule.h"
#include "mobile/module/navigation/controller/DoNavMappingCommand.h"
#include "mobile/module/splash/SplashModule.h"
#include "mobile/module/ui/DoUIMappingCommand.h"
#include "mobile/module/ui/StandInScreens.h"
#include "mobile/standins/account/AccountStandIns.h"
#include "mobile/standins/cart/CartStandIns.h"
#include "mobile/standins/catalogue/CatalogueStandIns.h"
#include "mobile/standins/media/MediaStandIns.h"
#include "mobile/standins/retail/RetailStandIns.h"
#include "mobile/standins/sources/SourcesStandIns.h"
#include "mobile/ui/controls/Button.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"

namespace mobile::standins::shell {

using common::util::logging::Log;
using module::ui::StandInAnswer;

namespace {

class LoggedDeepLinks : public controller::navDef::DeepLinkService {
public:
    void initialise() override { Log::i("deep-link session initialised", "DeepLinkService"); }
};

class LoggedAnalytics : public controller::navDef::Analytics {
public:
    void track(const std::string& event, const platform::Value& properties) override {
        Log::i(event + " " + properties.toString(), "Analytics");
    }
};

}  // namespace

void mapStandIns(platform::CommandMap& commands) {
    auto& in = commands.injector();
    module::splash::mapScreens(in);
    module::home::mapScreens(in);
    for (const char* screen : {"SettingsController", "LanguagesListController"})
        module::ui::mapStandInScreen(in, screen, {{StandInAnswer::continueWith("continueWithData"), StandInAnswer::goBack()}});
    in.mapSingletonOf<controller::navDef::DeepLinkService, LoggedDeepLinks>();
    in.mapSingletonOf<controller::navDef::Analytics, LoggedAnalytics>();
}

void installModuleList() {
    using List = controller::startup::ApplicationModules::List;
    List list;
    list.core = {
        [](platform::CommandMap& m) { m.execute<module::ui::DoUIMappingCommand>(); },
        [](platform::CommandMap& m) { m.execute<module::navigation::controller::DoNavMappingCommand>(); },
        [](platform::CommandMap& m) {
            mapStandIns(m);
            retail::mapStandIns(m);
            account::mapStandIns(m);
            sources::mapStandIns(m.injector());
            media::mapStandIns(m.injector());
            catalogue::mapStandIns(m.injector());
            cart::mapStandIns(m.injector());
            cart::mapCommands(m);
        },
    };
    controller::startup::ApplicationModules::install(std::move(list));
}

}  // namespace mobile::standins::shell
