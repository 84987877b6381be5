#pragma once

#include <memory>
#include <vector>

#include "model/IPromotion.h"
#include "mobile/model/transient/Order.h"

namespace mobile::model::transient {

// Builds the order of the current checkout from the cart's valid items, the
// logistic choice and the payment chosen, for the current ordering mode.
// Each call makes a new order; nothing is kept between calls.
class OrderCreator {
public:
    virtual ~OrderCreator() = default;
    // Throws the order validation error (an error with a code) when the
    // cart's data or the choice is incomplete; with project XMLs the XML
    // writer's codes pass through.
    virtual std::shared_ptr<Order> createOrder(bool includeProjectXmls) = 0;
    // Prices an order fresh from createOrder with the promotions: line
    // discounts, totals, the promotions' savings and the shipping discount;
    // sets the order's promotions and returns those the engine found valid.
    virtual std::vector<::model::IPromotionPtr> applyPromotion(Order& order,
                                                               const std::vector<::model::IPromotionPtr>& promotions) = 0;
};

using OrderCreatorPtr = std::shared_ptr<OrderCreator>;

}  // namespace mobile::model::transient
