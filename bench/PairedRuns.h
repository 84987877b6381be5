#pragma once

// Ratios between two sides of a comparison, measured fairly on a busy machine.
//
// Usage:
//   auto result = bench::runPaired(
//       [&] { return bench::nsPerCall([&] { floor(); }); },
//       [&] { return bench::nsPerCall([&] { ours(); }); });
//   bench::report(state, result, "damaged frame / clipped cairo");
//
// Both sides run in the same process, alternately (base, subject, then
// subject, base, ...), so load that comes and goes touches both alike. Each
// repetition yields one time per side and their ratio (subject / base); the
// report gives the min, median and max of each over all repetitions, and
// the first round of the two sides on its own (what a process meets the
// first time: caches, the heap and lazily made state not yet settled); it
// is kept out of the repetitions. Nothing here decides pass or fail: a goal
// is printed next to the figures only.
//
// A side is a function returning nanoseconds per operation for one
// repetition; it may build and tear down what it needs around the timed part.
// nsPerCall counts the calling thread's CPU time: every side compared here
// runs on one thread, and time spent preempted on a loaded machine is not
// the code's cost.

#include <benchmark/benchmark.h>

#include <ctime>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "PairedStats.h"

namespace bench {

struct Figures {
    double min = 0;
    double median = 0;
    double max = 0;
    double first = 0;  // the process's first round
};

struct PairedResult {
    Figures base;     // ns per operation
    Figures subject;  // ns per operation
    Figures ratio;    // subject / base, per repetition
    int repetitions = 0;
};

inline Figures figuresOf(const std::vector<double>& v, double first) {
    return {bench_stats::minimum(v), bench_stats::median(v), bench_stats::maximum(v), first};
}

// Times `fn` in a batch long enough to read a clock reliably (at least
// `minBatchMs`), after one untimed warm-up call; returns ns per call.
inline double threadCpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

inline double nsPerCall(const std::function<void()>& fn, double minBatchMs = 20) {
    fn();
    long calls = 0;
    const double start = threadCpuNs();
    double elapsed = 0;
    do {
        fn();
        ++calls;
        elapsed = threadCpuNs() - start;
    } while (elapsed < minBatchMs * 1e6);
    return elapsed / static_cast<double>(calls);
}

inline PairedResult runPaired(const std::function<double()>& base, const std::function<double()>& subject,
                              int repetitions = 21) {
    std::vector<double> b, s, r;
    // One round of each first, reported on its own: caches, the heap and
    // lazily made state settle before the repetitions count.
    const double firstBase = base();
    const double firstSubject = subject();
    for (int i = 0; i < repetitions; ++i) {
        double tb = 0, ts = 0;
        if (i % 2 == 0) {
            tb = base();
            ts = subject();
        } else {
            ts = subject();
            tb = base();
        }
        b.push_back(tb);
        s.push_back(ts);
        r.push_back(tb > 0 ? ts / tb : 0);
    }
    PairedResult result;
    result.base = figuresOf(b, firstBase);
    result.subject = figuresOf(s, firstSubject);
    result.ratio = figuresOf(r, firstBase > 0 ? firstSubject / firstBase : 0);
    result.repetitions = repetitions;
    return result;
}

// Puts the figures into the benchmark's counters (times in microseconds) and
// prints one line naming the comparison and its goal.
inline void report(benchmark::State& state, const PairedResult& r, const std::string& what,
                   const std::string& goal = "") {
    state.counters["base_min_us"] = r.base.min / 1000;
    state.counters["base_med_us"] = r.base.median / 1000;
    state.counters["subj_min_us"] = r.subject.min / 1000;
    state.counters["subj_med_us"] = r.subject.median / 1000;
    state.counters["base_max_us"] = r.base.max / 1000;
    state.counters["subj_max_us"] = r.subject.max / 1000;
    state.counters["base_first_us"] = r.base.first / 1000;
    state.counters["subj_first_us"] = r.subject.first / 1000;
    state.counters["ratio_min"] = r.ratio.min;
    state.counters["ratio_med"] = r.ratio.median;
    state.counters["ratio_max"] = r.ratio.max;
    state.counters["ratio_first"] = r.ratio.first;
    std::printf("%s: ratio median %.3f, min %.3f, max %.3f over %d interleaved repetitions; first round %.3f "
                "(%.3f ms / %.3f ms)%s%s\n",
                what.c_str(), r.ratio.median, r.ratio.min, r.ratio.max, r.repetitions, r.ratio.first,
                r.subject.first / 1e6, r.base.first / 1e6, goal.empty() ? "" : "; goal ", goal.c_str());
    std::fflush(stdout);
}

}  // namespace bench
