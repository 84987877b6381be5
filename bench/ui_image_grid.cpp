// A grid of 200 image views loading 200 distinct 4000 x 3000 JPEG photos at
// thumbnail size, through the one global image loader and the desktop
// resizer, on the real frame loop:
//  - BM_GridTimeToLastThumbnail/1: the resizer decodes at reduced scale
//    (libjpeg-turbo's scaled decoding); /0: full decode and downscale.
//    Counters: seconds to the last thumbnail shown, to the last raster, and
//    the peak resident memory of the run (MB).
//  - BM_DecodeToThumbnail/1 and /0: the decoding step alone, per photo.
//  - BM_ScaledDecodeRatio: scaled / full decoding of the same photos,
//    interleaved repetitions in this process.
// The photos are generated into a temporary folder at start.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <cairo.h>
#include <unistd.h>

#include "LargePhotos.h"
#include "PairedRuns.h"
#include "mobile/module/ui/ImageResizerDesktop.h"
#include "platform/core/FrameLoop.h"
#include "platform/display/BitmapData.h"
#include "platform/display/ImageCodec.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "ui/UIEngine.h"
#include "ui/layout/ImageLayout.h"
#include "ui/layout/LinearLayout.h"
#include "ui/view/ImageLoader.h"
#include "ui/view/ImageView.h"
#include "ui/view/LinearContainer.h"

namespace fs = std::filesystem;

namespace {

// Measures what decoding JPEG photos at reduced scale saves, for a whole grid on the frame loop
// and for the bare decoding step. The benchmarks share one photo set held in a function static,
// fetched ahead of their timed loops. A grid run pauses timing while it resets the shared engine
// and loader, installs a resizer with an emptied cache folder and builds the views; it then starts
// the loads and lets a poller note two times and quit the loop. The other two benchmarks skip the
// views and call decodeToThumbnail directly.
constexpr int kPhotos = 200;
constexpr int kPhotoWidth = 4000;
constexpr int kPhotoHeight = 3000;
// 96 x 72 has the photos' own 4:3 shape, so both axes need the same scale (0.024 of the full size)
// and filling the thumbnail crops nothing.
constexpr int kThumbWidth = 96;
constexpr int kThumbHeight = 72;
// kPhotos should stay a multiple of this, as the row count is a whole-number division: 200 / 10
// gives 20 rows. At 72 pixels each they take 1440 of the stage's 1600, so the whole grid fits.
constexpr int kColumns = 10;

using Photos = bench::LargePhotos;

const Photos& photos() {
    static Photos p("brisola-image-grid", kPhotos, kPhotoWidth, kPhotoHeight);
    return p;
}

// Peak resident memory since the last reset, in MB (Linux).
void resetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }
// The kernel gives VmHWM in kB: "VmHWM: 204800 kB" becomes 200. The offset 6 skips the label, and
// atof passes over the blanks and stops at the unit. Without such a line the result is 0.
double peakMemoryMB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_GridTimeToLastThumbnail(benchmark::State& state) {
    const auto& p = photos();
    const bool scaled = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each mode has its own cache folder, emptied before every run, so no thumbnail left by an
        // earlier run can stand in for a decode.
        const fs::path cache = p.folder / (scaled ? "cache-scaled" : "cache-full");
        std::error_code ec;
        fs::remove_all(cache, ec);
        auto& engine = ui::UIEngine::sharedEngine();
        engine.resetForTesting();
        ui::view::ImageLoader::resetForTesting();
        auto resizer = std::make_shared<mobile::module::ui::ImageResizerDesktop>(cache);
        resizer->setScaledDecoding(scaled);
        ui::view::ImageLoader::setResizer(resizer);

        auto stage = std::make_shared<platform::Stage>(kColumns * kThumbWidth, 1600);
        auto appRoot = std::make_shared<platform::Sprite>();
        stage->addChild(appRoot);
        engine.init(appRoot, false, 12, 30, 50);

        // The grid: rows of image views, thumbnails cropped to fill, resized first.
        using ui::layout::LinearLayout;
        auto grid = std::make_shared<ui::view::LinearContainer>(
            std::make_shared<LinearLayout>(kColumns * kThumbWidth, LinearLayout::WRAP_CONTENT,
                                           LinearLayout::ORIENTATION_VERTICAL),
            nullptr);
        std::vector<std::shared_ptr<ui::view::ImageView>> views;
        for (int r = 0; r < kPhotos / kColumns; ++r) {
            auto row = std::make_shared<ui::view::LinearContainer>(
                std::make_shared<LinearLayout>(LinearLayout::WRAP_CONTENT, kThumbHeight,
                                               LinearLayout::ORIENTATION_HORIZONTAL),
                nullptr);
            for (int c = 0; c < kColumns; ++c) {
                auto view = std::make_shared<ui::view::ImageView>(std::make_shared<ui::layout::ImageLayout>(
                    kThumbWidth, kThumbHeight, ui::layout::ImageLayout::SCALE_MODE_ASPECT_FILL));
                view->setResizingEnabled(true);
                row->addView(view);
                views.push_back(view);
            }
            grid->addView(row);
        }
        engine.addContentViewAt(grid);
        // The reset lowers the peak to what is resident now, so memory used while building the
        // tree drops out, but whatever the process still holds counts as the base.
        resetPeakMemory();
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        for (size_t i = 0; i < views.size(); ++i) views[i]->load("file://" + p.files[i].string(), true);
        // -1 means not reached. If the guard ends the loop first, the counters show it instead of
        // a time.
        double lastThumbnail = -1, lastRaster = -1;
        auto& loop = platform::FrameLoop::main();
        // Each call returns at the first view that isn't ready. Once the images are all there,
        // that time is kept and later calls check only the rasters; both times can be taken in the
        // same call. They are as fine as the polling interval.
        auto poll = loop.addPoller([&] {
            if (lastThumbnail < 0) {
                for (auto& v : views)
                    if (!v->image()) return;
                lastThumbnail = secondsSince(start);
            }
            for (auto& v : views) {
                auto cached = v->getCachedImage();
                if (!cached || !cached->hasValidBitmapData()) return;
            }
            lastRaster = secondsSince(start);
            loop.quit();
        });
        // The poller quits only when every view is ready, so a single photo that never arrives
        // would keep the loop running without this timer.
        auto guard = loop.setTimeout(600000, [&] { loop.quit(); });
        loop.run();
        // Both callbacks refer to locals of this iteration, so they must be off the loop before
        // those go out of scope.
        poll.disconnect();
        loop.clearTimer(guard);

        state.PauseTiming();
        state.counters["last_thumbnail_s"] = lastThumbnail;
        state.counters["last_raster_s"] = lastRaster;
        state.counters["peak_rss_MB"] = peakMemoryMB();
        int errors = 0;
        for (auto& v : views) errors += v->hasErrorContent();
        state.counters["errors"] = errors;
        for (auto& v : views) v->destroy();
        views.clear();
        engine.resetForTesting();
        ui::view::ImageLoader::resetForTesting();
        state.ResumeTiming();
    }
}

