#pragma once

#include <memory>

#include "mobile/controller/stock/TransactionalCommand.h"
#include "platform/orm/Record.h"

namespace mobile::module::kiosk {

// "storeChangeCheckComplete": records the checked store. Under the wait
// panel "processing" the store becomes the properties' current store (its
// user group the application's), and one transaction replaces every Store
// row with it. Once committed, outside the in-store mode the mode changes
// to it ("appModeChangeRequested", the user's change), in it the stock is
// reloaded ("updateAllStockRequested"). A failed commit puts the previous
// store back (none if there was none), empties the store stock source, logs
// an error and says "unableToProcess" ("storeChangeTitle"); nothing follows.
class SetStoreCommand : public controller::stock::TransactionalCommand {
public:
    static constexpr const char* TAG = "SetStoreCommand";
    explicit SetStoreCommand(platform::Injector& injector) : TransactionalCommand(injector) {}
    void execute() override;

protected:
    void transactionComplete(bool success) override;

private:
    std::shared_ptr<platform::orm::Record> previous_;
};

}  // namespace mobile::module::kiosk
