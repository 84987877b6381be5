// The transition effects' cost, each against a floor doing the same work:
//  - BM_AdjustLevelsStep: one step of the adjust-levels effect on a
//    1536 x 2048 slide (clearing the draw area, drawing the outgoing picture
//    recoloured at level 0.5) against a plain loop applying the same colour
//    multipliers and offsets to the same pixels;
//  - BM_GenieStep: one step of the photo-library genie (9 segments, 128
//    textured triangles, shading) on a captured tablet screen, vertices and
//    the stage's redraw of what changed, against drawing the same triangles
//    (and what lies beneath them in the same region) with cairo directly;
//  - BM_SlideShowTransitionFrames: the slide show's 6.1 s change through
//    white on the pinned tablet (1280 x 960), frame by frame in the frame
//    loop at the animation rate: the longest frame against 33.3 ms.
// Ratios come from interleaved repetitions (bench::runPaired).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include <cairo.h>

#include "FrameRuns.h"
#include "PairedRuns.h"
#include "mobile/module/transition/effects/SteppedEffects.h"
#include "mobile/module/transition/effects/AdjustLevelsEffect.h"
#include "mobile/module/transition/effects/GenieEffect.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/PixelOps.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "ui/UIEngine.h"

namespace {

using namespace mobile::module::transition::effects;
using platform::BitmapData;

constexpr int TABLET_WIDTH = 1280, TABLET_HEIGHT = 960;  // the pinned tablet: 10 inches at 160 ppi

using effects_test::SteppedAdjustLevels;
using effects_test::SteppedGenie;

// A picture with something in every pixel: a diagonal gradient with bands.
std::shared_ptr<BitmapData> slide(int width, int height, uint32_t tint) {
    auto b = std::make_shared<BitmapData>(width, height, true, 0);
    cairo_surface_t* s = b->surface();
    cairo_surface_flush(s);
    auto* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            const uint32_t r = ((x * 255 / width) ^ ((tint >> 16) & 0xFF)) & 0xFF;
            const uint32_t g = (((x + y) * 255 / (width + height)) ^ ((tint >> 8) & 0xFF)) & 0xFF;
            const uint32_t bl = (((y / 64) % 2 ? 200 : 60) ^ (tint & 0xFF)) & 0xFF;
            row[x] = 0xFF000000u | (r << 16) | (g << 8) | bl;
        }
    }
    b->markChanged();
    return b;
}

// The application's stage and UI engine on the pinned tablet, on a virtual clock.
struct TabletStage {
    platform::ScopedVirtualClock clock{0};
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(TABLET_WIDTH, TABLET_HEIGHT);
    std::shared_ptr<platform::Sprite> root = std::make_shared<platform::Sprite>();
    std::shared_ptr<platform::Sprite> container = std::make_shared<platform::Sprite>();

    explicit TabletStage(bool autoRender) {
        stage->setAutoRender(autoRender);
        stage->addChild(root);
        auto& engine = ::ui::UIEngine::sharedEngine();
        engine.resetForTesting();
        engine.init(root, true, 12, 30, 50);
        root->addChild(container);
    }
    ~TabletStage() {
        container->removeChildren();
        ::ui::UIEngine::sharedEngine().resetForTesting();
        platform::FrameLoop::main().setFrameRate(30);
    }
};

// --- adjust levels --------------------------------------------------------

// The floor: the same colour transform over the same premultiplied pixels.
void plainRecolour(const BitmapData& source, std::vector<uint32_t>& out, const platform::ColorTransform& ct) {
    cairo_surface_t* s = source.surface();
    const auto* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    const int w = source.width(), h = source.height();
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        uint32_t* to = out.data() + static_cast<size_t>(y) * w;
        for (int x = 0; x < w; ++x) {
            const uint32_t u = platform::pixelops::unpremultiply(row[x]);
            const double a = (u >> 24) * ct.alphaMultiplier + ct.alphaOffset;
            const double r = ((u >> 16) & 0xFF) * ct.redMultiplier + ct.redOffset;
            const double g = ((u >> 8) & 0xFF) * ct.greenMultiplier + ct.greenOffset;
            const double b = (u & 0xFF) * ct.blueMultiplier + ct.blueOffset;
            using platform::pixelops::clamp255;
            to[x] = platform::pixelops::premultiply((uint32_t(clamp255(a)) << 24) | (uint32_t(clamp255(r)) << 16) |
                                                    (uint32_t(clamp255(g)) << 8) | uint32_t(clamp255(b)));
        }
    }
}

