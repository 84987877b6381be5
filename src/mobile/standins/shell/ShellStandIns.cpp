#include "mobile/standins/shell/ShellStandIns.h"

#include "mobile/module/ui/StandInScreens.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"

namespace mobile::standins::shell {

using module::ui::StandInAnswer;

void mapStandIns(platform::Injector& in, platform::CommandMap&) {
    module::ui::mapStandInScreen(in, "SocialAccountsController", {{StandInAnswer::text("No social account is connected.")}});
}

}  // namespace mobile::standins::shell
