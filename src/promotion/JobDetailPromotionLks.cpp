#include "promotion/JobDetailPromotionLks.h"

#include <stdexcept>

#include "promotion/ExtraPageJobDetailPromoLk.h"
#include "promotion/PromotionManager.h"

namespace promotion {

using ::model::IPromotionPtr;
using ::model::IJobDetail;

JobDetailPromotionLks::JobDetailPromotionLks(IJobDetail& jobDetail, int32_t decimalPlace)
    : jobDetail_(jobDetail), decimalPlace_(decimalPlace) {
    if (!jobDetail.isMasterProduct()) throw std::logic_error("Job detail must be a master product job detail");
    if (auto* extraPage = jobDetail.extraPageLine())
        options_.push_back(std::make_unique<ExtraPageJobDetailPromoLk>(*this, *extraPage, decimalPlace));
    JobDetailPromotionLks::calculatePromotion(nullptr);
}

JobDetailPromotionLks::JobDetailPromotionLks(OptionLine, IJobDetail& jobDetail, int32_t decimalPlace)
    : jobDetail_(jobDetail), decimalPlace_(decimalPlace) {}

void JobDetailPromotionLks::calculatePromotion(const IPromotionPtr& promotion) {
    promotion_ = promotion;
    salePrice_ = PromotionManager::getJobDetailPromoPrice(jobDetail_, promotion);
    saleQty_ = PromotionManager::getSaleQuantity(promotion, jobDetail_);
    promoDiscount_ = promotion ? PromotionManager::round(
                                     PromotionManager::getPromoDiscount(jobDetail_, salePrice_, saleQty_),
                                     decimalPlace_)
                               : 0;
    // Last: the extra-page share reads this trial's sale price and quantity.
    for (auto& option : options_) option->calculatePromotion(promotion);
}

void JobDetailPromotionLks::updateSaleQty(int32_t quantity) {
    if (quantity == saleQty_) return;
    saleQty_ = quantity;
    if (promotion_)
        promoDiscount_ =
            PromotionManager::round((jobDetail_.getIntPricePerItem() - salePrice_) * quantity, decimalPlace_);
    for (auto& option : options_) option->updateSaleQty(quantity);
}

void JobDetailPromotionLks::applyPromotion() {
    // The line recomputes its discount when its sale price is set; the
    // explicit discount below overrides that.
    jobDetail_.setSalePrice(salePrice_);
    jobDetail_.setSaleQty(saleQty_);
    jobDetail_.setPromoDiscount(promoDiscount_);
    jobDetail_.setPromotion(promotion_);
    for (auto& option : options_) option->applyPromotion();
}

double JobDetailPromotionLks::totalPromoDiscount() const {
    double total = promoDiscount_;
    for (const auto& option : options_) total += option->totalPromoDiscount();
    return total;
}

double JobDetailPromotionLks::promoDiscountPerItem() const {
    double total = jobDetail_.getIntPricePerItem() - salePrice_;
    for (const auto& option : options_) total += option->promoDiscountPerItem();
    return total;
}

}  // namespace promotion
