#include "promotion/ExtraPageJobDetailPromoLk.h"

#include "promotion/PromotionManager.h"

namespace promotion {

using ::model::IPromotionPtr;

ExtraPageJobDetailPromoLk::ExtraPageJobDetailPromoLk(const JobDetailPromotionLks& master,
                                                     ::model::IJobDetailExtraPage& extraPage,
                                                     int32_t decimalPlace)
    : JobDetailPromotionLks(OptionLine{}, extraPage, decimalPlace), master_(master) {
    calculate(nullptr);
}

void ExtraPageJobDetailPromoLk::calculatePromotion(const IPromotionPtr& promotion) { calculate(promotion); }

void ExtraPageJobDetailPromoLk::calculate(const IPromotionPtr& promotion) {
    const double extraPrice = jobDetail_.getIntPricePerItem();
    if (promotion && promotion->getApplyToExtraPages()) {
        const double masterPrice = master_.jobDetail().getIntPricePerItem();
        const double copyPrice = masterPrice + extraPrice;
        const double combinedDiscount = copyPrice - PromotionManager::getPromoPrice(copyPrice, promotion);
        const double extraDiscountPerItem = combinedDiscount - (masterPrice - master_.salePrice());
        promotion_ = promotion;
        salePrice_ = extraPrice - extraDiscountPerItem;
        updateSaleQty(0);
        return;
    }
    salePrice_ = extraPrice;
    promoDiscount_ = 0;
    saleQty_ = 0;
    promotion_ = nullptr;
}

void ExtraPageJobDetailPromoLk::updateSaleQty(int32_t) {
    if (!promotion_) return;
    saleQty_ = master_.saleQty();
    promoDiscount_ =
        PromotionManager::round((jobDetail_.getIntPricePerItem() - salePrice_) * saleQty_, decimalPlace_);
}

void ExtraPageJobDetailPromoLk::applyPromotion() {
    jobDetail_.setSalePrice(salePrice_);
    jobDetail_.setPromoDiscount(promoDiscount_);
}

}  // namespace promotion
