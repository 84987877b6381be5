// 20,000 products filtered by two keywords through the product list manager
// (scored a slice at a time on the executor, sorted, handed to the list)
// against the same scoring and sorting in a plain loop: at most 1.2 times.
// Also the longest frame slice of the pass against the 33 ms frame.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "PairedRuns.h"
#include "common/util/text/TextSearchUtil.h"
#include "mobile/model/domain/Product.h"
#include "mobile/model/transient/ProductPriceBreaksLks.h"
#include "mobile/module/product/list/ProductListManager.h"
#include "mobile/module/product/view/ProductView.h"
#include "mobile/module/ui/DoUIMappingCommand.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/ListAdapter.h"
#include "mobile/ui/view/ToolkitClasses.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/core/FrameLoop.h"
#include "platform/framework/Injector.h"

namespace {

using mobile::model::transient::ProductPriceBreaksLks;
using mobile::module::product::ProductListManager;

// Titles take their word from i % 8 and descriptions from (i / 8) % 8, so a keyword can match in
// either field or in both. For i = 11 the title is "print 21x26" and the description "matt finish,
// item 11". Nothing is random, so each run filters the same data.
ProductListManager::Products catalogue(int count) {
    static const char* const words[] = {"gloss", "matt", "canvas", "print", "poster", "silk", "metal", "frame"};
    auto products = std::make_shared<std::vector<mobile::model::transient::ProductPriceBreaksLksPtr>>();
    for (int i = 0; i < count; ++i) {
        auto product = std::make_shared<mobile::model::domain::Product>(i + 1);
        product->title = std::string(words[i % 8]) + " " + std::to_string(10 + i % 30) + "x" + std::to_string(15 + i % 20);
        product->description = std::string(words[(i / 8) % 8]) + " finish, item " + std::to_string(i);
        product->maincatCode = "D";
        product->setPrimaryKey(i + 1);
        products->push_back(std::make_shared<ProductPriceBreaksLks>(product));
    }
    return products;
}

void CatalogueSearch(benchmark::State& state) {
    mobile::ui::view::toolkitComponents();
    mobile::module::ui::defineModuleViews();
    mobile::module::product::defineProductViews(mobile::ui::view::ClassRegistry::shared());
    auto inflater = std::make_shared<mobile::ui::view::ViewInflater>(nullptr);
    platform::Injector injector;
    // The lambda holds its own shared pointer to the inflater because the adapter is built from a
    // plain reference to it.
    injector.mapFactory<mobile::ui::view::ListAdapter>(
        [inflater](platform::Injector&) { return std::make_shared<mobile::ui::view::ListAdapter>(*inflater); });
    const auto products = catalogue(20000);
    // Of each 64 consecutive products, 28 contain at least one of these words: 16 by title, 16 by
    // description, less 4 counted twice.
    const std::vector<std::string> keywords{"gloss", "print"};
    auto manager = std::make_shared<ProductListManager>(injector);
    manager->init(products, mobile::ui::view::ClassRegistry::shared().of<mobile::module::product::ProductView>());
    // Kept across all runs of the subject and never reset, so it ends as the worst slice of them
    // all, not of the last run.
    double longestSliceNs = 0;
    auto& loop = platform::FrameLoop::main();
    // The filter pass advances only as frames run, so the frame loop is turned by hand until the
    // manager reports it is done. The call that starts the pass counts towards the total but not
    // towards the longest slice.
    auto subject = [&] {
        const double start = bench::threadCpuNs();
        manager->filterByKeywords(keywords);
        while (manager->isFiltering()) {
            const double before = bench::threadCpuNs();
            loop.runFrame();
            longestSliceNs = std::max(longestSliceNs, bench::threadCpuNs() - before);
        }
        return bench::threadCpuNs() - start;
    };
    auto base = [&] {
        const double start = bench::threadCpuNs();
        std::vector<std::pair<int32_t, const ProductPriceBreaksLks*>> hits;
        for (const auto& lks : *products) {
            const int32_t score = common::util::text::TextSearchUtil::calculateSearchScore(
                keywords, lks->getTitle() + " " + lks->getDescription());
            // A score of zero is no match and is left out of the sort.
            if (score > 0) hits.emplace_back(score, lks.get());
        }
        // Lowest score first; equal scores stay in catalogue order.
        std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        benchmark::DoNotOptimize(hits.data());
        // The elapsed time is computed before the hits are destroyed, so freeing them is not
        // counted.
        return bench::threadCpuNs() - start;
    };
    for (auto _ : state) {
        auto result = bench::runPaired(base, subject, 11);
        bench::report(state, result, "catalogue_search: list manager on the executor / plain loop", "at most 1.2");
        state.counters["longest_slice_ms"] = longestSliceNs / 1e6;
        std::printf("catalogue_search: longest slice %.2f ms; frame 33 ms; hits %zu\n", longestSliceNs / 1e6,
                    manager->adapter()->items() ? manager->adapter()->items()->size() : 0);
    }
    manager->dispose();
}

}  // namespace

// One iteration is enough, as runPaired does the repeating inside it; otherwise the library would
// pick the count itself.
BENCHMARK(CatalogueSearch)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
