#include "mobile/standins/shell/ShellStandIns.h"

#include "mobile/module/ui/StandInScreens.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"

namespace mobile::standins::shell {

using module::ui::StandInAnswer;

void mapStandIns(platform::Injector& in, platform::CommandMap&) {
    for (const char* screen : {"SettingsController", "LanguagesListController"})
        module::ui::mapStandInScreen(in, screen, {{StandInAnswer::continueWith("continueWithData"), StandInAnswer::goBack()}});
}

}  // namespace mobile::standins::shell
