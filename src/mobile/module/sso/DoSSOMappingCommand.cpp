/*
 * Wires single sign-on into the application: one event starts a command, and two interfaces get
 * their singleton implementations.
 */
#include "mobile/module/sso/DoSSOMappingCommand.h"

#include "mobile/module/sso/AttemptSsoAutoLoginCommand.h"
#include "mobile/service/events/SingleSignOnEvent.h"
#include "mobile/module/sso/SingleSignOnServiceImpl.h"
#include "mobile/module/sso/SsoSessionRevival.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"

namespace mobile::module::sso {

using service::remote::SingleSignOnService;
using service::events::SingleSignOnEvent;

void DoSSOMappingCommand::execute() {
    commandMap().mapEvent<AttemptSsoAutoLoginCommand, SingleSignOnEvent>(SingleSignOnEvent::ATTEMPT_SSO_AUTO_LOGIN);
    injector().mapSingletonOf<SingleSignOnService, SingleSignOnServiceImpl>();
    // The constructor of SsoSessionRevival asks the injector for SingleSignOnService, so the
    // mapping above has to exist before a revival is first requested.
    injector().mapSingletonOf<service::remote::SocialSessionRevival, SsoSessionRevival>();
}

}  // namespace mobile::module::sso
