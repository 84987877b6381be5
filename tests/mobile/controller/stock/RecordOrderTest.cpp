#include "mobile/controller/stock/RecordOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <utility>
#include <vector>

#include "mobile/model/domain/ProductPriceBreak.h"

namespace {

using mobile::controller::stock::sortByKey;
using mobile::model::domain::ProductPriceBreak;
using platform::orm::RecordPtr;

std::int32_t productOf(const RecordPtr& r) { return static_cast<const ProductPriceBreak&>(*r).productRemoteId; }

// Breaks with the given product ids; the quantity records the position
// each had, to see that equal keys keep their order.
std::vector<RecordPtr> breaks(const std::vector<std::int32_t>& products) {
    std::vector<RecordPtr> records;
    for (std::size_t i = 0; i < products.size(); ++i)
        records.push_back(std::make_shared<ProductPriceBreak>(0.5, static_cast<std::int32_t>(i), products[i]));
    return records;
}

std::vector<std::pair<std::int32_t, std::int32_t>> keysAndPositions(const std::vector<RecordPtr>& records) {
    std::vector<std::pair<std::int32_t, std::int32_t>> out;
    for (const auto& r : records) out.emplace_back(productOf(r), static_cast<const ProductPriceBreak&>(*r).qty);
    return out;
}

// The order std::stable_sort gives through a comparison, the reference.
std::vector<std::pair<std::int32_t, std::int32_t>> expectedOrder(const std::vector<std::int32_t>& products) {
    auto records = breaks(products);
    std::stable_sort(records.begin(), records.end(),
                     [](const RecordPtr& a, const RecordPtr& b) { return productOf(a) < productOf(b); });
    return keysAndPositions(records);
}

TEST(SortByKeyTest, OrdersLikeAStableSortAcrossBothHalvesOfTheKeyAndItsSign) {
    const std::vector<std::vector<std::int32_t>> cases = {
        {},
        {7},
        {3, 3, 3},                                       // one key: nothing moves
        {5, 1, 5, 1, 5},                                 // equal keys keep their order
        {70000, 65535, 65536, 1, 0},                     // keys on both sides of the low half
        {-1, 1, 0, -65536, 65536},                       // negative keys come first
        {INT32_MAX, INT32_MIN, 0, INT32_MAX, INT32_MIN},  // the ends of the range
        {131072, 65536, 196608, 65536},                  // equal low halves, the high ones differ
    };
    for (const auto& products : cases) {
        auto records = breaks(products);
        sortByKey(records, productOf);
        EXPECT_EQ(keysAndPositions(records), expectedOrder(products)) << "case of " << products.size() << " keys";
    }
}

TEST(SortByKeyTest, AWholeCategoryOfBreaksInRandomOrderComesOutAsTheStableSortGivesIt) {
    std::mt19937 random(42);
    std::uniform_int_distribution<std::int32_t> product(-200000, 200000);
    std::vector<std::int32_t> products(100000);
    for (auto& p : products) p = product(random) / 8 * 8;  // many shared keys
    auto records = breaks(products);
    sortByKey(records, productOf);
    EXPECT_EQ(keysAndPositions(records), expectedOrder(products));
}

}  // namespace
