// The page-flip book's priority loading on a 1080 x 1920 stage.
//  - BM_JumpLoading: a 400-page book of six photo holders a page, its photos
//    JPEG files (1024 x 683) loaded through the book's page loader and the
//    image collector, decoded within the loop's own turn. An instant jump
//    across the book to a spread of twelve photos not loaded yet; timed from
//    the turn of the loader's pass until both pages of the spread have
//    reported "page_complete" (frames pumped one after another on the
//    virtual clock, without waiting), beside decoding the same twelve photos
//    and drawing each at its holder's size in a plain loop, in the order the
//    book started them. Reported: the ratio (goal at most 1.5; min, median
//    and the worst repetition), whether every element of the spread started
//    before any element of another page, and the pass's own work (the pages
//    it walked, the elements it queued, the pages it unloaded, and the CPU
//    time from its turn's start until it has queued, started and unloaded).
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "LargePhotos.h"
#include "PairedRuns.h"
#include "folian/BookDocuments.h"
#include "folian/PageLoader.h"
#include "folian/Photobook.h"
#include "layout/util/RandomSource.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/display/ImageCodec.h"
#include "platform/display/Loader.h"
#include "platform/display/Stage.h"
#include "project_designer/events/PageEvent.h"
#include "project_designer/factories/ComponentFactory.h"
#include "project_designer/utils/loading/FileCollectorImpl.h"
#include "project_designer/views/components/Page.h"
#include "project_designer/views/containers/HolderVO.h"

using namespace project_designer::views::containers;
using project_designer::utils::loading::FileCollectorImpl;

namespace {

constexpr int kHoldersPerPage = 6;
constexpr double kHolderW = 135, kHolderH = 118;

// A photo's id tells its page and place: page * 10 + place.
int32_t photoId(int page, int place) { return page * 10 + place + 1; }
int pageOf(int32_t id) { return (id - 1) / 10; }
// The twelve photo files: the two pages of a spread show different ones.
size_t fileOf(int32_t id) {
    return static_cast<size_t>((pageOf(id) % 2) * kHoldersPerPage + (id - 1) % 10);
}

struct StartLog {
    std::vector<int32_t> ids;  // every photo in the order its load started
};

// The default collector with every file's address set to its photo's file.
class PhotoFileCollector : public FileCollectorImpl {
public:
    PhotoFileCollector(const bench::LargePhotos& photos, StartLog& log) : photos_(photos), log_(log) {}

protected:
    void loadFiles() override {
        for (const auto& file : *files()) {
            log_.ids.push_back(file->id());
            file->setUrl(photos_.files[fileOf(file->id())].string());
        }
        FileCollectorImpl::loadFiles();
    }

private:
    const bench::LargePhotos& photos_;
    StartLog& log_;
};

class PhotoFileFactory : public project_designer::factories::ComponentFactory {
public:
    PhotoFileFactory(const bench::LargePhotos& photos, StartLog& log) : photos_(photos), log_(log) {}
    project_designer::utils::loading::FileCollectorPtr createImageFileCollector() override {
        return std::make_shared<PhotoFileCollector>(photos_, log_);
    }

private:
    const bench::LargePhotos& photos_;
    StartLog& log_;
};

struct LoadingScene {
    platform::ScopedVirtualClock clock{0};
    bench::LargePhotos photos{"brisola-book-loading", 2 * kHoldersPerPage, 1024, 683};
    StartLog starts;
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(1080, 1920);
    std::shared_ptr<PhotoFileFactory> factory = std::make_shared<PhotoFileFactory>(photos, starts);
    std::shared_ptr<platform::Sprite> view = std::make_shared<platform::Sprite>();
    std::shared_ptr<folian::Photobook> book;

