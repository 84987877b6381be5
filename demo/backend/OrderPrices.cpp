/*
 * Recomputes an order's prices, taxes, totals and shipping from stock rows, compares them with the
 * amounts the order carries, and builds the answer for one that disagrees. The constructor loads
 * the stock into members which the methods here only read. `refusal` checks promotion codes first,
 * then calls `firstMismatch`, which goes through lines, jobs and totals and ends with
 * `shippingMismatch`, which relies on `shippingOf`. The first disagreement ends the check, and its
 * `shipping` flag decides which fresh data go with the answer. Several checks run only when the
 * order contains the field.
 */
#include "demo/backend/OrderPrices.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <set>

#include "demo/backend/CartCalls.h"
#include "demo/backend/StockRows.h"
#include "platform/core/NumberFormat.h"

namespace demo::backend {

using nlohmann::json;
using platform::Value;

namespace {

// Amounts may arrive as JSON numbers or as texts, so "9.95" and 9.95 read the same. A missing
// field, null, a boolean or a text that does not start with a number gives `fallback`. A -1
// fallback at the callers keeps a row without an id from matching product 0.
double number(const json& record, const char* key, double fallback = 0) {
    auto it = record.find(key);
    if (it == record.end()) return fallback;
    if (it->is_number()) return it->get<double>();
    if (it->is_string()) {
        try {
            return std::stod(it->get<std::string>());
        } catch (...) {
            return fallback;
        }
    }
    return fallback;
}

// A value that is not a text comes back as its JSON form, so an id sent as 12 and one sent as "12"
// compare equal. Missing and null both give "".
std::string text(const json& record, const char* key) {
    auto it = record.find(key);
    if (it == record.end() || it->is_null()) return "";
    return it->is_string() ? it->get<std::string>() : it->dump();
}

std::string upper(std::string s) {
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char can hold for bytes above 127.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Returns a reference, so rows are not copied. The empty array is static so that the reference
// stays valid after the call; a found list lives only as long as `record` does.
const json& list(const json& record, const char* key) {
    static const json none = json::array();
    auto it = record.find(key);
    return it != record.end() && it->is_array() ? *it : none;
}

}  // namespace

OrderPrices::OrderPrices(const json& stock, const DataVersions* versions)
    : products_(stockRowsOf(stock, "getProducts", "data")),
      prices_(stockRowsOf(stock, "getProductPrices")),
      paperTypes_(stockRowsOf(stock, "getPaperTypes")),
      promotions_(stockRowsOf(stock, "getPromotions")),
      logistics_(stockRowsOf(stock, "getLogistics")),
      maincats_(stockRowsOf(stock, "getMaincats")),
      versions_(versions) {
    // Add-on products are appended after the main ones, so a lookup by product_id that stops at
    // the first match prefers a main row.
    for (const json& addOn : stockRowsOf(stock, "getProducts", "prod_id_add_on")) products_.push_back(addOn);
    const json methods = stock.value("methods", json::object());
    const json storeInfo = methods.value("getStoreInfo", json::object());
    settings_ = storeInfo.value("data", json::object());
    // `settingsOf` merges store overrides into a copy of this with json's `update`, which throws
    // on a value such as an array or a text.
    if (!settings_.is_object()) settings_ = json::object();
    storeOverrides_ = storeInfo.value("storeOverrides", json::object());
    const json fileVersions = stock.value("versions", json::object());
    logisticsVersion_ = fileVersions.value("GET_LOGISTICS_MOBILE", 1LL);
    settingsVersion_ = fileVersions.value("GET_STORE_INFO_MOBILE", 1LL);
    // Read last because it depends on `settings_`. Rounding and the comparison tolerances derive
    // from it: 2 decimals make the minor unit 0.01.
    decimals_ = static_cast<int>(number(settings_, "currency_decimal_places", 2));
}

// A version above 0 from `versions_` wins; without that object, or with 0 from it, the version
// read from the stock stands.
long long OrderPrices::versionOf(const char* service, long long fallback) const {
    const long long live = versions_ ? versions_->get(service) : 0;
    return live > 0 ? live : fallback;
}

// Half away from zero on the amount's shortest decimal form, as the
// application rounds: 9.95 / 2 is 4.98, though its binary value lies below
// 4.975.
double OrderPrices::round(double amount) const { return platform::roundToPrecision(amount, decimals_); }

// A NaN rate means "use the settings' rate", which lets a real rate of 0 stay 0. At 10 percent, an
// amount of 110 holds 110 - 110 / 1.1 = 10 of tax when prices include it, and has 11 added when
// they do not.
double OrderPrices::tax(double amount, double rate) const {
    if (std::isnan(rate)) rate = number(settings_, "tax_rate");
    if (rate < 0) rate = 0;
    const bool inclusive = number(settings_, "tax_inclusive") == 1;
    return round(inclusive ? amount - amount / (1 + rate / 100) : amount * rate / 100);
}

// The break with the largest threshold not above `quantity`; the lowest
// below all; 0 for a product without breaks.
double OrderPrices::breakPrice(long long productId, double quantity) const {
    std::vector<std::pair<double, double>> breaks;
    for (const json& row : prices_)
        if (static_cast<long long>(number(row, "product_id", -1)) == productId)
            breaks.emplace_back(number(row, "qty"), number(row, "break_price"));
    if (breaks.empty()) return 0;
    // The loop below keeps the last threshold that fits, so it needs ascending order. With breaks
    // 1 at 10.00, 10 at 8.00 and 50 at 6.00, a quantity of 12 gives 8.00. The stable sort lets the
    // later of two rows with equal thresholds win.
    std::stable_sort(breaks.begin(), breaks.end(), [](auto& a, auto& b) { return a.first < b.first; });
    double price = breaks.front().second;
    for (const auto& [threshold, at] : breaks)
        if (threshold <= quantity) price = at;
    return price;
}

// Returns the first disagreement found, or none. Lines are checked before their job's total, jobs
// before the order's total, and shipping last.
std::optional<OrderPrices::Mismatch> OrderPrices::firstMismatch(const json& order) const {
    const double unit = std::pow(10.0, -decimals_);
    // `units` counts minor units of the currency. The 1e-9 absorbs binary error, so with 2
    // decimals and 0.5 units a difference of 0.005 passes and one of 0.01 does not.
    auto differs = [&](double a, double b, double units) { return std::abs(a - b) > units * unit + 1e-9; };
    const bool tiered = number(settings_, "tiered_pricing", 1) != 0;
    // Master quantities per product over all jobs, gathered before any line is priced. With tiered
    // pricing, two jobs of 6 of one product are both priced at the break for 12; otherwise each
    // line counts alone.
    std::map<long long, double> orderWide;
    for (const json& job : list(order, "jobs"))
        for (const json& line : list(job, "job_details"))
            if (text(line, "type") == "MASTER_PRODUCT")
                orderWide[static_cast<long long>(number(line, "product_id"))] += number(line, "quantity");

    double jobsTotal = 0;
    // Set once any job carries a job_total; without one there is no sum to hold the order's total
    // against.
    bool totalled = false;
    for (const json& job : list(order, "jobs")) {
        const json& lines = list(job, "job_details");
        double total = 0;
        int extraPages = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const json& line = lines[i];
            const std::string type = text(line, "type");
            const long long product = static_cast<long long>(number(line, "product_id"));
            const double quantity = number(line, "quantity"), sale = number(line, "sale_price");
            const double discount = number(line, "promo_discount");
            const std::string where = "product " + std::to_string(product) + " (" + type + ")";
            // A line with extra pages is rounded in two parts by the
            // application: its tax may be a cent apart from one rounding.
            bool withExtra = false;
            if (type == "EXTRA_PAGE") continue;  // priced inside its master line
            if (type == "MASTER_PRODUCT") {
                double expected = breakPrice(product, tiered ? orderWide[product] : quantity);
                // Extra pages count only when their line directly follows the master line, and
                // their cost is spread over the master's units: 4 pages at 0.50 on a quantity of 2
                // add 1.00 to the unit price. The quantity test also prevents a division by zero.
                if (i + 1 < lines.size() && text(lines[i + 1], "type") == "EXTRA_PAGE" && quantity > 0) {
                    expected += number(lines[i + 1], "sale_price") * number(lines[i + 1], "quantity") / quantity;
                    withExtra = true;
                    ++extraPages;
                }
                if (differs(sale, expected, 0.5)) return Mismatch{where + ": unit price"};
            } else if (type == "PAPER_TYPE") {
                // A paper type's price depends on the product it is used with, so both ids must
                // match. No matching row is a mismatch too, and the last of several matches
                // counts.
                const long long master = static_cast<long long>(number(line, "master_product_id", -1));
                std::optional<double> price;
                for (const json& row : paperTypes_)
                    if (static_cast<long long>(number(row, "paper_type_product_id", -1)) == product &&
                        static_cast<long long>(number(row, "product_id", -1)) == master)
                        price = number(row, "price");
                if (!price || differs(sale, *price, 0.5)) return Mismatch{where + ": paper type price"};
            }
            // The discount comes off the whole line, not off each unit, and rounding happens per
            // line before the lines are added up.
            const double lineTotal = round(sale * quantity - discount);
            // A line without a tax_rate passes NaN, which makes `tax` use the settings' rate.
            if (line.contains("tax_total") &&
                differs(number(line, "tax_total"), tax(lineTotal, number(line, "tax_rate", NAN)), withExtra ? 1.5 : 0.5))
                return Mismatch{where + ": tax"};
            total += lineTotal;
        }
        if (job.contains("job_total")) {
            totalled = true;
            // Each extra page line widens the tolerance by one whole minor unit, for the same
            // two-part rounding as above. A job without lines is not compared.
            if (!lines.empty() && differs(number(job, "job_total"), total, 0.5 + extraPages)) return Mismatch{"job total"};
        }
        // Adds up the totals as sent, already compared above where there were lines; a job without
        // a total adds 0.
        jobsTotal += number(job, "job_total");
    }
    // A negative surcharge in the settings counts as none.
    if (order.contains("order_surcharge") &&
        differs(number(order, "order_surcharge"), std::max(0.0, number(settings_, "order_surcharge")), 0.5))
        return Mismatch{"surcharge"};
    if (totalled && order.contains("order_total") &&
        differs(number(order, "order_total"),
                jobsTotal + number(order, "shipping_fee") + number(order, "order_surcharge"), 0.5))
        return Mismatch{"order total"};
    return shippingMismatch(order);
}

// The settings in force for this order: for a "BYOD" order, the fields its store overrides replace
// the general ones and the rest stay. A store without overrides gets the general settings.
json OrderPrices::settingsOf(const json& order) const {
    json settings = settings_;
    if (text(order, "kiosk_name") != "BYOD") return settings;
    const std::string store = text(order, "user_group_id");
    if (auto it = storeOverrides_.find(store); it != storeOverrides_.end() && it->is_object()) settings.update(*it);
    return settings;
}

// The last share takes the rest in whole minor units when the whole has no
// more decimals than the currency.
double OrderPrices::rest(double whole, double others) const {
    // Subtracting whole minor units avoids binary residue: 10 less 6.66 is 1000 - 666 = 334, so
    // 3.34. A whole with finer decimals, such as 9.995, would lose them that way and is subtracted
    // directly.
    if (round(whole) != whole) return whole - others;
    const double unit = std::pow(10.0, decimals_);
    return static_cast<double>(std::llround(whole * unit) - std::llround(others * unit)) / unit;
}

std::vector<double> OrderPrices::split(double amount, std::size_t count) const {
    std::vector<double> shares;
    // Must come first, as `count - 1` would wrap around for 0.
    if (count == 0) return shares;
    // The shares add up to the amount because the last one absorbs the rounding: 10 over 3 jobs
    // gives 3.33, 3.33 and 3.34.
    const double share = round(amount / static_cast<double>(count));
    shares.assign(count - 1, share);
    shares.push_back(rest(amount, share * static_cast<double>(count - 1)));
    return shares;
}

// Computes the order's fee and tax and each job's part in them, with vectors indexed like the
// order's jobs. None means that a category's method has no logistic rows, which differs from a fee
// of 0.
std::optional<OrderPrices::Shipping> OrderPrices::shippingOf(const json& order) const {
    const json& jobs = list(order, "jobs");
    Shipping out;
    out.jobFees.assign(jobs.size(), 0);
    out.jobDiscounts.assign(jobs.size(), 0);
    out.jobTaxes.assign(jobs.size(), 0);
    // Charges one fee to the jobs at the indexes `over`. The fee is split among them, but its tax
    // goes whole to the first, so a job's tax is not in proportion to its fee.
    auto charge = [&](const std::vector<std::size_t>& over, double fee, bool taxed) {
        if (over.empty()) return;
        const auto shares = split(fee, over.size());
        for (std::size_t i = 0; i < over.size(); ++i) out.jobFees[over[i]] += shares[i];
        const double tax = taxed ? this->tax(fee, NAN) : 0;
        out.jobTaxes[over.front()] += tax;
        out.fee += fee;
        out.tax += tax;
    };
    // The jobs charged, by main category in order of first appearance: in
    // the in-store mode every job (its methods have no id), else those with
    // a method.
    const bool inStore = text(order, "kiosk_name") == "BYOD";
    // The map sorts its keys, so the order of first appearance needs a list of its own.
    std::vector<std::string> codes;
    std::map<std::string, std::vector<std::size_t>> byCode;
    std::vector<std::size_t> all;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        // A job skipped here keeps fee, discount base and tax at 0.
        if (!inStore && number(jobs[i], "logistic_method_id", -1) < 1) continue;
        const std::string code = text(jobs[i], "maincat");
        if (!byCode.count(code)) codes.push_back(code);
        byCode[code].push_back(i);
        all.push_back(i);
    }
    auto maincatPrice = [&](const std::string& code) {
        for (const json& row : maincats_)
            if (text(row, "maincat") == code) return number(row, "delivery_price");
        return 0.0;
    };
    auto productPrice = [&](double id) {
        for (const json& row : products_)
            if (number(row, "product_id", -1) == id) return number(row, "delivery_price");
        return 0.0;
    };
    if (inStore) {
        // The first job's method decides for the whole in-store order; with "P" all amounts stay
        // 0.
        if (all.empty() || text(jobs[all.front()], "logistic_method") == "P") return out;
        const json settings = settingsOf(order);
        const std::string method = text(settings, "kiosk_delivery_charge_method");
        if (method == "MAINCAT") {
            // One price per category, however many jobs or units the category has.
            for (const std::string& code : codes) charge(byCode[code], maincatPrice(code), true);
        } else if (method == "PRODUCT") {
            for (std::size_t i : all) {
                double fee = 0;
                for (const json& line : list(jobs[i], "job_details"))
                    if (text(line, "type") != "PAPER_TYPE")
                        fee += number(line, "quantity") * std::trunc(productPrice(number(line, "product_id")));
                charge({i}, fee, true);
            }
        } else {
            // One fee for the order, split over all its jobs; any other charge method gives 0.
            charge(all, method == "ORDER" ? number(settings, "kiosk_order_delivery_price") : 0, true);
        }
    } else {
        for (const std::string& code : codes) {
            const std::vector<std::size_t>& over = byCode[code];
            // The jobs of a category are charged together, by the method of the first one.
            const double methodId = number(jobs[over.front()], "logistic_method_id");
            std::vector<const json*> rows;
            for (const json& row : logistics_)
                if (text(row, "maincat") == code && number(row, "logistic_method_id", -1) == methodId) rows.push_back(&row);
            if (rows.empty()) return std::nullopt;
            // Highest threshold first: the front row becomes the per-unit rate, and the search
            // below finds the largest of the other thresholds that the quantity reaches.
            std::stable_sort(rows.begin(), rows.end(),
                             [](const json* a, const json* b) { return number(*a, "qty") > number(*b, "qty"); });
            double quantity = 0;
            for (std::size_t i : over)
                for (const json& line : list(jobs[i], "job_details"))
                    if (text(line, "type") == "MASTER_PRODUCT") quantity += number(line, "quantity");
            // The other rows are flat costs, the top row a cost per unit from its threshold on.
            // With rows 1 at 5.00, 5 at 7.00 and 10 at 0.50, a quantity of 12 pays 7.00 plus 12 -
            // 9 = 3 units at 0.50, so 8.50; a quantity of 3 pays 5.00. A single row is purely per
            // unit.
            const json& top = *rows.front();
            const double threshold = number(top, "qty");
            const auto bulk = std::find_if(rows.begin() + 1, rows.end(),
                                           [&](const json* row) { return number(*row, "qty") <= quantity; });
            const double units = quantity < threshold ? 0 : quantity - (threshold - 1);
            const double fee = (bulk == rows.end() ? 0 : number(**bulk, "cost")) + units * number(top, "cost");
            const std::string type = text(top, "logistic_type");
            charge(over, fee, type == "D" || type == "P");
        }
    }
    // Runs after all charges, since the promotion works on the complete fee.
    applyLogisticPromotion(order, out);
    return out;
}

