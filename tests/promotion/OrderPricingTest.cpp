/*
 * Prices order lines against promotions and reads the result from the lines themselves, since a
 * pass writes sale price, sale quantity, discount and chosen promotion into them. The first tests
 * drive the trial calculation for a single line, and the rest run the manager over whole lists.
 * Sale prices are per copy, while the promotional discount covers all discounted copies of a line.
 * Limited promotions also carry a counter of uses left, which the pass updates.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "promotion/JobDetailPromotionLks.h"
#include "promotion/PromotionFixtures.h"
#include "promotion/PromotionManager.h"

namespace {

using namespace promotion_test;
using promotion::JobDetailList;
using promotion::JobDetailPromotionLks;
using promotion::PromotionList;
using promotion::PromotionManager;

// Every call gets a new manager, so nothing carries over between passes except what is stored in
// the lines and promotions. A `places` of -1 turns rounding off.
PromotionList pass(const PromotionList& promotions, const JobDetailList& lines, int32_t places = 2) {
    return PromotionManager().applyPromotionToJobDetails(promotions, lines, NOW, places);
}

TEST(PromotionTrial, WorkedExamplesOfAMasterLine) {
    auto line = master(3, 12.00);
    JobDetailPromotionLks trial(*line, 2);
    // A quarter of 12.00 is 3.00 off each item, so the price is 9.00 and three items save 9.00 in
    // total.
    trial.calculatePromotion(promo(1, {"PERCENT", 25}));
    EXPECT_DOUBLE_EQ(trial.salePrice(), 9.00);
    EXPECT_EQ(trial.saleQty(), 3);
    EXPECT_DOUBLE_EQ(trial.promoDiscount(), 9.00);
    EXPECT_DOUBLE_EQ(line->getSalePrice(), 12.00) << "the line is untouched until applied";

    auto cents = master(3, 3.33);
    JobDetailPromotionLks rounded(*cents, 2);
    rounded.calculatePromotion(promo(2, {"PERCENT", 10}));
    // Only the total is rounded, not the unit price: 0.333 off each of three items makes 0.999,
    // which becomes 1.00.
    EXPECT_DOUBLE_EQ(rounded.salePrice(), 2.997);
    EXPECT_DOUBLE_EQ(rounded.promoDiscount(), 1.00);
    JobDetailPromotionLks unrounded(*cents, -1);
    unrounded.calculatePromotion(promo(2, {"PERCENT", 10}));
    EXPECT_NEAR(unrounded.promoDiscount(), 0.999, 1e-12);
}

TEST(PromotionTrial, OnlyAMasterLineCanBeTried) {
    auto line = master(3, 12.00);
    line->type = JobDetail::PAPER_TYPE_TYPE;
    try {
        // The constructor itself refuses the line, before any promotion is tried.
        JobDetailPromotionLks trial(*line, 2);
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Job detail must be a master product job detail");
    }
}

// Expected results for one promotion: the sale prices are per copy, the discounts are for both
// copies together.
struct ExtraPageCase {
    std::string type;
    double value;
    double masterSale, extraSale, masterDiscount, extraDiscount;
};

TEST(ExtraPageShare, ThePromotionIsTakenOffTheWholeCopy) {
    // M = 30.00, E = 6.00 (three extra pages at 2.00), two copies.
    const std::vector<ExtraPageCase> cases = {
        {"PERCENT", 10, 27.00, 5.40, 6.00, 1.20},
        {"DOLLAR", 5, 25.00, 6.00, 10.00, 0},
        {"DOLLAR", 33, 0, 3.00, 60.00, 6.00},
        {"FLAT_RATE", 25, 25.00, 0, 10.00, 12.00},
    };
    // PERCENT lowers both parts alike. DOLLAR uses up the master first: 33 takes all 30.00 and the
    // remaining 3.00 comes off the extra pages. A FLAT_RATE of 25 pays for the whole copy, so the
    // master costs 25.00 and the extra pages nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type + " " + std::to_string(c.value));
        auto line = master(2, 30.00);
        auto extra = addExtraPages(line, 3, 6.00);
        auto p = promo(1, {c.type, c.value});
        p->setApplyToExtraPages(true);
        EXPECT_EQ(pass({p}, {line, extra}), PromotionList{p});
        EXPECT_NEAR(line->getSalePrice(), c.masterSale, 1e-9);
        EXPECT_NEAR(extra->getSalePrice(), c.extraSale, 1e-9);
        EXPECT_NEAR(line->getPromoDiscount(), c.masterDiscount, 1e-9);
        EXPECT_NEAR(extra->getPromoDiscount(), c.extraDiscount, 1e-9);
        EXPECT_EQ(line->getPromotion(), p);
        EXPECT_EQ(extra->getPromotion(), nullptr) << "the extra-page line holds no promotion";
        // The uses are counted on the master line alone, otherwise one copy would consume a
        // limited promotion twice.
        EXPECT_EQ(extra->getSaleQty(), 0);
    }
}

TEST(ExtraPageShare, APromotionNotForExtraPagesLeavesThemAtTheirPrice) {
    auto line = master(2, 30.00);
    auto extra = addExtraPages(line, 3, 6.00);
    auto p = promo(1, {"PERCENT", 10});
    pass({p}, {line, extra});
    EXPECT_DOUBLE_EQ(line->getPromoDiscount(), 6.00);
    EXPECT_DOUBLE_EQ(extra->getSalePrice(), 6.00);
    EXPECT_DOUBLE_EQ(extra->getPromoDiscount(), 0);
}

TEST(ExtraPageShare, TheExtraPagesFollowTheMastersLimitedQuantity) {
    auto line = master(3, 30.00);
    auto extra = addExtraPages(line, 3, 6.00);
    auto p = promo(1, {"PERCENT", 10, 2});
    p->setApplyToExtraPages(true);
    // Only the master is passed in. Its extra-page line is reached through the link that
    // addExtraPages set on it.
    pass({p}, {line});
    EXPECT_EQ(line->getSaleQty(), 2);
    EXPECT_DOUBLE_EQ(line->getPromoDiscount(), 6.00);
    // Two of the three copies are discounted, so the extra pages save 2 x 0.60 and not 3 x 0.60.
    EXPECT_DOUBLE_EQ(extra->getPromoDiscount(), 1.20);
}

TEST(OrderPricing, EmptyInputsLeaveTheLinesAlone) {
    auto line = master(3, 12.00);
    EXPECT_TRUE(pass({}, {line}).empty());
    EXPECT_EQ(line->getPromotion(), nullptr);
    EXPECT_DOUBLE_EQ(line->getPromoDiscount(), 0);

    auto paper = master(3, 12.00);
    paper->type = JobDetail::PAPER_TYPE_TYPE;
    // A valid promotion is still not returned when no master line is there to take it.
    EXPECT_TRUE(pass({promo(1, {"PERCENT", 10})}, {paper}).empty());
    EXPECT_DOUBLE_EQ(paper->getPromoDiscount(), 0);
}

TEST(OrderPricing, InvalidPromotionsNeverApplyNorAreReturned) {
    auto zero = promo(1, {"PERCENT", 0});
    auto expired = promo(2, {"PERCENT", 10});
    expired->setEndDate(NOW - 1);
    auto inactive = promo(3, {"PERCENT", 10});
    inactive->setActive(false);
    // Limited to product 2, while the line below is product 1.
    auto otherProduct = promo(4, {"PERCENT", 10, 0, "PRODUCT", R"(["2"])"});
    auto endsNow = promo(5, {"DOLLAR", 1});
    // The end date belongs to the valid period, so a promotion ending exactly now still counts.
    endsNow->setEndDate(NOW);
    auto line = master(3, 12.00);
    EXPECT_EQ(pass({zero, expired, inactive, otherProduct, endsNow}, {line}), PromotionList{endsNow});
    EXPECT_EQ(line->getPromotion(), endsNow);
}

TEST(OrderPricing, TheLargestDiscountWinsTiesKeepTheFirstAndBeatenOnesAreStillReturned) {
    auto small = promo(1, {"DOLLAR", 1});
    auto big = promo(2, {"PERCENT", 50});
    auto sameAsBig = promo(3, {"FLAT_RATE", 6});
    auto line = master(2, 12.00);
    // The result lists every promotion that fitted a line, not just the winners. On 12.00 they
    // take off 1.00, 6.00 and 6.00, and the tie goes to the earlier one.
    EXPECT_EQ(pass({small, big, sameAsBig}, {line}), (PromotionList{small, big, sameAsBig}));
    EXPECT_EQ(line->getPromotion(), big);
    EXPECT_DOUBLE_EQ(line->getSalePrice(), 6.00);
    EXPECT_EQ(line->getSaleQty(), 2);
    EXPECT_DOUBLE_EQ(line->getPromoDiscount(), 12.00);
}

TEST(OrderPricing, CapsKeepPricesBetweenZeroAndTheListPrice) {
    auto over = master(1, 12.00);
    // 150 percent would be 18.00 off. The cap holds it to the list price of 12.00, so the line
    // becomes free rather than negative.
    pass({promo(1, {"PERCENT", 150})}, {over});
    EXPECT_DOUBLE_EQ(over->getSalePrice(), 0);
    EXPECT_DOUBLE_EQ(over->getPromoDiscount(), 12.00);

    auto flat = master(1, 12.00);
    // A flat rate above the list price gives a discount of 0. The promotion fits and is returned,
    // but the line does not hold it.
    EXPECT_EQ(pass({promo(2, {"FLAT_RATE", 15})}, {flat}).size(), 1u);
    EXPECT_EQ(flat->getPromotion(), nullptr) << "a discount of 0 does not beat no discount";
    EXPECT_DOUBLE_EQ(flat->getSalePrice(), 12.00);
}

TEST(LimitedPromotion, DiscountsOnlyItsQuantity) {
    auto line = master(5, 10.00);
    auto p = promo(1, {"DOLLAR", 3, 2});
    pass({p}, {line});
    EXPECT_EQ(line->getSaleQty(), 2);
    // Two of the five items get 3.00 off, and the other three stay at full price.
    EXPECT_DOUBLE_EQ(line->getPromoDiscount(), 6.00);
    EXPECT_EQ(p->getApplicableQtyLeft(), 0);
}

TEST(LimitedPromotion, ALaterLineWinsItemsByBeatingAHolderAndTheDisplacedTakeWhatIsLeft) {
    auto p = promo(1, {"PERCENT", 50, 5});
    auto a = master(3, 10.00, 1);
    auto b = master(4, 20.00, 2);
    // Line a first takes 3 of the 5 uses at 5.00 each. Line b saves 10.00 an item, so it takes the
    // 2 that are left and 2 from a, which keeps 1.
    pass({p}, {a, b});
    EXPECT_EQ(b->getSaleQty(), 4);
    EXPECT_DOUBLE_EQ(b->getPromoDiscount(), 40.00);
    EXPECT_EQ(a->getSaleQty(), 1);
    EXPECT_DOUBLE_EQ(a->getPromoDiscount(), 5.00);
    EXPECT_EQ(a->getPromotion(), p);
    EXPECT_EQ(p->getApplicableQtyLeft(), 0);
}

TEST(LimitedPromotion, ALaterLineThatBeatsNoHolderGetsOnlyWhatRemains) {
    auto p = promo(1, {"PERCENT", 50, 5});
    auto a = master(4, 20.00, 1);
    auto b = master(3, 10.00, 2);
    // The better line comes first here. Line b saves only 5.00 an item against 10.00, cannot
    // displace a, and gets the single use that remains.
    pass({p}, {a, b});
    EXPECT_EQ(a->getSaleQty(), 4);
    EXPECT_EQ(b->getSaleQty(), 1);
    EXPECT_DOUBLE_EQ(b->getPromoDiscount(), 5.00);

    auto used = promo(2, {"PERCENT", 50, 4});
    auto c = master(4, 20.00, 1);
    auto d = master(3, 10.00, 2);
    pass({used}, {c, d});
    EXPECT_EQ(d->getPromotion(), nullptr) << "nothing left and nobody beaten";
    EXPECT_DOUBLE_EQ(d->getPromoDiscount(), 0);
}

TEST(LimitedPromotion, ItsItemsComeFreeWhenAHolderTakesABetterUnlimitedOne) {
    auto limited = promo(1, {"DOLLAR", 2, 3});
    auto better = promo(2, {"PERCENT", 50, 0, "PRODUCT", R"(["1"])"});
    auto a = master(3, 10.00, 1);
    auto b = master(3, 10.00, 2);
    // Line a ends with 5.00 off per item from the unlimited promotion, so no use of the limited
    // one may stay booked to it. Line b needs all three to reach 3 x 2.00.
    pass({limited, better}, {a, b});
    EXPECT_EQ(a->getPromotion(), better);
    EXPECT_EQ(b->getPromotion(), limited);
    EXPECT_EQ(b->getSaleQty(), 3);
    EXPECT_DOUBLE_EQ(b->getPromoDiscount(), 6.00);
}

TEST(OrderPricing, DecimalPlacesRoundTheDiscounts) {
    auto rounded = master(3, 3.33);
    pass({promo(1, {"PERCENT", 10})}, {rounded});
    EXPECT_DOUBLE_EQ(rounded->getPromoDiscount(), 1.00);
    auto exact = master(3, 3.33);
    pass({promo(1, {"PERCENT", 10})}, {exact}, -1);
    EXPECT_NEAR(exact->getPromoDiscount(), 0.999, 1e-12);
}

TEST(OrderPricing, AMissingPromotionIsRefused) {
    try {
        // One missing entry refuses the whole call, even behind a valid promotion.
        pass({promo(1, {"PERCENT", 10}), nullptr}, {master(1, 1)});
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Please only have promotions array of type IPromotion");
    }
}

}  // namespace
