#include "mobile/standins/shell/ShellStandIns.h"

#include "common/util/logging/Log.h"
#include "mobile/controller/navDef/FlowServices.h"
#include "mobile/controller/startup/ApplicationModules.h"
#include "mobile/model/Stock.h"
#include "mobile/model/domain/Maincat.h"
#include "mobile/module/navigation/NavProcess.h"
#include "mobile/module/navigation/NavRegistry.h"
#include "mobile/module/navigation/controller/DoNavMappingCommand.h"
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

// The least home: one button per main category of the stock.
class HomeScreenController : public module::ui::NavScreenController {
public:
    BRISOLA_NAV_CLASS(HomeScreenController, NavScreenController)
    using NavScreenController::NavScreenController;

protected:
    std::optional<std::string> title() const override { return std::string(CLASS_NAME); }
    ::ui::view::ViewPtr createContentView() override {
        module::ui::StandInSpec spec;
        if (stock && stock->maincats())
            for (const auto& maincat : *stock->maincats())
                if (maincat)
                    spec.answers.push_back(StandInAnswer::continueWith(
                        maincat->description, [maincat](platform::Injector&) { return module::navigation::NavData(maincat); }));
        return module::ui::buildStandInContent(*inflater, CLASS_NAME, spec, *this, clicks_);
    }

private:
    std::vector<platform::ScopedConnection> clicks_;
};

class LoggedDeepLinks : public controller::navDef::DeepLinkService {
public:
    void initialise() override { Log::i("deep-link session initialised", "DeepLinkService"); }
};

}  // namespace

void mapStandIns(platform::CommandMap& commands) {
    auto& in = commands.injector();
    module::ui::mapStandInScreen(in, "SplashScreenController", {{}, true});
    module::navigation::mapScreen<HomeScreenController>(in);
    for (const char* screen : {"SettingsController", "LanguagesListController"})
        module::ui::mapStandInScreen(in, screen, {{StandInAnswer::continueWith("continueWithData"), StandInAnswer::goBack()}});
    in.mapSingletonOf<controller::navDef::DeepLinkService, LoggedDeepLinks>();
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
