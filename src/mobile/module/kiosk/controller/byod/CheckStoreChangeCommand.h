#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mobile/model/transient/CartItem.h"
#include "mobile/ui/dialogues/PromptOption.h"
#include "mobile/ui/IDataSource.h"
#include "platform/core/Lifetime.h"
#include "platform/framework/Command.h"

namespace mobile::model::domain {
class Store;
}

namespace mobile::controller::navDef {
class ItemConflictController;
}

namespace mobile::module::kiosk {

// "storeChangeRequested": checks the cart's completed items against the
// chosen store's catalogue before the store changes, then dispatches
// "storeChangeCheckComplete" or "storeChangeCancelled" with the store.
// - No current store (the first choice), or no completed item: complete at
//   once, no wait panel, nothing loaded.
// - Else under the wait panel "storeChangeLoadingProducts" the store's
//   catalogue of the items' main categories is loaded (BYODStoreStockSource);
//   a failure asks "storeChangeProductsError" (Cancel, Retry: the load goes
//   on from what arrived).
// - Items the store cannot make (isAvailableAtStore) are listed in the
//   conflict dialogue ("storeChangeTitle", "storeChangeProductsUnavailable"
//   with the store's name twice; Continue, "storeChangeChooseDiff"):
//   Continue removes them from the cart and the database and completes,
//   the other choice or a dismissal cancels.
// - A cancellation empties the stock source and changes nothing else.
// The command keeps itself alive while it waits (no time-out).
class CheckStoreChangeCommand : public platform::Command {
public:
    static constexpr const char* TAG = "CheckStoreChangeCommand";
    // The option of choosing another store.
    static const mobile::ui::dialogues::PromptOptionPtr& CHOOSE_DIFFERENT_STORE();

    void execute() override;

private:
    void load();
    void loaded(const mobile::ui::DataList& data, const mobile::ui::ErrorLocale& error);
    void checkItems();
    void complete();
    void cancel();

    std::shared_ptr<model::domain::Store> store_;
    std::vector<std::string> codes_;
    std::vector<model::transient::CartItemPtr> items_;
    std::shared_ptr<controller::navDef::ItemConflictController> conflicts_;
    mobile::ui::LoadCallback onLoaded_;
    platform::Lifetime life_;  // the prompt's answer reaches only a live command
};

}  // namespace mobile::module::kiosk
