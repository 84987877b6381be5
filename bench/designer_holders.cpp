// The designer's image holders under the finger and the photo editor.
//  - BM_PanAndPinchFrames: a 1080 x 1920 stage showing a page of six photo
//    holders (each photo at the size its holder asks for: the short side the
//    holder's larger side in stage pixels). One holder is panned 60 steps and
//    pinched 60 steps, a frame each (the step, then the stage's render of
//    what changed); beside it the same stage redrawn in full. Reported: the
//    longest frame over a full redraw (goal at most 0.3; min, median and the
//    worst repetition) and the longest frame of every repetition in ms
//    against the 20 ms budget of 50 frames a second.
//  - BM_FilterRebuild: updateBitmapFilters on a 12-megapixel photo with
//    sharpness, sepia, brightness and contrast, against a plain loop doing
//    the same copy, 3 x 3 convolution and one 4 x 5 colour matrix (goal at
//    most 1.2), interleaved repetitions in this process.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include <cairo.h>

#include "PairedRuns.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "project_designer/factories/ComponentFactory.h"
#include "project_designer/utils/ImageFilters.h"
#include "project_designer/views/containers/HolderVO.h"
#include "project_designer/views/containers/display/AbstractSprite.h"
#include "project_designer/views/containers/filters/ColorFilterVO.h"
#include "project_designer/views/containers/filters/ImageFilterVO.h"
#include "project_designer/views/containers/filters/SharpnessVO.h"
#include "project_designer/views/containers/holders/BorderHolder.h"

using namespace project_designer::views::containers;
using project_designer::views::containers::holders::BorderHolder;

namespace {

// A photo with detail everywhere (gradients and a grid), opaque.
std::shared_ptr<platform::BitmapData> photo(int w, int h) {
    platform::Shape scene;
    auto& g = scene.graphics();
    platform::Matrix box;
    box.createGradientBox(w, h, 0.6);
    g.beginGradientFill(platform::GradientType::Linear, {0x2f6fb5, 0xf2c14e, 0x5c9e3a}, {1, 1, 1}, {0, 128, 255}, box);
    g.drawRect(0, 0, w, h);
    g.endFill();
    g.lineStyle(std::max(1.0, w / 400.0), 0xffffff, 0.5);
    for (double x = 0; x < w; x += w / 24.0) {
        g.moveTo(x, 0);
        g.lineTo(x, h);
    }
    for (double y = 0; y < h; y += h / 16.0) {
        g.moveTo(0, y);
        g.lineTo(w, y);
    }
    auto pixels = std::make_shared<platform::BitmapData>(w, h, false, 0xFFFFFFFF);
    pixels->draw(scene);
    return pixels;
}

// The stage of the pan and pinch frames: a white page of 400 x 700 units at
// 2.7 stage pixels a unit, six holders of 180 x 200 units in two columns.
struct PageScene {
    static constexpr double SCALE = 2.7;

    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(1080, 1920);
    std::shared_ptr<project_designer::factories::ComponentFactory> factory =
        std::make_shared<project_designer::factories::ComponentFactory>();
    std::vector<std::shared_ptr<BorderHolder>> holders;

