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

// Asks the cart module to save or to remove one item.
class CartRequestEvent : public platform::Event {
public:
    static constexpr const char* CART_ITEM_SAVE_REQUESTED = "cartItemSaveRequested";
    static constexpr const char* CART_ITEM_REMOVAL_REQUEST = "cartItemRemovalRequest";

    CartRequestEvent(std::string type, transient::CartItemPtr cartItem)
        : platform::Event(std::move(type)), cartItem(std::move(cartItem)) {}

    const transient::CartItemPtr cartItem;

    std::shared_ptr<platform::Event> clone() const override { return std::make_shared<CartRequestEvent>(*this); }
};

}  // namespace mobile::model::events
