// Reading a properties text with many keys: the time per key should stay
// flat as the count grows.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/io/Properties.h"

namespace {

std::string textWithKeys(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "key_" + std::to_string(i) + "=value " + std::to_string(i) + "\n";
    return text;
}

void PropertiesParse(benchmark::State& state) {
    const std::string text = textWithKeys(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(platform::Properties::parse(text));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(PropertiesParse)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
