// What the demo backend makes of an order's prices: the demo catalogue's
// breaks (tiered by the order-wide quantity), taxes inclusive at 10 %, the
// job and order totals to the cent, and the promotion codes it knows.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>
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

namespace {

// Tax inclusive at 10 %, to the cent.
double taxIn(double amount) { return std::round((amount - amount / 1.1) * 100) / 100; }
double cents(double amount) { return std::round(amount * 100) / 100; }

json priced(long long product, int quantity, double price) {
    return line(product, quantity, price, taxIn(cents(quantity * price)));
}

json job(const char* maincat, std::vector<json> lines) {
    return {{"maincat", maincat}, {"promotions", json::array()}, {"job_details", lines}};
}
json printsJob() { return job("D", {priced(101, 40, 0.35), priced(101, 20, 0.35), priced(102, 10, 0.95)}); }
json bookJob(int quantity = 1, double price = 39.95) { return job("F", {priced(201, quantity, price)}); }

// A job's shipping as the application charges it: its share of the fee,
// its share of a logistic promotion's discount, its shipping tax.
struct Charge {
    double fee, discount, tax;
};
struct Logistics {
    int methodId = 2;           // -1 for the in-store mode's options
    const char* type = "D";
    const char* kioskName = "";  // "BYOD": the in-store mode
    int store = 4711;
};

// The jobs with their method and charges, and every total summed as the
// application sums it.
json shippedOrder(std::vector<json> jobs, const std::vector<Charge>& charges, double fee, Logistics how = {}) {
    double total = 0, taxes = 0;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        json& j = jobs[i];
        double jobTotal = 0, jobTax = 0;
        for (const json& l : j["job_details"]) {
            jobTotal += cents(l["sale_price"].get<double>() * l["quantity"].get<int>() - l["promo_discount"].get<double>());
            jobTax += l["tax_total"].get<double>();
        }
        j["logistic_method_id"] = how.methodId;
        j["logistic_method"] = how.type;
        j["job_total"] = cents(jobTotal);
        j["shipping_fee"] = charges[i].fee;
        j["shipping_fee_promo_discount"] = charges[i].discount;
        j["job_tax_total"] = cents(jobTax + charges[i].tax);
        total += jobTotal;
        taxes += jobTax + charges[i].tax;
    }
    return {{"jobs", jobs},
            {"shipping_fee", fee},
            {"order_surcharge", 0},
            {"order_tax_total", cents(taxes)},
            {"order_total", cents(total + fee)},
            {"kiosk_name", how.kioskName},
            {"user_group_id", how.store}};
}

json withPromotion(json order, long long id, const char* code) {
    order["jobs"][0]["promotions"] = {{{"online_promotion_id", id}, {"promo_code", code}, {"total_discount", 0}}};
    return order;
}

}  // namespace

