/*
 * Connects events to the commands they start, for one context: execute() takes the command map and
 * adds rows for server info, data resets, the stock pipeline, device lock, shutdown, notices and
 * software upgrades, and binds one holder object in the injector. Adding a row starts nothing; a
 * command runs when an event of its type is dispatched later. The private helpers keep no state
 * and only add rows to the map they are given.
 */
#include "mobile/controller/startup/MapControllersCommand.h"

#include "mobile/controller/startup/RunningMappings.h"

#include "mobile/controller/device/HardwareEvent.h"
#include "mobile/controller/device/LockInvalidDeviceCommand.h"
#include "mobile/controller/software/ResetSoftwareCommand.h"
#include "mobile/controller/software/ServerInfoCommands.h"
#include "mobile/controller/software/SoftwareCommands.h"
#include "mobile/controller/software/events/SoftwareEvent.h"
#include "mobile/controller/software/events/ResetSoftwareEvent.h"
#include "mobile/controller/notifications/AutomaticNotificationEvent.h"
#include "mobile/controller/notifications/NoticeCommands.h"
#include "mobile/model/transient/TransientProductPriceBreakUpdateData.h"
#include "mobile/controller/stock/DirectStoreCommands.h"
#include "mobile/controller/stock/QueuedStoreCommands.h"
#include "mobile/service/events/PushNotificaitonEvent.h"
#include "mobile/service/events/SoftwareInfoResolutionEvent.h"
#include "mobile/service/stock/sync/SynchronisationEvent.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"

namespace mobile::controller::startup {

using software::events::ResetSoftwareEvent;
using software::events::ShutdownEvent;

// The calls form an order, not just a list. Commands on one event type start in the order they
// were mapped, so a row of the two store mappings comes ahead of a mapStockPipeline() row on the
// same event.
void MapControllersCommand::execute() {
    auto& m = commandMap();
    mapServerInfo(m);
    m.mapEvent<software::ResetSoftwareCommand, ResetSoftwareEvent>(ResetSoftwareEvent::RESET_SOFTWARE_DATA_REQUESTED);
    // The extra true is passed here and on two rows of mapSoftware(), and omitted on the others of
    // this class; keep it when moving a row.
    m.mapEvent<software::ResetDataVersionsCommand, software::events::SoftwareEvent>(
        software::events::SoftwareEvent::SERVER_CORE_VERSION_UPDATED, true);
    // The storing commands of the stock pipeline, then its other rows (the
    // device albums' rows are the photo sources', mapped through the module
    // list, as are the account and retailer data sources' commands).
    stock::mapDirectStoreCommands(m);
    stock::mapQueuedStoreCommands(m);
    mapStockPipeline(m);
    m.mapEvent<device::LockInvalidDeviceCommand, device::HardwareEvent>(device::HardwareEvent::LOCK_INVALID_DEVICE);
    m.mapEvent<software::ShutdownRequestCommand, ShutdownEvent>(ShutdownEvent::SHUTDOWN_REQUESTED);
    mapNotices(m);
    mapSoftware(m);
    // The cart module's holder of the price refresh until that module lands;
    // its commands are rows of the running application's mappings.
    injector().mapSingleton<model::transient::TransientProductPriceBreakUpdateData>();
    // An empty std::function tests false, so without a test's hook nothing is called.
    if (auto& hook = afterMappingForTesting()) hook(m);
}

// Returned by reference so that a caller can assign to it. The static lives as long as the
// process, so a hook set once applies to every later execute() until an empty function is
// assigned.
std::function<void(platform::CommandMap&)>& MapControllersCommand::afterMappingForTesting() {
    static std::function<void(platform::CommandMap&)> hook;
    return hook;
}

void MapControllersCommand::mapServerInfo(platform::CommandMap& m) {
    using service::events::SoftwareInfoResolutionEvent;
    m.mapEvent<software::SaveServerInfoToMutablePropertyStoreCommand, SoftwareInfoResolutionEvent>(
        SoftwareInfoResolutionEvent::SOFTWARE_INFO_RESOLVED);
}

// Available and required are separate event types with separate commands, so the sender of the
// event decides between them. The upgrade itself waits for another event class,
// SoftwareUpgradeRequestEvent.
void MapControllersCommand::mapSoftware(platform::CommandMap& m) {
    using namespace software;
    using software::events::SoftwareEvent;
    using software::events::SoftwareUpgradeRequestEvent;
    m.mapEvent<ValidateSoftwareCommand, SoftwareEvent>(SoftwareEvent::SOFTWARE_VALIDATION_REQUESTED);
    m.mapEvent<AnnounceSoftwareUpgradeCommand, SoftwareEvent>(SoftwareEvent::SOFTWARE_UPDATE_AVAILABLE, true);
    m.mapEvent<DemandSoftwareUpgradeCommand, SoftwareEvent>(SoftwareEvent::SOFTWARE_UPDATE_REQUIRED, true);
    m.mapEvent<UpgradeSoftwareCommand, SoftwareUpgradeRequestEvent>(SoftwareUpgradeRequestEvent::SOFTWARE_UPDATE_REQUESTED);
}

void MapControllersCommand::mapNotices(platform::CommandMap& m) {
    using namespace notifications;
    using service::events::PushNotificaitonEvent;
    using service::stock::sync::SynchronisationEvent;
    m.mapEvent<EnableAutomaticNotificationsCommand, AutomaticNotificationEvent>(AutomaticNotificationEvent::ENABLE);
    m.mapEvent<DisableAutomaticNotificationsCommand, AutomaticNotificationEvent>(AutomaticNotificationEvent::DISABLE);
    // The row has no condition: every UPDATES_AVAILABLE event starts the command, however critical
    // the updates are.
    m.mapEvent<NotifyOfCriticalUpdatesCommand, SynchronisationEvent>(SynchronisationEvent::UPDATES_AVAILABLE);
    m.mapEvent<NotifyOfUpdateCompletion, SynchronisationEvent>(SynchronisationEvent::LOCAL_STOCK_DATA_UPDATED);
    m.mapEvent<NotifyOfUpdateFailureCommand, SynchronisationEvent>(SynchronisationEvent::UPDATE_ALL_PROCESS_FAILED);
    m.mapEvent<HandlePushNotificationCommand, PushNotificaitonEvent>(PushNotificaitonEvent::NOTIFICATION_RECEIVED);
}

}  // namespace mobile::controller::startup
