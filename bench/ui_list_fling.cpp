// Cost of a frame of a list view flung through its whole length, for a list
// of 100 rows and one of 100,000 rows, on the virtual clock. Both are driven
// by the same gestures (a fling every few frames, each caught by the next
// press), so every frame scrolls the same distance in both lists; the run
// ends when the list reaches its end. The two lists alternate in every
// iteration; counters give min and median over the iterations:
//   ns_per_frame_*        the wall time of one frame (drag, fling and item updates)
//   ratio_100k_to_100_*   the 100,000-row frame over the 100-row one, per pair
//   frames_100k           frames of one fling through the long list
//   views_created_100k    item views the adapter ever made (the visible rows
//                         plus a small constant when rows are recycled)
//   allocs_per_fling_frame heap allocations in a frame of a steady fling
//   visible_rows          rows that fit the list at once, plus the one cut at the end
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <new>
#include <memory>
#include <vector>

#include "PairedStats.h"
#include "common/util/logging/Log.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "ui/UIEngine.h"
#include "ui/interaction/SwipeManager.h"
#include "ui/layout/Layout.h"
#include "ui/layout/LinearLayout.h"
#include "ui/style/Style.h"
#include "ui/view/Adapter.h"
#include "ui/view/ListView.h"
#include "ui/view/View.h"

using namespace ui;

namespace {

constexpr int LIST_WIDTH = 320;
constexpr int LIST_HEIGHT = 480;
// The release velocity of every fling (px/ms) and the frames each runs
// before the next press catches it.
constexpr double FLING_VELOCITY = 20;
constexpr int FRAMES_PER_FLING = 6;

// Heap allocations made on this thread while counting is on.
thread_local bool countingAllocations = false;
thread_local long long allocations = 0;

class RowAdapter : public view::Adapter {
public:
    RowAdapter(int count, int rowHeight) : count_(count) {
        rowStyle_ = std::make_shared<style::Style>();
        rowStyle_->backgroundColor = 0xEEEEEE;
        rowStyle_->borderColor = 0x999999;
        rowStyle_->border = geom::makeBounds(0, 1, 0, 0);
        rowLayout_ = std::make_shared<layout::Layout>(layout::Layout::FILL_AVAILABLE, rowHeight);
    }
    unsigned getCount() const override { return static_cast<unsigned>(count_); }
    view::AdapterItem getItem(int position) const override { return view::AdapterItem(position); }
    view::ViewPtr getView(int, const view::ViewPtr& convertView, view::AdapterView&) override {
        if (convertView) return convertView;
        ++created;
        return std::make_shared<view::View>(rowLayout_, rowStyle_);
    }
    int created = 0;

private:
    int count_;
    style::StylePtr rowStyle_;
    layout::LayoutPtr rowLayout_;
};

struct World {
    platform::ScopedVirtualClock clock{0};
    std::shared_ptr<platform::Stage> stage;
    std::shared_ptr<platform::Sprite> appRoot;

    World() {
        common::util::logging::Log::setDisabled(true);
        interaction::SwipeManager::setup(5);
        interaction::SwipeManager::setIndicator(nullptr, 5);
        stage = std::make_shared<platform::Stage>(LIST_WIDTH, LIST_HEIGHT);
        stage->setAutoRender(false);
        appRoot = std::make_shared<platform::Sprite>();
        stage->addChild(appRoot);
        UIEngine::sharedEngine().init(appRoot, false, 12, 30, 50);
        platform::FrameLoop::main().stepFrames(2);
    }
};

World& world() {
    static World w;
    return w;
}

struct Run {
    double nsPerFrame = 0;
    int frames = 0;
    int viewsCreated = 0;
    double allocationsPerFlingFrame = 0;
};

// Flings a new list of `rows` rows through its whole length.
Run flingThrough(int rows, int rowHeight) {
    World& w = world();
    auto& loop = platform::FrameLoop::main();
    auto adapter = std::make_shared<RowAdapter>(rows, rowHeight);
    auto list = std::make_shared<view::ListView>(std::make_shared<layout::LinearLayout>(LIST_WIDTH, LIST_HEIGHT),
                                                 nullptr);
    list->setAdapter(adapter);
    UIEngine::sharedEngine().addContentViewAt(list);
    loop.stepFrames(2);
    auto manager = list->swipeManager();
    const double end = manager->maximum();

    double frameNs = 0;
    long long flingFrames = 0;
    long long flingAllocations = 0;
    Run run;
    const double x = LIST_WIDTH / 2.0;
    while (manager->currentPosition() < end) {
        const auto t0 = std::chrono::steady_clock::now();
        // Press (catching any running fling), a short drag up, a swipe giving
        // the release its velocity, the release, then the fling.
        double y = LIST_HEIGHT - 40;
        w.stage->pointerDown(x, y);
        for (int i = 0; i < 2; ++i) {
            y -= 30;
            w.stage->pointerMove(x, y);
            loop.stepFrames(1);
        }
        w.stage->gestureSwipe(x, y, 0, -1, 0, FLING_VELOCITY * 1000);
        w.stage->pointerUp(x, y);
        int n = 0;
        while (n < FRAMES_PER_FLING && manager->currentPosition() < end) {
            allocations = 0;
            countingAllocations = true;
            loop.stepFrames(1);
            countingAllocations = false;
            // The first fling fills the pools; after it the list is steady.
            if (run.frames > 0) {
                flingAllocations += allocations;
                ++flingFrames;
            }
            ++n;
        }
        const auto t1 = std::chrono::steady_clock::now();
        frameNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        run.frames += 2 + n;
    }
    manager->stop();
    run.nsPerFrame = run.frames ? frameNs / run.frames : 0;
    run.viewsCreated = adapter->created;
    run.allocationsPerFlingFrame = flingFrames ? static_cast<double>(flingAllocations) / flingFrames : 0;

    list->removeFromParent();
    list->dispose();
    loop.stepFrames(2);
    return run;
}


// Flings a 100-row and a 100,000-row list of the same rows, alternating in
// every iteration, and reports both sides' frame cost and the ratio of each
// pair (min and median). The argument is the row height: 48 px shows 11
// rows at once, 12 px shows 41.
void BM_ListFling(benchmark::State& state) {
    const int rowHeight = static_cast<int>(state.range(0));
    std::vector<double> shortNs, longNs, ratios;
    Run shortRun, longRun;
    for (auto _ : state) {
        shortRun = flingThrough(100, rowHeight);
        longRun = flingThrough(100000, rowHeight);
        shortNs.push_back(shortRun.nsPerFrame);
        longNs.push_back(longRun.nsPerFrame);
        ratios.push_back(longRun.nsPerFrame / shortRun.nsPerFrame);
    }
    state.counters["visible_rows"] = LIST_HEIGHT / rowHeight + 1;
    bench_stats::report(state, "ns_per_frame_100", shortNs);
    bench_stats::report(state, "ns_per_frame_100k", longNs);
    bench_stats::report(state, "ratio_100k_to_100", ratios);
    state.counters["frames_100k"] = longRun.frames;
    state.counters["views_created_100k"] = longRun.viewsCreated;
    state.counters["allocs_per_fling_frame"] = longRun.allocationsPerFlingFrame;
}

BENCHMARK(BM_ListFling)->Arg(48)->Arg(12)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

void* operator new(std::size_t size) {
    if (countingAllocations) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// GCC takes the free() of what this operator new got from malloc() for a
// mismatch: a false alarm, since both operators are replaced together.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

BENCHMARK_MAIN();
