#pragma once

// The application module: what the other modules hear of the application's
// activation (AppEvent, sent by the application mediator once start-up is
// complete) and the two commands that pause the background work while the
// application is away and resume it on its return.

#include <memory>

#include "platform/framework/Command.h"

namespace mobile::controller::navDef {
class SourceManager;
}
namespace mobile::model {
class Stock;
}
namespace mobile::service::local {
class StockPersistenceQueue;
}
namespace mobile::service::stock::sync {
class UpdatesMonitor;
}

namespace mobile::module::app {

// A sub-module: maps "appActivate" to AppActivateCommand and "appDeactivate"
// to AppDeactivateCommand (AppEvent, both persistent).
class DoAppMappingCommand : public platform::Command {
public:
    static constexpr int STATUS_BAR_STYLE = 4;

    void execute() override;

    // Where the design loaded this class: the first time in a run of the
    // process that start-up builds the sub-module list. The status bar then
    // takes the application services' style 4, once per process (a reset's
    // new context leaves it as it is).
    static void classLoaded();
    static void resetClassLoadForTesting();
};

// "appActivate": with complete stock, the update monitor resumes (a check
// whose interval ran out meanwhile runs at once) and the album sources'
// periodic refresh is switched on; in every case the device album source,
// when there is one, is marked for a refresh, so photos taken meanwhile
// appear when that source is next chosen.
class AppActivateCommand : public platform::Command {
public:
    explicit AppActivateCommand(platform::Injector& injector);
    void execute() override;

private:
    std::shared_ptr<service::stock::sync::UpdatesMonitor> monitor_;
    std::shared_ptr<controller::navDef::SourceManager> sources_;
    std::shared_ptr<model::Stock> stock_;
};

// "appDeactivate", in this order: the update monitor pauses (a wait for the
// connection is given up), the album sources' refresh is switched off, and
// every stock record still queued for insertion is written now, one
// transaction per queue, instead of over the next frames.
class AppDeactivateCommand : public platform::Command {
public:
    explicit AppDeactivateCommand(platform::Injector& injector);
    void execute() override;

private:
    std::shared_ptr<service::local::StockPersistenceQueue> queue_;
    std::shared_ptr<service::stock::sync::UpdatesMonitor> monitor_;
    std::shared_ptr<controller::navDef::SourceManager> sources_;
};

}  // namespace mobile::module::app
