#include "mobile/module/ApplicationModule.h"

#include <algorithm>
#include <cstddef>

#include "mobile/module/account/AccountDataCommands.h"
#include "mobile/module/analytics/controller/AnalyticsCommands.h"
#include "mobile/module/app/AppCommands.h"
#include "mobile/module/deeplink/DeepLinkCommands.h"
#include "mobile/module/design/controller/DoDesignMappingCommand.h"
#include "mobile/module/home/HomeModule.h"
#include "mobile/module/navigation/controller/DoNavMappingCommand.h"
#include "mobile/module/promotion/PromotionCommands.h"
#include "mobile/module/retailers/DownloadRetailerDataCommand.h"
#include "mobile/module/settings/DoSettingsMappingCommand.h"
#include "mobile/module/splash/SplashModule.h"
#include "mobile/module/ui/DoUIMappingCommand.h"
#include "mobile/service/media/MediaServices.h"
#include "mobile/standins/account/AccountStandIns.h"
#include "mobile/standins/cart/CartStandIns.h"
#include "mobile/standins/catalogue/CatalogueStandIns.h"
#include "mobile/standins/media/MediaStandIns.h"
#include "mobile/standins/retail/RetailStandIns.h"
#include "mobile/standins/shell/ShellStandIns.h"
#include "mobile/standins/sources/SourcesStandIns.h"
#include "platform/framework/Command.h"

namespace mobile::module {

namespace {

template <std::size_t N>
struct ModuleName {
    constexpr ModuleName(const char (&text)[N]) { std::copy_n(text, N, chars); }  // NOLINT: a literal names it
    char chars[N];
};

// The place of a module whose subsystem is not built yet: a command of its
// own per name, so each is mapped once like the real one, doing nothing
// (what the subsystem's screens need meanwhile is its stand-in's, bound in
// mapServices).
template <ModuleName Name>
class NotBuiltModule : public platform::Command {
public:
    void execute() override {}
};

using ModuleCommand = controller::startup::ApplicationModule::ModuleCommand;

template <class C>
ModuleCommand built(const char* name) {
    return controller::startup::ApplicationModule::command<C>(name);
}

template <ModuleName Name>
ModuleCommand notBuilt() {
    return controller::startup::ApplicationModule::command<NotBuiltModule<Name>>(Name.chars);
}

}  // namespace

std::vector<ModuleCommand> ApplicationModule::getCoreModules() const {
    return {
        built<analytics::controller::DoAnalyticsMappingCommand>("DoAnalyticsMappingCommand"),
        built<ui::DoUIMappingCommand>("DoUIMappingCommand"),
        built<navigation::controller::DoNavMappingCommand>("DoNavMappingCommand"),
        notBuilt<"DoRetailersMappingCommand">(),
        built<settings::DoSettingsMappingCommand>("DoSettingsMappingCommand"),
        notBuilt<"DoLanguageMappingCommand">(),
        notBuilt<"DoSourceMappingCommand">(),
        notBuilt<"DoSocialMappingCommand">(),
        notBuilt<"DoSSOMappingCommand">(),
        notBuilt<"DoSelectMediaMappingCommand">(),
        notBuilt<"DoEventsMappingCommand">(),
        notBuilt<"DoBrisolaAirMappingCommand">(),
        built<deeplink::DoDeepLinkMappingCommand>("DoDeepLinkMappingCommand"),
        notBuilt<"DoDebugMappingCommand">(),
    };
}

std::vector<ModuleCommand> ApplicationModule::getSubModules() const {
    app::DoAppMappingCommand::classLoaded();
    return {
        notBuilt<"DoLogisticsMappingCommand">(),
        notBuilt<"DoPaymentMappingCommand">(),
        notBuilt<"DoUploadMappingCommand">(),
        notBuilt<"DoAccountMappingCommand">(),
        built<promotion::DoPromotionMappingCommand>("DoPromotionMappingCommand"),
        notBuilt<"DoGuestMappingCommand">(),
        notBuilt<"DoAlbumsMappingCommand">(),
        notBuilt<"DoCartMappingCommand">(),
        notBuilt<"DoSelectAppModeMappingCommand">(),
        notBuilt<"DoSVGMappingCommand">(),
        built<design::controller::DoDesignMappingCommand>("DoDesignMappingCommand"),
        notBuilt<"DoProductMappingCommand">(),
        notBuilt<"DoSummaryMappingCommand">(),
        notBuilt<"DoStoreMappingCommand">(),
        built<app::DoAppMappingCommand>("DoAppMappingCommand"),
        notBuilt<"DoKioskMappingCommand">(),
        notBuilt<"DoConnectionMappingCommand">(),
        notBuilt<"DoTalgroveMappingCommand">(),
    };
}

void ApplicationModule::mapServices(platform::Injector& injector, platform::CommandMap& commands) const {
    service::media::mapMediaServices(injector);
    account::mapAccountData(injector, commands);
    retailers::mapRetailerDataCommands(commands);
    standins::shell::mapStandIns(injector, commands);
    standins::retail::mapStandIns(injector, commands);
    standins::account::mapStandIns(injector, commands);
    standins::sources::mapStandIns(injector, commands);
    standins::media::mapStandIns(injector, commands);
    standins::catalogue::mapStandIns(injector, commands);
    standins::cart::mapStandIns(injector, commands);
    splash::mapScreens(injector);
    home::mapScreens(injector);
}

}  // namespace mobile::module
