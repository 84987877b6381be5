#pragma once

// The start-up's stock phase: from "localDataServicesReady" to the stock
// model's "stockComplete", the stored stock loaded or the missing stock
// fetched (the commands of controller/stock do the loading and fetching).

#include "platform/framework/Command.h"

namespace platform {
class CommandMap;
}

namespace mobile::controller::startup {

// "localDataServicesReady" (first): asks the stock pipeline for the
// retailer's stored assets ("localAssetsRequested") when the database
// existed before this start, outside a data-build run; dispatches no phase.
class LoadRetailerAssetsCommand : public platform::Command {
public:
    void execute() override;
};

// "localDataServicesReady" (second): "allLocalDataRequested" when the stored
// stock is complete for the mode, else "localStockDataIncomplete". In a
// data-build run the stored stock never counts as complete.
class CheckLocalStockDataCompletenessCommand : public platform::Command {
public:
    void execute() override;
    static constexpr const char* TAG = "CheckLocalStockDataCompletenessCommand";

private:
    bool isComplete();
};

// "localIncompleteDataDeleted" and "appModeValidatedStockRequired": the
// first time stores app-mode settings that allow nothing and fetches the
// retailer's; once the mode is known (or was changed) requests the stock
// itself: the whole stock, or in a kiosk-mode data-build run its build data.
class RequestMissingDataCommand : public platform::Command {
public:
    void execute() override;
    static constexpr const char* TAG = "RequestMissingDataCommand";

private:
    void requestStock();
    void requestAppModeSettings();
};

}  // namespace mobile::controller::startup