    PageScene() {
        stage->setAutoRender(false);
        auto page = std::make_shared<platform::Sprite>();
        page->graphics().beginFill(0xFFFFFF);
        page->graphics().drawRect(0, 0, 400, 700);
        page->graphics().endFill();
        page->setScaleX(SCALE);
        page->setScaleY(SCALE);
        page->setY(15);
        stage->addChild(page);
        // The holder asks for a square of its larger side in stage pixels;
        // a 3:2 photo covering it has that as its short side.
        const int side = static_cast<int>(200 * SCALE);
        auto pixels = photo(side * 3 / 2, side);
        for (int i = 0; i < 6; ++i) {
            auto vo = std::make_shared<HolderVO>(false);
            vo->setX(i % 2 == 0 ? 13 : 207);
            vo->setY(20 + (i / 2) * 225);
            vo->setWidth(180);
            vo->setHeight(200);
            vo->setImageID(i + 1);
            vo->setImageWidth(pixels->width());
            vo->setImageHeight(pixels->height());
            vo->layoutInternalHolder();
            vo->setImageData(i == 0 ? pixels : pixels->clone());
            auto holder = std::dynamic_pointer_cast<BorderHolder>(factory->createPageHolder(vo));
            holder->draw();
            page->addChild(holder->view());
            holders.push_back(holder);
        }
        stage->invalidateAll();
        stage->render();
    }
    ~PageScene() {
        for (auto& h : holders) h->cleanUp();
    }
    void fullRedraw() {
        stage->invalidateAll();
        stage->render();
    }
};

// The CPU time of each frame of 60 steps (there and back, never at an edge).
std::vector<double> stepFrames(PageScene& scene, bool pinch) {
    auto& holder = *scene.holders[2];
    std::vector<double> frames;
    for (int i = 0; i < 60; ++i) {
        const double sign = i < 30 ? 1 : -1;
        const double start = bench::threadCpuNs();
        if (pinch) holder.internalZoom(sign * 4);
        else holder.internalMoveXY(sign * 3, sign * 1);
        scene.stage->render();
        frames.push_back(bench::threadCpuNs() - start);
    }
    return frames;
}

void BM_PanAndPinchFrames(benchmark::State& state) {
    PageScene scene;
    // Room to pan: the photo zoomed in a little first.
    scene.holders[2]->internalZoom(120);
    scene.stage->render();
    std::vector<double> ratios, longestMs;
    for (auto _ : state) {
        for (int rep = 0; rep < 11; ++rep) {
            const double full = bench::nsPerCall([&] { scene.fullRedraw(); });
            double longest = 0;
            for (bool pinch : {false, true})
                for (double f : stepFrames(scene, pinch)) longest = std::max(longest, f);
            ratios.push_back(longest / full);
            longestMs.push_back(longest / 1e6);
        }
    }
    bench_stats::report(state, "longest_frame_over_full_redraw", ratios);
    bench_stats::report(state, "longest_frame_ms", longestMs);
    // The budget holds for every frame: the worst repetition is what counts.
    state.counters["longest_frame_over_full_redraw_max"] = bench_stats::maximum(ratios);
    state.counters["longest_frame_ms_max"] = bench_stats::maximum(longestMs);
    state.counters["frame_budget_ms"] = 20;
    std::printf("pan and pinch: longest frame / full redraw min %.3f, median %.3f, worst %.3f (goal at most 0.3); "
                "longest frame of all %zu repetitions %.2f ms (budget 20 ms)\n",
                bench_stats::minimum(ratios), bench_stats::median(ratios), bench_stats::maximum(ratios), ratios.size(),
                bench_stats::maximum(longestMs));
    std::fflush(stdout);
}
BENCHMARK(BM_PanAndPinchFrames)->Unit(benchmark::kMillisecond)->Iterations(1);

// The holder's filter rebuild, reachable from here.
struct FilterRebuild : BorderHolder {
    using BorderHolder::BorderHolder;
    using BorderHolder::updateBitmapFilters;
};

// The plain floor: the copy into a new buffer, then the sharpness kernel
// (0,-1,0 / -1,c,-1 / 0,-1,0 over the divisor, edges repeated, alpha kept)
// read from the untouched photo, then one 4 x 5 matrix over the copy.
std::unique_ptr<uint32_t[]> plainFilters(const platform::BitmapData& source, double centre, double divisor,
                                         const std::array<double, 20>& m) {
    const int w = source.width(), h = source.height();
    std::unique_ptr<uint32_t[]> copy(new uint32_t[size_t(w) * h]);
    const unsigned char* data = cairo_image_surface_get_data(source.surface());
    const int stride = cairo_image_surface_get_stride(source.surface());
    auto photoRow = [&](int y) { return reinterpret_cast<const uint32_t*>(data + size_t(y) * stride); };
    for (int y = 0; y < h; ++y) std::memcpy(&copy[size_t(y) * w], photoRow(y), size_t(w) * 4);
    const double inv = 1 / divisor;
    auto clamp = [](double v) { return v < 0 ? 0u : v > 255 ? 255u : static_cast<uint32_t>(v + 0.5); };
    for (int y = 0; y < h; ++y) {
        const uint32_t* up = photoRow(std::max(y - 1, 0));
        const uint32_t* mid = photoRow(y);
        const uint32_t* down = photoRow(std::min(y + 1, h - 1));
        uint32_t* out = &copy[size_t(y) * w];
        for (int x = 0; x < w; ++x) {
            const uint32_t l = mid[std::max(x - 1, 0)], r = mid[std::min(x + 1, w - 1)], c = mid[x];
            uint32_t result = c & 0xFF000000u;
            for (int shift = 0; shift < 24; shift += 8) {
                const double v = centre * double((c >> shift) & 0xFF) - double((up[x] >> shift) & 0xFF) -
                                 double((down[x] >> shift) & 0xFF) - double((l >> shift) & 0xFF) -
                                 double((r >> shift) & 0xFF);
                result |= clamp(v * inv) << shift;
            }
            out[x] = result;
        }
    }
    for (size_t i = 0; i < size_t(w) * h; ++i) {
        uint32_t& p = copy[i];
        const double a = p >> 24, r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        const uint32_t nr = clamp(m[0] * r + m[1] * g + m[2] * b + m[3] * a + m[4]);
        const uint32_t ng = clamp(m[5] * r + m[6] * g + m[7] * b + m[8] * a + m[9]);
        const uint32_t nb = clamp(m[10] * r + m[11] * g + m[12] * b + m[13] * a + m[14]);
        const uint32_t na = clamp(m[15] * r + m[16] * g + m[17] * b + m[18] * a + m[19]);
        p = (na << 24) | (nr << 16) | (ng << 8) | nb;
    }
    return copy;
}

void BM_FilterRebuild(benchmark::State& state) {
    auto factory = std::make_shared<project_designer::factories::ComponentFactory>();
    auto holder = std::make_shared<FilterRebuild>(factory, std::make_shared<display::AbstractSprite>());
    auto vo = std::make_shared<HolderVO>(false);
    vo->setWidth(300);
    vo->setHeight(200);
    vo->setImageID(1);
    vo->setImageWidth(4000);
    vo->setImageHeight(3000);
    vo->layoutInternalHolder();
    holder->setElementVO(vo);
    auto sharpness = std::make_shared<filters::SharpnessVO>(3);
    holder->applyFilter(sharpness, false);
    holder->applyFilter(filters::ImageFilterVO::SEPIA(), false);
    holder->applyFilter(std::make_shared<filters::BrightnessVO>(20, 20, 20), false);
    holder->applyFilter(std::make_shared<filters::ContrastVO>(0.2, 0.2, 0.2), false);
    auto source = std::make_shared<platform::Bitmap>(photo(4000, 3000));

    // The floor's matrix: sepia, then brightness, then contrast, as one.
    project_designer::utils::ImageFilters matrix;
    filters::ImageFilterVO::SEPIA()->applyFilter(matrix);
    std::make_shared<filters::BrightnessVO>(20, 20, 20)->applyFilter(matrix);
    std::make_shared<filters::ContrastVO>(0.2, 0.2, 0.2)->applyFilter(matrix);
    std::array<double, 20> m{};
    for (size_t i = 0; i < 20; ++i) m[i] = matrix.matrix()[i];
    const auto kernel = sharpness->kernel();

    for (auto _ : state) {
        auto result = bench::runPaired(
            [&] {
                return bench::nsPerCall([&] {
                    auto copy = plainFilters(*source->bitmapData(), kernel[4], sharpness->divisor(), m);
                    benchmark::DoNotOptimize(copy.get());
                }, 200);
            },
            [&] {
                return bench::nsPerCall([&] {
                    auto shown = holder->updateBitmapFilters(source);
                    benchmark::DoNotOptimize(shown);
                    if (auto bitmap = std::dynamic_pointer_cast<platform::Bitmap>(shown); bitmap && bitmap != source)
                        bitmap->bitmapData()->dispose();
                }, 200);
            },
            11);
        bench::report(state, result, "updateBitmapFilters on 12 MP / plain loop", "at most 1.2");
    }
}
BENCHMARK(BM_FilterRebuild)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
