// Prices a cart of 200 master lines (a quarter with extra pages) against 50
// promotions: unlimited and limited, for all products, per product and per
// main category, some for extra pages, some with a shipping discount. Compares
// one pricing pass with a pass over the same cart without promotions; the
// ratio comes from interleaved repetitions in this process (min and median).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include "mobile/model/domain/Promotion.h"
#include "mobile/model/transient/JobDetail.h"
#include "mobile/model/transient/ProductPriceBreaksLks.h"
#include "promotion/PromotionFixtures.h"
#include "promotion/PromotionManager.h"

namespace {

using namespace mobile::model;
using promotion::JobDetailList;
using promotion::PromotionList;
using promotion::PromotionManager;

// A fixed time instead of the clock, so each run prices alike. It lies between the 0 and 2 * NOW
// given to every promotion.
constexpr double NOW = 1'000'000;

// Both lists point to the same line objects: lines holds 250 entries, the 200 masters and 50
// extra-page lines, while masters holds the masters alone for resetCart.
struct Cart {
    JobDetailList lines;
    std::vector<transient::JobDetailPtr> masters;
};

Cart makeCart(std::mt19937& random) {
    const char* codes[] = {"C", "F", "K", "D"};
    Cart cart;
    for (int i = 0; i < 200; ++i) {
        const double price = 5 + random() % 40;
        const int32_t quantity = 1 + static_cast<int32_t>(random() % 6);
        // The 40 product ids repeat five times. As 40 is a multiple of 4, a product has the same
        // category code each time: id 1 is always C, id 2 always F.
        auto line = std::make_shared<transient::JobDetail>(promotion_test::entry(1 + i % 40, {{1, price}}, codes[i % 4]));
        line->type = transient::JobDetail::MASTER_PRODUCT_TYPE;
        line->setQuantity(quantity);
        line->setIntPricePerItem(price);
        // The total must agree with price and quantity, as nothing here recalculates it: 20 for
        // each of 3 items gives 60.
        line->setIntTotalPrice(price * quantity);
        line->setSalePrice(price);
        cart.lines.push_back(line);
        cart.masters.push_back(line);
        if (i % 4 == 1) {
            auto extra = std::make_shared<transient::JobDetailExtraPage>(promotion_test::entry(900, {{1, 2.0}}, "EP"));
            extra->type = transient::JobDetail::EXTRA_PAGE_TYPE;
            extra->numOfPages = 4;
            // The quantity counts pages over all copies, while 8 is the price of the four pages of
            // one copy at 2.0 each. A master quantity of 3 gives 12 pages and a total of 24.
            extra->setQuantity(4 * quantity);
            extra->setIntPricePerItem(8);
            extra->setIntTotalPrice(8.0 * quantity);
            extra->setSalePrice(8);
            // The extra line is reachable in two ways, from its master and as the entry right
            // after it in the cart's lines.
            line->setJobDetailExtraPage(extra);
            cart.lines.push_back(extra);
        }
    }
    return cart;
}

PromotionList makePromotions(std::mt19937& random) {
    const char* types[] = {"DOLLAR", "PERCENT", "FLAT_RATE"};
    PromotionList promotions;
    for (int i = 0; i < 50; ++i) {
        const bool limited = i % 3 == 0;
        std::string by = "ALL", values;
        if (i % 5 == 1) by = "MAINCAT", values = R"(["C","F"])";
        if (i % 5 == 2) by = "PRODUCT", values = "[\"" + std::to_string(1 + i % 40) + "\"]";
        auto p = std::make_shared<domain::Promotion>(i + 1, "", "", i % 2 == 0, types[i % 3], 1 + random() % 30, by,
                                                     values, !limited, 0, 2 * NOW, limited ? 3 + i % 10 : 0);
        p->setActive(true);
        // 13 of the 50 promotions also apply to extra pages, a mix that cuts across the limited
        // ones and the three kinds of target.
        p->setApplyToExtraPages(i % 4 == 0);
        if (i % 7 == 0) {
            p->setLogisticPromoType("PERCENT");
            p->setLogisticPromoValue(20);
        }
        promotions.push_back(p);
    }
    return promotions;
}

void resetCart(const Cart& cart) {
    for (const auto& line : cart.masters) line->resetPromotion();
}

// The timed unit: a new manager, one pass over all lines and the search for a shipping discount on
// a cost of 12.0. Reading the result through DoNotOptimize keeps that last step from being
// removed.
void price(const Cart& cart, const PromotionList& promotions) {
    auto valid = PromotionManager().applyPromotionToJobDetails(promotions, cart.lines, NOW);
    benchmark::DoNotOptimize(PromotionManager::getLogisticPromotion(12.0, valid));
}

void BM_PriceCart(benchmark::State& state) {
    std::mt19937 random(7);
    const Cart cart = makeCart(random);
    // The cart is made first from the same seed, so the runs with and without promotions price
    // identical lines.
    const PromotionList promotions = state.range(0) ? makePromotions(random) : PromotionList{};
    for (auto _ : state) {
        state.PauseTiming();
        // The same cart is priced again and again, so the previous pass's promotions are cleared
        // first, with the timer stopped.
        resetCart(cart);
        state.ResumeTiming();
        price(cart, promotions);
    }
}
BENCHMARK(BM_PriceCart)->Arg(1)->Arg(0)->ArgName("promotions")->Unit(benchmark::kMicrosecond);

// Resets before starting the clock, so the figure covers pricing alone.
double seconds(const Cart& cart, const PromotionList& promotions) {
    resetCart(cart);
    const auto start = std::chrono::steady_clock::now();
    price(cart, promotions);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void interleaved() {
    std::mt19937 random(7);
    const Cart cart = makeCart(random);
    const PromotionList promotions = makePromotions(random);
    std::vector<double> with, without;
    // An odd count with a true middle: index 100 of 201 is the median below. Changing the count
    // means changing that index too.
    for (int i = 0; i < 201; ++i) {
        with.push_back(seconds(cart, promotions));
        // The empty braces become an empty promotion list, so this pass measures the cost of the
        // same call with nothing to apply.
        without.push_back(seconds(cart, {}));
    }
    // Sorting drops the pairing of the rounds, so the printed ratios are minimum over minimum and
    // median over median. Medians of 300 us and 20 us would print 15.0.
    std::sort(with.begin(), with.end());
    std::sort(without.begin(), without.end());
    std::printf("200 lines, 50 promotions: min %.1f us, median %.1f us\n", with.front() * 1e6, with[100] * 1e6);
    std::printf("200 lines, no promotions: min %.1f us, median %.1f us\n", without.front() * 1e6,
                without[100] * 1e6);
    std::printf("ratio (with / without): min %.1f, median %.1f\n", with.front() / without.front(),
                with[100] / without[100]);
}

}  // namespace

int main(int argc, char** argv) {
    // Printed ahead of the registered benchmarks and independent of their command-line filter.
    interleaved();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
