// Frames of the designer's modules on a 1080 x 1920 stage.
//  - BM_DragFrames: a lifted holder's graphic follows 100 pointer moves across
//    a page of six photo holders filling the stage (drop-target search,
//    enter, over, selection of the holder under the finger). Each move's
//    frame (the move, then the stage's render of what changed) over a full
//    redraw of the same stage timed beside it; goal at most 0.35.
//  - BM_CardFlipFrames / BM_CardFoldFrames: every frame of a one-fold card's
//    flip (front to back) and fold (front to inside) filling the stage, over
//    full redraws of the same stage at rest; goal at most 2.
// The full redraws use the pictures the photos keep between frames, as the
// program redraws and as the measured frames draw; a second line gives the
// ratio to a redraw from scratch (every photo filtered again).
// Each prints min, median and worst of the longest-frame ratio and the
// longest frame of all repetitions against the 20 ms of 50 frames a second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GradientPhoto.h"
#include "PairedRuns.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/tween/TweenEngine.h"
#include "project_designer/drag/DragComponentManager.h"
#include "project_designer/drag/HolderDragHandler.h"
#include "project_designer/drag/IDragSource.h"
#include "project_designer/factories/AnimationDuration.h"
#include "project_designer/factories/ComponentFactory.h"
#include "project_designer/gui/AssetsLibrary.h"
#include "project_designer/model/ElementType.h"
#include "project_designer/utils/loading/ElementLoader.h"
#include "project_designer/views/components/Page.h"
#include "project_designer/views/components/card/CardContainer.h"
#include "project_designer/views/containers/CardDataVO.h"
#include "project_designer/views/containers/HolderVO.h"
#include "project_designer/views/containers/display/AbstractSprite.h"
#include "project_designer/views/containers/display/PageSprite.h"
#include "project_designer/support/FakeProducts.h"

using namespace project_designer::views::containers;

