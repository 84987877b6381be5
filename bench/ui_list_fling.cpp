// Cost of a frame of a list view flung through its whole length, for a list
// of 100 rows and one of 100,000 rows, on the virtual clock. Both are driven
// by the same gestures (a fling every few frames, each caught by the next
// press), so every frame scrolls the same distance in both lists; the run
// ends when the list reaches its end. Counters:
//   ns_per_frame  the wall time of one frame (drag, fling and item updates)
//   frames        frames of one fling through the list
//   views_created item views the adapter ever made (the visible rows plus a
//                 small constant when rows are recycled)
//   visible_rows  rows that fit the list at once, plus the one cut at the end
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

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
constexpr int ROW_HEIGHT = 48;
// The release velocity of every fling (px/ms) and the frames each runs
// before the next press catches it.
constexpr double FLING_VELOCITY = 20;
constexpr int FRAMES_PER_FLING = 6;

class RowAdapter : public view::Adapter {
public:
    explicit RowAdapter(int count) : count_(count) {
        rowStyle_ = std::make_shared<style::Style>();
        rowStyle_->backgroundColor = 0xEEEEEE;
        rowStyle_->borderColor = 0x999999;
        rowStyle_->border = geom::makeBounds(0, 1, 0, 0);
        rowLayout_ = std::make_shared<layout::Layout>(layout::Layout::FILL_AVAILABLE, ROW_HEIGHT);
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

struct Figures {
    double nsPerFrame = 0;
    double views = 0;
};
std::map<int, Figures>& figures() {
    static std::map<int, Figures> f;
    return f;
}

void BM_ListFling(benchmark::State& state) {
    World& w = world();
    auto& loop = platform::FrameLoop::main();
    const int rows = static_cast<int>(state.range(0));
    auto adapter = std::make_shared<RowAdapter>(rows);
    auto list = std::make_shared<view::ListView>(
        std::make_shared<layout::LinearLayout>(LIST_WIDTH, LIST_HEIGHT), nullptr);
    list->setAdapter(adapter);
    UIEngine::sharedEngine().addContentViewAt(list);
    loop.stepFrames(2);
    auto manager = list->swipeManager();
    const double end = manager->maximum();

    double frameNs = 0;
    long long frameCount = 0;
    int framesPerRun = 0;
    for (auto _ : state) {
        state.PauseTiming();
        loop.stepFrames(2);
        list->scrollTo(0);
        loop.stepFrames(1);
        state.ResumeTiming();

        int framesThisRun = 0;
        const double x = LIST_WIDTH / 2.0;
        while (manager->currentPosition() < end) {
            const auto t0 = std::chrono::steady_clock::now();
            // Press (catching any running fling), a short drag up, a swipe
            // giving the release its velocity, the release, then the fling.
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
                loop.stepFrames(1);
                ++n;
            }
            const auto t1 = std::chrono::steady_clock::now();
            frameNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
            frameCount += 2 + n;
            framesThisRun += 2 + n;
        }
        framesPerRun = framesThisRun;
        state.PauseTiming();
        manager->stop();
        state.ResumeTiming();
    }

    const double nsPerFrame = frameCount ? frameNs / static_cast<double>(frameCount) : 0;
    state.counters["ns_per_frame"] = nsPerFrame;
    state.counters["frames"] = framesPerRun;
    state.counters["views_created"] = adapter->created;
    state.counters["visible_rows"] = LIST_HEIGHT / ROW_HEIGHT + 1;
    figures()[rows] = {nsPerFrame, static_cast<double>(adapter->created)};

    list->removeFromParent();
    list->dispose();
    loop.stepFrames(2);
}

BENCHMARK(BM_ListFling)->Arg(100)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    auto& f = figures();
    if (f.count(100) && f.count(100000) && f[100].nsPerFrame > 0) {
        std::printf("per-frame cost: 100 rows %.0f ns, 100000 rows %.0f ns, ratio %.3f (must stay under 1.2)\n",
                    f[100].nsPerFrame, f[100000].nsPerFrame, f[100000].nsPerFrame / f[100].nsPerFrame);
        std::printf("item views created: 100 rows %.0f, 100000 rows %.0f (visible rows %d)\n", f[100].views,
                    f[100000].views, LIST_HEIGHT / ROW_HEIGHT + 1);
    }
    return 0;
}
