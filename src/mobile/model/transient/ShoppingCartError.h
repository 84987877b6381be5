#pragma once

#include <stdexcept>
#include <string>

namespace mobile::model::transient {

// An error of the shopping cart's items, with a code.
class ShoppingCartError : public std::runtime_error {
public:
    static constexpr int INCORRECT_PRODUCT_PRICE_BREAKS_LKS = 1;
    static constexpr int INCORRECT_PAPER_TYPES = 2;
    static constexpr int MISSING_CART_ITEM_IMAGE = 3;

    explicit ShoppingCartError(int errorId, const std::string& message = "")
        : std::runtime_error(message), errorId(errorId) {}

    const int errorId;
};

}  // namespace mobile::model::transient
