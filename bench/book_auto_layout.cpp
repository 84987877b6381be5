// The automatic layout of a new photo book: 250 photos over 100 pages laid
// out to "complete" on the task executor, one page per iteration within the
// 33 ms frame budget, against the design model's page filling of the same
// pages with the same photo counts in one plain loop.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "FrameRuns.h"
#include "PhotoBookFixture.h"
#include "layout/util/RandomSource.h"
#include "mobile/module/product/util/layout/BookAutoLayout.h"
#include "platform/core/Event.h"
#include "project_designer/utils/LayoutTranslator.h"
#include "project_designer/utils/PhotobookCreator.h"
#include "project_designer/views/containers/BookDataVO.h"
#include "project_designer/views/containers/CoverDataVO.h"
#include "project_designer/views/containers/HolderVO.h"
#include "util/concurrency/AsyncTaskExecutor.h"

using namespace bench_book;
using mobile::module::product::util::layout::BookAutoLayout;
using project_designer::utils::LayoutTranslator;
using project_designer::utils::PhotobookCreator;

namespace {

constexpr int PHOTOS = 250;
constexpr int PAGES = 100;
constexpr double BUDGET_MS = 1000.0 / 30;

// Copies the book's page pointers into the list type that both sides take. The pages stay shared
// with the book, so filling the list's pages fills the book.
BookAutoLayout::PageList pagesOf(const BookDataVO& book) {
    return BookAutoLayout::PageList(book.pages.begin(), book.pages.end());
}

// The same work without the executor: the cover's picks and each inner
// page's count, the photos taken from the front.
void plainFill(const BookAutoLayout::PageList& pages, const SelectionList& photos,
               const std::shared_ptr<BasePageLayoutGroup>& group) {
    // The cover's photos are picked from the full list and not removed from it, so a photo on the
    // cover is also dealt to an inner page.
    const SelectionList cover = BookAutoLayout::pickCoverImages(photos, BookAutoLayout::INITIAL_COVER_IMAGES);
    auto fill = [&group](BookPageVO& page, const SelectionList& list) {
        const auto holders = LayoutTranslator::convertBestPageLayoutToHolders(page, group, list, false);
        page.updateHolders(ElementList(holders.begin(), holders.end()));
    };
    fill(*pages[0], cover);
    // Index 0 is filled as the cover, so the list must not be empty. The rest is filtered by type
    // and by editable(), which keeps the cover and locked pages out of the count that the photos
    // are spread over.
    std::vector<BookAutoLayout::PageList::value_type> inner;
    for (const auto& page : pages)
        if (!dynamic_cast<CoverDataVO*>(page.get()) && page->editable()) inner.push_back(page);
    const auto counts = BookAutoLayout::pageCounts(*group, static_cast<int32_t>(inner.size()),
                                                   static_cast<int32_t>(photos.size()), group->getMaxHolders());
    // One cursor runs through the photos across all pages. If the counts began 2, 3, the first
    // inner page would take photos 0 and 1 and the second photos 2 to 4. Both loops test the
    // cursor, so running out of photos ends the filling and leaves later pages untouched.
    size_t next = 0;
    for (size_t i = 0; i < inner.size() && next < photos.size(); ++i) {
        SelectionList list;
        for (int k = 0; k < counts[i] && next < photos.size(); ++k) list.push_back(photos[next++]);
        fill(*inner[i], list);
    }
}

// Each iteration times plainFill on one new book, then the sliced layout on another, and keeps the
// ratio of the two and the longest frame. Creating the books stays outside both timed spans.
void BM_BookAutoLayoutSlicedAgainstPlainLoop(benchmark::State& state) {
    const auto group = makeGroup();
    const SelectionList photos = makePhotos(PHOTOS);
    PhotobookCreator creator(std::make_shared<Book>(), std::make_shared<Cover>());
    util::concurrency::AsyncTaskExecutor::setExecutionTime(BUDGET_MS);
    std::vector<double> ratios, longestFrames;
    for (auto _ : state) {
        // The random source advances this variable by reference. It is set back to 0 before the
        // second side, so both sides draw the same sequence and their picks are comparable.
        double seed = 0;
        ::layout::util::ScopedRandomSource random([&seed] { return goldenWalk(seed); });
        auto plainBook = creator.createNewProject(SizeVO(400, 600), PAGES);
        const auto plainStart = std::chrono::steady_clock::now();
        plainFill(pagesOf(*plainBook), photos, group);
        const double plainMs = bench_frames::msSince(plainStart);

        seed = 0;
        // A second book is needed because plainFill has already replaced the holders of the first
        // one's pages.
        auto book = creator.createNewProject(SizeVO(400, 600), PAGES);
        auto layout = std::make_shared<BookAutoLayout>(group, group);
        bool done = false;
        // The handler sets a local flag by reference, and the subscription object is kept in a
        // local while the frames run until that flag is set.
        auto sub = layout->subscribe(platform::Event::COMPLETE, [&done](platform::Event&) { done = true; });
        const auto start = std::chrono::steady_clock::now();
        layout->layoutBook(pagesOf(*book), photos, BookAutoLayout::INITIAL_COVER_IMAGES);
        const double callMs = bench_frames::msSince(start);
        auto times = bench_frames::framesUntil(done);
        // The layoutBook call itself is work too: its time is added to the total and competes as a
        // frame for the longest. With a 4 ms call and a longest frame of 30 ms, the longest stays
        // 30.
        times.total += callMs;
        times.longest = std::max(times.longest, callMs);
        ratios.push_back(times.total / plainMs);
        longestFrames.push_back(times.longest);
    }
    bench_frames::reportSliced(state, ratios, longestFrames, BUDGET_MS);
    state.counters["goal_ratio"] = 1.3;
}

}  // namespace

BENCHMARK(BM_BookAutoLayoutSlicedAgainstPlainLoop)->Unit(benchmark::kMillisecond)->Iterations(15);

BENCHMARK_MAIN();
