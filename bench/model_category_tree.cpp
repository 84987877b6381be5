// Category tree generation for a 20,000-product catalogue: the time-sliced
// run on the executor (30 frames per second) against the same generation run
// in one plain loop, interleaved; and the longest frame of the sliced run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "FrameRuns.h"
#include "mobile/model/FakeCatalogueEntry.h"
#include "mobile/model/GroupLevelNodeGenerationTask.h"
#include "platform/core/FrameLoop.h"
#include "util/concurrency/AsyncTaskExecutor.h"

namespace {

using mobile::model::GroupLevelNodeGenerationTask;
using mobile::model::IGroupLevelTreeStock;
using mobile::model::RecordList;
using mobile::model::transient::GroupLevelNode;
using mobile::model::transient::GroupLevelNodePtr;
namespace domain = mobile::model::domain;

using BenchEntry = mobile_model_test::FakeCatalogueEntry;

// 20 top levels of 10 sub-levels each, 100 products per sub-level, and a
// miscellaneous level for the 1,000 products no level takes.
struct TreeStock : IGroupLevelTreeStock {
    RecordList<domain::GroupLevel> levels;
    RecordList<domain::GroupLevelProductLk> links;
    IGroupLevelTreeStock::Catalogue products;

    // Builds the lists once and then shares them as const, so both runs of each iteration start
    // from the same input. Ids 1 to 220 go to the 20 top levels and their sub-levels.
    TreeStock() {
        std::vector<std::shared_ptr<domain::GroupLevel>> l;
        std::vector<std::shared_ptr<domain::GroupLevelProductLk>> k;
        GroupLevelNode::Products p;
        for (int32_t id = 1; id <= 20000; ++id) p.push_back(std::make_shared<BenchEntry>(id));
        int32_t product = 1;
        for (int32_t top = 0; top < 20; ++top) {
            // Each top level takes a block of 11 ids, its own and ten for its sub-levels: top 0
            // has id 1 with 2 to 11, top 1 has id 12 with 13 to 22, top 19 has id 210 with 211 to
            // 220.
            const int32_t topId = 1 + top * 11;
            l.push_back(level(topId, 0, false));
            for (int32_t sub = 1; sub <= 10; ++sub) {
                l.push_back(level(topId + sub, topId, false));
                // product runs on across sub-levels, so no product is linked twice: 200 sub-levels
                // of 95 links use up ids 1 to 19000, and 19001 to 20000 stay without a link.
                for (int i = 0; i < 95 && product <= 19000; ++i, ++product) {
                    auto link = std::make_shared<domain::GroupLevelProductLk>();
                    link->groupLevelRemoteId = topId + sub;
                    link->productRemoteId = product;
                    k.push_back(link);
                }
            }
        }
        // Id 1000 lies clear of the 220 above; this is the one level flagged as the orphan group.
        l.push_back(level(1000, 0, true));
        levels = std::make_shared<const std::vector<std::shared_ptr<domain::GroupLevel>>>(std::move(l));
        links = std::make_shared<const std::vector<std::shared_ptr<domain::GroupLevelProductLk>>>(std::move(k));
        products = std::make_shared<const GroupLevelNode::Products>(std::move(p));
    }
    static std::shared_ptr<domain::GroupLevel> level(int32_t id, int32_t parent, bool orphan) {
        auto g = std::make_shared<domain::GroupLevel>(id);
        g->parentRemoteId = parent;
        g->orphanGroup = orphan;
        g->sequence = id;
        g->maincatCode = "D";
        return g;
    }
    RecordList<domain::GroupLevel> groupLevels() const override { return levels; }
    RecordList<domain::GroupLevelProductLk> groupLevelProductsForMaincat(const std::string&) override { return links; }
    // Calls back before returning, so neither run spends time waiting for the catalogue.
    void requestCatalogue(const std::string&, std::function<void(const IGroupLevelTreeStock::Catalogue&)> cb) override {
        cb(products);
    }
    // The numbers run against the order of the product list: id 1 gives -1, id 20000 gives -20000.
    int32_t sequenceNumberOf(const Entry& e) const override { return -e.getRemoteId(); }
    void onGroupLevelNodeGenerated(const std::string&, const GroupLevelNodePtr&) override {}
};

using bench_frames::msSince;

void BM_CategoryTreeSlicedAgainstPlainLoop(benchmark::State& state) {
    TreeStock stock;
    // Set before any sliced run, to the same 33.3 ms frame that the report is given below.
    util::concurrency::AsyncTaskExecutor::setExecutionTime(1000.0 / 30);
    std::vector<double> ratios, longestFrames;
    for (auto _ : state) {
        auto plainStart = std::chrono::steady_clock::now();
        auto plain = std::make_shared<GroupLevelNodeGenerationTask>("D", stock);
        // runIteration() does one step and returns false when the work is finished, so this loop
        // runs the generation through without giving way to frames.
        while (plain->runIteration()) {
        }
        const double plainMs = msSince(plainStart);

        bool done = false;
        auto sliced = std::make_shared<GroupLevelNodeGenerationTask>("D", stock);
        // The callback only sets the flag that framesUntil waits for; done is new in each
        // iteration.
        sliced->addCompletionCallback(
            std::make_shared<const std::function<void(const GroupLevelNodePtr&)>>([&](const GroupLevelNodePtr&) { done = true; }));
        const auto slicedTimes = bench_frames::framesUntil(done);
        // Sliced time over plain time from the same iteration: 120 ms against 100 ms gives 1.2.
        ratios.push_back(slicedTimes.total / plainMs);
        longestFrames.push_back(slicedTimes.longest);
    }
    bench_frames::reportSliced(state, ratios, longestFrames, 1000.0 / 30);
}

}  // namespace

// Fifteen iterations give fifteen ratios and fifteen longest frames for the report.
BENCHMARK(BM_CategoryTreeSlicedAgainstPlainLoop)->Unit(benchmark::kMillisecond)->Iterations(15);

BENCHMARK_MAIN();
