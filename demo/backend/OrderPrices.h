#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Value.h"

namespace demo::backend {

// What the backend checks of an order that arrives ("setOrder",
// "reCreateOrder"), as the application prices it from the same stock data:
// - every promotion code of its jobs and lines is one of the promotions'
//   (any case); otherwise the refusal "SO001" with the valid promotions;
// - each "MASTER_PRODUCT" line's unit price is its product's price break for
//   the order-wide quantity of that product (the line's own quantity when the
//   retailer's settings have no tiered pricing), plus its extra pages' share;
//   each "PAPER_TYPE" line's is its paper type's price for its master product;
//   each line's tax is its rate's part of its total less its discount
//   (tax-inclusive or not, as the settings say);
// - each job's total is the sum of its lines' totals less their discounts,
//   the surcharge the settings', and the order's total the sum of its jobs'
//   totals, its shipping fee and its surcharge;
// all to the cent (the currency's decimals). A mismatch is the refusal
// "Prices do not match values from database." with the fresh price breaks
// of the order's products ({"products", "prices"}, as getPricesByProducts
// answers them). Lines and totals an order does not carry are not checked.
class OrderPrices {
public:
    explicit OrderPrices(const nlohmann::json& stock);

    // The reply refusing `order` ({"code", "error", ...}); none when it holds.
    std::optional<platform::Value> refusal(const nlohmann::json& order, const std::string& origin) const;

    // The promotions, as a refusal carries them.
    platform::Value promotions(const std::string& origin) const;

    static constexpr const char* kPricesMismatch = "Prices do not match values from database.";
    static constexpr const char* kUnknownPromotion = "SO001";
    static constexpr const char* kMissingImages = "SO010";

private:
    std::optional<std::string> firstMismatch(const nlohmann::json& order) const;
    double breakPrice(long long productId, double quantity) const;
    double round(double amount) const;
    double tax(double amount, double rate) const;

    nlohmann::json products_, prices_, paperTypes_, promotions_;
    nlohmann::json settings_;
    int decimals_ = 2;
};

}  // namespace demo::backend
