// Date albums over 20,000 social photos spread over five years: the sorter
// on the time-sliced executor within the 33 ms frame budget, against the
// same parse, grouping and ordering in one plain loop.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "FrameRuns.h"
#include "mobile/module/social/AlbumSorter.h"
#include "mobile/util/AlbumImageUtil.h"
#include "social/core/vo/Image.h"
#include "util/concurrency/AsyncTaskExecutor.h"

using mobile::module::social::AlbumSorter;

namespace {

constexpr int PHOTOS = 20000;
constexpr double BUDGET_MS = 1000.0 / 30;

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
    util::concurrency::AsyncTaskExecutor::setExecutionTime(BUDGET_MS);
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
        auto times = bench_frames::framesUntil(done);
        times.total += callMs;
        times.longest = std::max(times.longest, callMs);
        benchmark::DoNotOptimize(sliced);
        ratios.push_back(times.total / plainMs);
        longestFrames.push_back(times.longest);
    }
    bench_frames::reportSliced(state, ratios, longestFrames, BUDGET_MS);
    state.counters["longest_frame_ms_max"] = bench_stats::maximum(longestFrames);
    state.counters["goal_ratio"] = 1.3;
}

}  // namespace

BENCHMARK(BM_DateAlbumsSlicedAgainstPlainLoop)->Unit(benchmark::kMillisecond)->Iterations(10);

BENCHMARK_MAIN();
