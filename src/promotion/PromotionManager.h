#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "model/IPromotion.h"
#include "model/IProductPriceBreaksLks.h"
#include "model/IJobDetail.h"

namespace promotion {

using ::model::IPromotion;
using ::model::IPromotionPtr;
using ::model::IJobDetail;
using ::model::IProductPriceBreaksLks;

using PromotionList = std::vector<IPromotionPtr>;
using JobDetailList = std::vector<std::shared_ptr<IJobDetail>>;

// The retailer's promotion rules.
//
//   PromotionManager::applyAutoPromotion(stockPromotions, entries, now);
//   auto valid = PromotionManager().applyPromotionToJobDetails(promotions, lines, now);
//
// The static rules keep no state: what they change lives on the objects
// handed in (an entry's promotion and sale prices, a promotion's quantity
// left and active flag). An instance is one order pricing pass and lives for
// one call; two passes over the same promotions must never interleave, since
// quantity left is kept on the promotions. Dates are epoch milliseconds; a
// NaN date makes every promotion invalid. Prices never drop below 0 nor rise
// above the list price. A missing promotion or entry in a list is a
// programming error (std::logic_error), checked before anything changes.
class PromotionManager {
public:
    static double getPromoDiscountByType(double price, const std::string& promoType, double promoValue);
    static double getPromoPrice(double price, const IPromotionPtr& promotion);
    static double getJobDetailPromoPrice(const IJobDetail& line, const IPromotionPtr& promotion);
    static double getLogisticPromoDiscount(double price, const IPromotion& promotion);
    static double getPromoDiscount(const IJobDetail& line, double salePrice, int32_t saleQty);
    static int32_t getSaleQuantity(const IPromotionPtr& promotion, const IJobDetail& line);
    // Half up (towards +infinity) in binary floating point; -1 places leaves
    // the amount unchanged.
    static double round(double amount, double decimalPlaces);

    // Gives each entry the valid automatic promotion with the lowest
    // quantity-1 price (the earlier of equal ones), or none.
    static void applyAutoPromotion(const PromotionList& promotions,
                                   const std::vector<std::shared_ptr<IProductPriceBreaksLks>>& products,
                                   double currentDate);
    // The promotion with the largest positive shipping discount (the earlier
    // of equal ones), or none. No validity check: callers pass the promotions
    // the order's lines use.
    static IPromotionPtr getLogisticPromotion(double shippingTotal, const PromotionList& promotions);
    static void reset(const PromotionList& promotions);
    static void resetLimitedPromotion(const PromotionList& promotions);
    static void flagActiveLimitedAutoPromotion(const PromotionList& active, const PromotionList& promotions);
    static bool isPromoCodeUsed(const IPromotion& promotion, const PromotionList& promotions);

    static bool isPromoValid(const IPromotion& promotion, bool autoOnly, double date);
    static bool isPromoDateValid(const IPromotion& promotion, double date);
    static bool getPromotionForProduct(const IPromotion& promotion, const IProductPriceBreaksLks& entry);

    // Prices every master line with the promotion that gives it the largest
    // discount; limited promotions share their items among the lines. Returns
    // the promotions found valid and applicable for some line, each once, in
    // the order first met. The lines are expected to come without promotions.
    PromotionList applyPromotionToJobDetails(const PromotionList& promotions, const JobDetailList& jobDetails,
                                             double currentDate, int32_t decimalPlaces = 2);

private:
    using Holders = std::vector<IJobDetail*>;

    // A promotion's scope, read once per pass: its applicable values are
    // JSON text.
    struct Scope {
        std::string applicableBy;
        std::vector<std::string> values;
    };
    static Scope scopeOf(const IPromotion& promotion);
    static bool applies(const Scope& scope, const IProductPriceBreaksLks& entry);

    void orderPromotionByDiscount(IJobDetail& line);
    void validatePromotionToJobDetail(const IPromotionPtr& promotion, IJobDetail& line);
    void applyPromotionToJobDetail(const IPromotionPtr& promotion, IJobDetail& line);
    void shareLimitedPromotion(const IPromotionPtr& promotion, IJobDetail& line);
    void removeOldPromotionMappint(IJobDetail& line);

    PromotionList promotions_;
    std::vector<Scope> scopes_;
    double currentDate_ = 0;
    int32_t decimalPlaces_ = 2;
    PromotionList validPromotions_;
    std::map<int32_t, Holders> promotionMapping_;
};

}  // namespace promotion
