/*
 * Maps two account screens to plain answer screens that go on or back, and binds the logout
 * request to a command that resets the session and leads home.
 */
#include "mobile/standins/account/AccountStandIns.h"

#include "mobile/controller/navDef/events/NavEvents.h"
#include "mobile/model/Account.h"
#include "mobile/module/navigation/NavManager.h"
#include "mobile/module/ui/StandInScreens.h"
#include "platform/framework/Command.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"

namespace mobile::standins::account {

namespace {
class LogoutCommand : public platform::Command {
public:
    // The account is optional, and without one logout still leads home. Clearing comes before the
    // process change, so whatever HomeProcess starts finds the account already cleared.
    void execute() override {
        if (auto account = injector().tryGet<model::Account>()) account->clear();
        injector().get<module::navigation::NavManager>()->setCurrentProcess("HomeProcess");
    }
};
}  // namespace

void mapStandIns(platform::Injector& injector, platform::CommandMap& commands) {
    using module::ui::StandInAnswer;
    for (const char* screen : {"LoginController", "AccountController"})
        module::ui::mapStandInScreen(injector, screen,
                                     {{StandInAnswer::continueWith("continueWithData"), StandInAnswer::goBack()}});
    using controller::navDef::events::AccountActionEvent;
    // The command is bound to the LOGOUT_REQUEST type of the event, so other account actions do
    // not run it.
    commands.mapEvent<LogoutCommand, AccountActionEvent>(AccountActionEvent::LOGOUT_REQUEST);
}

}  // namespace mobile::standins::account
