/*
 * Checks how a category's shipping fee is worked out from rows of a quantity threshold and a cost.
 * Each unit from the highest threshold upwards costs that row's rate, and the highest lower row
 * that the quantity reaches adds its flat cost. Row order matters only between equal thresholds,
 * and no rows means no fee object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mobile/module/checkout/ShippingRates.h"

namespace {

using mobile::model::domain::Logistic;
using mobile::module::checkout::categoryFee;

struct Row {
    int32_t qty;
    double cost;
    const char* type = "D";
};

std::vector<std::shared_ptr<Logistic>> rows(const std::vector<Row>& specs) {
    std::vector<std::shared_ptr<Logistic>> list;
    for (const auto& spec : specs)
        list.push_back(std::make_shared<Logistic>(spec.cost, "", "", false, 5, spec.type, "D", 1, spec.qty));
    return list;
}

struct FeeCase {
    const char* name;
    std::vector<Row> rows;
    int32_t quantity;
    double fee;
    bool taxed;
};

class CategoryFeeRows : public testing::TestWithParam<FeeCase> {};

TEST_P(CategoryFeeRows, PricesUnitsFromTheTopThresholdPlusTheBulkRow) {
    const auto fee = categoryFee(rows(GetParam().rows), GetParam().quantity);
    ASSERT_TRUE(fee);
    EXPECT_DOUBLE_EQ(fee->fee, GetParam().fee);
    EXPECT_EQ(fee->taxed, GetParam().taxed);
}

// With 15 units, the 11th to the 15th cost 5 * 0.40 = 2.00, and the row at 5 adds 8.00. With 7
// units the top row adds nothing. The list is unsorted on purpose.
const std::vector<Row> tiers{{5, 8.00}, {11, 0.40}, {1, 5.00}};

INSTANTIATE_TEST_SUITE_P(
    Rows, CategoryFeeRows,
    testing::Values(FeeCase{"belowTheMiddleTier", tiers, 3, 5.00, true},
                    FeeCase{"middleTier", tiers, 7, 8.00, true},
                    FeeCase{"aboveTheTopThreshold", tiers, 15, 10.00, true},
                    FeeCase{"singleRow", {{1, 1.50}}, 4, 6.00, true},
                    // The logistics screen's estimate says 0.90 here; the order charges nothing.
                    FeeCase{"noBulkRowBelowTheTop", {{20, 0.30}, {5, 4.00}}, 3, 0, true},
                    FeeCase{"emailCarriesNoTax", {{1, 2.00, "E"}}, 2, 4.00, false},
                    FeeCase{"pickupIsTaxed", {{1, 1.00, "P"}}, 1, 1.00, true},
                    // Equal thresholds: the first stored is the top row.
                    FeeCase{"equalThresholds", {{3, 1.00}, {3, 9.00}}, 3, 10.00, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CategoryFee, NoneWithoutRows) { EXPECT_FALSE(categoryFee({}, 3)); }

}  // namespace
