/*
 * Runs random carts through the pricing pass and checks rules that hold whatever the cart
 * contains, instead of exact prices. After each pass the discounted quantities are added up per
 * promotion from the lines and compared with the promotion's own counter.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

#include "promotion/PromotionFixtures.h"
#include "promotion/PromotionManager.h"

namespace {

using namespace promotion_test;
using promotion::JobDetailList;
using promotion::PromotionList;
using promotion::PromotionManager;

// Generated carts of many lines competing for a few small limited
// promotions (and some unlimited ones, some with extra pages): every pass
// must end, keep within each limit and never price a line below 0.
TEST(LimitedPromotionSharing, EndsAndKeepsItsLimitsOnGeneratedCarts) {
    // The fixed seed repeats the same carts on every run of one build. Another standard library
    // may draw different ones, since the distribution's algorithm is not prescribed.
    std::mt19937 random(20261227);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const char* types[] = {"DOLLAR", "PERCENT", "FLAT_RATE"};
    for (int cart = 0; cart < 3000; ++cart) {
        PromotionList promotions;
        const int promotionCount = pick(1, 5);
        for (int i = 0; i < promotionCount; ++i) {
            // A quantity of 0 means unlimited, so about half the promotions have no limit.
            auto p = promo(i + 1, {types[pick(0, 2)], static_cast<double>(pick(1, 30)), pick(0, 1) ? pick(1, 8) : 0});
            p->setApplyToExtraPages(pick(0, 1) == 1);
            promotions.push_back(p);
        }
        JobDetailList lines;
        const int lineCount = pick(1, 8);
        for (int i = 0; i < lineCount; ++i) {
            // Quantities can be 0, which the pass has to survive as well.
            auto line = master(pick(0, 6), pick(1, 40), pick(1, 3));
            lines.push_back(line);
            if (pick(0, 3) == 0) lines.push_back(addExtraPages(line, pick(1, 4), pick(1, 10)));
        }
        PromotionManager().applyPromotionToJobDetails(promotions, lines, NOW);

        std::map<int32_t, int32_t> used;
        for (const auto& line : lines) {
            ASSERT_GE(line->getSalePrice(), 0) << "cart " << cart;
            ASSERT_LE(line->getSalePrice(), line->getIntPricePerItem()) << "cart " << cart;
            // Extra-page lines are left out because their uses are counted on the master.
            if (line->isMasterProduct() && line->getPromotion()) used[line->getPromotion()->getRemoteId()] += line->getSaleQty();
        }
        for (const auto& p : promotions) {
            if (p->getApplicableQty() == 0) continue;
            // The lookup yields 0 for a promotion that no line holds, so its counter must still be
            // full.
            ASSERT_LE(used[p->getRemoteId()], p->getApplicableQty()) << "cart " << cart;
            ASSERT_EQ(p->getApplicableQtyLeft(), p->getApplicableQty() - used[p->getRemoteId()]) << "cart " << cart;
        }
    }
}

}  // namespace
