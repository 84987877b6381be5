#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "mobile/model/domain/Logistic.h"

namespace mobile::module::checkout {

// The shipping fee of one main category in the standard mode, from the
// retailer's quantity-tiered rows of the chosen method.
struct CategoryFee {
    double fee = 0;      // not rounded
    bool taxed = false;  // delivery and pick-up fees carry tax, e-mail ones none
};

// `rows`: the rows of one category and method, in stored order; `quantity`:
// the category's total quantity. The top row (largest threshold, the first
// stored of equals) prices every unit from its threshold on; the first
// following row whose threshold is not above the quantity adds its cost
// once. None without a row.
std::optional<CategoryFee> categoryFee(const std::vector<std::shared_ptr<model::domain::Logistic>>& rows,
                                       int32_t quantity);

}  // namespace mobile::module::checkout