// The order's promotion with a logistic type whose discount of the fee is
// the largest above 0 (the first of equals) takes it off the fee; the jobs
// share the discount by their fees and the tax by their taxes, the last
// taking the rest.
void OrderPrices::applyLogisticPromotion(const json& order, Shipping& shipping) const {
    const double fee = shipping.fee;
    // Also keeps the divisions by `fee` below from dividing by zero.
    if (fee <= 0) return;
    std::vector<long long> used;
    for (const json& job : list(order, "jobs"))
        for (const json& promotion : list(job, "promotions")) {
            const auto id = static_cast<long long>(number(promotion, "online_promotion_id", -1));
            // A promotion repeated on several jobs is considered once, in order of first
            // appearance.
            if (std::find(used.begin(), used.end(), id) == used.end()) used.push_back(id);
        }
    double best = 0;
    for (long long id : used)
        for (const json& promotion : promotions_) {
            if (static_cast<long long>(number(promotion, "PROMOTION_ID", -1)) != id) continue;
            const std::string type = text(promotion, "LOGISTIC_PROMO_TYPE");
            const double value = number(promotion, "LOGISTIC_PROMO_VALUE");
            // For a fee of 12, DOLLAR 5 takes off 5, PERCENT 10 takes off 1.20 and FLAT_RATE 5
            // takes off 7, leaving 5. A flat rate above the fee comes out negative and so never
            // wins; the cap below keeps the fee from falling under 0.
            double discount = type == "DOLLAR" ? value : type == "PERCENT" ? fee * value / 100 : type == "FLAT_RATE" ? fee - value : 0;
            discount = std::min(discount, fee);
            if (discount > best) best = discount;
        }
    if (best <= 0) return;
    const double discount = round(best);
    const double oldTax = shipping.tax;
    shipping.fee = fee - discount;
    // Tax shrinks with the fee: 10 with a tax of 1, less 4, leaves 6 with 0.60.
    shipping.tax = round(shipping.fee / fee * oldTax);
    const std::size_t n = shipping.jobFees.size();
    if (n == 0) return;
    double discounts = 0, taxes = 0;
    // `jobFees` keeps the shares before the discount, which stands apart in `jobDiscounts`. Fees
    // of 3.33, 3.33 and 3.34 share a discount of 1 as 0.33, 0.33 and 0.34, the last from `rest`.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        shipping.jobDiscounts[i] = round(shipping.jobFees[i] / fee * discount);
        shipping.jobTaxes[i] = oldTax == 0 ? 0 : round(shipping.jobTaxes[i] / oldTax * shipping.tax);
        discounts += shipping.jobDiscounts[i];
        taxes += shipping.jobTaxes[i];
    }
    shipping.jobDiscounts[n - 1] = rest(discount, discounts);
    shipping.jobTaxes[n - 1] = rest(shipping.tax, taxes);
}

