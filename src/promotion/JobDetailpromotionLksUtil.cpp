#include "promotion/JobDetailpromotionLksUtil.h"

#include <algorithm>

namespace promotion {

using ::model::IJobDetail;

std::pair<std::size_t, int32_t> JobDetailpromotionLksUtil::getIndexAndSaleQty(
    const JobDetailPromotionLks& trial, const std::vector<IJobDetail*>& holders,
    const ::model::IPromotion& promotion) {
    const int32_t quantity = trial.jobDetail().getQuantity();
    int32_t left = promotion.getApplicableQty();
    for (std::size_t i = 0; i < holders.size(); ++i) {
        const IJobDetail& holder = *holders[i];
        const int32_t mine = std::min(quantity, left);
        const int32_t theirs = std::min(holder.getQuantity(), left);
        if (trial.promoDiscountPerItem() * mine > holder.getPromoDiscountWPerItemWithAddOns() * theirs)
            return {i, std::max(0, mine)};
        left -= holder.getSaleQty();
    }
    return {holders.size(), std::max(0, std::min(quantity, left))};
}

int32_t JobDetailpromotionLksUtil::getSaleQtyLeft(const std::vector<IJobDetail*>& lines) {
    int32_t total = 0;
    for (const IJobDetail* line : lines) total += line->getSaleQty();
    return total;
}

}  // namespace promotion
