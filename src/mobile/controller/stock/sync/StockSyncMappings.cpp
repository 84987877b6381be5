/*
 * Ties the stock downloading, reloading and updating into the application: one function binds the
 * service interfaces to their implementations, the other two map events to the commands that
 * answer them. UpdateCommand looks the synchroniser up when it executes, so the services have to
 * be bound before the first update request is dispatched, not before the commands are mapped.
 */
#include "mobile/controller/stock/sync/StockSyncMappings.h"

#include "mobile/controller/startup/events/StartupEvent.h"
#include "mobile/controller/stock/build/BuildDataCommands.h"
#include "mobile/controller/stock/build/BuildDataEvent.h"
#include "mobile/controller/stock/sync/DownloadCommands.h"
#include "mobile/controller/stock/sync/ReloadCommands.h"
#include "mobile/controller/stock/sync/UpdateCommand.h"
#include "mobile/service/stock/sync/StockDownloaderImpl.h"
#include "mobile/service/stock/sync/StockSynchroniserImpl.h"
#include "mobile/service/stock/sync/SynchronisationEvent.h"
#include "mobile/service/stock/sync/UpdatesMonitorImpl.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"

namespace mobile::controller::stock::sync {

namespace s = service::stock::sync;

void mapStockSyncServices(platform::Injector& injector) {
    injector.mapSingletonOf<s::StockDownloader, s::StockDownloaderImpl>();
    injector.mapSingletonOf<s::UpdatesMonitor, s::UpdatesMonitorImpl>();
    injector.mapSingletonOf<s::StockSynchroniser, s::StockSynchroniserImpl>();
}

void mapStockSyncCommands(platform::CommandMap& commands) {
    mapStockDownloadCommands(commands);
    mapStockReloadCommands(commands);
    // Mapped without the once flag, so a second request starts another update run.
    commands.mapEvent<UpdateCommand, s::SynchronisationEvent>(s::SynchronisationEvent::UPDATE_ALL_REQUESTED);
}

void mapDataBuildCommands(platform::CommandMap& commands) {
    using startup::events::StartupEvent;
    // Names the bare true in the calls below: the first event uses its mapping up, so a repeated
    // APP_MODE_VALIDATED does not load the images again.
    constexpr bool once = true;
    commands.mapEvent<build::LoadStockImagesCommand, StartupEvent>(StartupEvent::APP_MODE_VALIDATED, once);
    commands.mapEvent<build::LoadBYODBuildDataCommand, StartupEvent>(StartupEvent::LOAD_BYOD_DATA_REQUESTED, once);
    commands.mapEvent<build::FinishBuildDataLoadCommand, build::BuildDataEvent>(build::BuildDataEvent::LOAD_COMPLETE,
                                                                                once);
}

}  // namespace mobile::controller::stock::sync
