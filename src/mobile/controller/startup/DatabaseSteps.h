#pragma once

// The start-up steps over the application properties, the file cache, the
// connection monitor and the local database. Each reports by dispatching
// its next phase; the waiting ones hold themselves (detain) until their
// callbacks have come.

#include "platform/framework/Command.h"

namespace mobile::controller::startup {

// "mappingComplete" (second) and "remappingEventsAfterSavingRetailerCompleted":
// loads the application properties (a data-build run's folder first), makes
// the shared HTTP client trust the configured authority, and dispatches
// "appPropertiesComplete".
class LoadAppPropertiesCommand : public platform::Command {
public:
    static constexpr const char* TAG = "LoadAppPropertiesCommand";
    void execute() override;
};

// "subModulesMapped": the disk cache, then the connection monitor on the
// server's probe and the database storage; "dataServicesPreInitialised".
class PreInitialiseDataServicesCommand : public platform::Command {
public:
    static constexpr const char* TAG = "PreInitialiseDataServicesCommand";
    void execute() override;

private:
    void onCacheReady();
};

// "localDatabaseCheckRequired" (persistent): "localDatabaseReady" for a new
// database or an installation already migrated, else
// "currentInstallationRequiresMigration". A database without any
// installation record is taken as new (logged "No installtion found"): an
// installation migrated now is registered and start-up goes on.
class CheckInstallationCommand : public platform::Command {
public:
    static constexpr const char* TAG = "CheckInstallationCommand";
    void execute() override;

private:
    void examine(bool migrated);
    void initialiseAndAnnounce();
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
class InitLocalDataServicesCommand : public platform::Command {
public:
    void execute() override;

private:
    void onLoaded();
    void finish();
    int pending_ = 2;
};

// "localStockDataIncomplete": erases the stored stock (stores included) of a
// database that existed; "localIncompleteDataDeleted" even when the erase fails.
class ClearIncompleteDataCommand : public platform::Command {
public:
    void execute() override;
};

}  // namespace mobile::controller::startup
