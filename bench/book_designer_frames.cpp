// A new 60-page photo book (150 photos) in the book designer on a tablet, as
// the designers' screen tests compose it, frame by frame with the stage drawn
// each frame and frames pumped without waiting on the wall clock: from pushing the designer
// (built, enabled, its automatic layout started behind the progress
// dialogue) through the layout's frames and the book's draw to the book's
// "status_ready". Timed: every frame's wall time.
// Goal: the longest frame within 33 ms (30 frames per second).
// Counters:
//   longest_frame_ms_{min,median,max}   wall ms of the longest frame, per repetition
//   frames_over_budget_median           frames above 33 ms, per repetition
//   frames                              frames to "status_ready" (last repetition)
//   longest_frame_number_median         which frame is the longest (0: the push)
//   total_ms_median                     wall ms from the push to "status_ready"
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "FrameRuns.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "PairedStats.h"
#include "folian/Photobook.h"
#include "layout/pageLayout/BasePageLayout.h"
#include "layout/pageLayout/PageLayoutOrganiser.h"
#include "mobile/model/domain/Book.h"
#include "mobile/model/domain/Cover.h"
#include "mobile/model/domain/PageLayoutRecords.h"
#include "mobile/model/transient/CartItemFixtures.h"
#include "mobile/model/transient/CartItemPhotoBook.h"
#include "mobile/model/transient/ProductLayoutOrganiser.h"
#include "mobile/module/product/test/CatalogueScreens.h"
#include "mobile/module/product/util/layout/LayoutFixtures.h"
#include "mobile/module/product/view/bookDesigner/BookDesignController.h"
#include "mobile/service/local/MutablePropertyStore.h"
#include "project_designer/views/containers/GraphicFileVO.h"
#include "project_designer/views/containers/SelectionVO.h"

namespace {

namespace product = mobile::module::product;
constexpr double FRAME_BUDGET_MS = 1000.0 / 30;
constexpr int PAGES = 60;
constexpr int PHOTOS = 150;

class Groups : public mobile::model::transient::ProductLayoutOrganiser {
public:
    std::shared_ptr<mobile::model::domain::PageLayoutGroup> getBestLayoutGroup(double, double) override { return group_; }

private:
    std::shared_ptr<mobile::model::domain::PageLayoutGroup> group_ =
        layout_fixtures::group(1, "DEFAULT", {1, 2, 3, 4, 5, 6}, 297, 210);
};

// The designer's photos are the benchmark's picture files.
class PictureTranslator : public cart_test::FakeTranslator {
public:
    std::shared_ptr<project_designer::views::containers::SelectionVO> convertImageToProjectDesignSelection(
        const mobile::model::domain::AlbumImage& image) const override {
        auto file = std::make_shared<project_designer::views::containers::GraphicFileVO>(image.id, image.filePath);
        file->setGraphicWidth(image.width);
        file->setGraphicHeight(image.height);
        return std::make_shared<project_designer::views::containers::SelectionVO>(file);
    }
};

class PhotoFiles : public product::test::CataloguePictures {
public:
    ::ui::view::ImageSourcePtr getSource(const std::shared_ptr<const mobile::model::domain::AlbumImage>& image, int,
                                         int) override {
        return image ? std::make_shared<::ui::view::ImageSource>(image->filePath) : nullptr;
    }
};

// The designers' screen tests' composition, driven from here.
class Harness : public product::test::CatalogueScreens {
public:
    void TestBody() override {}

    void open() {
        SetUp();
        composeFor(mobile::module::ui::test::TABLET);
        pictures = std::make_shared<PhotoFiles>();
        injector->mapValue<mobile::ui::ImageMaster>(pictures);
        injector->mapValue<mobile::model::transient::ObjectTranslator>(std::make_shared<PictureTranslator>());
        if (auto store = injector->tryGet<mobile::service::local::MutablePropertyStore>())
            store->setProperty("helpOverlay", "bookDesignScreen", "1");
        injector->get<mobile::model::ShoppingCart>()->setCurrentCartItem(bookItem());
        stage->setAutoRender(true);
        frames(3);
    }
    void close() { TearDown(); }