    LoadingScene() {
        platform::Loader::setDecodeOnWorker(false);
        stage->setFrameRate(30);
        view->graphics().beginFill(0xE6E6E6);
        view->graphics().drawRect(0, 0, 1080, 1920);
        view->graphics().endFill();
        stage->addChild(view);
        auto data = book_test::bookOf(400);
        for (size_t i = 2; i + 2 < data->pages.size(); ++i) {
            data->pages[i]->setEditable(false);  // the core factory has no graphics library for edit buttons
            ElementList holders;
            for (int k = 0; k < kHoldersPerPage; ++k) {
                auto vo = std::make_shared<HolderVO>(false);
                vo->setX(k % 2 == 0 ? 10 : 155);
                vo->setY(10 + (k / 2) * 128);
                vo->setWidth(kHolderW);
                vo->setHeight(kHolderH);
                vo->setImageID(photoId(static_cast<int>(i), k));
                vo->setImageWidth(1024);
                vo->setImageHeight(683);
                vo->layoutInternalHolder();
                holders.push_back(vo);
            }
            data->pages[i]->updateHolders(holders);
        }
        data->startPageIndex = 200;
        book = factory->createPhotoBook(view);
        book->draw(data, ResolutionInfo(180, 100, 75));
        settle();
    }
    ~LoadingScene() {
        book->cleanUp();
        platform::Loader::setDecodeOnWorker(true);
    }

    double frameMs() const { return 1000.0 / 30; }
    // Frames until nothing loads any more.
    void settle() {
        for (int i = 0; i < 600; ++i) {
            platform::FrameLoop::main().advance(frameMs());
            const auto& loader = *book->pageLoader()->elementLoader();
            if (loader.currentlyLoading().empty() && loader.queued().empty()) break;
        }
    }

    struct Jump {
        double ns = 0;          // from the pass's turn until both pages completed
        double passTurnNs = 0;  // the pass's own turn
        int frames = 0;
        std::vector<int32_t> started;  // the photos started from the pass on, in order
        size_t walked = 0, queued = 0, unloaded = 0;
        bool complete = false;
    };

