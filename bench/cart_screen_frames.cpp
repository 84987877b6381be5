// The cart screen over 500 items (photo books and calendars, most of them
// sharing one book under tiered pricing), on the pinned tablet with the
// stage drawn each frame, frame by frame on the virtual clock:
//  - a fling through the whole list, top to bottom, a screen height every
//    few frames;
//  - the plus button of the first row held for five seconds (its repeat
//    steps the quantity ever faster, each step stored and the total and
//    the visible rows' prices redrawn).
// Goal: the longest frame of each within 33 ms (30 frames per second).
// Counters:
//   fling_longest_frame_ms_*    wall ms of the fling's longest frame, per repetition
//   stepper_longest_frame_ms_*  wall ms of the held stepper's longest frame
//   cost_signals_per_step       the cart's cost signals per step (one per item
//                               whose cost follows the product's tiered total)
//   totals_shown_per_step       frames whose shown total changed, per step (1:
//                               the screen sets the total once for all the
//                               signals of a step)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "FrameRuns.h"
#include "PairedStats.h"
#include "mobile/module/cart/CartScreenFixture.h"

namespace {

constexpr double FRAME_BUDGET_MS = 33.3;
constexpr int ITEMS = 500;

// The cart module's screen tests' composition, driven from here.
class Harness : public cart_screen_test::CartScreens {
public:
    void TestBody() override {}
    void open() {
        SetUp();
        CartScreens::open(cart_screen_test::TABLET, [this] {
            for (int i = 0; i < ITEMS; ++i) {
                if (i % 5 == 4) addItem(21, 1 + i % 3, "C");
                else addItem(i % 10 == 3 ? 12 : 11, 1 + i % 4);
            }
        });
        stage->setAutoRender(true);
        settle();
    }
    void close() { TearDown(); }
    double timedFrame() {
        const auto start = std::chrono::steady_clock::now();
        frames(1);
        return bench_frames::msSince(start);
    }
    using CartScreens::cart;
    using CartScreens::content;
    using CartScreens::rows;
    using CartScreens::stage;
    using CartScreens::frames;
};

double fling(Harness& h) {
    auto list = h.content().cartItemsList;
    list->scrollTo(0);
    h.frames(3);
    double longest = 0;
    const int step = std::max(1, static_cast<int>(list->renderedView()->getBounds(h.stage.get()).height) / 3);
    for (int position = 0; position < 24 * ITEMS * 20; position += step) {
        list->scrollTo(position);
        longest = std::max(longest, h.timedFrame());
        if (list->scrollPosition() < position) break;  // the end of the list
    }
    list->scrollTo(0);
    h.frames(3);
    return longest;
}

double holdStepper(Harness& h, int& steps, int& totals, int& signals) {
    h.frames(3);
    auto rows = h.rows<cart_screen_test::CartItemViewTablet>();
    auto plus = rows.front()->quantityStepper->plusButton;
    auto item = rows.front()->cartItem;
    const int before = item->getQuantity();
    totals = 0;
    signals = 0;
    platform::ScopedConnection counted = h.cart->costChanged().connect([&] { ++signals; });
    std::string shown = h.content().totalView->text();
    auto countTotal = [&] {
        if (h.content().totalView->text() != shown) ++totals;
        shown = h.content().totalView->text();
    };
    auto box = plus->renderedView()->getBounds(h.stage.get());
    h.stage->pointerDown(box.x + box.width / 2, box.y + box.height / 2);
    double longest = 0;
    for (int i = 0; i < 150; ++i) {  // 5 s at 30 frames per second
        longest = std::max(longest, h.timedFrame());
        countTotal();
    }
    h.stage->pointerUp(box.x + box.width / 2, box.y + box.height / 2);
    h.frames(3);
    steps = item->getQuantity() - before;
    item->setQuantity(before);
    h.frames(3);
    return longest;
}

void BM_CartScreenFrames(benchmark::State& state) {
    Harness h;
    h.open();
    std::vector<double> flings, steppers;
    int steps = 0, totals = 0, signals = 0;
    for (auto _ : state) {
        flings.push_back(fling(h));
        steppers.push_back(holdStepper(h, steps, totals, signals));
    }
    bench_stats::report(state, "fling_longest_frame_ms", flings);
    bench_stats::report(state, "stepper_longest_frame_ms", steppers);
    state.counters["frame_budget_ms"] = FRAME_BUDGET_MS;
    state.counters["stepper_steps"] = steps;
    state.counters["cost_signals_per_step"] = steps > 0 ? static_cast<double>(signals) / steps : 0;
    state.counters["totals_shown_per_step"] = steps > 0 ? static_cast<double>(totals) / steps : 0;
    state.counters["items"] = ITEMS;
    state.SetLabel("goal: longest frames within 33 ms; the total shown once per step");
    h.close();
}

}  // namespace

BENCHMARK(BM_CartScreenFrames)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
