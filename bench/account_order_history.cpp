// The order history of 1,000 orders, flung: a finger drawn quickly up the
// list on a pinned phone and tablet, then the list coasting until it stands,
// every frame (engine pass and stage render) timed in wall milliseconds on
// the virtual clock. Goal: every frame of the fling within 33 ms. Counters
// per device: the longest frame, the 95th percentile, the frames of the fling
// and how far it scrolled (pixels), over the repetitions.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "FrameRuns.h"
#include "PairedStats.h"
#include "mobile/model/Account.h"
#include "mobile/model/dataSources/AccountSources.h"
#include "mobile/module/account/orders/OrderScreens.h"
#include "mobile/module/account/screens/AccountScreensFixture.h"
#include "mobile/module/account/SessionFixture.h"
#include "mobile/util/GeneralSettingResolver.h"

namespace {

using platform::Value;
// The ids run from 100000 to 100999, so each order number and job id in the list is distinct.
constexpr int kOrders = 1000;
// Reported beside the results as a counter; a longer frame does not fail the run.
constexpr double FRAME_BUDGET_MS = 33;

// Answers inside the call itself, so no network wait falls into a frame. While answer is empty, a
// request for the orders does nothing.
class HistoryService : public account_test::RecordedAccountService {
public:
    std::function<void()> answer;
    void loadOrders() override {
        if (answer) answer();
    }
};

// Every third order, starting with the first, is "Dispatched" and the others "Received"; i = 3
// gives id 100003, total 15.5 and job id 1000031.
Value history() {
    Value orders = Value::array();
    for (int i = 0; i < kOrders; ++i) {
        const int id = 100000 + i;
        orders.asArray().push_back(Value::object({{"order_id", id},
                                                  {"order_number", std::to_string(id) + "/1"},
                                                  {"order_date", "2026-12-18 10:15:00"},
                                                  {"order_status", i % 3 ? "Received" : "Dispatched"},
                                                  {"order_total", 12.5 + i},
                                                  {"description", "2 jobs"},
                                                  {"job_id", id * 10 + 1},
                                                  {"last_updated", "2026-12-20 09:30:00"}}));
    }
    return orders;
}

// Uses the screens' test fixture outside a test runner: TestBody is there only so that the class
// can be instantiated, and open and close call SetUp and TearDown by hand, so they must be paired.
class Harness : public account_screens_test::AccountScreens {
public:
    void TestBody() override {}
    void open(const mobile::module::ui::test::Device& device) {
        SetUp();
        // Qualified because this class's own open hides the inherited one.
        AccountScreens::open(device, "OrdersController");
        stage->setAutoRender(true);
        // The opening's frames run here, before any timing starts.
        settle();
    }
    void close() { TearDown(); }
    // Null unless the orders screen is showing, so fling needs open to have run first.
    std::shared_ptr<::ui::view::ListView> list() {
        auto screen = screenAs<mobile::module::account::OrdersController>();
        return screen ? screen->list() : nullptr;
    }

    struct Fling {
        std::vector<double> frames;  // wall ms
        int scrolled = 0;
    };
    // A quick upward stroke over the list, then frames until it stands.
    Fling fling() {
        Fling result;
        auto shown = list()->renderedView();
        auto box = shown->getBounds(stage.get());
        // The stroke covers the middle 60% of the list: with y 100 and height 800 it goes from 740
        // up to 260, in four moves of 120.
        const double x = box.x + box.width / 2, top = box.y + box.height * 0.2, bottom = box.y + box.height * 0.8;
        // Read before the stroke, so the distance includes the drag as well as the coasting.
        const int before = list()->scrollPosition();
        auto timed = [&] {
            const auto start = std::chrono::steady_clock::now();
            frames(1);
            result.frames.push_back(bench_frames::msSince(start));
        };
        stage->pointerDown(x, bottom);
        for (int i = 1; i <= 4; ++i) {
            stage->pointerMove(x, bottom - (bottom - top) * i / 4);
            timed();
        }
        stage->pointerUp(x, top);
        // The list counts as standing after ten frames in a row without movement; any movement
        // starts the count again. Those ten frames are in the results too, and the limit of 600
        // ends the loop if the list never rests.
        int still = 0;
        for (int i = 0; i < 600 && still < 10; ++i) {
            const int at = list()->scrollPosition();
            timed();
            still = list()->scrollPosition() == at ? still + 1 : 0;
        }
        result.scrolled = list()->scrollPosition() - before;
        return result;
    }

protected:
    void beforeOpen() override {
        injector->mapValue<mobile::service::remote::AccountService>(service_);
        injector->mapSingleton<mobile::model::dataSources::OrdersSource>();
        injector->mapValue(std::make_shared<mobile::util::GeneralSettingResolver>());
        // Must be set before the orders are requested. It captures the harness, so it may only be
        // called while the harness lives.
        service_->answer = [this] { account->setOrders(orders_); };
        logIn(true);
        injector->get<mobile::model::dataSources::OrdersSource>()->synchronize();
    }

private:
    std::shared_ptr<HistoryService> service_ = std::make_shared<HistoryService>();
    // Built once with the harness, outside the timed frames.
    Value orders_ = history();
};

// Takes a copy, so the caller's order stays. The index is rounded down without interpolation: for
// 64 values and p 0.95, 59.85 becomes 59, the 60th smallest. p must lie between 0 and 1.
double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[static_cast<size_t>(p * (values.size() - 1))];
}

void flingOn(benchmark::State& state, const mobile::module::ui::test::Device& device) {
    Harness h;
    h.open(device);
    std::vector<double> longest, p95, counts, distances;
    // The screen stays open between repetitions, so each fling starts where the last one left the
    // list.
    for (auto _ : state) {
        auto run = h.fling();
        // A fling yields at least 14 frames, four of the stroke and ten standing, so there is
        // always a largest one.
        longest.push_back(*std::max_element(run.frames.begin(), run.frames.end()));
        p95.push_back(percentile(run.frames, 0.95));
        counts.push_back(static_cast<double>(run.frames.size()));
        distances.push_back(run.scrolled);
    }
    bench_stats::report(state, "longest_frame_ms", longest);
    bench_stats::report(state, "p95_frame_ms", p95);
    state.counters["longest_frame_ms_max"] = *std::max_element(longest.begin(), longest.end());
    state.counters["fling_frames_med"] = percentile(counts, 0.5);
    state.counters["scrolled_px_med"] = percentile(distances, 0.5);
    state.counters["frame_budget_ms"] = FRAME_BUDGET_MS;
    h.close();
}

void BM_OrderHistoryFlingPhone(benchmark::State& state) { flingOn(state, mobile::module::ui::test::PHONE); }
void BM_OrderHistoryFlingTablet(benchmark::State& state) { flingOn(state, mobile::module::ui::test::TABLET); }

}  // namespace

// The fixed count gives five samples for each counter, and the median is the third smallest.
BENCHMARK(BM_OrderHistoryFlingPhone)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrderHistoryFlingTablet)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
