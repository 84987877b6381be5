#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "mobile/controller/stock/TransactionalCommand.h"
#include "platform/core/Lifetime.h"

namespace mobile::module::selectAppMode {

// "appModeChangeRequested": switches between "mode_standard" and
// "mode_byod_kiosk" with consistent local data. Nothing happens for the
// current mode. Otherwise the update checks stop and the cart is emptied; a
// forced change with complete stock first tells the user ("appModeChangeMsg"
// with the old, new and old mode names, "appModeChangeTitle") and goes on
// once the alert is dismissed. Under the wait panel "processing", one
// transaction deletes the saved carts, writes the mode (its change flags as
// the properties keep them) and, leaving the in-store mode with a store
// assigned, deletes the stores and forgets the store. Whatever the commit
// says (a failure is logged), the wait panel goes and the stock is reloaded
// ("updateAllStockRequested"), or, in the in-store mode without a store, the
// software restarts without deleting data so the user picks a store.
class ChangeAppModeCommand : public controller::stock::TransactionalCommand {
public:
    explicit ChangeAppModeCommand(platform::Injector& injector) : TransactionalCommand(injector) {}
    void execute() override;

protected:
    void transactionComplete(bool success) override;

private:
    void change();

    std::string mode_;
    bool byUser_ = false;
};

// "appModeBrisolaAirChanged": the transfer-only state changed with the
// retailer's settings. The update checks stop; entering the state deletes
// the downloaded album pictures (one directory after the other, from the
// last, a failure not stopping the next) and clears the uploads, leaving it
// keeps both. Then all stock data and the stores are erased in one
// transaction (saved carts stay), the mode is corrected to what the settings
// allow (forced changes) and the software restarts without deleting data.
class ChangeBrisolaAirModeCommand : public platform::Command {
public:
    void execute() override;

private:
    void deleteNextDirectory();
    void eraseStock();
    void correctModeAndReset();

    std::vector<std::filesystem::path> directories_;
    platform::Lifetime life_;  // the erase answers only while the command lives
};

}  // namespace mobile::module::selectAppMode
