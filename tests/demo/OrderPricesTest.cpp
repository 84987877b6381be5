// What the demo backend makes of an order's prices: the demo catalogue's
// breaks (tiered by the order-wide quantity), taxes inclusive at 10 %, the
// job and order totals to the cent, and the promotion codes it knows.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "demo/backend/OrderPrices.h"
#include "demo/backend/StockMethods.h"

using demo::backend::OrderPrices;
using nlohmann::json;

namespace {

const json& stock() {
    static const json data = demo::backend::readStockData(std::string(BRISOLA_SOURCE_DIR) + "/demo/data");
    return data;
}

json line(long long product, int quantity, double price, double tax, const char* type = "MASTER_PRODUCT") {
    return {{"product_id", product}, {"quantity", quantity}, {"sale_price", price}, {"promo_discount", 0},
            {"tax_rate", 10.0},      {"tax_total", tax},      {"type", type},       {"master_product_id", -1},
            {"promo_code", ""}};
}

// Prints 101 x 60 (60 in the order: the 50 break, 0.35) and 102 x 10 (0.95)
// in one job, a photo book 201 at 39.95 in another; shipping 7.95.
json goodOrder() {
    json prints = {{"maincat", "D"}, {"job_total", 30.50}, {"promotions", json::array()},
                   {"job_details", {line(101, 40, 0.35, 1.27), line(101, 20, 0.35, 0.64), line(102, 10, 0.95, 0.86)}}};
    // Tax inclusive: 14.00 holds 1.27, 7.00 holds 0.64, 9.50 holds 0.86, 39.95 holds 3.63.
    json book = {{"maincat", "F"}, {"job_total", 39.95}, {"promotions", json::array()},
                 {"job_details", {line(201, 1, 39.95, 3.63)}}};
    return {{"jobs", {prints, book}}, {"shipping_fee", 7.95}, {"order_surcharge", 0}, {"order_total", 78.40}};
}

}  // namespace

TEST(OrderPrices, AnOrderPricedFromTheCatalogueIsAccepted) {
    OrderPrices prices(stock());
    EXPECT_EQ(prices.refusal(goodOrder(), "https://127.0.0.1:1"), std::nullopt);
    // A known code, in any case.
    json coded = goodOrder();
    coded["jobs"][1]["promotions"] = {{{"promo_code", "book5"}, {"total_discount", 5}}};
    coded["jobs"][1]["job_details"][0]["promo_discount"] = 5;
    coded["jobs"][1]["job_details"][0]["tax_total"] = 3.18;  // 34.95 holds 3.18
    coded["jobs"][1]["job_total"] = 34.95;
    coded["order_total"] = 73.40;
    EXPECT_EQ(prices.refusal(coded, ""), std::nullopt);
    // Orders that carry no lines or totals have nothing to check.
    EXPECT_EQ(prices.refusal(json{{"total", 12.5}, {"jobs", {{{"product_id", 101}, {"qty", 25}}}}}, ""), std::nullopt);
    EXPECT_EQ(prices.refusal(json{{"order_total", 12.5}}, ""), std::nullopt);
}

TEST(OrderPrices, AMismatchIsRefusedWithTheFreshPriceBreaksOfTheOrdersProducts) {
    OrderPrices prices(stock());
    struct Case {
        const char* name;
        std::function<void(json&)> change;
        std::string code;
    };
    const Case cases[] = {
        {"a print at its single price, not the order-wide break", [](json& o) {
             o["jobs"][0]["job_details"][0]["sale_price"] = 0.45;
         }, OrderPrices::kPricesMismatch},
        {"a line's tax a cent out", [](json& o) { o["jobs"][0]["job_details"][2]["tax_total"] = 0.87; },
         OrderPrices::kPricesMismatch},
        {"a job total two cents out", [](json& o) { o["jobs"][1]["job_total"] = 39.97; }, OrderPrices::kPricesMismatch},
        {"the order total a cent out", [](json& o) { o["order_total"] = 78.41; }, OrderPrices::kPricesMismatch},
        {"a surcharge the retailer does not take", [](json& o) {
             o["order_surcharge"] = 1.0;
             o["order_total"] = 79.40;
         }, OrderPrices::kPricesMismatch},
        {"a paper type line at a price not its own", [](json& o) {
             json paper = line(1011, 60, 0.10, 0.55, "PAPER_TYPE");
             paper["master_product_id"] = 101;
             o["jobs"][0]["job_details"].push_back(paper);
         }, OrderPrices::kPricesMismatch},
        {"an unknown promotion code", [](json& o) {
             o["jobs"][0]["promotions"] = {{{"promo_code", "NOPE"}, {"total_discount", 1}}};
         }, OrderPrices::kUnknownPromotion},
        {"an unknown code on a line", [](json& o) { o["jobs"][1]["job_details"][0]["promo_code"] = "NOPE"; },
         OrderPrices::kUnknownPromotion},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json order = goodOrder();
        c.change(order);
        auto refusal = prices.refusal(order, "https://127.0.0.1:1");
        ASSERT_TRUE(refusal);
        EXPECT_EQ((*refusal)["code"].toString(), c.code);
        EXPECT_FALSE((*refusal).has("order_id"));
        if (c.code == OrderPrices::kPricesMismatch) {
            std::set<long long> products;
            for (const auto& row : (*refusal)["priceBreaks"]["prices"].asArray()) products.insert(row["product_id"].toInt64());
            EXPECT_TRUE(products.count(101) && products.count(102) && products.count(201));
        } else {
            EXPECT_FALSE((*refusal)["promotions"].asArray().empty());
        }
    }
}
