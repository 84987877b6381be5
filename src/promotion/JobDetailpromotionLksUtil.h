#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "model/IPromotion.h"
#include "model/IJobDetail.h"
#include "promotion/JobDetailPromotionLks.h"

namespace promotion {

// Placing of a line among the holders of a limited promotion.
class JobDetailpromotionLksUtil {
public:
    JobDetailpromotionLksUtil() = delete;

    // Where the trial's line goes among the holders (examined in their
    // current order) and how many items it gets there: the first holder it
    // beats on discount per item x quantity, both capped by what is left at
    // that position, else the end. The place is holders.size() at the end.
    static std::pair<std::size_t, int32_t> getIndexAndSaleQty(
        const JobDetailPromotionLks& trial, const std::vector<::model::IJobDetail*>& holders,
        const ::model::IPromotion& promotion);
    static int32_t getSaleQtyLeft(const std::vector<::model::IJobDetail*>& lines);
};

}  // namespace promotion
