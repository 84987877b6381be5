#include "demo/backend/OrderPrices.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <set>

#include "demo/backend/CartCalls.h"
#include "demo/backend/StockRows.h"

namespace demo::backend {

using nlohmann::json;
using platform::Value;

namespace {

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

std::string text(const json& record, const char* key) {
    auto it = record.find(key);
    if (it == record.end() || it->is_null()) return "";
    return it->is_string() ? it->get<std::string>() : it->dump();
}

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

const json& list(const json& record, const char* key) {
    static const json none = json::array();
    auto it = record.find(key);
    return it != record.end() && it->is_array() ? *it : none;
}

}  // namespace

OrderPrices::OrderPrices(const json& stock)
    : products_(stockRowsOf(stock, "getProducts", "data")),
      prices_(stockRowsOf(stock, "getProductPrices")),
      paperTypes_(stockRowsOf(stock, "getPaperTypes")),
      promotions_(stockRowsOf(stock, "getPromotions")) {
    const json methods = stock.value("methods", json::object());
    settings_ = methods.value("getStoreInfo", json::object()).value("data", json::object());
    if (!settings_.is_object()) settings_ = json::object();
    decimals_ = static_cast<int>(number(settings_, "currency_decimal_places", 2));
}

double OrderPrices::round(double amount) const {
    const double scale = std::pow(10.0, decimals_);
    return std::round(amount * scale) / scale;
}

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
    std::stable_sort(breaks.begin(), breaks.end(), [](auto& a, auto& b) { return a.first < b.first; });
    double price = breaks.front().second;
    for (const auto& [threshold, at] : breaks)
        if (threshold <= quantity) price = at;
    return price;
}

std::optional<std::string> OrderPrices::firstMismatch(const json& order) const {
    const double unit = std::pow(10.0, -decimals_);
    auto differs = [&](double a, double b, double units) { return std::abs(a - b) > units * unit + 1e-9; };
    const bool tiered = number(settings_, "tiered_pricing", 1) != 0;
    std::map<long long, double> orderWide;
    for (const json& job : list(order, "jobs"))
        for (const json& line : list(job, "job_details"))
            if (text(line, "type") == "MASTER_PRODUCT")
                orderWide[static_cast<long long>(number(line, "product_id"))] += number(line, "quantity");

    double jobsTotal = 0;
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
                if (i + 1 < lines.size() && text(lines[i + 1], "type") == "EXTRA_PAGE" && quantity > 0) {
                    expected += number(lines[i + 1], "sale_price") * number(lines[i + 1], "quantity") / quantity;
                    withExtra = true;
                    ++extraPages;
                }
                if (differs(sale, expected, 0.5)) return where + ": unit price";
            } else if (type == "PAPER_TYPE") {
                const long long master = static_cast<long long>(number(line, "master_product_id", -1));
                std::optional<double> price;
                for (const json& row : paperTypes_)
                    if (static_cast<long long>(number(row, "paper_type_product_id", -1)) == product &&
                        static_cast<long long>(number(row, "product_id", -1)) == master)
                        price = number(row, "price");
                if (!price || differs(sale, *price, 0.5)) return where + ": paper type price";
            }
            const double lineTotal = round(sale * quantity - discount);
            if (line.contains("tax_total") &&
                differs(number(line, "tax_total"), tax(lineTotal, number(line, "tax_rate", NAN)), withExtra ? 1.5 : 0.5))
                return where + ": tax";
            total += lineTotal;
        }
        if (job.contains("job_total")) {
            totalled = true;
            if (!lines.empty() && differs(number(job, "job_total"), total, 0.5 + extraPages)) return "job total";
        }
        jobsTotal += number(job, "job_total");
    }
    if (order.contains("order_surcharge") &&
        differs(number(order, "order_surcharge"), std::max(0.0, number(settings_, "order_surcharge")), 0.5))
        return "surcharge";
    if (totalled && order.contains("order_total") &&
        differs(number(order, "order_total"),
                jobsTotal + number(order, "shipping_fee") + number(order, "order_surcharge"), 0.5))
        return "order total";
    return std::nullopt;
}

Value OrderPrices::promotions(const std::string& origin) const { return stockRows(promotions_, "", origin); }

std::optional<Value> OrderPrices::refusal(const json& order, const std::string& origin) const {
    std::set<std::string> codes;
    for (const json& promotion : promotions_)
        if (!text(promotion, "PROMO_CODE").empty()) codes.insert(upper(text(promotion, "PROMO_CODE")));
    auto known = [&](const json& record) {
        const std::string code = text(record, "promo_code");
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
    std::set<long long> ids;
    for (const json& job : list(order, "jobs"))
        for (const json& line : list(job, "job_details")) ids.insert(static_cast<long long>(number(line, "product_id")));
    return Value::object({{"code", kPricesMismatch},
                          {"error", std::string(kPricesMismatch) + " (" + *mismatch + ")"},
                          {"priceBreaks", pricesOfProducts(products_, prices_, ids, origin)}});
}

}  // namespace demo::backend
