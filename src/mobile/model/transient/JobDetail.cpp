/*
 * Builds an order line and keeps its promotion discount in step with its price. Changes to
 * quantity, sale price or total pass through updatePromoDiscount, which asks the virtual
 * chargedCount how many units the sale price covers. Other methods combine these amounts with
 * those of the extra-page line and of the add-on lines, which are two separate links.
 */
#include "mobile/model/transient/JobDetail.h"

#include <stdexcept>

namespace mobile::model::transient {

JobDetail::JobDetail(IProductPriceBreakLksWithContentPtr product, domain::IAdditionalObjPtr additionalObj)
    : product_(std::move(product)), additionalObj_(std::move(additionalObj)) {
    if (!product_) throw std::logic_error("An order line needs a priced entry");
    // A personalised product shows its chosen style.
    if (product_->getMaincatCode() == "L" && additionalObj_)
        picture_ = additionalObj_.get();
    else
        picture_ = product_->getContentLoading();
    if (!picture_) throw std::logic_error("An order line needs a picture source");
    prodNum_ = product_->getProdNum();
}

void JobDetail::setQuantity(int32_t value) {
    quantity_ = value;
    updatePromoDiscount();
}

void JobDetail::setSalePrice(double value) {
    salePrice_ = value;
    updatePromoDiscount();
}

void JobDetail::setIntTotalPrice(double value) {
    intTotalPrice_ = value;
    updatePromoDiscount();
}

void JobDetail::updatePromoDiscount() {
    const int32_t count = chargedCount();
    // An unset price or total, or a count of 0 or below, gives no discount. With a total of 30 and
    // a cleaned price of 25 the discount is 5.
    if (!std::isnan(salePrice_) && !std::isnan(intTotalPrice_) && count > 0)
        promoDiscount_ = intTotalPrice_ - PriceRounding::cleanPrice(salePrice_, count);
    else
        promoDiscount_ = 0;
}

::model::IJobDetailExtraPage* JobDetail::extraPageLine() const {
    // Null both when there is no extra-page line and when the linked line is not of the extra-page
    // class; the object stays owned by extraPage_.
    return dynamic_cast<::model::IJobDetailExtraPage*>(extraPage_.get());
}

double JobDetail::getPromoDiscountWithAddOns() const {
    double total = promoDiscount_;
    if (isMasterProduct() && extraPage_) total += extraPage_->getPromoDiscount();
    return total;
}

double JobDetail::getPromoDiscountWPerItemWithAddOns() const {
    if (std::isnan(salePrice_)) return 0;
    double total = getPromoDiscountPerItem();
    if (isMasterProduct() && extraPage_) total += extraPage_->getPromoDiscountPerItem();
    return total;
}

std::string JobDetail::getPromoCode() const {
    return promotion_ && !promotion_->getAutoPromo() ? promotion_->getPromoCode() : std::string();
}

int32_t JobDetail::getPromotionId() const { return promotion_ ? promotion_->getRemoteId() : defaultPromotionId_; }

double JobDetail::intTotalPriceWithExtraPageAfterPromotion() const {
    double total = intTotalPrice_ - promoDiscount_;
    // Added whatever the line's type, unlike in getPromoDiscountWithAddOns: 100 - 10 + (20 - 5)
    // gives 105.
    if (extraPage_) total += extraPage_->getIntTotalPrice() - extraPage_->getPromoDiscount();
    return total;
}

double JobDetail::totalAddOnsPrice() const {
    double total = 0;
    for (const auto& line : addOnsJobDetail) total += line->getIntTotalPrice();
    return total;
}

double JobDetail::totalAddOnsPriceAfterPromo() const {
    double total = 0;
    for (const auto& line : addOnsJobDetail) total += line->getIntTotalPrice() - line->getPromoDiscount();
    return total;
}

int32_t JobDetail::additionalObjId() const { return additionalObj_ ? additionalObj_->getAdditionalObjRemoteId() : 0; }

int32_t JobDetail::prodIdAddOn() const { return extraPage_ ? extraPage_->getProductRemoteId() : 0; }

void JobDetail::resetPromotion() {
    promotion_ = nullptr;
    setSalePrice(intPricePerItem_);
    // Must follow setSalePrice, which recomputes the discount and could leave a nonzero one where
    // the total differs from the cleaned price.
    promoDiscount_ = 0;
    if (extraPage_) extraPage_->resetPromotion();
}

}  // namespace mobile::model::transient
