#include "mobile/controller/startup/MapControllersCommand.h"

#include "mobile/controller/software/ResetSoftwareCommand.h"
#include "mobile/controller/software/events/ResetSoftwareEvent.h"
#include "mobile/controller/notifications/AutomaticNotificationEvent.h"
#include "mobile/controller/notifications/NoticeCommands.h"
#include "mobile/controller/notifications/standins/NoticeServices.h"
#include "platform/framework/CommandMap.h"

namespace mobile::controller::startup {

using software::events::ResetSoftwareEvent;
using software::events::ShutdownEvent;

void MapControllersCommand::execute() {
    auto& m = commandMap();
    m.mapEvent<software::ResetSoftwareCommand, ResetSoftwareEvent>(ResetSoftwareEvent::RESET_SOFTWARE_DATA_REQUESTED);
    m.mapEvent<software::ShutdownRequestCommand, ShutdownEvent>(ShutdownEvent::SHUTDOWN_REQUESTED);
    mapNotices(m);
}

void MapControllersCommand::mapNotices(platform::CommandMap& m) {
    using namespace notifications;
    using standins::PushNotificaitonEvent;
    using standins::SynchronisationEvent;
    m.mapEvent<EnableAutomaticNotificationsCommand, AutomaticNotificationEvent>(AutomaticNotificationEvent::ENABLE);
    m.mapEvent<DisableAutomaticNotificationsCommand, AutomaticNotificationEvent>(AutomaticNotificationEvent::DISABLE);
    m.mapEvent<NotifyOfCriticalUpdatesCommand, SynchronisationEvent>(SynchronisationEvent::UPDATES_AVAILABLE);
    m.mapEvent<NotifyOfUpdateCompletion, SynchronisationEvent>(SynchronisationEvent::LOCAL_STOCK_DATA_UPDATED);
    m.mapEvent<NotifyOfUpdateFailureCommand, SynchronisationEvent>(SynchronisationEvent::UPDATE_ALL_PROCESS_FAILED);
    m.mapEvent<HandlePushNotificationCommand, PushNotificaitonEvent>(PushNotificaitonEvent::PUSH_NOTIFICATION_RECEIVED);
}

}  // namespace mobile::controller::startup
