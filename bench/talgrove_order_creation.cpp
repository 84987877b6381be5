// The Talgrove edition's order creation at the web-shop hand-over for a
// cart of 200 prints items (three photos each, small prints fulfilled by
// the retailer, large ones by a supplier group, a per-page paper type on
// every other item): TGOrderCreator.createOrder(true) against the floor of
// the same work, the inherited steps the creation is made of called
// directly in a plain loop (each item's jobs and project XML, the totals,
// the surcharge), the same cart and settings, interleaved in this process.
// The ratio creator / floor is reported as min and median (goal: at most
// 1.1); both sides write the project XMLs through the same translator.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>

#include "PairedRuns.h"
#include "TalgrovePrints.h"
#include "mobile/module/checkout/CheckoutFixtures.h"
#include "mobile/module/integrations/talgrove/checkout/TGOrderCreator.h"

namespace {

using namespace checkout_test;
using mobile::model::transient::Order;
using mobile::module::integrations::talgrove::TGOrderCreator;

constexpr int kItems = 200;
constexpr int kRepetitions = 41;

// The creator's own steps, called as a plain loop over the valid items.
class InheritedSteps : public TGOrderCreator {
public:
    using TGOrderCreator::TGOrderCreator;
    std::shared_ptr<Order> floor(bool includeProjectXmls) {
        auto order = std::make_shared<Order>();
        for (const auto& item : cart_->validCartItems()) addCartItemJobs(*order, *item, includeProjectXmls);
        order->shippingFee = 0;
        order->shippingFeeTax = 0;
        updateOrderJobsTotal(*order);
        updateOrderSurchargeAndTaxRate(*order);
        return order;
    }
};

struct PrintsCart : CheckoutModels {
    PrintsCart() {
        settings->orderSurcharge = 1.50;
        bench_talgrove::addPrintsItems(*cart, kItems);
        // Rows and a choice the edition ignores.
        setRows({row(7, "D", 1, 4.95)});
        deliverTo(homeAddress());
    }
};

void BM_TalgroveOrderCreation(benchmark::State& state) {
    PrintsCart cart;
    InheritedSteps creator(cart.injector);
    {
        auto ours = creator.createOrder(true);
        auto floor = creator.floor(true);
        if (ours->jobs().size() != floor->jobs().size() || ours->orderTotal != floor->orderTotal ||
            ours->projectXmls().size() != floor->projectXmls().size())
            throw std::logic_error("both sides must build the same order");
        std::printf("order of %d prints items: %zu jobs, %zu lines, total %.2f\n", kItems, ours->jobs().size(),
                    ours->getJobDetails().size(), ours->orderTotal);
    }
    bench::PairedResult result;
    for (auto _ : state) {
        result = bench::runPaired(
            [&] { return bench::nsPerCall([&] { benchmark::DoNotOptimize(creator.floor(true)); }); },
            [&] { return bench::nsPerCall([&] { benchmark::DoNotOptimize(creator.createOrder(true)); }); },
            kRepetitions);
    }
    std::printf("floor (inherited steps): min %.1f us, median %.1f us\n", result.base.min / 1000,
                result.base.median / 1000);
    std::printf("createOrder(true):       min %.1f us, median %.1f us\n", result.subject.min / 1000,
                result.subject.median / 1000);
    bench::report(state, result, "TGOrderCreator.createOrder(true) / inherited steps", "<= 1.1");
}
BENCHMARK(BM_TalgroveOrderCreation)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
