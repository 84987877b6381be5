/*
 * Computes the sums of an order in steps that build on each other. applyPromotion() runs them in
 * sequence: the engine goes over the lines, updateOrderJobsTotal() recomputes the totals from
 * zero, setSavings() collects the promotions met on the lines, and applyLogisticPromotion() picks
 * from that list to reduce the shipping. Shipping and surcharge are then added on top, so running
 * those two steps again without a reset would count them twice. Amounts spread over jobs are
 * rounded per job, and the last job takes the rest so that the parts add up.
 */
#include "mobile/module/checkout/OrderPricing.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "common/util/maths/Num.h"
#include "promotion/PromotionManager.h"

namespace mobile::module::checkout {

using model::transient::JobDetail;
using model::transient::Order;

namespace {

// One NaN would turn a whole sum into NaN, so such an amount counts as 0.
double orZero(double value) { return std::isnan(value) ? 0 : value; }

}  // namespace

// Through the rounded text, as the prices of the cart are cleaned, so that a
// total equals the amount shown.
double OrderPricing::roundNearest(double value) const {
    const std::string text = common::util::maths::Num::roundNearest(value, settings_.currencyDecimalPlaces);
    double result = 0;
    // Text that from_chars cannot read leaves the result at 0.
    std::from_chars(text.data(), text.data() + text.size(), result);
    return result;
}

// The number of minor units in one currency unit: 100 for two decimals, 1 for none.
double OrderPricing::minorUnit() const { return std::pow(10.0, settings_.currencyDecimalPlaces); }

double OrderPricing::getTaxAmmount(double value, double rate) const {
    double r = std::isnan(rate) ? settings_.taxRate : rate;
    if (std::isnan(r) || r < 0) r = 0;
    // Inclusive tax is taken out of the value, exclusive tax is reckoned on top of it: at 10
    // percent, 110 holds 110 - 110 / 1.1 = 10 in the first case and yields 11 in the second.
    const double tax = settings_.taxInclusive ? value - value / (1 + r / 100) : value * r / 100;
    return roundNearest(tax);
}

double OrderPricing::rest(double whole, double others) const {
    // A whole finer than the currency would lose its extra decimals if counted in minor units.
    if (roundNearest(whole) != whole) return whole - others;
    const double unit = minorUnit();
    // Subtracting integers keeps binary rounding errors out of the result: 0.30 less 0.10 is 30 -
    // 10 = 20 units, exactly 0.20, where the plain difference of doubles is slightly off.
    return static_cast<double>(std::llround(whole * unit) - std::llround(others * unit)) / unit;
}

std::vector<double> OrderPricing::split(double amount, std::size_t count) const {
    std::vector<double> shares;
    if (count == 0) return shares;
    // The last share makes up for rounding in either direction: 20.00 over three gives 6.67, 6.67
    // and 6.66.
    const double share = roundNearest(amount / static_cast<double>(count));
    shares.assign(count - 1, share);
    shares.push_back(rest(amount, share * static_cast<double>(count - 1)));
    return shares;
}

void OrderPricing::chargeShipping(Order& order, const std::vector<model::transient::JobPtr>& jobs, double fee,
                                  bool taxed) const {
    if (jobs.empty()) return;
    const auto shares = split(fee, jobs.size());
    for (std::size_t i = 0; i < jobs.size(); ++i) jobs[i]->shippingFee = orZero(jobs[i]->shippingFee) + shares[i];
    // The fee is taxed as a whole because taxing the shares would round each of them: at 10
    // percent exclusive, 3.33, 3.33 and 3.34 give 0.33 each, 0.99 in all, while 10.00 gives 1.00.
    const double tax = taxed ? getTaxAmmount(fee) : 0;
    jobs.front()->shippingFeeTax = orZero(jobs.front()->shippingFeeTax) + tax;
    order.shippingFee = orZero(order.shippingFee) + fee;
    order.shippingFeeTax = orZero(order.shippingFeeTax) + tax;
}

double OrderPricing::productDeliveryFee(const model::transient::Job& job) {
    double fee = 0;
    // The price is cut before it is multiplied, so two units at 4.90 cost 8 and not 9.
    for (const auto& line : job.jobDetails) fee += line->getQuantity() * std::trunc(line->deliveryPrice());
    return fee;
}

void OrderPricing::updateOrderJobsTotal(Order& order) const {
    order.promoDiscountTotal = 0;
    order.orderTotal = 0;
    order.orderTaxTotal = 0;
    order.orderTotalBeforePromo = 0;
    for (const auto& job : order.jobs()) {
        job->jobTotal = 0;
        job->jobTaxTotal = 0;
        double beforePromo = 0;
        for (const auto& line : job->jobDetails) {
            double taxed = line->getIntTotalPrice() - line->getPromoDiscount();
            // The extra page is taxed together with its master line, at the master's rate and net
            // of both discounts.
            if (line->isMasterProduct() && line->getJobDetailExtraPage()) {
                const auto& extra = line->getJobDetailExtraPage();
                taxed += extra->getIntTotalPrice() - extra->getPromoDiscount();
            }
            line->intTaxAmt = getTaxAmmount(roundNearest(taxed), line->taxRate);
            job->jobTotal += roundNearest(line->getIntTotalPrice() - line->getPromoDiscount());
            beforePromo += line->getIntTotalPrice();
            // An extra-page line's tax is inside its master line's.
            if (line->type != JobDetail::EXTRA_PAGE_TYPE) job->jobTaxTotal += line->intTaxAmt;
            order.promoDiscountTotal += line->getPromoDiscount();
        }
        job->jobTotalBeforePromo = beforePromo;
        order.orderTotalBeforePromo += beforePromo;
        order.orderTotal += job->jobTotal;
        order.orderTaxTotal += job->jobTaxTotal;
    }
    // Line taxes are rounded already, so this only clears the binary drift of their sum. It must
    // come before the last job's tax, which is derived from it.
    order.orderTaxTotal = roundNearest(order.orderTaxTotal);
    auto& jobs = order.jobs();
    if (jobs.empty()) return;
    double others = 0;
    for (std::size_t i = 0; i + 1 < jobs.size(); ++i) {
        jobs[i]->jobTaxTotal = roundNearest(jobs[i]->jobTaxTotal);
        others += jobs[i]->jobTaxTotal;
    }
    jobs.back()->jobTaxTotal = rest(order.orderTaxTotal, others);
}

void OrderPricing::updateOrderTotalsWithShipping(Order& order) const {
    // The jobs get the tax only; their jobTotal stays without the shipping fee.
    for (const auto& job : order.jobs()) job->jobTaxTotal += orZero(job->shippingFeeTax);
    order.orderTotal += orZero(order.shippingFee);
    order.orderTotalBeforePromo += orZero(order.shippingFee);
    order.orderTaxTotal += orZero(order.shippingFeeTax);
}

void OrderPricing::updateOrderSurchargeAndTaxRate(Order& order) const {
    // A negative surcharge counts as 0, as does one that is NaN.
    order.orderSurcharge = std::max(0.0, orZero(settings_.orderSurcharge));
    order.orderSurchargeTax = getTaxAmmount(order.orderSurcharge);
    order.orderTotal += order.orderSurcharge;
    order.orderTotalBeforePromo += order.orderSurcharge;
    order.orderTaxTotal += order.orderSurchargeTax;
    order.taxRate = settings_.taxRate;
}

std::vector<::model::IPromotionPtr> OrderPricing::applyPromotion(Order& order,
                                                                 const std::vector<::model::IPromotionPtr>& promotions,
                                                                 double now) const {
    promotion::JobDetailList lines;
    for (const auto& line : order.getJobDetails()) lines.push_back(line);
    // The engine rounds discounts at its own two places, whatever the currency.
    auto valid = promotion::PromotionManager().applyPromotionToJobDetails(promotions, lines, now);
    updateOrderJobsTotal(order);
    setSavings(order);
    applyLogisticPromotion(order);
    // The fee added here is already reduced by the logistic promotion, if one applied.
    updateOrderTotalsWithShipping(order);
    updateOrderSurchargeAndTaxRate(order);
    return valid;
}

void OrderPricing::setSavings(Order& order) const {
    std::vector<::model::IPromotionPtr> met;
    for (const auto& line : order.getJobDetails()) {
        const auto promotion = line->getPromotion();
        if (!promotion) continue;
        for (const auto& addOn : line->addOnsJobDetail) addOn->setDefaultPromotionId(0);
        const double discount = line->getPromoDiscountWithAddOns();
        // The first line of a promotion replaces its savings, later lines add to them, so values
        // from an earlier pricing do not pile up. Discounts of 1.50 and 2.00 under one promotion
        // leave savings of 3.50.
        if (std::find(met.begin(), met.end(), promotion) == met.end()) {
            met.push_back(promotion);
            promotion->setSavings(discount);
        } else {
            promotion->setSavings(roundNearest(promotion->getSavings() + discount));
        }
    }
    order.setPromotions(std::move(met));
}

void OrderPricing::applyLogisticPromotion(Order& order) const {
    const double fee = orZero(order.shippingFee);
    // Only promotions with a logistic type count; the first of equals wins.
    const auto best = promotion::PromotionManager::getLogisticPromotion(fee, order.getPromotions());
    // Leaving on a fee of 0 also protects the divisions by fee further down.
    if (!best || fee <= 0) return;
    const double discount = roundNearest(promotion::PromotionManager::getLogisticPromoDiscount(fee, *best));
    const double oldTax = orZero(order.shippingFeeTax);
    order.shippingBeforeDiscount = fee;
    order.shippingFee = fee - discount;
    // The tax shrinks in the same ratio as the fee: a fee of 10.00 with tax 0.91 and a discount of
    // 2.50 becomes 7.50 with 0.6825, rounded to 0.68.
    order.shippingFeeTax = roundNearest(order.shippingFee / fee * oldTax);
    auto& jobs = order.jobs();
    if (jobs.empty()) return;
    double discounts = 0;
    double taxes = 0;
    for (std::size_t i = 0; i + 1 < jobs.size(); ++i) {
        // A job's own shippingFee stays undiscounted, with the discount noted beside it. Shares of
        // 3.33, 3.33 and 3.34 and a discount of 2.50 give 0.83, 0.83 and, as the rest, 0.84.
        jobs[i]->shippingFeePromoDiscount = roundNearest(orZero(jobs[i]->shippingFee) / fee * discount);
        // Spread by the old tax and not by the fee, since chargeShipping() puts the tax on one job
        // only. The test for 0 avoids dividing by an untaxed fee's tax.
        jobs[i]->shippingFeeTax =
            oldTax == 0 ? 0 : roundNearest(orZero(jobs[i]->shippingFeeTax) / oldTax * order.shippingFeeTax);
        discounts += jobs[i]->shippingFeePromoDiscount;
        taxes += jobs[i]->shippingFeeTax;
    }
    jobs.back()->shippingFeePromoDiscount = rest(discount, discounts);
    jobs.back()->shippingFeeTax = rest(order.shippingFeeTax, taxes);
}

}  // namespace mobile::module::checkout
