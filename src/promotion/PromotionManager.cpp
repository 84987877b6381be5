// One order pricing pass of PromotionManager.
#include "promotion/PromotionManager.h"

#include <algorithm>
#include <stdexcept>

#include "promotion/JobDetailPromotionLks.h"
#include "promotion/JobDetailpromotionLksUtil.h"

namespace promotion {

PromotionList PromotionManager::applyPromotionToJobDetails(const PromotionList& promotions,
                                                           const JobDetailList& jobDetails, double currentDate,
                                                           int32_t decimalPlaces) {
    for (const auto& promotion : promotions)
        if (!promotion) throw std::logic_error("Please only have promotions array of type IPromotion");
    promotions_ = promotions;
    scopes_.clear();
    for (const auto& promotion : promotions_) scopes_.push_back(scopeOf(*promotion));
    currentDate_ = currentDate;
    decimalPlaces_ = decimalPlaces;
    validPromotions_.clear();
    promotionMapping_.clear();
    reset(promotions_);
    // Paper-type and extra-page lines are priced with their master line.
    for (const auto& line : jobDetails)
        if (line && line->isMasterProduct()) orderPromotionByDiscount(*line);
    return validPromotions_;
}

void PromotionManager::orderPromotionByDiscount(IJobDetail& line) {
    for (std::size_t i = 0; i < promotions_.size(); ++i)
        if (isPromoValid(*promotions_[i], false, currentDate_) && applies(scopes_[i], line.productLks()))
            validatePromotionToJobDetail(promotions_[i], line);
}

void PromotionManager::validatePromotionToJobDetail(const IPromotionPtr& promotion, IJobDetail& line) {
    if (std::find(validPromotions_.begin(), validPromotions_.end(), promotion) == validPromotions_.end())
        validPromotions_.push_back(promotion);
    if (promotion->getApplicableQty() == 0 || !promotionMapping_.count(promotion->getRemoteId()))
        applyPromotionToJobDetail(promotion, line);
    else
        shareLimitedPromotion(promotion, line);
}

void PromotionManager::applyPromotionToJobDetail(const IPromotionPtr& promotion, IJobDetail& line) {
    JobDetailPromotionLks trial(line, decimalPlaces_);
    trial.calculatePromotion(promotion);
    // On equal discounts the promotion met first stays.
    if (!(trial.totalPromoDiscount() > line.getPromoDiscountWithAddOns())) return;
    removeOldPromotionMappint(line);
    if (promotion->getApplicableQty() != 0) {
        promotion->setApplicableQtyLeft(promotion->getApplicableQtyLeft() - trial.saleQty());
        promotionMapping_[promotion->getRemoteId()] = {&line};
    }
    trial.applyPromotion();
}

void PromotionManager::shareLimitedPromotion(const IPromotionPtr& promotion, IJobDetail& line) {
    JobDetailPromotionLks trial(line, decimalPlaces_);
    trial.calculatePromotion(promotion);
    const Holders holders = promotionMapping_[promotion->getRemoteId()];
    const auto [place, saleQty] = JobDetailpromotionLksUtil::getIndexAndSaleQty(trial, holders, *promotion);
    if (saleQty == 0) return;
    trial.updateSaleQty(saleQty);
    if (trial.promoDiscountPerItem() * trial.saleQty() <=
        line.getPromoDiscountWPerItemWithAddOns() * line.getSaleQty())
        return;
    removeOldPromotionMappint(line);
    trial.applyPromotion();

    Holders kept(holders.begin(), holders.begin() + static_cast<std::ptrdiff_t>(place));
    kept.push_back(&line);
    int32_t left = promotion->getApplicableQty() - JobDetailpromotionLksUtil::getSaleQtyLeft(kept);
    Holders displaced;
    for (std::size_t i = place; i < holders.size(); ++i) {
        // Once one holder no longer fits, every later one goes too, so the
        // holders keep the order in which they were placed.
        if (displaced.empty() && holders[i]->getSaleQty() <= left) {
            kept.push_back(holders[i]);
            left -= holders[i]->getSaleQty();
        } else {
            displaced.push_back(holders[i]);
        }
    }
    promotionMapping_[promotion->getRemoteId()] = kept;
    promotion->setApplicableQtyLeft(left);
    for (IJobDetail* other : displaced) {
        other->resetPromotion();
        orderPromotionByDiscount(*other);
    }
}

void PromotionManager::removeOldPromotionMappint(IJobDetail& line) {
    const IPromotionPtr held = line.getPromotion();
    if (!held) return;
    auto mapping = promotionMapping_.find(held->getRemoteId());
    if (mapping == promotionMapping_.end()) return;
    Holders& holders = mapping->second;
    auto found = std::find(holders.begin(), holders.end(), &line);
    if (found == holders.end()) return;
    holders.erase(found);
    held->setApplicableQtyLeft(held->getApplicableQtyLeft() + line.getSaleQty());
    if (holders.empty()) promotionMapping_.erase(mapping);
}

}  // namespace promotion
