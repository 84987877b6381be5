// The page-flip book's turns on a 1080 x 1920 stage.
//  - BM_PageTurnFrames: a 400-page book (six photo holders a page, the
//    photos carried by their value objects, fold shading, both masks) open
//    at page 200. A press on the right page starts a full-flip turn; every
//    frame of it (the clock moved on by a frame at 30 a second, the frame
//    step, then the stage's render of what changed) until the turn has
//    ended is timed beside full redraws of the same stage with the spread at rest.
//    The same for the simple flip and for a hard cover's squash (the book
//    closed on its stiff front cover). Reported per kind: the longest frame
//    over a full redraw with the pictures the photos keep, as the frames draw
//    (goals at most 1.5, 1.2 and 1.2; min, median and the worst repetition),
//    the same over a redraw from scratch (every photo filtered anew) on a
//    second line, and the longest frame against the budgets of 50 and 30
//    frames a second (20 and 33 ms).
//
// The priority-loading figure (an instant jump across the book until both
// pages are complete) is bench_designer_book_loading's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "GradientPhoto.h"
#include "PairedRuns.h"
#include "folian/BookDocuments.h"
#include "folian/Photobook.h"
#include "layout/util/RandomSource.h"
#include "platform/core/Clock.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "project_designer/factories/ComponentFactory.h"
#include "project_designer/utils/loading/FileCollector.h"
#include "project_designer/views/containers/HolderVO.h"

using namespace project_designer::views::containers;

namespace {

// What a page loads again once the page loader has let it go and brought it
// back: a copy of the photo, answered at once (the holder owns what it is
// given and lets it go with the page).
class PhotoCollector : public project_designer::utils::loading::FileCollector {
public:
    explicit PhotoCollector(std::shared_ptr<platform::BitmapData> pixels) : pixels_(std::move(pixels)) {}
    void collectFiles(const project_designer::utils::loading::CollectableFileListPtr& files,
                      std::weak_ptr<project_designer::utils::loading::FileCollectorDelegate> delegate) override {
        for (const auto& file : *files)
            file->collectedData = std::make_shared<platform::Bitmap>(pixels_->clone(), platform::PixelSnapping::Auto, true);
        if (auto d = delegate.lock()) d->fileCollectionComplete(files);
    }
    void dispose() override {}

private:
    std::shared_ptr<platform::BitmapData> pixels_;
};

class PhotoFactory : public project_designer::factories::ComponentFactory {
public:
    project_designer::utils::loading::FileCollectorPtr createImageFileCollector() override {
        return std::make_shared<PhotoCollector>(pixels);
    }
    std::shared_ptr<platform::BitmapData> pixels = bench::gradientPhoto(720, 480);  // enough for the output resolution
};

struct BookScene {
    platform::ScopedVirtualClock clock{0};
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(1080, 1920);
    std::shared_ptr<PhotoFactory> factory = std::make_shared<PhotoFactory>();
    std::shared_ptr<platform::Sprite> view = std::make_shared<platform::Sprite>();
    std::shared_ptr<folian::Photobook> book;