std::optional<OrderPrices::Mismatch> OrderPrices::shippingMismatch(const json& order) const {
    const json& jobs = list(order, "jobs");
    if (jobs.empty() || !order.contains("shipping_fee")) return std::nullopt;
    // Shipping is compared only if every job has the field, whatever its value.
    for (const json& job : jobs)
        if (!job.contains("logistic_method_id")) return std::nullopt;
    const double unit = std::pow(10.0, -decimals_);
    auto differs = [&](double a, double b) { return std::abs(a - b) > 0.5 * unit + 1e-9; };
    const auto shipping = shippingOf(order);
    if (!shipping) return Mismatch{"no logistic rows for the order's method", true};
    // The order's fee is compared after the promotion, while the jobs' fees below are compared
    // before it, with their discounts checked separately.
    if (differs(number(order, "shipping_fee"), shipping->fee)) return Mismatch{"shipping fee", true};
    double lineTaxes = 0;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const std::string where = "job " + std::to_string(i + 1);
        if (jobs[i].contains("shipping_fee") && differs(number(jobs[i], "shipping_fee"), shipping->jobFees[i]))
            return Mismatch{where + ": shipping fee", true};
        if (jobs[i].contains("shipping_fee_promo_discount") &&
            differs(number(jobs[i], "shipping_fee_promo_discount"), shipping->jobDiscounts[i]))
            return Mismatch{where + ": shipping discount", true};
        double taxes = 0;
        // Extra pages are left out because their master line's tax already covers them.
        for (const json& line : list(jobs[i], "job_details"))
            if (text(line, "type") != "EXTRA_PAGE") taxes += number(line, "tax_total");
        lineTaxes += taxes;
        if (jobs[i].contains("job_tax_total") &&
            differs(number(jobs[i], "job_tax_total"), round(taxes + shipping->jobTaxes[i])))
            return Mismatch{where + ": tax total", true};
    }
    // Uses the surcharge as the order sent it, which `firstMismatch` has already compared with the
    // settings.
    const double surchargeTax = tax(std::max(0.0, number(order, "order_surcharge")), NAN);
    if (order.contains("order_tax_total") &&
        differs(number(order, "order_tax_total"), round(lineTaxes) + shipping->tax + surchargeTax))
        return Mismatch{"order tax total", true};
    return std::nullopt;
}