void BM_AdjustLevelsStep(benchmark::State& state) {
    TabletStage tablet(false);
    auto picture = std::make_shared<platform::Bitmap>(slide(1536, 2048, 0x000000));
    tablet.container->addChild(picture);
    SteppedAdjustLevels effect(0.1, 6, platform::Ease::quadInOut);
    effect.prepare(tablet.container, picture, false);
    picture->setBitmapData(slide(1536, 2048, 0x3060A0));
    effect.execute(tablet.container, picture, picture, false);
    platform::FrameLoop::main().advance(101);
    // A quarter in: level 1 - quadInOut(0.5) = 0.5 on the outgoing picture.
    const double progress = 0.25;
    const double f = effect.levelAt(progress);
    const platform::ColorTransform ct(1, 1, 1, 1, f * 255, f * 255, f * 255, 0);
    std::vector<uint32_t> out(static_cast<size_t>(1536) * 2048);
    auto ours = [&] { effect.interpolate(progress, *effect.drawArea(), effect.postSnapshot().get(), *tablet.container); };
    auto floor = [&] { plainRecolour(*effect.preSnapshot(), out, ct); };
    for (auto _ : state) ours();
    auto result = bench::runPaired([&] { return bench::nsPerCall(floor, 60); },
                                   [&] { return bench::nsPerCall(ours, 60); }, 11);
    bench::report(state, result, "adjust levels step on 1536x2048 / plain recolouring loop", "at most 1.3");
    effect.cancel();
}

// --- genie ----------------------------------------------------------------