// Decoding one photo into a thumbnail-sized picture: decode (scaled or in
// full) and draw it down to the thumbnail's size. False when it fails.
bool decodeToThumbnail(const fs::path& file, bool scaled, double* decodeSeconds = nullptr) {
    platform::DecodeOptions options;
    // The scale is a number of eighths. At 1/8 a photo decodes to 500 x 375, still larger than the
    // thumbnail, so the draw below only has to shrink it.
    if (scaled) {
        options.scaleNum = mobile::module::ui::ImageResizerDesktop::scaleNumerator(kPhotoWidth, kPhotoHeight,
                                                                                   kThumbWidth, kThumbHeight, false);
        options.scaleDenom = 8;
    }
    const auto t0 = std::chrono::steady_clock::now();
    auto result = platform::ImageCodec::decodeFile(file.string(), options);
    // Adds to the caller's total, so one variable can gather many photos. The draw that follows is
    // left out of it.
    if (decodeSeconds) *decodeSeconds += secondsSince(t0);
    if (!result.ok()) return false;
    // The larger ratio makes the picture cover the thumbnail on both axes: 96 / 500 = 0.192 after
    // a 1/8 decode, 96 / 4000 = 0.024 after a full one. Any excess would be cut off at the right
    // or bottom, as the matrix doesn't shift the picture.
    const double s = std::max(double(kThumbWidth) / result.bitmap->width(),
                              double(kThumbHeight) / result.bitmap->height());
    platform::BitmapData thumb(kThumbWidth, kThumbHeight, false, 0);
    thumb.draw(*result.bitmap, platform::Matrix(s, 0, 0, s, 0, 0), std::nullopt, platform::BlendMode::Normal,
               std::nullopt, true);
    // Using a pixel of the result keeps the drawing from being optimized away.
    benchmark::DoNotOptimize(thumb.getPixel(1, 1));
    // A full decode holds twelve million pixels, so they are given up before the next photo.
    result.bitmap->dispose();
    return true;
}

void BM_DecodeToThumbnail(benchmark::State& state) {
    const auto& p = photos();
    const bool scaled = state.range(0) != 0;
    // Must not exceed kPhotos, since it indexes the photo list directly.
    constexpr int kSample = 40;
    double decodeSeconds = 0;
    int decoded = 0;
    for (auto _ : state) {
        for (int i = 0; i < kSample; ++i) {
            if (!decodeToThumbnail(p.files[static_cast<size_t>(i)], scaled, &decodeSeconds)) {
                state.SkipWithError("decode failed");
                return;
            }
            ++decoded;
        }
    }
    // Covers decoding alone, while the benchmark's own time includes the draw: 2 s over 40 photos
    // gives 50 ms.
    state.counters["decode_ms_per_photo"] = decoded ? 1000 * decodeSeconds / decoded : 0;
    state.counters["photos"] = decoded;
}

void BM_ScaledDecodeRatio(benchmark::State& state) {
    const auto& p = photos();
    // Builds one side of the comparison. Each side owns its counter, so both walk the first eight
    // photos in the same order and start again at the ninth call. The flag is captured by value
    // because the parameter is gone once the lambda is returned.
    auto side = [&](bool scaled) {
        size_t next = 0;
        return [&p, scaled, next]() mutable {
            return bench::nsPerCall([&] { decodeToThumbnail(p.files[next++ % 8], scaled); }, 200);
        };
    };
    bench::PairedResult result;
    for (auto _ : state) result = bench::runPaired(side(false), side(true), 9);
    bench::report(state, result, "decode to thumbnail, scaled / full decoding");
}

}  // namespace

BENCHMARK(BM_DecodeToThumbnail)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ScaledDecodeRatio)->Iterations(1)->Unit(benchmark::kMillisecond);
// Real time also counts the waiting and any work on other threads, which the main thread's CPU
// time would miss. One iteration is already 200 loads, and a further one would overwrite the
// counters.
BENCHMARK(BM_GridTimeToLastThumbnail)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

BENCHMARK_MAIN();
