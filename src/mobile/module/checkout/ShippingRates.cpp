/*
 * Prices a category's shipping from its quantity tiers: the row with the highest threshold sets
 * the unit cost and the tax flag, and a lower row can add one lump cost.
 */
#include "mobile/module/checkout/ShippingRates.h"

#include <algorithm>

namespace mobile::module::checkout {

using model::domain::Logistic;

std::optional<CategoryFee> categoryFee(const std::vector<std::shared_ptr<Logistic>>& rows, int32_t quantity) {
    std::vector<const Logistic*> sorted;
    for (const auto& row : rows)
        if (row) sorted.push_back(row.get());
    if (sorted.empty()) return std::nullopt;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Logistic* a, const Logistic* b) { return a->qty > b->qty; });
    const Logistic& top = *sorted.front();
    const auto bulk = std::find_if(sorted.begin() + 1, sorted.end(), [quantity](const Logistic* row) {
        return row->qty <= quantity;
    });
    // With a top row of threshold 5 at 2.00 and a row of threshold 1 at 8.00, a quantity of 7
    // gives 7 - 4 = 3 units and 8 + 3 * 2 = 14; a quantity of 4 gives no units and 8.
    const int32_t units = quantity < top.qty ? 0 : quantity - (top.qty - 1);
    CategoryFee result;
    result.fee = (bulk == sorted.end() ? 0 : (*bulk)->cost) + units * top.cost;
    result.taxed = top.logisticType == Logistic::TYPE_DELIVERY || top.logisticType == Logistic::TYPE_PICKUP;
    return result;
}

}  // namespace mobile::module::checkout
