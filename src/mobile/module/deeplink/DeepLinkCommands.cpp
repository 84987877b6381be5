/*
 * Maps the deep-link service and reopens its session whenever the application is invoked.
 */
#include "mobile/module/deeplink/DeepLinkCommands.h"

#include "common/util/logging/Log.h"
#include "mobile/controller/startup/events/AppEvent.h"
#include "mobile/module/deeplink/DeepLinkServiceImpl.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"

namespace mobile::module::deeplink {

using controller::startup::events::AppEvent;

void DoDeepLinkMappingCommand::execute() {
    injector().mapSingleton<DeepLinkServiceImpl>();
    // The alias makes both types lead to the same singleton, so the session reopened on an
    // invocation belongs to the object the flows initialise.
    injector().mapAlias<controller::navDef::DeepLinkService, DeepLinkServiceImpl>();
    commandMap().mapEvent<DeepLinkInvokeCommand, AppEvent>(AppEvent::APP_INVOKED);
}

void DeepLinkInvokeCommand::execute() {
    common::util::logging::Log::d("execute()", TAG);
    // Relies on the mapping made above, which is in place before this command can be triggered by
    // the event.
    injector().get<DeepLinkServiceImpl>()->initSession();
}

}  // namespace mobile::module::deeplink
