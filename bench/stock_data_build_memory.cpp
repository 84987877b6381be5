// The peak memory of the data-build run as the catalogue grows: the demo
// backend with 5,000, 20,000 and 80,000 generated prints (--scale-products:
// five price breaks and a group link each), and `brisola_mobile storage
// <folder>` run against each as a process of its own (DataBuildRuns.h),
// its peak resident memory read from the kernel's count for the child.
//
// Each size runs three times; the output gives the stored rows, the
// database's size and the peak (min and median), then the growth per further
// product between the sizes. Goal: at most 120 MiB at 20,000 products and
// 3 KiB per further product.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "DataBuildRuns.h"
#include "PairedStats.h"
#include "demo/BackendProcess.h"

namespace {

namespace fs = std::filesystem;

struct SizeFigures {
    long long generated = 0;
    long long products = 0;
    long long priceBreaks = 0;
    double databaseMiB = 0;
    std::vector<double> peakMiB;
};

SizeFigures measure(long long generated, int runs) {
    demo_tests::BackendProcess backend({"--scale-products", std::to_string(generated)});
    test_support::ScopedTempFolder folder{"brisola-bench-memory"};
    backend.writeAppFolder(folder / "app", fs::path(BRISOLA_SOURCE_DIR) / "app");
    SizeFigures figures;
    figures.generated = generated;
    for (int i = 0; i < runs; ++i) {
        const auto run = bench_data_build::runStorage(folder / "app");
        if (run.process.status != 0)
            throw std::runtime_error("the data-build run failed (" + std::to_string(run.process.status) +
                                     "): " + run.outputTail());
        figures.products = run.rows.products;
        figures.priceBreaks = run.rows.priceBreaks;
        figures.databaseMiB = run.databaseBytes / 1048576.0;
        figures.peakMiB.push_back(run.process.peakKiB / 1024);
    }
    return figures;
}

void BM_DataBuildRunPeakMemory(benchmark::State& state) {
    std::vector<SizeFigures> sizes;
    for (auto _ : state)
        for (long long generated : {5000LL, 20000LL, 80000LL}) sizes.push_back(measure(generated, 3));
    std::printf("data-build run, peak resident memory (min and median of 3 runs):\n");
    for (const auto& s : sizes) {
        std::printf("  %lld generated prints: %lld products, %lld price breaks stored, database %.1f MiB; "
                    "peak min %.1f MiB, median %.1f MiB\n",
                    s.generated, s.products, s.priceBreaks, s.databaseMiB, bench_stats::minimum(s.peakMiB),
                    bench_stats::median(s.peakMiB));
        state.counters["peak_MiB_" + std::to_string(s.generated)] = bench_stats::median(s.peakMiB);
    }
    for (std::size_t i = 1; i < sizes.size(); ++i) {
        const auto& a = sizes[i - 1];
        const auto& b = sizes[i];
        const double perProductKiB = (bench_stats::median(b.peakMiB) - bench_stats::median(a.peakMiB)) * 1024 /
                                     static_cast<double>(b.products - a.products);
        std::printf("  from %lld to %lld products: %.2f KiB per further product\n", a.products, b.products,
                    perProductKiB);
        state.counters["KiB_per_product_to_" + std::to_string(b.generated)] = perProductKiB;
    }
    std::printf("  goal: at most 120 MiB at 20,000 products and 3 KiB per further product\n");
}

}  // namespace

BENCHMARK(BM_DataBuildRunPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
