// Priced catalogue generation for a 20,000-product category: the time-sliced
// run on the executor (30 frames per second) against the same join run in one
// plain loop, interleaved (the order of the two sides alternates), reported
// as min and median of the ratio; and the longest frame of the sliced run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>

#include "FrameRuns.h"
#include "mobile/model/ProductsPriceBreaksLksGenerationTask.h"
#include "platform/core/FrameLoop.h"
#include "util/concurrency/AsyncTaskExecutor.h"

namespace {

using mobile::model::ProductsPriceBreaksLksGenerationTask;
using mobile::model::RecordList;
namespace domain = mobile::model::domain;

// 20,000 products with three breaks each, and 20 paper types of 50 products.
struct CatalogueStore : mobile::model::IStoreStock {
    RecordList<domain::Product> products;
    RecordList<domain::ProductPriceBreak> breaks;
    RecordList<domain::PaperType> paperTypes;

    CatalogueStore() {
        std::vector<domain::ProductPtr> p;
        std::vector<domain::ProductPriceBreakPtr> b;
        const std::string prints = "D";
        // The breaks come out grouped by product id, each group in the order 1, 10, 100, which
        // makes 60,000 in all. Every product has the same unit price at each quantity.
        for (int32_t id = 1; id <= 20000; ++id) {
            p.push_back(std::make_shared<domain::Product>(id));
            p.back()->maincatCode = prints;
            for (int32_t qty : {1, 10, 100}) b.push_back(std::make_shared<domain::ProductPriceBreak>(1.0, qty, id));
        }
        std::vector<domain::PaperTypePtr> t;
        for (int32_t type = 0; type < 20; ++type) {
            t.push_back(std::make_shared<domain::PaperType>(type + 1));
            std::vector<domain::PaperTypeProdLkPtr> links;
            // Each type links the first 50 ids of its own block of 1,000: type 0 takes products 1
            // to 50, type 19 takes 19001 to 19050. The blocks don't overlap, so no product gets
            // two paper types, and every linked id exists among the 20,000.
            for (int32_t i = 0; i < 50; ++i)
                links.push_back(std::make_shared<domain::PaperTypeProdLk>(type + 1, 1 + type * 1000 + i));
            t.back()->setLinks(std::move(links));
        }
        // The lists become shared and const here, so the getters below hand out the same records
        // on every call and both sides of the comparison read identical input.
        products = std::make_shared<const std::vector<domain::ProductPtr>>(std::move(p));
        breaks = std::make_shared<const std::vector<domain::ProductPriceBreakPtr>>(std::move(b));
        paperTypes = std::make_shared<const std::vector<domain::PaperTypePtr>>(std::move(t));
    }
    RecordList<domain::PaperType> productPaperTypes() const override { return paperTypes; }
    // The category code is ignored: the store holds a single category, so any code gets the full
    // list.
    RecordList<domain::Product> productsForMaincat(const std::string&) override { return products; }
    RecordList<domain::ProductPriceBreak> priceBreaksForMaincat(const std::string&) override { return breaks; }
};

using bench_frames::msSince;

// The clock starts before the task is built, so its constructor counts; the result is computed
// before the task is destroyed, so its destructor doesn't.
double plainRun(CatalogueStore& store) {
    const auto start = std::chrono::steady_clock::now();
    ProductsPriceBreaksLksGenerationTask task("D", store);
    while (task.runIteration()) {
    }
    return msSince(start);
}

// Total time of the frames the sliced run needs; the longest frame too.
double slicedRun(CatalogueStore& store, double& longest) {
    // The completion callback sets this local by reference, so the frames have to run until the
    // task has finished before this function may return.
    bool done = false;
    auto task = std::make_shared<ProductsPriceBreaksLksGenerationTask>("D", store);
    task->addCompletionCallback(std::make_shared<const std::function<void(const ProductsPriceBreaksLksGenerationTask::Catalogue&)>>(
        [&](const ProductsPriceBreaksLksGenerationTask::Catalogue&) { done = true; }));
    util::concurrency::AsyncTaskExecutor::schedule(task);
    const auto times = bench_frames::framesUntil(done);
    longest = times.longest;
    return times.total;
}

void BM_PricedCatalogueSlicedAgainstPlainLoop(benchmark::State& state) {
    CatalogueStore store;
    // The limit is set through a static call before the first task is scheduled. It is about 33.3
    // ms, the same figure given to reportSliced below; change both together.
    util::concurrency::AsyncTaskExecutor::setExecutionTime(1000.0 / 30);
    std::vector<double> ratios, longestFrames;
    // Flipping the order each time keeps one side from always running second on warm caches. With
    // 16 iterations each order occurs eight times.
    bool plainFirst = true;
    for (auto _ : state) {
        double longest = 0, plainMs = 0, slicedMs = 0;
        if (plainFirst) plainMs = plainRun(store);
        slicedMs = slicedRun(store, longest);
        if (!plainFirst) plainMs = plainRun(store);
        plainFirst = !plainFirst;
        // One ratio per pair of neighbouring runs, so slow drift in the machine's speed largely
        // cancels: 60 ms sliced against 50 ms plain gives 1.2.
        ratios.push_back(slicedMs / plainMs);
        longestFrames.push_back(longest);
    }
    bench_frames::reportSliced(state, ratios, longestFrames, 1000.0 / 30);
}

}  // namespace

BENCHMARK(BM_PricedCatalogueSlicedAgainstPlainLoop)->Unit(benchmark::kMillisecond)->Iterations(16);

BENCHMARK_MAIN();