// The demo's rows of every main category: pick-up 1 (free), delivery 2 (top
// row 50 at 0.10, bulk rows 20 at 7.95 and 1 at 4.95), e-mail 3 (prints
// only), the international delivery 4 (top row 50 at 0.20, bulk rows 20 at
// 24.95 and 1 at 14.95); the kiosk stores 4712
// ("ORDER", 5.00), 4713 ("MAINCAT": prints 4.95, books 9.95) and 4714
// ("PRODUCT": 4.95 a print and a book counts as 4).
TEST(OrderPrices, ShippingAsTheApplicationChargesItFromTheRowsOrTheStoresChargeIsAccepted) {
    OrderPrices prices(stock());
    struct Case {
        const char* name;
        json order;
    };
    const Logistics pickUp{1, "P"}, international{4, "D"};
    const Logistics orderCharge{-1, "D", "BYOD", 4712}, maincatCharge{-1, "D", "BYOD", 4713},
        productCharge{-1, "D", "BYOD", 4714}, kioskPickUp{-1, "P", "BYOD", 4714};
    const Case cases[] = {
        // 70 prints: 21 units from the top threshold at 0.10 plus the bulk
        // row of 20 (7.95); one book: below every threshold but the bulk 1.
        {"delivery from the rows", shippedOrder({printsJob(), bookJob()}, {{10.05, 0, 0.91}, {4.95, 0, 0.45}}, 15.00)},
        {"pick-up", shippedOrder({printsJob(), bookJob()}, {{0, 0, 0}, {0, 0, 0}}, 0, pickUp)},
        // International post: a parcel's charge by its size (1 at 14.95,
        // 20 at 24.95), and 0.20 a unit from 50 on.
        {"international post by the parcel",
         shippedOrder({printsJob(), bookJob()}, {{29.15, 0, 2.65}, {14.95, 0, 1.36}}, 44.10, international)},
        // 71 books: 7.95 + 22 x 0.10 over three jobs, the tax on the first.
        {"one category's fee over three jobs",
         shippedOrder({bookJob(30, 34.95), bookJob(30, 34.95), bookJob(11, 34.95)},
                      {{3.38, 0, 0.92}, {3.38, 0, 0}, {3.39, 0, 0}}, 10.15)},
        {"a free-shipping promotion takes the whole fee and its tax",
         withPromotion(shippedOrder({printsJob(), bookJob()}, {{10.05, 10.05, 0}, {4.95, 4.95, 0}}, 0), 4, "FREESHIP")},
        {"jobs without a method carry no shipping",
         shippedOrder({printsJob(), bookJob()}, {{0, 0, 0}, {0, 0, 0}}, 0, Logistics{-1, ""})},
        {"in store, the order's charge over all jobs",
         shippedOrder({printsJob(), bookJob()}, {{2.50, 0, 0.45}, {2.50, 0, 0}}, 5.00, orderCharge)},
        {"in store, each category's delivery price",
         shippedOrder({printsJob(), bookJob()}, {{4.95, 0, 0.45}, {9.95, 0, 0.90}}, 14.90, maincatCharge)},
        // 9.95 / 2 lies below 4.975 in binary: the share is rounded as the
        // application rounds it, on its decimal form.
        {"in store, the books' category price over two jobs",
         shippedOrder({bookJob(), bookJob()}, {{4.98, 0, 0.90}, {4.97, 0, 0}}, 9.95, maincatCharge)},
        {"in store, each product's delivery price in whole units, taxed per job",
         shippedOrder({printsJob(), bookJob()}, {{280.00, 0, 25.45}, {4.00, 0, 0.36}}, 284.00, productCharge)},
        {"in store, a pick-up is free whatever the charge",
         shippedOrder({printsJob(), bookJob()}, {{0, 0, 0}, {0, 0, 0}}, 0, kioskPickUp)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto refusal = prices.refusal(c.order, "https://127.0.0.1:1");
        EXPECT_EQ(refusal, std::nullopt) << (refusal ? (*refusal)["error"].toString() : "");
        const auto shipping = prices.shippingOf(c.order);
        ASSERT_TRUE(shipping);
        EXPECT_NEAR(shipping->fee, c.order["shipping_fee"].get<double>(), 1e-9);
    }
}

TEST(OrderPrices, ShippingOtherThanTheRowsGiveIsRefusedWithFreshLogistics) {
    OrderPrices prices(stock());
    const json good = shippedOrder({printsJob(), bookJob()}, {{10.05, 0, 0.91}, {4.95, 0, 0.45}}, 15.00);
    const json inStore = shippedOrder({printsJob(), bookJob()}, {{4.95, 0, 0.45}, {9.95, 0, 0.90}}, 14.90,
                                      Logistics{-1, "D", "BYOD", 4713});
    struct Case {
        const char* name;
        json order;
        std::function<void(json&)> change;
        const char* fresh;  // the key of the fresh data
    };
    const Case cases[] = {
        {"the order's fee a cent out", good, [](json& o) {
             o["shipping_fee"] = 15.01;
             o["order_total"] = o["order_total"].get<double>() + 0.01;
         }, "logistics"},
        // The screens' estimate prices every unit at the top row: 70 x 0.10.
        {"a job's share the estimate, not the fee", good, [](json& o) { o["jobs"][0]["shipping_fee"] = 7.00; },
         "logistics"},
        {"a job's tax total without its shipping tax", good, [](json& o) {
             o["jobs"][0]["job_tax_total"] = o["jobs"][0]["job_tax_total"].get<double>() - 0.91;
         }, "logistics"},
        {"the order's tax total without the shipping tax", good, [](json& o) {
             o["order_tax_total"] = o["order_tax_total"].get<double>() - 1.36;
         }, "logistics"},
        {"a discount without a logistic promotion", good, [](json& o) {
             o["jobs"][0]["shipping_fee_promo_discount"] = 10.05;
             o["jobs"][1]["shipping_fee_promo_discount"] = 4.95;
             o["shipping_fee"] = 0;
             o["order_total"] = o["order_total"].get<double>() - 15.00;
         }, "logistics"},
        {"a method without rows", good, [](json& o) {
             for (json& j : o["jobs"]) j["logistic_method_id"] = 9;
         }, "logistics"},
        {"in store, the category charge split as one order charge", inStore, [](json& o) {
             o["jobs"][0]["shipping_fee"] = 7.45;
             o["jobs"][1]["shipping_fee"] = 7.45;
         }, "storeInfo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json order = c.order;
        c.change(order);
        auto refusal = prices.refusal(order, "https://127.0.0.1:1");
        ASSERT_TRUE(refusal);
        EXPECT_EQ((*refusal)["code"].toString(), OrderPrices::kPricesMismatch);
        ASSERT_TRUE((*refusal).has(c.fresh)) << (*refusal).toJsonText();
        EXPECT_FALSE((*refusal)[c.fresh]["data"].isNull());
        EXPECT_GE((*refusal)[c.fresh]["version"]["version"].toInt64(), 1);
        EXPECT_TRUE((*refusal).has("priceBreaks"));
    }
    // The rows sent back are every main category's, typed as the stock call types them.
    auto refusal = prices.refusal(shippedOrder({printsJob()}, {{0, 0, 0}}, 0, Logistics{9}), "");
    ASSERT_TRUE(refusal);
    EXPECT_EQ((*refusal)["logistics"]["data"].size(), 57u);
    EXPECT_FALSE((*refusal).has("storeInfo"));
    // A price mismatch alone sends no logistics.
    json dearer = good;
    dearer["jobs"][1]["job_details"][0]["sale_price"] = 44.95;
    refusal = prices.refusal(dearer, "");
    ASSERT_TRUE(refusal);
    EXPECT_FALSE((*refusal).has("logistics"));
}
