#pragma once

// Start-up steps whose work belongs to subsystems not in this build yet.
// Each dispatches what the chain waits for, so start-up runs through; the
// comment names who fills it. Replaced class by class as those land.

#include "mobile/controller/startup/PhaseStep.h"
#include "mobile/controller/startup/standins/StandInEvents.h"

namespace mobile::controller::startup::standins {

using events::StartupEvent;

// Data sources of subsystem 10.
class MapDataSourcesCommand : public PhaseStep {};
// Module hooks of subsystems 12 to 23 (core and sub-module mapping lists).
class SetupModulesCommand : public PhaseStep {};
// Does nothing in this application either.
class PreloadAlbumsCommand : public PhaseStep {};
// Default texts through the localisation manager of subsystem 1 (next stage).
class LoadLocaleCommand : public PhaseStep {
public:
    LoadLocaleCommand() : PhaseStep(StartupEvent::DEFAULT_LOCALE_LOADED) {}
};
// The graphic asset library of subsystem 1 (next stage).
class LoadAssetsCommand : public PhaseStep {
public:
    LoadAssetsCommand() : PhaseStep(StartupEvent::ASSETS_LOADED) {}
};
// The generic screens' device photo source of subsystem 21.
class InitGenericCommand : public PhaseStep {};
// The retailer's assets from the database (subsystem 7).
class LoadRetailerAssetsCommand : public PhaseStep {};
// The stock model filled from the database by subsystems 9 and 10, which
// announce it complete.
class CheckLocalStockDataCompletenessCommand : public platform::Command {
public:
    void execute() override { dispatch<StockEvent>(StockEvent::STOCK_COMPLETE); }
};
// The app-mode settings and stock requests of subsystems 8 and 9.
class RequestMissingDataCommand : public PhaseStep {};
// The app-mode rules over subsystem 7's settings (this subsystem, next stage);
// the standard mode is allowed.
class ValidateAppModeCommand : public PhaseStep {
public:
    ValidateAppModeCommand() : PhaseStep(StartupEvent::APP_MODE_VALIDATED) {}
};
// Stock image downloads of subsystem 9; a data-build run goes on to the
// kiosk-mode build data and never reaches "allStockImagesLoaded".
class LoadStockImagesCommand : public platform::Command {
public:
    void execute() override;
};
// Kiosk-mode build data of subsystem 9.
class LoadBYODBuildDataCommand : public platform::Command {
public:
    void execute() override { dispatch<BuildDataEvent>(BuildDataEvent::BUILD_DATA_LOAD_COMPLETE); }
};
// The data-build run's logs (subsystem 9); ends the run with its errors.
class FinishBuildDataLoadCommand : public platform::Command {
public:
    void execute() override;
};
// Album sources of subsystem 16.
class InitSourcesCommand : public PhaseStep {};
// Stock synchroniser, updates monitor, session restorer and push service of subsystems 8 to 10.
class InitDataServicesCommand : public PhaseStep {};

}  // namespace mobile::controller::startup::standins
