// Rendering cost of a phone-sized stage: drawn in full, and with one
// 100 x 100 region changed (the damaged-region path).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/text/FontRegistry.h"
#include "platform/text/TextField.h"

using namespace platform;

namespace {

struct Scene {
    std::shared_ptr<Stage> stage;
    std::shared_ptr<Sprite> changing;
    bool flip = false;

    Scene() {
        FontRegistry::instance().registerFolder(std::string(BRISOLA_SOURCE_DIR) + "/app/fonts");
        stage = std::make_shared<Stage>(1080, 1920);
        stage->setAutoRender(false);
        std::mt19937 rng(42);
        auto uni = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };

        // 200 filled sprites: rounded cards with a border, some turned.
        for (int i = 0; i < 200; ++i) {
            auto s = stage->addChild(std::make_shared<Sprite>());
            Graphics& g = s->graphics();
            g.lineStyle(2, 0x333333);
            g.beginFill(uint32_t(rng()) & 0xFFFFFF, uni(0.6, 1));
            g.drawRoundRect(0, 0, uni(80, 260), uni(60, 200), 16);
            g.endFill();
            s->setX(uni(0, 900));
            s->setY(uni(0, 1800));
            if (i % 5 == 0) s->setRotation(uni(-20, 20));
        }
        // 40 bitmaps: photo-sized pixels shown scaled, smoothed.
        for (int i = 0; i < 40; ++i) {
            auto bd = std::make_shared<BitmapData>(240, 180, false, 0xFF000000u | (uint32_t(rng()) & 0xFFFFFF));
            for (int k = 0; k < 12; ++k)
                bd->fillRect({uni(0, 200), uni(0, 150), 40, 30}, 0xFF000000u | (uint32_t(rng()) & 0xFFFFFF));
            auto b = stage->addChild(std::make_shared<Bitmap>(bd, PixelSnapping::Auto, true));
            b->setX(uni(0, 900));
            b->setY(uni(0, 1800));
            b->setScaleX(uni(0.5, 1.2));
            b->setScaleY(b->scaleX());
        }
        // 60 text fields.
        for (int i = 0; i < 60; ++i) {
            auto t = stage->addChild(std::make_shared<TextField>());
            TextFormat f;
            f.font = "Raleway";
            f.size = 14 + i % 10;
            f.color = 0x202020;
            t->setDefaultTextFormat(f);
            t->setWordWrap(true);
            t->setMultiline(true);
            t->setWidth(uni(150, 320));
            t->setText("Photo book " + std::to_string(i) + ": twenty pages, matte paper, from 19.99");
            t->setAutoSize(TextFieldAutoSize::Left);
            t->setX(uni(0, 800));
            t->setY(uni(0, 1850));
        }
        // The one region that changes: a 100 x 100 square on top.
        changing = stage->addChild(std::make_shared<Sprite>());
        changing->setX(500);
        changing->setY(900);
        redraw();
        stage->render();
    }

    void redraw() {
        Graphics& g = changing->graphics();
        g.clear();
        g.beginFill(flip ? 0xCC2222 : 0x2222CC);
        g.drawRect(0, 0, 100, 100);
        flip = !flip;
    }
};

Scene& scene() {
    static Scene s;
    return s;
}

void BM_FullFrame(benchmark::State& state) {
    Scene& s = scene();
    for (auto _ : state) {
        s.stage->invalidateAll();
        auto regions = s.stage->render();
        benchmark::DoNotOptimize(regions);
    }
    state.SetLabel("1080x1920, 200 sprites, 40 bitmaps, 60 text fields");
}
BENCHMARK(BM_FullFrame)->Unit(benchmark::kMillisecond);

void BM_DamagedRegionFrame(benchmark::State& state) {
    Scene& s = scene();
    double area = 0;
    for (auto _ : state) {
        s.redraw();
        auto regions = s.stage->render();
        for (auto& r : regions) area = r.width * r.height;
        benchmark::DoNotOptimize(regions);
    }
    state.counters["redrawn_px"] = area;
}
BENCHMARK(BM_DamagedRegionFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