    Jump jumpTo(uint32_t page) {
        Jump jump;
        int completed = 0;
        std::vector<platform::Subscription> subs;
        for (uint32_t p : {page - 1, page}) {
            subs.push_back(book->getPage(p)->subscribe(project_designer::events::PageEvent::PAGE_COMPLETE,
                                                       [&completed](platform::Event&) { ++completed; }));
        }
        auto* pageLoader = book->pageLoader();
        book->gotoPage(page, true);
        // A timer due with the pass and set after it fires right after it, in
        // the same turn, before the loads the pass started decode.
        double passEnd = 0;
        bool afterPass = false;
        platform::FrameLoop::main().setTimeout(folian::PageLoader::DELAY_MS, [&] {
            passEnd = bench::threadCpuNs();
            afterPass = !pageLoader->lastWalk().empty() && pageLoader->lastWalk().front() == page;
        });
        // Up to just before the pass, which runs 100 ms after the jump.
        platform::FrameLoop::main().advance(folian::PageLoader::DELAY_MS - 1);
        starts.ids.clear();
        const double start = bench::threadCpuNs();
        platform::FrameLoop::main().advance(1);  // the pass's turn
        jump.passTurnNs = afterPass ? passEnd - start : -1;
        jump.walked = pageLoader->lastWalk().size();
        jump.unloaded = pageLoader->lastUnloaded().size();
        jump.queued = pageLoader->elementLoader()->queued().size() + pageLoader->elementLoader()->currentlyLoading().size();
        while (completed < 2 && jump.frames < 600) {
            platform::FrameLoop::main().advance(frameMs());
            ++jump.frames;
        }
        jump.ns = bench::threadCpuNs() - start;
        jump.complete = completed >= 2;
        jump.started = starts.ids;
        settle();
        return jump;
    }
};

// Whether the spread's photos all started before any photo of another page.
bool spreadFirst(const std::vector<int32_t>& started, uint32_t page) {
    size_t spread = 0;
    for (int32_t id : started) {
        const int p = pageOf(id);
        if (p == static_cast<int>(page) || p == static_cast<int>(page) - 1) {
            ++spread;
        } else if (spread < 2 * kHoldersPerPage) {
            return false;
        }
    }
    return spread == 2 * kHoldersPerPage;
}

// Decodes the photos of `ids` in order and draws each at a holder's size on
// a stage-sized surface, as plainly as cairo does it.
double plainDecodeAndDraw(const LoadingScene& scene, const std::vector<int32_t>& ids, double holderScale) {
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1080, 1920);
    const double start = bench::threadCpuNs();
    int n = 0;
    for (int32_t id : ids) {
        auto decoded = platform::ImageCodec::decodeFile(scene.photos.files[fileOf(id)].string());
        if (!decoded.ok()) continue;
        const auto& pixels = *decoded.bitmap;
        cairo_surface_t* source = pixels.surface();
        cairo_t* cr = cairo_create(target);
        const double w = kHolderW * holderScale, h = kHolderH * holderScale;
        cairo_translate(cr, (n % 4) * 270.0, (n / 4) * 640.0);
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_clip(cr);
        const double s = std::max(w / pixels.width(), h / pixels.height());
        cairo_scale(cr, s, s);
        cairo_set_source_surface(cr, source, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_destroy(cr);
        ++n;
    }
    cairo_surface_flush(target);
    const double ns = bench::threadCpuNs() - start;
    cairo_surface_destroy(target);
    return ns;
}

void BM_JumpLoading(benchmark::State& state) {
    layout::util::ScopedRandomSource random{[] { return 0.5; }};
    LoadingScene scene;
    const double holderScale = scene.book->pageContainer()->localToGlobal({1, 0}).x -
                               scene.book->pageContainer()->localToGlobal({0, 0}).x;
    // Spreads far from each other and from the start, none loaded before.
    const std::vector<uint32_t> targets = {20, 380, 60, 340, 100, 300, 140, 260, 40, 360, 80, 320};
    std::vector<double> ratios, passMs, jumpMs;
    bool allFirst = true, allComplete = true;
    size_t walked = 0, queued = 0, unloaded = 0;
    for (auto _ : state) {
        scene.jumpTo(200 + 40);  // untimed: caches and the heap settle
        for (size_t rep = 0; rep < targets.size(); ++rep) {
            const auto jump = scene.jumpTo(targets[rep]);
            std::vector<int32_t> spread;
            for (int32_t id : jump.started) {
                const int p = pageOf(id);
                if (p == static_cast<int>(targets[rep]) || p == static_cast<int>(targets[rep]) - 1) spread.push_back(id);
            }
            const double plain = plainDecodeAndDraw(scene, spread, holderScale);
            ratios.push_back(jump.ns / plain);
            passMs.push_back(jump.passTurnNs / 1e6);
            jumpMs.push_back(jump.ns / 1e6);
            allFirst = allFirst && spreadFirst(jump.started, targets[rep]);
            allComplete = allComplete && jump.complete;
            walked = jump.walked;
            queued = jump.queued;
            unloaded = jump.unloaded;
        }
    }
    bench_stats::report(state, "jump_over_plain_decode_and_draw", ratios);
    bench_stats::report(state, "pass_ms", passMs);
    std::printf("jump to a spread of twelve photos: until both pages complete / plain decode and draw min %.3f, "
                "median %.3f, worst %.3f (goal at most 1.5); %s; median %.1f ms from the pass\n",
                bench_stats::minimum(ratios), bench_stats::median(ratios), bench_stats::maximum(ratios),
                !allComplete ? "SOME SPREAD NEVER COMPLETED"
                : allFirst   ? "every photo of the spread started before any of another page"
                             : "A PHOTO OF ANOTHER PAGE STARTED BEFORE THE SPREAD'S",
                bench_stats::median(jumpMs));
    std::printf("the pass: %zu pages walked, %zu elements queued or loading after it, %zu pages unloaded; its own "
                "work median %.3f ms, worst %.3f ms (negative: not measured)\n",
                walked, queued, unloaded, bench_stats::median(passMs), bench_stats::maximum(passMs));
    std::fflush(stdout);
}

}  // namespace

BENCHMARK(BM_JumpLoading)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
