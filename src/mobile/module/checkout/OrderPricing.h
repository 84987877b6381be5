#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/IPromotion.h"
#include "mobile/model/transient/Order.h"

namespace mobile::module::checkout {

// The money rules of an order built from the cart: line taxes, job and
// order totals, shipping, surcharge, and promotions applied to an order
// fresh from the creator. Amounts are reals in currency units, rounded to
// the currency's decimals only where a rule says so. Wherever the last job
// takes "the rest" of a whole, the rest is counted in whole minor units, so
// 10.00 over three jobs gives 3.33, 3.33 and exactly 3.34.
class OrderPricing {
public:
    struct Settings {
        int32_t currencyDecimalPlaces = 2;
        double taxRate = NAN;  // the general rate, in percent
        bool taxInclusive = true;
        double orderSurcharge = NAN;  // none when not positive
    };

    explicit OrderPricing(Settings settings) : settings_(settings) {}

    // The amount rounded half away from zero to the currency's decimals.
    double roundNearest(double value) const;
    // The rounded tax in `value` at `rate` (the general rate when NaN; a
    // negative rate counts as 0), inclusive or exclusive as the settings say.
    double getTaxAmmount(double value, double rate = NAN) const;
    // `whole` less `others`: in whole minor units when the whole has no more
    // decimals than the currency, else the plain difference.
    double rest(double whole, double others) const;
    // `amount` over `count` shares: each but the last round(amount / count),
    // the last the rest. Empty for no share.
    std::vector<double> split(double amount, std::size_t count) const;

    // Charges a shipping fee over `jobs` (one category's, or the whole
    // order's): each job's share of the fee (split as above), the tax of the
    // whole fee at the general rate on the first job when `taxed`; fee and
    // tax are added to the order's sums. Nothing for no job.
    void chargeShipping(model::transient::Order& order, const std::vector<model::transient::JobPtr>& jobs,
                        double fee, bool taxed) const;
    // The in-store mode's per-product charge of a job: each line's quantity
    // times its product's delivery price cut to whole units.
    static double productDeliveryFee(const model::transient::Job& job);

    // Line taxes, job totals and tax totals (the last job takes the rest of
    // the rounded order tax); shipping and surcharge are not counted.
    void updateOrderJobsTotal(model::transient::Order& order) const;
    // Adds the shipping (and each job's share of its tax) to the totals.
    void updateOrderTotalsWithShipping(model::transient::Order& order) const;
    // Adds the surcharge and its tax, and sets the order's tax rate.
    void updateOrderSurchargeAndTaxRate(model::transient::Order& order) const;

    // Prices the order's lines with the promotions (engine pass at `now`,
    // epoch milliseconds), recomputes the totals, the promotions' savings
    // and the shipping discount of the best logistic promotion; returns the
    // promotions the engine found valid. Applied once to a fresh order.
    std::vector<::model::IPromotionPtr> applyPromotion(model::transient::Order& order,
                                                       const std::vector<::model::IPromotionPtr>& promotions,
                                                       double now) const;

private:
    double minorUnit() const;
    void setSavings(model::transient::Order& order) const;
    void applyLogisticPromotion(model::transient::Order& order) const;

    Settings settings_;
};

}  // namespace mobile::module::checkout