    // The frames from the push to "status_ready"; false when it never came.
    int longestAt = 0;  // the longest frame's number, 0 the one pushing the designer
    bool design(double& longest, int& over, int& count, double& total) {
        longest = total = 0;
        over = count = 0;
        product::test::ScreenFlow::screen = "BookDesignController";
        auto timed = [&](const std::function<void()>& step) {
            const auto start = std::chrono::steady_clock::now();
            step();
            const double ms = bench_frames::msSince(start);
            if (ms > longest) longestAt = count;
            longest = std::max(longest, ms);
            if (ms > FRAME_BUDGET_MS) ++over;
            total += ms;
            ++count;
        };
        // On the wall clock: the layout's slices end by real time, as on a device.
        platform::Clock* virtualClock = &platform::Clock::current();
        platform::Clock::setCurrent(nullptr);
        auto& loop = platform::FrameLoop::main();
        timed([&] {
            manager->setCurrentProcess("ScreenFlow", false, true);
            loop.runFrame();
        });
        while (!ready() && count < 100000) timed([&] { loop.runFrame(); });
        platform::Clock::setCurrent(virtualClock);
        return ready();
    }

private:
    bool ready() {
        auto screen = std::dynamic_pointer_cast<product::view::bookDesigner::BookDesignController>(manager->topController());
        return screen && screen->book() && screen->book()->state() == "status_ready";
    }
    std::shared_ptr<mobile::model::transient::CartItemPhotoBook> bookItem() {
        auto entry = cart_test::product(7, {{1, 30.0}}, "F");
        auto product = entry->getProduct();
        product->title = "Photo book A4";
        product->minImagesPerPage = 1;
        auto book = std::make_shared<mobile::model::domain::Book>(7);
        book->setWidth(297);
        book->setHeight(210);
        book->setBleedX(3);
        book->setBleedY(3);
        book->minPages = 20;
        book->maxPages = PAGES;
        product->setObj(book);
        auto cover = std::make_shared<mobile::model::domain::Cover>(8);
        cover->setWidth(303);
        cover->setHeight(216);
        cover->setBleedX(3);
        cover->setBleedY(3);
        cover->setSpineWidth(8);
        auto item = std::make_shared<mobile::model::transient::CartItemPhotoBook>(
            std::make_shared<cart_test::FakeTranslator>(), "book-1", "5.7.0", 0.0);
        item->addProduct(entry);
        item->additionalObj = cover;
        item->productLayoutOrganiser = std::make_shared<Groups>();
        item->setNumChargablePagesSelected(PAGES);
        static const uint32_t colours[] = {0xFFE57373, 0xFF64B5F6, 0xFF81C784, 0xFFFFD54F, 0xFFBA68C8, 0xFF4DB6AC};
        auto list = std::make_shared<std::vector<mobile::model::domain::AlbumImagePtr>>();
        for (int id = 1; id <= PHOTOS; ++id) {
            auto image = std::make_shared<mobile::model::domain::AlbumImage>();
            image->id = id;
            image->width = id % 3 ? 4000 : 3000;
            image->height = id % 3 ? 3000 : 4000;
            image->filePath = picture("photo" + std::to_string(id % 6), colours[id % 6], 640, 480).string();
            list->push_back(image);
        }
        item->projectImages.setSource(list);
        return item;
    }
};

void BM_BookDesignerFramesToReady(benchmark::State& state) {
    std::vector<double> longest, over, totals, at;
    int frameCount = 0;
    for (auto _ : state) {
        for (int repetition = 0; repetition < 5; ++repetition) {
            Harness harness;
            harness.open();
            double frame = 0, total = 0;
            int overBudget = 0;
            if (!harness.design(frame, overBudget, frameCount, total)) {
                state.SkipWithError("the book never became ready");
                harness.close();
                return;
            }
            longest.push_back(frame);
            at.push_back(harness.longestAt);
            over.push_back(overBudget);
            totals.push_back(total);
            harness.close();
        }
    }
    bench_stats::report(state, "longest_frame_ms", longest);
    state.counters["longest_frame_ms_max"] = bench_stats::maximum(longest);
    state.counters["frames_over_budget_median"] = bench_stats::median(over);
    state.counters["total_ms_median"] = bench_stats::median(totals);
    state.counters["frames"] = frameCount;
    state.counters["longest_frame_number_median"] = bench_stats::median(at);
    state.counters["frame_budget_ms"] = FRAME_BUDGET_MS;
}
BENCHMARK(BM_BookDesignerFramesToReady)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
