/*
 * Grows the stock data in place: the first existing print becomes a template, and each pass of one
 * loop appends a product, its price breaks and, where a template link exists, a group link. Values
 * come from the running number alone, so rows are repeatable. The checks come before the loop, so
 * a refused call appends no rows.
 */
#include "demo/backend/ScaledCatalogue.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace demo::backend {

using nlohmann::json;

namespace {

constexpr long long kFirstId = 1000001;
constexpr int kBreakQuantities[] = {1, 10, 50, 100, 500};

double cents(double amount) { return std::round(amount * 100) / 100; }

// A copy of the template print with its own id, size and price.
json scaledProduct(const json& print, long long id, long long n) {
    json product = print;
    // Twelve widths (89 to 364) run through before the height steps on, giving 108 sizes before
    // they repeat; n = 13 gives 114 x 84.
    const int width = 89 + static_cast<int>(n % 12) * 25;
    const int height = 64 + static_cast<int>((n / 12) % 9) * 20;
    product["product_id"] = id;
    product["prod_num"] = "S" + std::to_string(id);
    product["description1"] =
        "Print " + std::to_string(width) + "x" + std::to_string(height) + " mm #" + std::to_string(n);
    product["description2"] = "Generated print " + std::to_string(n);
    product["width"] = width;
    product["height"] = height;
    product["sequence_no"] = 100 + n;
    product["retail_price"] = cents(0.25 + (n % 40) * 0.05);
    return product;
}

}  // namespace

void addScaledProducts(json& stock, long long count) {
    if (count < 0 || count > kMaxScaledProducts) throw std::runtime_error("the scaled product count is out of range");
    json& methods = stock["methods"];
    json& prints = methods["getProducts"]["data"]["D"]["data"];
    if (!prints.is_array() || prints.empty()) throw std::runtime_error("stock.json: no prints to scale from");
    // A copy, not a reference: push_back below can move the array's elements.
    const json print = prints.front();
    json& breaks = methods["getProductPrices"]["data"]["D"];
    json& links = methods["getMainCatGroupLevelProducts"]["data"]["D"];
    // Null when there is no link to copy; the loop then adds none.
    const json firstLink = links.is_array() && !links.empty() ? links.front() : json();
    for (long long n = 0; n < count; ++n) {
        const long long id = kFirstId + n;
        json product = scaledProduct(print, id, n);
        const double price = product["retail_price"].get<double>();
        prints.push_back(std::move(product));
        for (std::size_t b = 0; b < std::size(kBreakQuantities); ++b) {
            // Each step takes another 8% off: a price of 0.90 gives 0.90, 0.83, 0.76, 0.68 and
            // 0.61.
            breaks.push_back({{"product_id", id},
                              {"qty", kBreakQuantities[b]},
                              {"break_price", cents(price * (1.0 - 0.08 * static_cast<double>(b)))}});
        }
        if (firstLink.is_object()) {
            json link = firstLink;
            link["product_id"] = id;
            link["sequence_no"] = 100 + n;
            links.push_back(std::move(link));
        }
    }
}

}  // namespace demo::backend
