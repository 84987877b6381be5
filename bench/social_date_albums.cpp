// Date albums over 20,000 social photos spread over five years: the sorter
// on the time-sliced executor with the slice the program gives tasks while
// it animates (0.8 of the 33.3 ms frame), a 1080x1920 stage showing a list
// of album rows drawn whole in every frame (the drawing counts against the
// slice as the program's does), against the same parse, grouping and
// ordering in one plain loop. Goal: the longest frame, drawing included,
// within 33.3 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "FrameRuns.h"
#include "common/util/logging/Log.h"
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
#include "mobile/module/social/AlbumSorter.h"
#include "mobile/util/AlbumImageUtil.h"
#include "social/core/vo/Image.h"
#include "util/concurrency/AsyncTaskExecutor.h"

using mobile::module::social::AlbumSorter;

namespace {

constexpr int PHOTOS = 20000;
constexpr double BUDGET_MS = 1000.0 / 30;
constexpr double TASK_SLICE = 0.8;  // of the frame, as the engine sets it while animating
constexpr int STAGE_WIDTH = 1080;
constexpr int STAGE_HEIGHT = 1920;

// The album list's rows: a picture-sized block and a title bar each.
class AlbumRows : public ui::view::Adapter {
public:
    AlbumRows() {
        rowStyle_ = std::make_shared<ui::style::Style>();
        rowStyle_->backgroundColor = 0xF4F4F4;
        rowStyle_->borderColor = 0x999999;
        rowStyle_->border = ui::geom::makeBounds(0, 1, 0, 0);
        rowLayout_ = std::make_shared<ui::layout::Layout>(ui::layout::Layout::FILL_AVAILABLE, 180);
    }
    unsigned getCount() const override { return 60; }
    ui::view::AdapterItem getItem(int position) const override { return ui::view::AdapterItem(position); }
    ui::view::ViewPtr getView(int, const ui::view::ViewPtr& convertView, ui::view::AdapterView&) override {
        return convertView ? convertView : std::make_shared<ui::view::View>(rowLayout_, rowStyle_);
    }

private:
    ui::style::StylePtr rowStyle_;
    ui::layout::LayoutPtr rowLayout_;
};

// The stage the frames draw: the album list filling it.
struct AlbumScreen {
    std::shared_ptr<platform::Stage> stage =
        std::make_shared<platform::Stage>(STAGE_WIDTH, STAGE_HEIGHT, &platform::FrameLoop::main());
    std::shared_ptr<platform::Sprite> appRoot = std::make_shared<platform::Sprite>();
    AlbumScreen() {
        common::util::logging::Log::setDisabled(true);
        ui::interaction::SwipeManager::setup(5);
        stage->addChild(appRoot);
        ui::UIEngine::sharedEngine().init(appRoot, false, 12, 30, 50);
        auto list = std::make_shared<ui::view::ListView>(
            std::make_shared<ui::layout::LinearLayout>(STAGE_WIDTH, STAGE_HEIGHT), nullptr);
        list->setAdapter(std::make_shared<AlbumRows>());
        ui::UIEngine::sharedEngine().addContentViewAt(list);
        for (int i = 0; i < 2; ++i) platform::FrameLoop::main().runFrame();
    }
};

std::shared_ptr<const std::vector<social::core::vo::Image>> photos() {
    auto list = std::make_shared<std::vector<social::core::vo::Image>>();
    const double start = 1420070400000.0;  // 1 January 2015
    const double fiveYears = 5 * 365.0 * 86400000.0;
    uint64_t walk = 1;
    for (int i = 0; i < PHOTOS; ++i) {
        walk = walk * 6364136223846793005ull + 1442695040888963407ull;
        social::core::vo::Image image;
        image.id = "p" + std::to_string(i);
        image.source = "https://cdn.invalid/" + image.id;
        image.width = 2000;
        image.height = 1500;
        image.thumbnails.push_back({"https://cdn.invalid/t/" + image.id, 128, 96});
        image.dateTaken = common::util::date::Date(start + static_cast<double>(walk >> 11) / 9007199254740992.0 * fiveYears);
        list->push_back(std::move(image));
    }
    return list;
}

void BM_DateAlbumsSlicedAgainstPlainLoop(benchmark::State& state) {
    const auto list = photos();
    auto parseAt = [&list](size_t i) { return mobile::util::AlbumImageUtil::convertSocialImage((*list)[i], "dropbox"); };
    AlbumScreen screen;
    util::concurrency::AsyncTaskExecutor::setExecutionTime(TASK_SLICE * BUDGET_MS);
    std::vector<double> ratios, longestFrames;
    for (auto _ : state) {
        const auto plainStart = std::chrono::steady_clock::now();
        auto plain = AlbumSorter::sortAll(list->size(), parseAt, nullptr);
        const double plainMs = bench_frames::msSince(plainStart);
        benchmark::DoNotOptimize(plain);

        AlbumSorter sorter;
        bool done = false;
        // The albums are kept, as the plain loop's are: letting go of 20,000
        // photos is not part of making them (it happens after either timing).
        std::vector<AlbumSorter::AlbumPtr> sliced;
        const auto start = std::chrono::steady_clock::now();
        sorter.processImages(list->size(), parseAt, [&done, &sliced](std::vector<AlbumSorter::AlbumPtr> albums) {
            sliced = std::move(albums);
            done = true;
        });
        const double callMs = bench_frames::msSince(start);
        bench_frames::FrameTimes times;
        while (!done) {
            const auto frameStart = std::chrono::steady_clock::now();
            screen.stage->invalidateAll();
            platform::FrameLoop::main().runFrame();
            const double frame = bench_frames::msSince(frameStart);
            times.total += frame;
            times.longest = std::max(times.longest, frame);
        }
        times.total += callMs;
        times.longest = std::max(times.longest, callMs);
        benchmark::DoNotOptimize(sliced);
        ratios.push_back(times.total / plainMs);
        longestFrames.push_back(times.longest);
    }
    bench_frames::reportSliced(state, ratios, longestFrames, BUDGET_MS);
    state.counters["longest_frame_ms_max"] = bench_stats::maximum(longestFrames);
    state.counters["goal_ratio"] = 1.3;
    state.counters["task_slice_ms"] = util::concurrency::AsyncTaskExecutor::executionTime();
    std::printf("date albums: sliced / plain median %.3f (max %.3f, first %.3f); longest frame median %.1f ms, max "
                "%.1f ms, first %.1f ms against %.1f ms, tasks given %d ms a frame\n",
                bench_stats::median(ratios), bench_stats::maximum(ratios), ratios.front(),
                bench_stats::median(longestFrames), bench_stats::maximum(longestFrames), longestFrames.front(),
                BUDGET_MS, util::concurrency::AsyncTaskExecutor::executionTime());
}

}  // namespace

BENCHMARK(BM_DateAlbumsSlicedAgainstPlainLoop)->Unit(benchmark::kMillisecond)->Iterations(10);

BENCHMARK_MAIN();
