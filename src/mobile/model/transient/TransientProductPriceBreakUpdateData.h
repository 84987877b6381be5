#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "mobile/model/domain/ProductPriceBreak.h"
#include "platform/core/Value.h"

namespace mobile::model::transient {

// Carries one cart price refresh's answer from the command that received it
// to the later commands of the chain (an injected singleton). Both lists are
// ascending (ids; breaks by product remote id) once the first command is
// done; the add-on command takes out the breaks it used.
struct TransientProductPriceBreakUpdateData {
    std::optional<std::vector<int32_t>> productIds;
    std::optional<std::vector<domain::ProductPriceBreakPtr>> priceBreaks;
    // Plain link objects with `product_id` and `add_on_product_id`.
    std::optional<platform::Value> productIdsAddOnLks;

    void clear() {
        productIds.reset();
        priceBreaks.reset();
        productIdsAddOnLks.reset();
    }
};

}  // namespace mobile::model::transient
