#pragma once

// The start-up steps over the application properties, the file cache, the
// connection monitor and the local database. Each reports by dispatching
// its next phase; the waiting ones hold themselves (detain) until their
// callbacks have come.

#include <memory>

#include "common/data/SoftwareVersion.h"
#include "mobile/service/local/LocalPersistence.h"
#include "platform/core/Lifetime.h"
#include "platform/framework/Command.h"

namespace mobile::service::local {
class AppModeSettingsHelper;
class ApplicationProperties;
class ApplicationPropertiesImpl;
class LocalDataStore;
namespace migration {
class InstallationRegistrar;
}
}  // namespace mobile::service::local
namespace mobile::service::remote {
class ConnectionMonitorImpl;
class ServerImpl;
}  // namespace mobile::service::remote

namespace mobile::controller::startup {

// A step that waits for callbacks. They are bound to the step's lifetime:
// a context torn down meanwhile (a run that ends first) drops its held
// commands, and their callbacks then do nothing. Each subclass declares its
// `life_` last, so it expires before the services it holds are let go (a
// database let go answers its pending queries at once).
class WaitingStep : public platform::Command {
protected:
    template <class... Args, class F>
    std::function<void(Args...)> bound(const platform::Lifetime& life, F fn) {
        return platform::whileAlive<Args...>(life.tracker(), std::function<void(Args...)>(std::move(fn)));
    }
};

// "mappingComplete" (second) and "remappingEventsAfterSavingRetailerCompleted":
// loads the application properties (a data-build run's folder first), starts
// a data-build run's watchdog (DataBuildWatchdog, its stall time from the
// properties), makes the shared HTTP client trust the configured authority,
// applies the installation's process-wide settings (InstallationSettings)
// and dispatches "appPropertiesComplete".
class LoadAppPropertiesCommand : public platform::Command {
public:
    static constexpr const char* TAG = "LoadAppPropertiesCommand";
    void execute() override;

private:
    void watchDataBuild(const service::local::ApplicationPropertiesImpl& properties);
};

// "subModulesMapped": the disk cache, then the connection monitor on the
// server's probe and the database storage; "dataServicesPreInitialised".
// Services are taken at the start: the callbacks may come after the context
// was torn down (a run that ends meanwhile).
class PreInitialiseDataServicesCommand : public WaitingStep {
public:
    static constexpr const char* TAG = "PreInitialiseDataServicesCommand";
    void execute() override;

private:
    void onCacheReady();
    std::shared_ptr<service::remote::ServerImpl> server_;
    std::shared_ptr<service::remote::ConnectionMonitorImpl> monitor_;
    std::shared_ptr<service::local::LocalPersistence> persistence_;
    platform::Lifetime life_;
};

// "genericSplashScreenActivated": the connection monitor on the server's
// probe, before the software is validated. A generic build still without a
// retailer validates it without the data services, whose preparation starts
// the monitor otherwise; the backend's calls wait for the monitor's check.
class StartConnectionMonitorCommand : public platform::Command {
public:
    void execute() override;
};

// "localDatabaseCheckRequired" (persistent): "localDatabaseReady" for a new
// database or an installation already migrated, else
// "currentInstallationRequiresMigration". A database without any
// installation record is taken as new (logged "No installtion found"): an
// installation migrated now is registered and start-up goes on.
class CheckInstallationCommand : public WaitingStep {
public:
    static constexpr const char* TAG = "CheckInstallationCommand";
    void execute() override;

private:
    void examine(const service::local::Records& latest);
    void initialiseAndAnnounce();
    std::shared_ptr<service::local::LocalPersistence> persistence_;
    std::shared_ptr<service::local::migration::InstallationRegistrar> registrar_;
    common::data::SoftwareVersion running_{"0.0.0"};
    platform::Lifetime life_;
};

// "currentInstallationRequiresMigration": the migrator, which answers
// "localDatabaseReady" or "localDatabaseCheckRequired" itself.
class RunMigrationsCommand : public platform::Command {
public:
    void execute() override;
};

// "localDatabaseReady": data versions and property store side by side, then
// the stored app-mode settings (and in kiosk mode the first stored store);
// "localDataServicesReady".
class InitLocalDataServicesCommand : public WaitingStep {
public:
    void execute() override;

private:
    void onLoaded();
    void finish();
    int pending_ = 2;
    std::shared_ptr<service::local::AppModeSettingsHelper> modeSettings_;
    std::shared_ptr<service::local::ApplicationProperties> properties_;
    std::shared_ptr<service::local::LocalDataStore> store_;
    platform::Lifetime life_;
};

// "localStockDataIncomplete": erases the stored stock (stores included) of a
// database that existed, and empties the stock model of what was read of it;
// "localIncompleteDataDeleted" even when the erase fails.
class ClearIncompleteDataCommand : public WaitingStep {
public:
    void execute() override;

private:
    platform::Lifetime life_;
};

}  // namespace mobile::controller::startup