Value OrderPrices::promotions(const std::string& origin) const { return stockRows(promotions_, "", origin); }

std::optional<Value> OrderPrices::refusal(const json& order, const std::string& origin) const {
    // Codes are compared in upper case on both sides, so "save10" matches "SAVE10". Promotions
    // without a code add nothing here.
    std::set<std::string> codes;
    for (const json& promotion : promotions_)
        if (!text(promotion, "PROMO_CODE").empty()) codes.insert(upper(text(promotion, "PROMO_CODE")));
    auto known = [&](const json& record) {
        const std::string code = text(record, "promo_code");
        // No code at all is fine, so lines and promotions without one pass.
        return code.empty() || codes.count(upper(code)) > 0;
    };
    for (const json& job : list(order, "jobs")) {
        bool valid = true;
        for (const json& promotion : list(job, "promotions")) valid = valid && known(promotion);
        for (const json& line : list(job, "job_details")) valid = valid && known(line);
        if (!valid)
            return Value::object({{"code", kUnknownPromotion},
                                  {"error", "A promotion code of the order is not valid"},
                                  {"promotions", promotions(origin)}});
    }
    const auto mismatch = firstMismatch(order);
    if (!mismatch) return std::nullopt;
    // A set, so a product on several lines has its price breaks requested once.
    std::set<long long> ids;
    for (const json& job : list(order, "jobs"))
        for (const json& line : list(job, "job_details")) ids.insert(static_cast<long long>(number(line, "product_id")));
    Value refused = Value::object({{"code", kPricesMismatch},
                                   {"error", std::string(kPricesMismatch) + " (" + mismatch->what + ")"},
                                   {"priceBreaks", pricesOfProducts(products_, prices_, ids, origin)}});
    // Only a shipping mismatch adds more than price breaks: the store's merged settings for a
    // "BYOD" order, the logistic rows for others, each with its version number.
    if (mismatch->shipping && text(order, "kiosk_name") == "BYOD") {
        refused.set("storeInfo", Value::object({{"data", stockRows(settingsOf(order), "com.corvane.quenlow.mobile.GeneralSettingsVO", origin)},
                                                {"version", Value::object({{"version", versionOf("GET_STORE_INFO_MOBILE", settingsVersion_)}})}}));
    } else if (mismatch->shipping) {
        refused.set("logistics", Value::object({{"data", stockRows(logistics_, "", origin)},
                                                {"version", Value::object({{"version", versionOf("GET_LOGISTICS_MOBILE", logisticsVersion_)}})}}));
    }
    return refused;
}

}  // namespace demo::backend