struct GenieScene {
    TabletStage tablet{false};
    std::shared_ptr<platform::Bitmap> screen = std::make_shared<platform::Bitmap>(slide(TABLET_WIDTH, TABLET_HEIGHT, 0x204060));
    std::unique_ptr<SteppedGenie> genie;
    double progress[2] = {0.3, 0.34};
    std::vector<platform::Point> positions[2];
    platform::Rectangle damage;
    int turn = 0;
    cairo_surface_t* plain = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, TABLET_WIDTH, TABLET_HEIGHT);

    GenieScene() {
        tablet.container->addChild(screen);
        genie = std::make_unique<SteppedGenie>(0.1, 1.1, platform::Ease::quadInOut,
                                               GenieEffect::capturedScreenSettings());
        genie->prepare(tablet.container, screen, false);
        genie->execute(tablet.container, screen, screen, false);
        platform::FrameLoop::main().advance(101);
        for (int i = 0; i < 2; ++i) {
            step(i);
            positions[i] = genie->vertexPositions();
            damage = damage.unionWith(genie->meshShape()->getBounds(tablet.stage.get()).roundedOut());
        }
    }
    ~GenieScene() {
        genie->cancel();
        cairo_surface_destroy(plain);
    }
    void step(int i) {
        genie->interpolate(progress[i], *genie->drawArea(), genie->postSnapshot().get(), *tablet.container);
    }
    // One step and the frame it changes.
    void ours() {
        turn ^= 1;
        step(turn);
        tablet.stage->render();
    }
    // The same frame drawn directly: what lies beneath in the changed region,
    // then the 128 triangles textured with the outgoing picture and whitened.
    void floor() {
        turn ^= 1;
        const auto& p = positions[turn];
        const double white = 0.2 * progress[turn];
        cairo_t* cr = cairo_create(plain);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        cairo_rectangle(cr, damage.x, damage.y, damage.width, damage.height);
        cairo_clip(cr);
        cairo_set_source_surface(cr, genie->drawArea()->surface(), 0, 0);
        cairo_paint(cr);
        cairo_pattern_t* texture = cairo_pattern_create_for_surface(genie->preSnapshot()->surface());
        cairo_pattern_set_filter(texture, CAIRO_FILTER_NEAREST);
        cairo_pattern_set_extend(texture, CAIRO_EXTEND_PAD);
        const auto& indices = genie->triangleIndices();
        const int n = genie->settings().segments;
        const double w = TABLET_WIDTH, h = TABLET_HEIGHT;
        for (size_t t = 0; t + 2 < indices.size(); t += 3) {
            platform::Point v[3], uv[3];
            for (int k = 0; k < 3; ++k) {
                const int i = indices[t + k];
                v[k] = p[i];
                uv[k] = {static_cast<double>(i / n) / (n - 1) * w, static_cast<double>(i % n) / (n - 1) * h};
            }
            // The map from texture to screen, inverted for cairo.
            const double tx1 = uv[1].x - uv[0].x, ty1 = uv[1].y - uv[0].y, tx2 = uv[2].x - uv[0].x, ty2 = uv[2].y - uv[0].y;
            const double det = tx1 * ty2 - tx2 * ty1;
            const double px1 = v[1].x - v[0].x, py1 = v[1].y - v[0].y, px2 = v[2].x - v[0].x, py2 = v[2].y - v[0].y;
            if (std::abs(det) < 1e-12 || std::abs(px1 * py2 - px2 * py1) < 1e-12) continue;
            cairo_matrix_t m = {(px1 * ty2 - px2 * ty1) / det, (py1 * ty2 - py2 * ty1) / det,
                                (px2 * tx1 - px1 * tx2) / det, (py2 * tx1 - py1 * tx2) / det, 0, 0};
            m.x0 = v[0].x - (m.xx * uv[0].x + m.xy * uv[0].y);
            m.y0 = v[0].y - (m.yx * uv[0].x + m.yy * uv[0].y);
            cairo_matrix_invert(&m);
            cairo_pattern_set_matrix(texture, &m);
            cairo_set_source(cr, texture);
            cairo_move_to(cr, v[0].x, v[0].y);
            cairo_line_to(cr, v[1].x, v[1].y);
            cairo_line_to(cr, v[2].x, v[2].y);
            cairo_close_path(cr);
            cairo_fill_preserve(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
            cairo_set_source_rgb(cr, white, white, white);
            cairo_fill(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        }
        cairo_pattern_destroy(texture);
        cairo_destroy(cr);
        cairo_surface_flush(plain);
    }
};

void BM_GenieStep(benchmark::State& state) {
    GenieScene scene;
    for (auto _ : state) scene.ours();
    auto result = bench::runPaired([&] { return bench::nsPerCall([&] { scene.floor(); }, 60); },
                                   [&] { return bench::nsPerCall([&] { scene.ours(); }, 60); }, 11);
    bench::report(state, result, "genie step, 128 textured triangles / the same triangles with cairo", "at most 1.3");
}

// --- the slide show's change ----------------------------------------------

void BM_SlideShowTransitionFrames(benchmark::State& state) {
    std::vector<double> longest, medians;
    for (auto _ : state) {
        TabletStage tablet(true);
        auto display = std::make_shared<platform::Bitmap>(slide(TABLET_WIDTH, TABLET_HEIGHT, 0x000000));
        tablet.container->addChild(display);
        tablet.stage->render();
        // The slide show's change: adjust levels through white, 0.1 s + 6 s.
        AdjustLevelsEffect change(0.1, 6, platform::Ease::quadInOut, 255, 0, 0, 0, true);
        bool done = false;
        change.prepare(tablet.container, display, false);
        display->setBitmapData(slide(TABLET_WIDTH, TABLET_HEIGHT, 0x5080C0));
        change.execute(tablet.container, display, display, false, [&] { done = true; });
        std::vector<double> frames;
        auto& loop = platform::FrameLoop::main();
        while (!done) {
            const auto start = std::chrono::steady_clock::now();
            loop.stepFrames(1);
            frames.push_back(bench_frames::msSince(start));
        }
        longest.push_back(*std::max_element(frames.begin(), frames.end()));
        medians.push_back(bench_stats::median(frames));
        state.counters["frames"] = static_cast<double>(frames.size());
    }
    bench_stats::report(state, "longest_frame_ms", longest);
    bench_stats::report(state, "median_frame_ms", medians);
    state.counters["frame_budget_ms"] = 1000.0 / 30;
    std::printf("slide show change on the tablet: longest frame %.1f ms (median over runs), median frame %.1f ms; "
                "budget 33.3 ms\n",
                bench_stats::median(longest), bench_stats::median(medians));
    std::fflush(stdout);
}

}  // namespace

BENCHMARK(BM_AdjustLevelsStep)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GenieStep)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SlideShowTransitionFrames)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
