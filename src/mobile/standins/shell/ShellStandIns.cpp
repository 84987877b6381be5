#include "mobile/standins/shell/ShellStandIns.h"

#include "mobile/model/Stock.h"
#include "mobile/model/domain/Maincat.h"
#include "mobile/module/navigation/NavProcess.h"
#include "mobile/module/navigation/NavRegistry.h"
#include "mobile/module/ui/StandInScreens.h"
#include "mobile/ui/controls/Button.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"

namespace mobile::standins::shell {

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

}  // namespace

void mapStandIns(platform::Injector& in, platform::CommandMap&) {
    module::ui::mapStandInScreen(in, "SplashScreenController", {{}, true});
    module::navigation::mapScreen<HomeScreenController>(in);
    for (const char* screen : {"SettingsController", "LanguagesListController"})
        module::ui::mapStandInScreen(in, screen, {{StandInAnswer::continueWith("continueWithData"), StandInAnswer::goBack()}});
}

}  // namespace mobile::standins::shell
