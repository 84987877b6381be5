#pragma once

#include <memory>
#include <string>

#include "mobile/model/transient/CartItem.h"
#include "platform/core/Event.h"

namespace mobile::model::events {

// A change of the cart's items; `cartItem` is the added, removed or moved
// item, none after a clear.
class ShoppingCartEvent : public platform::Event {
public:
    static constexpr const char* CART_ITEMS_CHANGED = "cartItemsChanged";
    static constexpr const char* SAVED_CART_ITEM_MOVED = "savedCartItemMoved";

    explicit ShoppingCartEvent(std::string type, transient::CartItemPtr cartItem = nullptr)
        : platform::Event(std::move(type)), cartItem(std::move(cartItem)) {}

    const transient::CartItemPtr cartItem;

    std::shared_ptr<platform::Event> clone() const override { return std::make_shared<ShoppingCartEvent>(*this); }
};

// The requests about cart items that the cart module answers, and its
// answers to a save: "cartItemSaved" or "cartItemSaveError" carry the item
// asked for. Items travel in `cartItem`; the resets, the upload queueing, the
// restore and the re-validation carry none. "cartFullResetRequest" deletes
// the ordered items and empties the cart, order included;
// "cartPersistedOnlyResetRequest" deletes the ordered items' records only.
class CartRequestEvent : public platform::Event {
public:
    static constexpr const char* CART_ITEM_SAVE_REQUESTED = "cartItemSaveRequested";
    static constexpr const char* CART_ITEM_SAVED = "cartItemSaved";
    static constexpr const char* CART_ITEM_SAVE_ERROR = "cartItemSaveError";
    static constexpr const char* UPDATE_SAVED_CART_ITEM_REQUEST = "updateSavedCartItemRequest";
    static constexpr const char* QUEUE_CART_UPLOADS_REQUEST = "queueCartUploadsRequest";
    static constexpr const char* CART_ITEM_REMOVAL_REQUEST = "cartItemRemovalRequest";
    static constexpr const char* CART_FULL_RESET_REQUEST = "cartFullResetRequest";
    static constexpr const char* CART_PERSISTED_ONLY_RESET_REQUEST = "cartPersistedOnlyResetRequest";
    static constexpr const char* LOAD_SAVED_CART_ITEMS_REQUEST = "loadSavedCartItemsRequest";
    static constexpr const char* VALIDATE_LOADED_CART_ITEMS_REQUEST = "validateLoadedCartItemsRequest";

    explicit CartRequestEvent(std::string type, transient::CartItemPtr cartItem = nullptr)
        : platform::Event(std::move(type)), cartItem(std::move(cartItem)) {}

    const transient::CartItemPtr cartItem;

    std::shared_ptr<platform::Event> clone() const override { return std::make_shared<CartRequestEvent>(*this); }
};

}  // namespace mobile::model::events
