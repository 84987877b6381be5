#pragma once

// Timing a time-sliced job on the frame loop against the same job in one
// plain loop, as the generation benchmarks do.

#include <algorithm>
#include <chrono>
#include <vector>

#include "PairedStats.h"
#include "platform/core/FrameLoop.h"

namespace bench_frames {

inline double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

struct FrameTimes {
    double total = 0;    // ms over all frames
    double longest = 0;  // ms of the longest frame
};

// Runs frames until `done` turns true.
inline FrameTimes framesUntil(const bool& done) {
    FrameTimes times;
    while (!done) {
        const auto frameStart = std::chrono::steady_clock::now();
        platform::FrameLoop::main().runFrame();
        const double frame = msSince(frameStart);
        times.total += frame;
        times.longest = std::max(times.longest, frame);
    }
    return times;
}

// Counters sliced_over_plain_{min,median}, longest_frame_ms_{min,median}
// and the frame budget.
inline void reportSliced(benchmark::State& state, const std::vector<double>& ratios,
                         const std::vector<double>& longestFrames, double budgetMs) {
    bench_stats::report(state, "sliced_over_plain", ratios);
    bench_stats::report(state, "longest_frame_ms", longestFrames);
    state.counters["frame_budget_ms"] = budgetMs;
}

}  // namespace bench_frames
