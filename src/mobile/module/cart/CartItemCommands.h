#pragma once

#include <memory>
#include <string>

#include "mobile/controller/stock/TransactionalCommand.h"
#include "mobile/model/transient/CartItem.h"
#include "platform/framework/Command.h"

namespace mobile::module::cart {

// "cartItemSaveRequested": stores the item (its record and one option link
// per paper-type choice) in one transaction. A project XML that cannot be
// made stores nothing; a failed commit puts the item back as it was
// (unsaved, or its old quantity and XML). Both answer "cartItemSaveError".
// On success the item's changes are committed and, in the standard mode
// with a quantity above 0, "queueCartUploadsRequest" goes before
// "cartItemSaved".
class SaveCartItemCommand : public controller::stock::TransactionalCommand {
public:
    using TransactionalCommand::TransactionalCommand;
    void execute() override;

protected:
    void transactionComplete(bool success) override;

private:
    void queueWrites(const std::string& projectXml);

    model::transient::CartItemPtr item_;
    bool isNew_ = false;
    int32_t previousQuantity_ = 0;
    std::string previousXml_;
    std::vector<std::shared_ptr<model::domain::SavedCartOptionLkItem>> links_;
};

// "updateSavedCartItemRequest": writes the item's new quantity to its
// record. A move between the cart and the saved-for-later list announces
// "savedCartItemMoved" and, in the standard mode, re-queues the cart's photos.
class UpdateCartItemCommand : public platform::Command {
public:
    void execute() override;
};

// "cartItemRemovalRequest": deletes the item's records, then takes it out of
// the cart.
class RemoveJobCommand : public platform::Command {
public:
    void execute() override;
};

// "cartFullResetRequest" and "cartPersistedOnlyResetRequest", with a current
// order only: deletes the records of the order's items; the full reset then
// empties the cart (order included).
class ResetShoppingCartCommand : public platform::Command {
public:
    void execute() override;
};

// Puts the device photos of the valid items on the "order" queue (start,
// then resume), in the kiosk mode or under a customer's or a guest's
// session; without a session in the standard mode it asks for a guest
// session ("guestSessionRequired"), which queues again when it is open.
class QueueCartUploadsCommand : public platform::Command {
public:
    void execute() override;
};

}  // namespace mobile::module::cart
