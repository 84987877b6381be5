// Inflating from the shipped phone layouts: a list row (OptionView) the
// first time after a load, when its XML is read and described, against the
// same row from the kept description; and a screen of about 200 views.
// Before the Google Benchmark runs, the two row paths are timed in
// interleaved rounds and the ratio cached / first is printed (min, median).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/util/io/FileUtil.h"
#include "mobile/ui/layout/IUILayoutStyleProvider.h"
#include "mobile/ui/support/GraphicFileAssets.h"
#include "mobile/ui/view/NavigableScreen.h"
#include "mobile/ui/view/ViewInflater.h"
#include "ui/view/ViewContainer.h"
#include "util/system/DeviceScreen.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using mobile::ui::view::ViewInflater;

// Times how ViewInflater turns named layouts into views, with and without a description kept from
// an earlier call. Setup prepares the simulated device, a scratch copy of the application folder
// and the graphic assets once per process. Each call of loaded() then gives a separate inflater,
// which is what makes an inflation a first one. The interleaved comparison runs ahead of the
// registered benchmarks, so the setup is already done when they start.
constexpr int SCREEN_ROWS = 29;  // 7 views a row: 203 with the screen itself

// A copy of the application folder with one more phone layout: a column of
// option rows.
fs::path makeAppFolder() {
    fs::path folder = fs::temp_directory_path() / "brisola-bench-inflation";
    // The folder name is fixed, so a copy from an earlier run may be there; fs::copy with these
    // options would fail on files that already exist.
    fs::remove_all(folder);
    fs::copy(fs::path(BRISOLA_SOURCE_DIR) / "app", folder, fs::copy_options::recursive);
    std::string screen = "<LinearContainer width=\"fill_available\" height=\"fill_available\">\n";
    for (int i = 0; i < SCREEN_ROWS; ++i) screen += "  <OptionView/>\n";
    screen += "</LinearContainer>\n";
    // The file's base name is what inflateResource is given later, so the two must change
    // together.
    common::util::io::FileUtil::writeUTFBytes(folder / "layout/phone/BenchScreen.xml", screen);
    return folder;
}

struct Setup {
    Setup() {
        util::system::DeviceScreen::simulateDevice(160, 432, 576);
        util::system::DeviceScreen::setScreenSizeExtremities(4, 5);
        // The application directory has to be set before the assets are read from it on the next
        // line.
        common::util::io::FileUtil::setApplicationDirectory(makeAppFolder());
        assets = mobile::ui::support::GraphicFileAssets::fromApplicationFolder();
    }
    std::unique_ptr<ViewInflater> loaded() {
        auto inflater = std::make_unique<ViewInflater>(
            assets, std::vector<const mobile::ui::view::ViewClass*>{
                        &mobile::ui::view::ClassRegistry::shared().of<mobile::ui::view::NavBar>()});
        mobile::ui::layout::BrisolaLayoutStyleProvider provider;
        inflater->load(provider.getLayout(), provider.getStyle(std::nullopt));
        return inflater;
    }
    std::shared_ptr<mobile::ui::support::GraphicFileAssets> assets;
};

// The first call copies the folder and loads the assets, so it must not fall inside a timed
// stretch.
Setup& setup() {
    static Setup s;
    return s;
}

// Counts the view itself plus its whole subtree: a container with two leaves gives 3. A view that
// isn't a container ends the recursion with 1.
int countViews(const ui::view::View& view) {
    int n = 1;
    if (auto* c = dynamic_cast<const ui::view::ViewContainer*>(&view))
        for (unsigned i = 0; i < c->numChildren(); ++i) n += countViews(*c->getViewAt(i));
    return n;
}

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void printInterleavedRatio() {
    // An odd number gives the median a true middle value: index 15 of 31 sorted times.
    constexpr int ROUNDS = 31;
    std::vector<double> ratios;
    std::vector<double> firsts;
    std::vector<double> cacheds;
    for (int round = 0; round < ROUNDS; ++round) {
        // A new inflater each round, made before the clock starts; an old one would already hold
        // the description and the first call would be a cached one.
        auto inflater = setup().loaded();
        auto start = Clock::now();
        auto row = inflater->inflateResource("OptionView");
        double first = seconds(Clock::now() - start);
        // The first row stays alive until the round ends, so destroying it doesn't count in the
        // cached time.
        start = Clock::now();
        auto again = inflater->inflateResource("OptionView");
        double cached = seconds(Clock::now() - start);
        benchmark::DoNotOptimize(row);
        benchmark::DoNotOptimize(again);
        firsts.push_back(first);
        cacheds.push_back(cached);
        // The ratio is taken within a round, so a slow spell of the machine tends to touch both
        // times: 50 us after 500 us gives 0.1.
        ratios.push_back(cached / first);
    }
    // Takes a copy, so sorting leaves the caller's rounds in order. The list must not be empty.
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::printf("OptionView row, %d interleaved rounds: first %.1f us (median), cached %.1f us (median)\n", ROUNDS,
                median(firsts) * 1e6, median(cacheds) * 1e6);
    std::printf("ratio cached/first: min %.3f, median %.3f (limit 0.200)\n",
                *std::min_element(ratios.begin(), ratios.end()), median(ratios));
    auto inflater = setup().loaded();
    auto screen = inflater->inflateResource("BenchScreen");
    std::printf("BenchScreen has %d views\n", countViews(*screen));
}

void BM_RowFirstInflation(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto inflater = setup().loaded();
        state.ResumeTiming();
        benchmark::DoNotOptimize(inflater->inflateResource("OptionView"));
    }
}
BENCHMARK(BM_RowFirstInflation)->Unit(benchmark::kMicrosecond);

void BM_RowCachedInflation(benchmark::State& state) {
    auto inflater = setup().loaded();
    // This untimed call leaves the description behind; without it the first timed iteration would
    // read the XML.
    inflater->inflateResource("OptionView");
    for (auto _ : state) benchmark::DoNotOptimize(inflater->inflateResource("OptionView"));
}
BENCHMARK(BM_RowCachedInflation)->Unit(benchmark::kMicrosecond);

// The frame budget at 30 frames per second is 33.3 ms.
void BM_Screen200ViewsCached(benchmark::State& state) {
    auto inflater = setup().loaded();
    inflater->inflateResource("BenchScreen");
    for (auto _ : state) benchmark::DoNotOptimize(inflater->inflateResource("BenchScreen"));
}
BENCHMARK(BM_Screen200ViewsCached)->Unit(benchmark::kMillisecond);

void BM_Screen200ViewsFirst(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        // Loading happens with the timer paused, so it isn't counted as part of the inflation.
        auto inflater = setup().loaded();
        state.ResumeTiming();
        benchmark::DoNotOptimize(inflater->inflateResource("BenchScreen"));
    }
}
BENCHMARK(BM_Screen200ViewsFirst)->Unit(benchmark::kMillisecond);

}  // namespace

// The ratio is printed before the arguments are read, so it appears whatever benchmark filter is
// given.
int main(int argc, char** argv) {
    printInterleavedRatio();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
