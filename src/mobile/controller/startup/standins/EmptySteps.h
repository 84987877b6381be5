#pragma once

// Start-up steps whose work belongs to subsystems not in this build yet.
// Each dispatches what the chain waits for, so start-up runs through; the
// comment names who fills it. Replaced class by class as those land.

#include "mobile/controller/startup/PhaseStep.h"
#include "mobile/controller/startup/standins/StandInEvents.h"

namespace mobile::controller::startup::standins {

using events::StartupEvent;

// Module hooks of subsystems 12 to 23 (core and sub-module mapping lists).
class SetupModulesCommand : public PhaseStep {};
// Application properties of subsystem 7.
class LoadAppPropertiesCommand : public PhaseStep {
public:
    LoadAppPropertiesCommand() : PhaseStep(StartupEvent::APP_PROPERTIES_COMPLETE) {}
};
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
// File cache, connection monitor and database storage of subsystems 7 and 8.
class PreInitialiseDataServicesCommand : public PhaseStep {
public:
    PreInitialiseDataServicesCommand() : PhaseStep(StartupEvent::DATA_SERVICES_PREINITIALISED) {}
};
// The installation check of subsystem 7.
class CheckInstallationCommand : public PhaseStep {
public:
    CheckInstallationCommand() : PhaseStep(StartupEvent::LOCAL_DATABASE_READY) {}
};
// The migrator of subsystem 7, run for subsystem 9.
class RunMigrationsCommand : public PhaseStep {
public:
    RunMigrationsCommand() : PhaseStep(StartupEvent::LOCAL_DATABASE_READY) {}
};
// Data versions, property store and mode settings of subsystem 7.
class InitLocalDataServicesCommand : public PhaseStep {
public:
    InitLocalDataServicesCommand() : PhaseStep(StartupEvent::LOCAL_DATA_SERVICES_READY) {}
};
// The retailer's assets from the database (subsystem 7).
class LoadRetailerAssetsCommand : public PhaseStep {};
// The stock model filled from the database by subsystems 9 and 10, which
// announce it complete.
class CheckLocalStockDataCompletenessCommand : public platform::Command {
public:
    void execute() override { dispatch<StockEvent>(StockEvent::STOCK_COMPLETE); }
};
// Erasing partial stock data (subsystem 7).
class ClearIncompleteDataCommand : public PhaseStep {
public:
    ClearIncompleteDataCommand() : PhaseStep(StartupEvent::LOCAL_INCOMPLETE_DATA_DELETED) {}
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
