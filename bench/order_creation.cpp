// Creates and prices the order of a 200-item cart (three main categories,
// tiered prices, a third with a per-page or per-job paper type) against 50
// promotions: the standard mode's createOrder(false) then applyPromotion,
// beside the promotion engine's own pass over the same order lines (the
// floor of bench_promotion_pricing), interleaved in this process; the ratio
// of the medians is the figure (at most 1.2 asked). Also counts that later
// reads of the logistic choices neither group nor sort again.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include "common/util/date/Date.h"
#include "mobile/model/domain/Promotion.h"
#include "mobile/module/checkout/CheckoutFixtures.h"
#include "mobile/module/checkout/ModeOrderCreators.h"
#include "mobile/module/checkout/OnlineLogisticChoices.h"
#include "promotion/PromotionManager.h"

namespace {

using namespace checkout_test;
using mobile::model::transient::Order;
using promotion::PromotionList;

// Draws exactly one number per promotion from the caller's generator, so the amounts depend on
// what was drawn before the call. Seed and call order together fix the data.
PromotionList makePromotions(std::mt19937& random) {
    const char* types[] = {"DOLLAR", "PERCENT", "FLAT_RATE"};
    const double far = 4e12;  // valid whenever the benchmark runs
    PromotionList promotions;
    for (int i = 0; i < 50; ++i) {
        // Every third promotion is limited, 17 of the 50. Its last constructor argument then runs
        // from 3 to 12, for example 3 + 12 % 10 = 5 for i = 12; the others pass 0.
        const bool limited = i % 3 == 0;
        std::string by = "ALL", values;
        if (i % 5 == 1) by = "MAINCAT", values = R"(["C","F"])";
        // The ids stay within 1 to 40, the same range the cart items use, so a per-product
        // promotion always names a product in the cart: i = 2 gives ["3"].
        if (i % 5 == 2) by = "PRODUCT", values = "[\"" + std::to_string(1 + i % 40) + "\"]";
        auto p = std::make_shared<mobile::model::domain::Promotion>(i + 1, "", "", i % 2 == 0, types[i % 3],
                                                                    1 + random() % 30, by, values, !limited, 0, far,
                                                                    limited ? 3 + i % 10 : 0);
        p->setActive(true);
        if (i % 7 == 0) {
            p->setLogisticPromoType("PERCENT");
            p->setLogisticPromoValue(20);
        }
        promotions.push_back(p);
    }
    return promotions;
}

struct Checkout : CheckoutModels {
    explicit Checkout(std::mt19937& random) {
        const char* codes[] = {"C", "F", "D"};
        for (int i = 0; i < 200; ++i) {
            const double price = 5 + random() % 40;
            const std::string code = codes[i % 3] == std::string("D") ? "C" : codes[i % 3];
            // The second and third tiers are 80 and 60 percent of the first, so a price of 20
            // gives 20, 16 and 12. The price is drawn in a statement of its own and only one draw
            // is left in this argument list; two draws here would leave their order to the
            // compiler.
            auto item = add(1 + i % 40, {{1, price}, {10, price * 0.8}, {50, price * 0.6}},
                            1 + static_cast<int32_t>(random() % 6), code);
            // 67 items get a paper type. Id 60 always comes with JOB and 500, id 61 with PAGE and
            // 501, so one id never stands for two different types.
            if (i % 3 == 1) {
                auto paper = cart_test::paperType(60 + i % 2, 0.5, i % 2 ? "PAGE" : "JOB", 500 + i % 2);
                item->addPaperType(paper, *item->getFirstProduct());
            }
        }
        // The rows cover C and F, the codes the items above carry.
        setRows({row(7, "C", 50, 0.10), row(7, "C", 1, 4.95), row(7, "F", 1, 6.95), row(8, "C", 1, 0, "P"),
                 row(8, "F", 1, 0, "P")});
        deliverTo(homeAddress());
    }
};

// Takes a copy, so the caller's order is kept. The list must not be empty; with an even count the
// upper of the two middle values is returned.
double median(std::vector<double> runs) {
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

// The checkout has to be built before the promotions, since both draw from the same generator;
// swapping them would change the cart and the amounts. BM_CreateAndPrice uses the same seed and
// order, so it prices the same data.
void interleaved() {
    std::mt19937 random(7);
    Checkout checkout(random);
    const PromotionList promotions = makePromotions(random);
    mobile::module::checkout::OnlineOrderCreator creator(checkout.injector);
    std::vector<double> created, floor;
    // An odd count gives median a true middle value, index 50 of 101.
    for (int i = 0; i < 101; ++i) {
        auto start = std::chrono::steady_clock::now();
        auto order = creator.createOrder(false);
        creator.applyPromotion(*order, promotions);
        created.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        // The engine's own pass over a fresh order's lines.
        auto fresh = creator.createOrder(false);
        // The order is created and its lines are copied before the clock is restarted, so the
        // floor holds none of that work. A fresh order is used because the first one has already
        // had the promotions applied.
        promotion::JobDetailList lines;
        for (const auto& line : fresh->getJobDetails()) lines.push_back(line);
        start = std::chrono::steady_clock::now();
        auto valid = promotion::PromotionManager().applyPromotionToJobDetails(
            promotions, lines, common::util::date::Date::now().time());
        // Keeps the compiler from dropping a result nothing else reads.
        benchmark::DoNotOptimize(valid);
        floor.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::printf("create + price (200 items, 50 promotions): median %.1f us\n", median(created) * 1e6);
    std::printf("engine pass over the same lines:           median %.1f us\n", median(floor) * 1e6);
    // This divides two medians, it isn't the median of per-round ratios: 600 us against 500 us
    // prints 1.20.
    std::printf("ratio (create + price / engine pass): %.2f\n", median(created) / median(floor));

    mobile::module::checkout::OnlineLogisticChoices choices(checkout.injector);
    // choices() is called anew on each round, so builds() below shows whether repeated reads cause
    // repeated work.
    for (int i = 0; i < 1000; ++i)
        for (const auto& option : choices.choices()) benchmark::DoNotOptimize(option->cost());
    std::printf("logistic choices: %zu options, built %d time(s) over 1000 reads\n", choices.choices().size(),
                choices.builds());
}

void BM_CreateAndPrice(benchmark::State& state) {
    std::mt19937 random(7);
    Checkout checkout(random);
    const PromotionList promotions = makePromotions(random);
    mobile::module::checkout::OnlineOrderCreator creator(checkout.injector);
    for (auto _ : state) {
        // A new order for each iteration, so the promotions are never applied on top of an earlier
        // pass.
        auto order = creator.createOrder(false);
        benchmark::DoNotOptimize(creator.applyPromotion(*order, promotions));
    }
}
BENCHMARK(BM_CreateAndPrice)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // Runs before the library reads its arguments, so the ratio is printed whatever benchmark
    // filter is given.
    interleaved();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
