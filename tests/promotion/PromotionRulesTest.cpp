/*
 * Checks the manager's separate rules: price and rounding arithmetic, validity, scope, the choice
 * of automatic and shipping promotions, and the flags of limited ones. The calls are static and
 * take the current time as an argument where dates matter, so no clock is involved. Price and
 * validity checks return values, while the automatic and flag functions change the entries or
 * promotions passed in. Those tests therefore look at the same objects again after the call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "promotion/PromotionFixtures.h"
#include "promotion/PromotionManager.h"

namespace {

using namespace promotion_test;
using promotion::PromotionList;
using promotion::PromotionManager;

// Discount and price are expected separately because they need not add up to 12: PERCENT 150
// reports an uncapped discount of 18, yet the price stops at 0.
struct PriceCase {
    std::string type;
    double value;
    double discount;
    double price;
};

TEST(PromotionPrice, EachTypeAtTwelveIsCappedBetweenZeroAndTheListPrice) {
    const std::vector<PriceCase> cases = {
        {"DOLLAR", 5, 5, 7},     {"DOLLAR", 15, 12, 0},   {"PERCENT", 25, 3, 9}, {"PERCENT", 150, 18, 0},
        {"FLAT_RATE", 8, 4, 8},  {"FLAT_RATE", 15, 0, 12}, {"dollar", 5, 0, 12},  {"", 5, 0, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type + " " + std::to_string(c.value));
        // DOLLAR 15 is already cut to 12 in the discount itself, unlike PERCENT. Type names are
        // case sensitive, so "dollar" takes nothing off.
        EXPECT_DOUBLE_EQ(PromotionManager::getPromoDiscountByType(12, c.type, c.value), c.discount);
        EXPECT_DOUBLE_EQ(PromotionManager::getPromoPrice(12, promo(1, {c.type, c.value})), c.price);
    }
    EXPECT_DOUBLE_EQ(PromotionManager::getPromoPrice(12, nullptr), 12);
}

TEST(PromotionRound, HalvesGoUpInBinaryFloatingPoint) {
    const std::vector<std::tuple<double, double, double>> cases = {
        {1.125, 2, 1.13}, {-1.125, 2, -1.12}, {0.999, 2, 1.00}, {2.5, 0, 3}, {-2.5, 0, -2},
        {1.005, 2, 1.00},  // 1.005 is 1.00499... in binary
        {1.23456, -1, 1.23456},
    };
    // Halves move towards positive infinity, not away from zero: 2.5 becomes 3 but -2.5 becomes
    // -2. Negative places return the amount unchanged.
    for (const auto& [amount, places, expected] : cases) {
        SCOPED_TRACE(std::to_string(amount) + " at " + std::to_string(places));
        EXPECT_DOUBLE_EQ(PromotionManager::round(amount, places), expected);
    }
}

TEST(PromotionValidity, ValueActivityAutoUseAndTheDateWindowAllCount) {
    auto valid = promo(1, {"PERCENT", 10});
    EXPECT_TRUE(PromotionManager::isPromoValid(*valid, false, NOW));
    EXPECT_FALSE(PromotionManager::isPromoValid(*valid, true, NOW)) << "not automatic";
    EXPECT_TRUE(PromotionManager::isPromoValid(*valid, false, 0)) << "start date included";
    EXPECT_TRUE(PromotionManager::isPromoValid(*valid, false, 2 * NOW)) << "end date included";
    // The fixture's window runs from 0 to 2 * NOW with both ends included, so one unit beyond
    // either end is refused.
    EXPECT_FALSE(PromotionManager::isPromoValid(*valid, false, 2 * NOW + 1));
    EXPECT_FALSE(PromotionManager::isPromoValid(*valid, false, -1));
    // Every ordered comparison with NaN is false. The date check must ask whether the time lies
    // inside the window, because asking whether it lies outside would let NaN through.
    EXPECT_FALSE(PromotionManager::isPromoValid(*valid, false, NAN));

    auto zero = promo(2, {"PERCENT", 0});
    zero->setLogisticPromoType("PERCENT");
    zero->setLogisticPromoValue(50);
    EXPECT_FALSE(PromotionManager::isPromoValid(*zero, false, NOW)) << "shipping discount plays no part";

    auto inactive = promo(3, {"PERCENT", 10});
    inactive->setActive(false);
    EXPECT_FALSE(PromotionManager::isPromoValid(*inactive, false, NOW));

    auto automatic = promo(4, {"PERCENT", 10, 0, "ALL", "", true});
    EXPECT_TRUE(PromotionManager::isPromoValid(*automatic, true, NOW));
    // A limited promotion fails the automatic check even though it is marked automatic, but passes
    // when automatic use is not asked for.
    auto limitedAuto = promo(5, {"PERCENT", 10, 3, "ALL", "", true});
    EXPECT_FALSE(PromotionManager::isPromoValid(*limitedAuto, true, NOW));
    EXPECT_TRUE(PromotionManager::isPromoValid(*limitedAuto, false, NOW));

    // Built directly and not through promo(), so its dates and activity are the constructor's
    // defaults.
    auto undated = std::make_shared<Promotion>(6, "", "", false, "PERCENT", 10, "ALL");
    EXPECT_FALSE(PromotionManager::isPromoValid(*undated, false, NOW));
}

TEST(PromotionScope, MaincatCodesAndProductIdsMatchAsExactTexts) {
    auto book = entry(12, {{1, 5}}, "F");
    const std::vector<std::tuple<std::string, std::string, bool>> cases = {
        {"ALL", "", true},
        {"MAINCAT", R"(["D","F"])", true},
        {"MAINCAT", R"(["D"])", false},
        {"PRODUCT", R"(["12"])", true},
        {"PRODUCT", R"(["120","1"])", false},
        {"PRODUCT", R"([12])", false},
        {"all", "", false},
    };
    // Ids are compared as whole texts: 12 matches neither "120" nor "1", and the bare number in
    // [12] is not a text. The scope name is case sensitive too.
    for (const auto& [by, values, applies] : cases) {
        SCOPED_TRACE(by + " " + values);
        EXPECT_EQ(PromotionManager::getPromotionForProduct(*promo(1, {"PERCENT", 10, 0, by, values}), *book), applies);
    }
}

TEST(AutomaticPromotion, TheLowestSingleItemPriceWinsAndTiesKeepTheEarlier) {
    // The breaks are out of order on purpose: the price for a single item is 10.00, although the
    // entry for 10 items is given first.
    auto item = entry(7, {{10, 8.00}, {1, 10.00}});
    auto percent = promo(1, {"PERCENT", 10, 0, "ALL", "", true});
    auto dollar = promo(2, {"DOLLAR", 1, 0, "ALL", "", true});
    auto flat = promo(3, {"FLAT_RATE", 8.50, 0, "ALL", "", true});
    PromotionManager::applyAutoPromotion({percent, dollar, flat}, {item}, NOW);
    EXPECT_EQ(item->getPromotion(), flat);
    EXPECT_DOUBLE_EQ(item->getSalePricePerItem(1), 8.50);
    // The flat rate of 8.50 must not raise the 8.00 that ten items already cost.
    EXPECT_DOUBLE_EQ(item->getSalePricePerItem(10), 8.00);

    // Both now give 9.00. The flat rate chosen before is not in this list, so it must not survive
    // the second call.
    PromotionManager::applyAutoPromotion({percent, dollar}, {item}, NOW);
    EXPECT_EQ(item->getPromotion(), percent) << "the tie keeps the earlier";
}

TEST(AutomaticPromotion, OnlyUsableAutomaticPromotionsThatLowerTheFirstBreakAreTaken) {
    auto item = entry(7, {{1, 10.00}, {10, 8.00}});
    auto manual = promo(1, {"PERCENT", 50});
    auto limited = promo(2, {"PERCENT", 50, 5, "ALL", "", true});
    auto higherOnly = promo(3, {"FLAT_RATE", 9, 0, "ALL", "", true});
    auto otherCategory = promo(4, {"PERCENT", 50, 0, "MAINCAT", R"(["D"])", true});
    // Each of the three fails for one reason: not automatic, limited in quantity, or meant for
    // category D while the entry is in C.
    PromotionManager::applyAutoPromotion({manual, limited, otherCategory}, {item}, NOW);
    EXPECT_EQ(item->getPromotion(), nullptr);
    item->setPromotion(higherOnly);
    // An empty list still clears the promotion set just above, so entries never keep one from an
    // earlier call.
    PromotionManager::applyAutoPromotion({}, {item}, NOW);
    EXPECT_EQ(item->getPromotion(), nullptr) << "cleared first";
    EXPECT_DOUBLE_EQ(item->getSalePricePerItem(1), 10.00);

    // Without price breaks there is no first price to lower, so the entry is passed over without
    // an error.
    auto empty = entry(8, {});
    PromotionManager::applyAutoPromotion({promo(5, {"PERCENT", 50, 0, "ALL", "", true})}, {empty}, NOW);
    EXPECT_EQ(empty->getPromotion(), nullptr);
}

TEST(AutomaticPromotion, AMissingEntryOrPromotionIsRefusedBeforeAnythingChanges) {
    auto item = entry(7, {{1, 10.00}});
    auto percent = promo(1, {"PERCENT", 10, 0, "ALL", "", true});
    item->setPromotion(percent);
    try {
        // The null comes after a valid entry. The list has to be checked in full before the first
        // promotion is cleared, which the check after the catch confirms.
        PromotionManager::applyAutoPromotion({percent}, {item, nullptr}, NOW);
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Please only have products array of type IProductPriceBreaksLks");
    }
    EXPECT_EQ(item->getPromotion(), percent);
    try {
        PromotionManager::applyAutoPromotion({nullptr}, {item}, NOW);
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Please only have promotions array of type IPromotion");
    }
}

TEST(ShippingPromotion, TheLargestPositiveDiscountWinsAndTiesKeepTheFirst) {
    auto shipping = [](int32_t id, const std::string& type, double value) {
        // The product discount stays at 1 percent throughout, so only the shipping fields can
        // decide the outcome.
        auto p = promo(id, {"PERCENT", 1});
        p->setLogisticPromoType(type);
        p->setLogisticPromoValue(value);
        return p;
    };
    auto half = shipping(1, "PERCENT", 50);
    auto eight = shipping(2, "DOLLAR", 8);
    auto flat = shipping(3, "FLAT_RATE", 5);
    auto none = shipping(4, "", 100);
    auto eightToo = shipping(5, "DOLLAR", 8);
    EXPECT_DOUBLE_EQ(PromotionManager::getLogisticPromoDiscount(12, *half), 6);
    EXPECT_DOUBLE_EQ(PromotionManager::getLogisticPromoDiscount(12, *flat), 7);
    // On 12 the discounts are 6, 8 and 7, and the second 8 loses the tie to the first.
    EXPECT_EQ(PromotionManager::getLogisticPromotion(12, {none, half, eight, flat, eightToo}), eight);
    // A best discount of 0 selects nothing.
    EXPECT_EQ(PromotionManager::getLogisticPromotion(12, {none, shipping(6, "DOLLAR", 0)}), nullptr);
    // The discount cannot exceed the shipping cost: 8 off 5 counts as 5.
    EXPECT_DOUBLE_EQ(PromotionManager::getLogisticPromoDiscount(5, *shipping(7, "DOLLAR", 8)), 5);
}

TEST(LimitedPromotionFlags, ResetFollowsMultipleUseAndRaisingMatchesByRemoteId) {
    auto limited = promo(1, {"PERCENT", 10, 3, "ALL", "", true});
    auto unlimited = promo(2, {"PERCENT", 10, 0, "ALL", "", true});
    unlimited->setActive(false);
    // The reset works in both directions: the limited promotion starts active and is switched off,
    // the unlimited one starts inactive and is switched on.
    PromotionManager::resetLimitedPromotion({limited, unlimited});
    EXPECT_FALSE(limited->getActive());
    EXPECT_TRUE(unlimited->getActive());

    // A separate object with the same id as `limited`, so a match by pointer would not find it.
    auto confirmed = promo(1, {"PERCENT", 10, 3});
    auto stranger = promo(9, {"PERCENT", 10, 3});
    PromotionManager::flagActiveLimitedAutoPromotion({stranger}, {limited, unlimited});
    EXPECT_FALSE(limited->getActive());
    PromotionManager::flagActiveLimitedAutoPromotion({confirmed}, {limited, unlimited});
    EXPECT_TRUE(limited->getActive());

    EXPECT_TRUE(PromotionManager::isPromoCodeUsed(*confirmed, {unlimited, limited}));
    EXPECT_FALSE(PromotionManager::isPromoCodeUsed(*stranger, {unlimited, limited}));
}

}  // namespace
