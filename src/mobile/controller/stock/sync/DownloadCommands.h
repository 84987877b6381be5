#pragma once

#include <string>
#include <vector>

#include "platform/framework/Command.h"

namespace platform {
class CommandMap;
}
namespace mobile::model {
class Stock;
}
namespace mobile::service::local {
class ApplicationProperties;
}

namespace mobile::controller::stock::sync {

// The parts the stock still lacks for the mode, by name ("texts",
// "products", ...), in the order the completeness test asks for them: the
// stock is complete when none is missing.
std::vector<std::string> missingStockParts(model::Stock& stock,
                                           const service::local::ApplicationProperties& properties);

// "currentInstallationRequiresMigration" (mapped once by the start-up):
// runs the database migrator, which goes on with "localDatabaseReady".
class RunMigrationsCommand : public platform::Command {
public:
    void execute() override;
};

// "retrieveAllStockRequested": waits for the software validation when the
// software is not resolved yet; the first attempt since the stock was last
// complete, cleared or reset announces "allStockDataLoading" (and shows
// "storeLoadingData" in the kiosk mode or after start-up, never for
// BrisolaAir); then the downloader fetches what is missing.
class RetrieveAllStockDataCommand : public platform::Command {
public:
    void execute() override;
};

// "allStockDataLoading" / "allLocalDataRequested": maps the completeness test
// on the stock change events the mode needs, once per type, and the
// disarming once on "stockComplete".
class MapLocalDataCheckCommand : public platform::Command {
public:
    void execute() override;
};

// Marks the stock complete when every part the mode needs is present and no
// download is pending.
class CheckLocalStockDataAvailabilityCommand : public platform::Command {
public:
    void execute() override;
};

// "stockComplete": removes the completeness test from every type it may be on.
class UnmapLocalDataCheckCommand : public platform::Command {
public:
    void execute() override;
};

// "allLocalDataRequested": asks the load commands for the stored stock.
class LoadLocalStockCommand : public platform::Command {
public:
    void execute() override;
};

// The persistent mappings of the first download, in their required order
// (the test is armed before the first local load is asked for).
void mapStockDownloadCommands(platform::CommandMap& commands);

}  // namespace mobile::controller::stock::sync
