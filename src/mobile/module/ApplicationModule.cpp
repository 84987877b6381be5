#include "mobile/module/ApplicationModule.h"

#include <algorithm>
#include <cstddef>

#include "mobile/module/analytics/controller/AnalyticsCommands.h"
#include "mobile/module/app/AppCommands.h"
#include "mobile/module/deeplink/DeepLinkCommands.h"
#include "mobile/module/navigation/controller/DoNavMappingCommand.h"
#include "mobile/module/promotion/PromotionCommands.h"
#include "mobile/module/settings/DoSettingsMappingCommand.h"
#include "mobile/module/ui/DoUIMappingCommand.h"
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

using StandIns = void (*)(platform::CommandMap&);

template <std::size_t N>
struct ModuleName {
    constexpr ModuleName(const char (&text)[N]) { std::copy_n(text, N, chars); }  // NOLINT: a literal names it
    char chars[N];
};

// The place of a module whose subsystem is not built yet: a command of its
// own per name (so each is mapped once, like the real one), running the
// stand-in registration given, if any.
template <ModuleName Name, StandIns standIns = nullptr>
class NotBuiltModule : public platform::Command {
public:
    void execute() override {
        if constexpr (standIns != nullptr) standIns(commandMap());
    }
};

template <class C>
ApplicationModule::Module built(const char* name) {
    return ApplicationModule::Module::of<C>(name);
}

template <ModuleName Name, StandIns standIns = nullptr>
ApplicationModule::Module notBuilt() {
    return ApplicationModule::Module::of<NotBuiltModule<Name, standIns>>(Name.chars);
}

void sourcesStandIns(platform::CommandMap& m) { standins::sources::mapStandIns(m.injector()); }
// The kiosk transfer and the embedded graphics, which the BrisolaAir module
// and the screens take from the media services.
void mediaStandIns(platform::CommandMap& m) { standins::media::mapStandIns(m.injector()); }
void catalogueStandIns(platform::CommandMap& m) { standins::catalogue::mapStandIns(m.injector()); }
void cartStandIns(platform::CommandMap& m) {
    standins::cart::mapStandIns(m.injector());
    standins::cart::mapCommands(m);
}

}  // namespace

ApplicationModule::List ApplicationModule::getCoreModules() {
    return {
        built<analytics::controller::DoAnalyticsMappingCommand>("DoAnalyticsMappingCommand"),
        built<ui::DoUIMappingCommand>("DoUIMappingCommand"),
        built<navigation::controller::DoNavMappingCommand>("DoNavMappingCommand"),
        notBuilt<"DoRetailersMappingCommand", &standins::retail::mapStandIns>(),
        built<settings::DoSettingsMappingCommand>("DoSettingsMappingCommand"),
        notBuilt<"DoLanguageMappingCommand", &standins::shell::mapStandIns>(),
        notBuilt<"DoSourceMappingCommand", &sourcesStandIns>(),
        notBuilt<"DoSocialMappingCommand">(),
        notBuilt<"DoSSOMappingCommand", &standins::account::mapStandIns>(),
        notBuilt<"DoSelectMediaMappingCommand">(),
        notBuilt<"DoEventsMappingCommand">(),
        notBuilt<"DoBrisolaAirMappingCommand", &mediaStandIns>(),
        built<deeplink::DoDeepLinkMappingCommand>("DoDeepLinkMappingCommand"),
        notBuilt<"DoDebugMappingCommand">(),
    };
}

ApplicationModule::List ApplicationModule::getSubModules() {
    app::DoAppMappingCommand::classLoaded();
    return {
        notBuilt<"DoLogisticsMappingCommand">(),
        notBuilt<"DoPaymentMappingCommand">(),
        notBuilt<"DoUploadMappingCommand", &cartStandIns>(),
        notBuilt<"DoAccountMappingCommand">(),
        built<promotion::DoPromotionMappingCommand>("DoPromotionMappingCommand"),
        notBuilt<"DoGuestMappingCommand">(),
        notBuilt<"DoAlbumsMappingCommand">(),
        notBuilt<"DoCartMappingCommand">(),
        notBuilt<"DoSelectAppModeMappingCommand">(),
        notBuilt<"DoSVGMappingCommand", &catalogueStandIns>(),
        notBuilt<"DoDesignMappingCommand">(),
        notBuilt<"DoProductMappingCommand">(),
        notBuilt<"DoSummaryMappingCommand">(),
        notBuilt<"DoStoreMappingCommand">(),
        built<app::DoAppMappingCommand>("DoAppMappingCommand"),
        notBuilt<"DoKioskMappingCommand">(),
        notBuilt<"DoConnectionMappingCommand">(),
        notBuilt<"DoTalgroveMappingCommand">(),
    };
}

void ApplicationModule::install() {
    controller::startup::ApplicationModules::install({&getCoreModules, &getSubModules});
}

}  // namespace mobile::module
