#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mobile/controller/stock/TransactionalCommand.h"
#include "mobile/service/stock/StockDataVersions.h"
#include "platform/core/Lifetime.h"
#include "platform/framework/Command.h"
#include "util/EnterFrameBeacon.h"

namespace platform {
class CommandMap;
}
namespace mobile::model {
class Stock;
}

namespace mobile::controller::stock::sync {

// "updateAllStockRequested": throws the stock away and downloads it anew.
// Cancels the product population, the persistence and load queues, stops
// the update monitor, clears the synchroniser, the stock and the data
// versions, erases the stored stock (the stores too in the standard mode)
// and, whether or not that worked, asks for "retrieveAllStockRequested".
// In the kiosk mode the chosen store's catalogue that the store choice
// loaded (KioskStoreStock) is stored with its versions and put into the
// stock first, in one transaction, so it is not downloaded again.
// After start-up the reload's end is `FinaliseStockUpdateCommand`, mapped
// once on "stockComplete".
class UpdateAllStockCommand : public TransactionalCommand {
public:
    using TransactionalCommand::TransactionalCommand;
    void execute() override;

protected:
    void transactionComplete(bool success) override;

private:
    void storeKioskStock();
    void restoreKioskStockRows();
    void retrieve();

    struct Kept {
        service::stock::StockDataVersions::Snapshot before;
        std::function<void(model::Stock&)> apply;
    };
    std::vector<Kept> kept_;
};

// The first "stockComplete" after a reload: rebuilds the application after
// a mode change (once the queued stock writes are stored and the versions
// the rebuilt start-up looks for are saved), else goes home with the fresh
// stock and restarts the monitor.
class FinaliseStockUpdateCommand : public platform::Command {
public:
    void execute() override;

private:
    void restartOnceStored();
    bool isStored();
    std::unique_ptr<::util::BeaconListener> waitForWrites_;
};

// "stockDataFailure": in a data-build run ends the run with the lines of
// what is missing; otherwise asks the user and retries, backs out, resets
// or exits.
class RetryRetrieveStockDataCommand : public platform::Command {
public:
    void execute() override;

    // The missing-data lines, each ended by CR LF, in their fixed order.
    static std::string missingDataText(model::Stock& stock, bool isBrisolaAir, bool isOnline);

private:
    void onAnswer(const std::string& buttonKey);
    void retry();
    platform::Lifetime life_;  // the prompt's answer reaches only a live command
};

void mapStockReloadCommands(platform::CommandMap& commands);

}  // namespace mobile::controller::stock::sync
