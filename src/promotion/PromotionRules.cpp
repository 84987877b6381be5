// The static rules of PromotionManager: prices, validity, applicability,
// catalogue and shipping promotions, flags.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/NumberFormat.h"
#include "promotion/PromotionManager.h"

namespace promotion {

using ::model::PromotionValues;

namespace {
void checkPromotions(const PromotionList& promotions) {
    for (const auto& promotion : promotions)
        if (!promotion) throw std::logic_error("Please only have promotions array of type IPromotion");
}

}  // namespace

double PromotionManager::getPromoDiscountByType(double price, const std::string& promoType, double promoValue) {
    if (promoType == PromotionValues::TYPE_DOLLAR) return std::min(price, promoValue);
    if (promoType == PromotionValues::TYPE_PERCENT) return promoValue * price / 100;
    if (promoType == PromotionValues::TYPE_FLAT_RATE) return price - std::min(price, promoValue);
    return 0;
}

double PromotionManager::getPromoPrice(double price, const IPromotionPtr& promotion) {
    if (!promotion) return price;
    const double discount = getPromoDiscountByType(price, promotion->getPromoType(), promotion->getPromoValue());
    return std::min(price, std::max(0.0, price - discount));
}

double PromotionManager::getJobDetailPromoPrice(const IJobDetail& line, const IPromotionPtr& promotion) {
    return getPromoPrice(line.getIntPricePerItem(), promotion);
}

double PromotionManager::getLogisticPromoDiscount(double price, const IPromotion& promotion) {
    return std::min(price, getPromoDiscountByType(price, promotion.getLogisticPromoType(),
                                                  promotion.getLogisticPromoValue()));
}

double PromotionManager::getPromoDiscount(const IJobDetail& line, double salePrice, int32_t saleQty) {
    return (line.getIntPricePerItem() - salePrice) * saleQty;
}

int32_t PromotionManager::getSaleQuantity(const IPromotionPtr& promotion, const IJobDetail& line) {
    if (!promotion) return 0;
    if (promotion->getApplicableQty() != 0) return std::min(line.getQuantity(), promotion->getApplicableQtyLeft());
    return line.getQuantity();
}

double PromotionManager::round(double amount, double decimalPlaces) {
    if (decimalPlaces == -1) return amount;
    const double scale = std::pow(10.0, decimalPlaces);
    return std::floor(amount * scale + 0.5) / scale;
}

bool PromotionManager::isPromoDateValid(const IPromotion& promotion, double date) {
    return promotion.getStartDate() <= date && date <= promotion.getEndDate();
}

bool PromotionManager::isPromoValid(const IPromotion& promotion, bool autoOnly, double date) {
    if (promotion.getPromoValue() == 0 || !promotion.getActive()) return false;
    if (autoOnly && !(promotion.getAutoPromo() && promotion.getMultipleUse() && promotion.getApplicableQty() == 0))
        return false;
    return isPromoDateValid(promotion, date);
}

PromotionManager::Scope PromotionManager::scopeOf(const IPromotion& promotion) {
    Scope scope{promotion.getApplicableBy(), {}};
    if (scope.applicableBy != PromotionValues::APPLICABLE_BY_MAINCAT &&
        scope.applicableBy != PromotionValues::APPLICABLE_BY_PRODUCT)
        return scope;
    const platform::Value values = promotion.getApplicableValues();
    if (!values.isArray()) return scope;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const platform::Value value = values.at(i);
        if (value.isText()) scope.values.push_back(value.asText());
    }
    return scope;
}

bool PromotionManager::applies(const Scope& scope, const IProductPriceBreaksLks& entry) {
    auto among = [&](const std::string& text) {
        return std::find(scope.values.begin(), scope.values.end(), text) != scope.values.end();
    };
    if (scope.applicableBy == PromotionValues::APPLICABLE_BY_ALL) return true;
    if (scope.applicableBy == PromotionValues::APPLICABLE_BY_MAINCAT) return among(entry.getMaincatCode());
    if (scope.applicableBy == PromotionValues::APPLICABLE_BY_PRODUCT) return among(std::to_string(entry.getRemoteId()));
    return false;
}

bool PromotionManager::getPromotionForProduct(const IPromotion& promotion, const IProductPriceBreaksLks& entry) {
    return applies(scopeOf(promotion), entry);
}

void PromotionManager::applyAutoPromotion(const PromotionList& promotions,
                                          const std::vector<std::shared_ptr<IProductPriceBreaksLks>>& products,
                                          double currentDate) {
    checkPromotions(promotions);
    for (const auto& entry : products)
        if (!entry) throw std::logic_error("Please only have products array of type IProductPriceBreaksLks");
    for (const auto& entry : products) {
        entry->setPromotion(nullptr);
        for (const auto& promotion : promotions) {
            if (!isPromoValid(*promotion, true, currentDate) || !getPromotionForProduct(*promotion, *entry)) continue;
            if (getPromoPrice(entry->getPricePerItem(1), promotion) < entry->getSalePricePerItem(1))
                entry->setPromotion(promotion);
        }
    }
}

IPromotionPtr PromotionManager::getLogisticPromotion(double shippingTotal, const PromotionList& promotions) {
    checkPromotions(promotions);
    IPromotionPtr chosen;
    double largest = 0;
    for (const auto& promotion : promotions) {
        if (promotion->getLogisticPromoType().empty()) continue;
        const double discount = getLogisticPromoDiscount(shippingTotal, *promotion);
        if (discount > largest) {
            largest = discount;
            chosen = promotion;
        }
    }
    return chosen;
}

void PromotionManager::reset(const PromotionList& promotions) {
    for (const auto& promotion : promotions) promotion->setApplicableQtyLeft(promotion->getApplicableQty());
}

void PromotionManager::resetLimitedPromotion(const PromotionList& promotions) {
    for (const auto& promotion : promotions) promotion->setActive(promotion->getMultipleUse());
}

void PromotionManager::flagActiveLimitedAutoPromotion(const PromotionList& active, const PromotionList& promotions) {
    for (const auto& wanted : active) {
        auto found = std::find_if(promotions.begin(), promotions.end(), [&](const IPromotionPtr& p) {
            return p->getRemoteId() == wanted->getRemoteId();
        });
        if (found != promotions.end()) (*found)->setActive(true);
    }
}

bool PromotionManager::isPromoCodeUsed(const IPromotion& promotion, const PromotionList& promotions) {
    return std::any_of(promotions.begin(), promotions.end(),
                       [&](const IPromotionPtr& p) { return p && p->getRemoteId() == promotion.getRemoteId(); });
}

}  // namespace promotion
