#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

// Min, median and max of the samples a benchmark collects from interleaved
// repetitions (each ratio is reported as all three, never from one sample),
// and the first sample: a process's first run, which may differ.
namespace bench_stats {

inline double minimum(const std::vector<double>& values) {
    return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

// For frame budgets: the worst sample, never hidden behind a median.
inline double maximum(const std::vector<double>& values) {
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

inline double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Sets the counters <name>_min, <name>_median, <name>_max and <name>_first.
inline void report(benchmark::State& state, const std::string& name, const std::vector<double>& values) {
    state.counters[name + "_min"] = minimum(values);
    state.counters[name + "_median"] = median(values);
    state.counters[name + "_max"] = maximum(values);
    state.counters[name + "_first"] = values.empty() ? 0 : values.front();
}

}  // namespace bench_stats