    BookScene(bool simple, bool stiffCovers, int startPage) {
        stage->setAutoRender(false);
        stage->setFrameRate(30);
        view->graphics().beginFill(0xE6E6E6);
        view->graphics().drawRect(0, 0, 1080, 1920);
        view->graphics().endFill();
        stage->addChild(view);
        auto data = book_test::bookOf(400, book_test::CoverKind::Plain, stiffCovers);
        data->isSimpleFlipAnimation = simple;
        const auto& pixels = factory->pixels;
        for (size_t i = 2; i + 2 < data->pages.size(); ++i) {
            data->pages[i]->setEditable(false);  // the core factory has no graphics library for edit buttons
            ElementList holders;
            for (int k = 0; k < 6; ++k) {
                auto vo = std::make_shared<HolderVO>(false);
                vo->setX(k % 2 == 0 ? 10 : 155);
                vo->setY(10 + (k / 2) * 128);
                vo->setWidth(135);
                vo->setHeight(118);
                vo->setImageID(k + 1);
                vo->setImageWidth(720);
                vo->setImageHeight(480);
                vo->layoutInternalHolder();
                vo->setImageData(pixels);
                holders.push_back(vo);
            }
            data->pages[i]->updateHolders(holders);
        }
        data->startPageIndex = startPage;
        book = factory->createPhotoBook(view);
        book->draw(data, ResolutionInfo(180, 100, 75));
        for (int i = 0; i < 5; ++i) frame();
    }
    ~BookScene() { book->cleanUp(); }
    // One frame at 30 frames a second: the clock moves on by a frame's time
    // (the simple flip steps by the frame rate it measures on it), then the
    // frame step and the render. The loop's timers are not run: no page
    // loader pass comes between the frames.
    void frame() {
        clock.advance(1000.0 / 30);
        platform::DisplayObject::broadcastEnterFrame();
        stage->render();
    }
    // A full redraw, with the pictures the photos keep between frames (as the
    // turn's frames draw) or from scratch: every photo filtered again, none of
    // the kept pictures used (nor dropped).
    int unfinishedTurns = 0;
    void fullRedraw(bool kept) {
        stage->setKeepsScaledBitmaps(kept);
        stage->invalidateAll();
        stage->render();
        stage->setKeepsScaledBitmaps(true);
    }
    // The CPU time of every frame of one press-started turn.
    std::vector<double> turnFrames() {
        const auto at = book->pageContainer()->localToGlobal({1.5 * book->pageWidth(), book->pageHeight() / 2.0});
        std::vector<double> frames;
        const double start = bench::threadCpuNs();
        stage->pointerDown(at.x, at.y);
        stage->pointerUp(at.x, at.y);
        frame();
        frames.push_back(bench::threadCpuNs() - start);
        for (int i = 0; i < 200 && book->dragHandler()->arePagesTurning(); ++i) {
            const double t = bench::threadCpuNs();
            frame();
            frames.push_back(bench::threadCpuNs() - t);
        }
        if (book->dragHandler()->arePagesTurning()) unfinishedTurns++;
        for (int i = 0; i < 4; ++i) frame();  // the wait after a turn
        // Back again, so each repetition turns the same sheet.
        book->gotoPage(book->currentPage() - 2, true);
        for (int i = 0; i < 4; ++i) frame();
        return frames;
    }
};

void run(benchmark::State& state, const char* label, bool simple, bool stiff, int startPage, double goal) {
    layout::util::ScopedRandomSource random{[] { return 0.5; }};
    BookScene scene(simple, stiff, startPage);
    std::vector<double> ratios, keptRatios, longestMs;
    for (auto _ : state) {
        for (int rep = 0; rep < 11; ++rep) {
            const double full = bench::nsPerCall([&] { scene.fullRedraw(false); });
            const double fullKept = bench::nsPerCall([&] { scene.fullRedraw(true); });
            double longest = 0;
            for (double f : scene.turnFrames()) longest = std::max(longest, f);
            ratios.push_back(longest / full);
            keptRatios.push_back(longest / fullKept);
            longestMs.push_back(longest / 1e6);
        }
    }
    bench_stats::report(state, "longest_frame_over_full_redraw", keptRatios);
    bench_stats::report(state, "longest_frame_ms", longestMs);
    state.counters["longest_frame_over_full_redraw_max"] = bench_stats::maximum(keptRatios);
    state.counters["longest_frame_over_redraw_from_scratch"] = bench_stats::median(ratios);
    state.counters["longest_frame_ms_max"] = bench_stats::maximum(longestMs);
    std::printf("%s: longest frame / full redraw (with the kept pictures, the frames' own settings) min %.3f, "
                "median %.3f, worst %.3f, first %.3f (goal at most %.1f); longest frame median %.2f ms, of all %zu "
                "repetitions %.2f ms, first %.2f ms (budgets 20 ms at 50 and 33 ms at 30 frames a second)\n",
                label, bench_stats::minimum(keptRatios), bench_stats::median(keptRatios),
                bench_stats::maximum(keptRatios), keptRatios.front(), goal, bench_stats::median(longestMs),
                keptRatios.size(), bench_stats::maximum(longestMs), longestMs.front());
    std::printf("%s: longest frame / full redraw from scratch (every photo filtered anew) min %.3f, median %.3f, "
                "worst %.3f\n",
                label, bench_stats::minimum(ratios), bench_stats::median(ratios), bench_stats::maximum(ratios));
    if (scene.unfinishedTurns > 0)
        std::printf("%s: %d turns had not ended after 200 frames\n", label, scene.unfinishedTurns);
    std::fflush(stdout);
}

void BM_PageTurnFrames(benchmark::State& state) { run(state, "full flip", false, false, 200, 1.5); }
void BM_SimpleFlipFrames(benchmark::State& state) { run(state, "simple flip", true, false, 200, 1.2); }
void BM_HardCoverSquashFrames(benchmark::State& state) { run(state, "hard cover squash", false, true, 0, 1.2); }

}  // namespace

BENCHMARK(BM_PageTurnFrames)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SimpleFlipFrames)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_HardCoverSquashFrames)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
