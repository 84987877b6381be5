// What the retailer prices itself of an order the application leaves to it:
// the automatic promotions and the delivery chosen in its web shop.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "demo/backend/OrderPrices.h"

namespace demo::backend {

using nlohmann::json;

namespace {

// A number held as text is read with atof, so "12.50" gives 12.5 and text that starts with no
// number gives 0. The fallback is for an absent field and for null, booleans, lists and objects.
double retailerNumber(const json& record, const char* key, double fallback = 0) {
    auto it = record.find(key);
    if (it == record.end()) return fallback;
    if (it->is_number()) return it->get<double>();
    if (it->is_string()) return std::atof(it->get<std::string>().c_str());
    return fallback;
}

// A number comes out as its JSON text, so an id held as 42 and one held as "42" compare equal in
// appliesTo. Absent and null both read as "".
std::string retailerText(const json& record, const char* key) {
    auto it = record.find(key);
    if (it == record.end() || it->is_null()) return "";
    return it->is_string() ? it->get<std::string>() : it->dump();
}

// Hands out a reference into the record, so what a caller adds lands in the order itself. An
// absent or non-list value is first replaced by an empty list, which stays in the record even when
// nothing is added.
json& listOf(json& record, const char* key) {
    if (!record.contains(key) || !record[key].is_array()) record[key] = json::array();
    return record[key];
}

// Whether the promotion applies to a line of this product in this main category.
bool appliesTo(const json& promotion, long long product, const std::string& maincat) {
    // APPLICABLE_BY decides which id the links are compared with. With a value other than
    // "MAINCAT" or "PRODUCT" no link matches, and one matching link is enough.
    const std::string by = retailerText(promotion, "APPLICABLE_BY");
    if (!promotion.contains("APPLICABLE_BY_LKS") || !promotion["APPLICABLE_BY_LKS"].is_array()) return false;
    for (const json& link : promotion["APPLICABLE_BY_LKS"]) {
        const std::string value = retailerText(link, "applicable_value");
        if (by == "MAINCAT" && value == maincat) return true;
        if (by == "PRODUCT" && value == std::to_string(product)) return true;
    }
    return false;
}

}  // namespace

// Works on its own copy of the order, from the lines up: a line's discount and tax change are
// summed into its job, and the job's into the order. Lines that already have a discount are
// skipped, so running it again on its result does not discount them twice.
json OrderPrices::withAutomaticPromotions(json order, const std::string& now) const {
    if (!order.contains("jobs") || !order["jobs"].is_array()) return order;
    double orderDiscount = 0, orderTaxChange = 0;
    for (json& job : order["jobs"]) {
        if (!job.is_object()) continue;
        const std::string maincat = retailerText(job, "maincat");
        double jobDiscount = 0, jobTaxChange = 0;
        for (json& line : listOf(job, "job_details")) {
            if (retailerText(line, "type") != "MASTER_PRODUCT" || retailerNumber(line, "promo_discount") != 0) continue;
            const long long product = static_cast<long long>(retailerNumber(line, "product_id"));
            const double quantity = retailerNumber(line, "quantity");
            const double total = round(retailerNumber(line, "sale_price") * quantity);
            const json* best = nullptr;
            double bestDiscount = 0;
            for (const json& promotion : promotions_) {
                if (retailerNumber(promotion, "AUTO_PROMO") != 1 || !appliesTo(promotion, product, maincat)) continue;
                // Comparing as text gives date order because the format is zero-padded with the
                // largest unit first; both ends count as in date. An absent END_DATE reads as "",
                // which sorts before a given `now`, so that promotion is passed over.
                if (retailerText(promotion, "START_DATE") > now || now > retailerText(promotion, "END_DATE")) continue;
                const std::string type = retailerText(promotion, "PROMO_TYPE");
                const double value = retailerNumber(promotion, "PROMO_VALUE");
                // For 3 units at 10.00 the total is 30: "PERCENT" 10 takes 3, "DOLLAR" 5 takes 5
                // once for the whole line, and "FLAT_RATE" 8 takes 30 - 24 = 6 and wins.
                double discount = type == "PERCENT"     ? total * value / 100
                                  : type == "DOLLAR"    ? value
                                  : type == "FLAT_RATE" ? total - value * quantity
                                                        : 0;
                // Keeps the line's total from going below zero or above its old value: "DOLLAR" 50
                // on a line of 30 takes 30, and "FLAT_RATE" 12 on 3 units at 10.00 gives -6, which
                // becomes 0.
                discount = std::clamp(round(discount), 0.0, total);
                // The strict comparison leaves the earlier promotion in place on a tie, and a
                // discount of 0 never makes one the best.
                if (discount > bestDiscount) {
                    best = &promotion;
                    bestDiscount = discount;
                }
            }
            if (!best) continue;
            const double taxBefore = retailerNumber(line, "tax_total");
            // The tax is worked out anew on the discounted total. An absent rate is passed as NAN,
            // which keeps it apart from a real rate of 0.
            const double taxAfter = tax(round(total - bestDiscount), retailerNumber(line, "tax_rate", NAN));
            line["promo_discount"] = bestDiscount;
            line["promotion_id"] = (*best)["PROMOTION_ID"];
            line["tax_total"] = taxAfter;
            jobDiscount += bestDiscount;
            // Only the difference is carried up, so other tax already in the job's and the order's
            // totals stays in them.
            jobTaxChange += taxAfter - taxBefore;
            // This may add a key to the job while the loop runs over its "job_details".
            // nlohmann::json keeps objects in a std::map by default, so the loop's references stay
            // valid.
            json& promotions = listOf(job, "promotions");
            auto same = std::find_if(promotions.begin(), promotions.end(), [&](const json& entry) {
                return retailerNumber(entry, "online_promotion_id", -1) == retailerNumber(*best, "PROMOTION_ID");
            });
            // A job lists a promotion once: two lines that gain 3 and 5 from the same one give a
            // single entry with a total_discount of 8.
            if (same != promotions.end()) {
                (*same)["total_discount"] = round(retailerNumber(*same, "total_discount") + bestDiscount);
            } else {
                promotions.push_back({{"total_discount", bestDiscount},
                                      {"online_promotion_id", (*best)["PROMOTION_ID"]},
                                      {"promo_description", retailerText(*best, "PROMO_DESCRIPTION")},
                                      {"promo_code", retailerText(*best, "PROMO_CODE")},
                                      {"auto_promo", 1}});
            }
        }
        // A job without a new discount keeps its totals exactly as they came, not even rounded
        // again. The same holds for the order below.
        if (jobDiscount == 0) continue;
        job["job_total"] = round(retailerNumber(job, "job_total") - jobDiscount);
        job["job_tax_total"] = round(retailerNumber(job, "job_tax_total") + jobTaxChange);
        orderDiscount += jobDiscount;
        orderTaxChange += jobTaxChange;
    }
    if (orderDiscount == 0) return order;
    order["order_total"] = round(retailerNumber(order, "order_total") - orderDiscount);
    order["order_tax_total"] = round(retailerNumber(order, "order_tax_total") + orderTaxChange);
    order["promo_discount_total"] = round(retailerNumber(order, "promo_discount_total") + orderDiscount);
    return order;
}

std::optional<json> OrderPrices::withDelivery(json order, long long methodId) const {
    // The type comes from the logistic rows with this id, the last match deciding. If it stays
    // empty, the method is unknown and there is no delivery to add.
    std::string type;
    for (const json& row : logistics_)
        if (static_cast<long long>(retailerNumber(row, "logistic_method_id", -1)) == methodId) type = retailerText(row, "logistic_type");
    if (type.empty() || !order.contains("jobs") || !order["jobs"].is_array() || order["jobs"].empty())
        return std::nullopt;
    // The jobs must name the method before shippingOf runs, as it prices each job by the method
    // the job carries.
    for (json& job : order["jobs"]) {
        job["logistic_method_id"] = methodId;
        job["logistic_method"] = type;
    }
    // On failure only the local copy has been changed, so the caller's order does not end up with
    // a method and no fee.
    const auto shipping = shippingOf(order);
    if (!shipping) return std::nullopt;
    json& jobs = order["jobs"];
    // The shipping vectors run in job order, so one index serves both. The fee is kept beside the
    // job's total, which holds only its lines, and enters the sum at order level.
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        jobs[i]["shipping_fee"] = shipping->jobFees[i];
        jobs[i]["shipping_fee_promo_discount"] = shipping->jobDiscounts[i];
        jobs[i]["job_tax_total"] = round(retailerNumber(jobs[i], "job_tax_total") + shipping->jobTaxes[i]);
    }
    order["shipping_fee"] = shipping->fee;
    // `fee` is already after the logistic discount, so the jobs' discounts are not taken off
    // again. The amounts are added to the totals present, so a second call on the result would
    // charge the delivery twice.
    order["order_total"] = round(retailerNumber(order, "order_total") + shipping->fee);
    order["order_tax_total"] = round(retailerNumber(order, "order_tax_total") + shipping->tax);
    order["invoice_to_del_address"] = type == "D" ? 1 : 0;
    return order;
}

}  // namespace demo::backend