namespace {

std::shared_ptr<platform::Sprite> box(double w, double h, uint32_t color) {
    auto s = std::make_shared<platform::Sprite>();
    s->graphics().beginFill(color);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    return s;
}

// The decorations as plain shapes (the application's come from its layouts).
class PlainLibrary : public project_designer::gui::AssetsLibrary {
public:
    platform::DisplayObjectPtr getPreloader() override { return box(10, 10, 0x888888); }
    std::shared_ptr<platform::Sprite> getDragAndDropGraphic(double w, double h) override { return box(w, h, 0xD9D9D9); }
    std::shared_ptr<platform::Sprite> getImageFailedToLoadGraphic(double w, double h) override { return box(w, h, 0xCC0000); }
    platform::DisplayObjectPtr getEditPageButton(const std::string&) override { return box(40, 20, 0x4cb481); }
    platform::FilterList getHighlightFilters() override { return {}; }
    void drawAutoFitHolderBackground(platform::Sprite&, double, double) override {}
    std::shared_ptr<platform::Shape> getSelectionGraphic() override { return std::make_shared<platform::Shape>(); }
    void updateSelectionGraphic(platform::Shape& g, double w, double h, double scale) override {
        g.graphics().clear();
        g.graphics().lineStyle(3 * scale, 0x4cb481);
        g.graphics().drawRect(0, 0, w, h);
    }
    platform::DisplayObjectPtr getLowResGraphic() override { return box(10, 10, 0xFF0000); }
    void updateLowResGraphic(int, const platform::DisplayObjectPtr&) override {}
    void cleanUpLowResGraphic(const platform::DisplayObjectPtr&) override {}
    project_designer::gui::LineStyle getHighlightLineStyle() override { return {2, 0x4cb481, -1, 20}; }
    project_designer::gui::LineStyle getStyleCardGuideLines() override { return {1, 0xDCDCDC, -1, 8}; }
};

class BenchFactory : public project_designer::factories::ComponentFactory {
public:
    BenchFactory() : ComponentFactory(DEFER_GLOBALS) { installGlobals(); }

protected:
    project_designer::gui::AssetsLibraryPtr createAssetsLibrary() override { return std::make_shared<PlainLibrary>(); }
};

HolderVOPtr photoFrame(double x, double y, double w, double h, const std::shared_ptr<platform::BitmapData>& pixels) {
    auto vo = std::make_shared<HolderVO>(false);
    vo->setX(x);
    vo->setY(y);
    vo->setWidth(w);
    vo->setHeight(h);
    vo->setImageID(1);
    vo->setImageWidth(pixels->width());
    vo->setImageHeight(pixels->height());
    vo->layoutInternalHolder();
    vo->setImageData(pixels);
    return vo;
}

struct Stage {
    platform::ScopedVirtualClock clock{0};
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(1080, 1920);
    std::shared_ptr<BenchFactory> factory = std::make_shared<BenchFactory>();
    std::shared_ptr<platform::Sprite> root = box(1080, 1920, 0xE6E6E6);
    Stage() {
        stage->setAutoRender(false);
        stage->addChild(root);
    }
    ~Stage() {
        platform::TweenEngine::main().killAll();
        project_designer::gui::GraphicHelper::setLibrary(nullptr);
    }
    // A full redraw from scratch: every photo filtered again, none of the
    // pictures the photos keep between frames used (nor dropped); or, with
    // `kept`, with them, as the measured frames draw.
    void fullRedraw(bool kept = false) {
        stage->setKeepsScaledBitmaps(kept);
        stage->invalidateAll();
        stage->render();
        stage->setKeepsScaledBitmaps(true);
    }
};

// Takes photos onto image holders, as the application's does.
class ImageDrops : public project_designer::drag::HolderDragHandler {
protected:
    std::optional<std::string> onDragStarted(project_designer::drag::IDragSource&) override {
        return std::string(project_designer::model::ElementType::IMAGE);
    }
};

struct ListPhoto : project_designer::drag::IDragSource {
    platform::DisplayObjectPtr dragInitiator() const override { return nullptr; }
    std::any dragSourceData() const override { return {}; }
};

// `ratios` against full redraws with the kept pictures (the headline),
// `scratchRatios` against full redraws from scratch.
void report(benchmark::State& state, const char* label, const std::vector<double>& ratios,
            const std::vector<double>& scratchRatios, const std::vector<double>& longestMs, double goal) {
    bench_stats::report(state, "longest_frame_over_full_redraw", ratios);
    state.counters["longest_frame_ms_max"] = bench_stats::maximum(longestMs);
    std::printf("%s: longest frame / full redraw with the kept pictures min %.3f, median %.3f, worst %.3f "
                "(goal at most %.2f); longest frame of all %zu repetitions %.2f ms (budget 20 ms at 50 frames a "
                "second)\n",
                label, bench_stats::minimum(ratios), bench_stats::median(ratios), bench_stats::maximum(ratios), goal,
                ratios.size(), bench_stats::maximum(longestMs));
    std::printf("%s: longest frame / full redraw from scratch min %.3f, median %.3f, worst %.3f\n", label,
                bench_stats::minimum(scratchRatios), bench_stats::median(scratchRatios),
                bench_stats::maximum(scratchRatios));
    std::fflush(stdout);
}

void BM_DragFrames(benchmark::State& state) {
    Stage s;
    auto data = std::make_shared<PageVO>(1080, 1920);
    data->setDislpayDimensions(1080, 1920);
    data->setPrintDimensions(200, 356);
    data->setDisplayX(0);
    data->setDisplayY(0);
    auto pixels = bench::gradientPhoto(1200, 800);
    ElementList holders;
    for (int k = 0; k < 6; ++k) holders.push_back(photoFrame(k % 2 ? 560 : 40, 40 + (k / 2) * 620, 480, 580, pixels));
    data->updateHolders(holders);
    auto display = project_designer::views::containers::display::PageSprite::create(data);
    auto page = std::make_shared<project_designer::views::components::Page>(s.factory, data, display);
    s.root->addChild(display);
    page->draw(ResolutionInfo(180, 100, 75));
    page->load(std::make_shared<project_designer::utils::loading::ElementLoader>());
    ImageDrops handler;
    handler.init(page);
    ListPhoto source;
    auto lifted = std::make_shared<platform::Bitmap>(bench::gradientPhoto(528, 638), platform::PixelSnapping::Auto, true);
    lifted->setAlpha(0.5);
    s.stage->render();  // the page as it shows before a holder is lifted
    std::vector<double> ratios, scratchRatios, longestMs;
    for (auto _ : state) {
        for (int rep = 0; rep < 11; ++rep) {
            const double full = bench::nsPerCall([&] { s.fullRedraw(); });
            const double fullKept = bench::nsPerCall([&] { s.fullRedraw(true); });
            s.stage->pointerDown(300, 300);
            project_designer::drag::DragComponentManager::instance().startDrag(&source, lifted, *s.root, 300, 300, -264, -319);
            s.stage->render();
            double longest = 0;
            for (int i = 1; i <= 100; ++i) {
                const double t = bench::threadCpuNs();
                s.stage->pointerMove(300 + 5 * i, 300 + 15 * i);
                s.stage->render();
                longest = std::max(longest, bench::threadCpuNs() - t);
            }
            s.stage->pointerUp(800, 1800);
            s.stage->render();
            scratchRatios.push_back(longest / full);
            ratios.push_back(longest / fullKept);
            longestMs.push_back(longest / 1e6);
        }
    }
    handler.dispose();
    page->cleanUp();
    report(state, "drag over six holders", ratios, scratchRatios, longestMs, 0.35);
}

void cardFrames(benchmark::State& state, const char* label, bool toInside) {
    Stage s;
    project_designer::factories::AnimationDuration::EFFECT_ANIMATION_DURATION = 0.35;
    auto card = std::make_shared<CardDataVO>();
    card->initBlank(false, design_test::FakeDimensions(1000, 1400, 3), CardDataVO::ORIENTATION_VERTICAL, std::vector<double>{500});
    auto pixels = bench::gradientPhoto(1200, 800);
    for (const auto& side : card->pages())
        for (const auto& section : side->sections()) {
            section->setEditable(false);
            section->updateHolders({photoFrame(40, 40, 420, 600, pixels), photoFrame(40, 700, 420, 600, pixels)});
        }
    auto view = std::make_shared<project_designer::views::containers::display::AbstractSprite>();
    view->setWidth(1080);
    view->setHeight(1920);
    s.root->addChild(view);
    auto module = s.factory->createCardContainer(view);
    module->setData(card, ResolutionInfo(180, 100, 75));
    // A side turned away lets its pages go, and they give their photos back;
    // the application's loader brings them again when the side shows next,
    // as here (else every turn after the first shows failed photos).
    auto givePhotos = [&] {
        for (const auto& side : card->pages())
            for (const auto& section : side->sections())
                for (const auto& holder : section->holders())
                    if (auto photo = std::dynamic_pointer_cast<HolderVO>(holder)) photo->setImageData(pixels);
    };
    std::vector<double> ratios, scratchRatios, longestMs;
    auto& loop = platform::FrameLoop::main();
    for (auto _ : state) {
        for (int rep = 0; rep < 11; ++rep) {
            givePhotos();
            module->drawSection(false, 1);
            loop.advance(1000);
            s.stage->render();
            const double full = bench::nsPerCall([&] { s.fullRedraw(true); });
            const double scratch = bench::nsPerCall([&] { s.fullRedraw(); });
            givePhotos();
            if (toInside) module->drawSection(true);
            else module->drawSection(false, 0);
            double longest = 0;
            std::vector<double> each;
            for (int i = 0; i < 40 && module->animation(); ++i) {
                const double t = bench::threadCpuNs();
                loop.advance(20);
                s.stage->render();
                each.push_back(bench::threadCpuNs() - t);
                longest = std::max(longest, each.back());
            }
            if (rep == 0) {
                std::printf("%s frames (ms), full redraw %.2f ms (from scratch %.2f ms):", label, full / 1e6,
                            scratch / 1e6);
                for (double f : each) std::printf(" %.1f", f / 1e6);
                std::printf("\n");
            }
            ratios.push_back(longest / full);
            scratchRatios.push_back(longest / scratch);
            longestMs.push_back(longest / 1e6);
        }
    }
    module->cleanUp();
    project_designer::factories::AnimationDuration::EFFECT_ANIMATION_DURATION = 1;
    report(state, label, ratios, scratchRatios, longestMs, 2);
}

void BM_CardFlipFrames(benchmark::State& state) { cardFrames(state, "one-fold card flip", false); }
void BM_CardFoldFrames(benchmark::State& state) { cardFrames(state, "one-fold card fold", true); }

}  // namespace

BENCHMARK(BM_DragFrames)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CardFlipFrames)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CardFoldFrames)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
