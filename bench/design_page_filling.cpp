// Automatic page filling: 200 photos into a new photo book, two photos a
// page, each page given the holders of its best layout from a layout group of
// one to six slots.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "PhotoBookFixture.h"
#include "layout/util/PagesUtil.h"
#include "layout/util/RandomSource.h"
#include "project_designer/utils/LayoutTranslator.h"
#include "project_designer/utils/PhotobookCreator.h"
#include "project_designer/views/containers/BookDataVO.h"
#include "project_designer/views/containers/HolderVO.h"

using namespace bench_book;
using namespace project_designer::utils;

namespace {

constexpr int PHOTOS = 200;
constexpr int PER_PAGE = 2;

void BM_FillBookWith200Photos(benchmark::State& state) {
    const auto group = makeGroup();
    const SelectionList photos = makePhotos(PHOTOS);
    // The creator, layout group and photos are built once, outside the timed loop; creating the
    // book is timed along with filling it.
    PhotobookCreator creator(std::make_shared<Book>(), std::make_shared<Cover>());
    const int pages = ::layout::util::PagesUtil::getNumOfPages(PHOTOS, PER_PAGE, false);
    // The random source's lambda holds a reference to this, so it must be declared first to
    // outlive it.
    double seed = 0;
    ::layout::util::ScopedRandomSource random([&seed] { return goldenWalk(seed); });
    size_t holders = 0;
    for (auto _ : state) {
        auto book = creator.createNewProject(SizeVO(400, 600), pages);
        // Reset for each book, so the counter reports the last book's holders, not a sum over
        // iterations.
        holders = 0;
        size_t next = 0;
        // The end index is exclusive. Filling stops when pages or photos run out, whichever comes
        // first.
        for (int index = book->startPageIndex; index < book->endPageIndex && next < photos.size(); ++index) {
            SelectionList pagePhotos;
            // The position in photos carries over between pages, and the bound check lets the last
            // page run short: five photos would go 2, 2, 1.
            for (int k = 0; k < PER_PAGE && next < photos.size(); ++k) pagePhotos.push_back(photos[next++]);
            const auto& page = book->pages[index];
            const HolderList filled = LayoutTranslator::convertBestPageLayoutToHolders(*page, group, pagePhotos, false);
            page->updateHolders(ElementList(filled.begin(), filled.end()));
            holders += filled.size();
        }
        benchmark::DoNotOptimize(book);
    }
    state.counters["holders"] = static_cast<double>(holders);
}
BENCHMARK(BM_FillBookWith200Photos)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
