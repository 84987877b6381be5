/*
 * Ties the application's activate and deactivate events to two commands that work on the same
 * update monitor and source manager. The source manager is fetched with tryGet and may be absent,
 * so its uses are guarded. The status bar style is set apart from these commands, behind a flag
 * that lasts as long as the process.
 */
#include "mobile/module/app/AppCommands.h"

#include "mobile/controller/navDef/FlowServices.h"
#include "mobile/controller/startup/events/AppEvent.h"
#include "mobile/model/Stock.h"
#include "mobile/service/local/StockPersistenceQueue.h"
#include "mobile/service/stock/sync/UpdatesMonitor.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"
#include "platform/native/OutsideExtensions.h"

namespace mobile::module::app {

using controller::startup::events::AppEvent;

namespace {
bool& classLoad() {
    static bool loaded = false;
    return loaded;
}
}  // namespace

void DoAppMappingCommand::execute() {
    commandMap().mapEvent<AppActivateCommand, AppEvent>(AppEvent::APP_ACTIVATE);
    commandMap().mapEvent<AppDeactivateCommand, AppEvent>(AppEvent::APP_DEACTIVATE);
}

void DoAppMappingCommand::classLoaded() {
    if (classLoad()) return;
    // Set before the style call, so a repeated call returns early whatever became of the first.
    classLoad() = true;
    platform::OutsideExtensions::applicationServices().setStatusBarStyle(STATUS_BAR_STYLE);
}

void DoAppMappingCommand::resetClassLoadForTesting() { classLoad() = false; }

AppActivateCommand::AppActivateCommand(platform::Injector& injector)
    : monitor_(injector.get<service::stock::sync::UpdatesMonitor>()),
      sources_(injector.tryGet<controller::navDef::SourceManager>()),
      stock_(injector.get<model::Stock>()) {}

void AppActivateCommand::execute() {
    // Deactivation pauses without this condition, so with incomplete stock this command leaves the
    // monitor paused.
    if (stock_->isComplete()) {
        monitor_->resume();
        if (sources_) sources_->updateRefreshStatus(true);
    }
    // Covers both a missing source manager and a manager without a device album source.
    if (auto device = sources_ ? sources_->deviceAlbumType() : nullptr) device->refreshRequested();
}

AppDeactivateCommand::AppDeactivateCommand(platform::Injector& injector)
    : queue_(injector.get<service::local::StockPersistenceQueue>()),
      monitor_(injector.get<service::stock::sync::UpdatesMonitor>()),
      sources_(injector.tryGet<controller::navDef::SourceManager>()) {}

void AppDeactivateCommand::execute() {
    monitor_->pause();
    if (sources_) sources_->updateRefreshStatus(false);
    queue_->createAll();
}

}  // namespace mobile::module::app
