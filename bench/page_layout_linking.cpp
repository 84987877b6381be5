// Page-layout linking: 300 groups, 5,000 layouts and 20,000 links linked on
// the task executor (one sort, one link or one group closed per iteration)
// against the same sorts and links in one plain loop.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "FrameRuns.h"
#include "layout/pageLayout/BasePageLayout.h"
#include "mobile/service/stock/PageLayoutLinkingTask.h"
#include "util/concurrency/AsyncTaskExecutor.h"

namespace {

namespace d = mobile::model::domain;
using mobile::service::stock::PageLayoutLinkingTask;
template <class T>
using List = PageLayoutLinkingTask::List<T>;

constexpr int GROUPS = 300, LAYOUTS = 5000, LINKS = 20000;
// Serves both as the executor's time limit and as the budget in the report, about 33.3 ms.
constexpr double BUDGET_MS = 1000.0 / 30;

struct Records {
    List<d::PageLayoutGroup> groups;
    List<d::PageLayout> layouts;
    List<d::PageLayoutsGroupsPageLayoutLk> links;
    List<d::PageLayoutsGroupMaincatLk> maincats;
};

// Stored in a scattered order, as the backend's answer may come.
Records makeRecords() {
    Records r;
    const char* types[] = {"DEFAULT", "MAINCAT", "PRODUCT"};
    for (int i = 0; i < GROUPS; ++i) {
        // 7919 shares no factor with 300, so the ids are a permutation of 1 to 300 without
        // duplicates: i = 0, 1, 2 give 1, 120, 239. A new GROUPS value must keep that property.
        auto g = std::make_shared<d::PageLayoutGroup>((i * 7919) % GROUPS + 1);
        g->setType(types[i % 3]);
        r.groups.push_back(g);
    }
    for (int i = 0; i < LAYOUTS; ++i) {
        // The same scheme over 5,000 ids: i = 1 gives 4730. The product is computed in int and
        // would overflow once LAYOUTS passes about 20,500.
        auto l = std::make_shared<d::PageLayout>((i * 104729) % LAYOUTS + 1);
        l->setNumHolders(1 + i % 6);
        l->setWidth(200 + i % 50);
        l->setHeight(300);
        r.layouts.push_back(l);
    }
    for (int i = 0; i < LINKS; ++i) {
        auto k = std::make_shared<d::PageLayoutsGroupsPageLayoutLk>();
        // Each group gets 66 or 67 links. The two moduli, 300 and 5050, repeat together only after
        // 30,300 steps, so no group and layout pair occurs twice within 20,000 links.
        k->pageLayoutsGroupId = (i * 31) % GROUPS + 1;
        k->pageLayoutId = (i * 613) % (LAYOUTS + 50) + 1;  // a few missing layouts
        r.links.push_back(k);
    }
    for (int i = 0; i < GROUPS; ++i) {
        auto m = std::make_shared<d::PageLayoutsGroupMaincatLk>();
        // Every group gets exactly one category link, also those whose type isn't MAINCAT.
        m->pageLayoutsGroupId = (i * 13) % GROUPS + 1;
        m->maincatCode = "FSQC"[i % 4];
        r.maincats.push_back(m);
    }
    return r;
}

// The floor: the same stable sorts, then each group's links in one pass.
void plainLink(Records r) {
    auto byId = [](const auto& a, const auto& b) { return a->getRemoteId() < b->getRemoteId(); };
    auto byGroup = [](const auto& a, const auto& b) { return a->pageLayoutsGroupId < b->pageLayoutsGroupId; };
    // The layouts must be sorted for the binary search below, the other three lists for the single
    // forward walk. Stability keeps links of one group in their stored order, which decides the
    // order of the buckets and of the layouts in them.
    std::stable_sort(r.layouts.begin(), r.layouts.end(), byId);
    std::stable_sort(r.groups.begin(), r.groups.end(), byId);
    std::stable_sort(r.links.begin(), r.links.end(), byGroup);
    std::stable_sort(r.maincats.begin(), r.maincats.end(), byGroup);
    const auto fullPage = layout::pageLayout::BasePageLayout::fullPage();
    // Both positions carry over from group to group and never move back, so each link is visited
    // once rather than once per group.
    size_t link = 0, maincat = 0;
    for (const auto& group : r.groups) {
        const int id = group->getRemoteId();
        // Each group starts with a one-holder bucket that already contains the full page; linked
        // layouts with one holder are added behind it.
        layout::pageLayout::OrganiserList buckets{std::make_shared<layout::pageLayout::PageLayoutOrganiser>(
            1, std::vector<layout::pageLayout::IPageLayoutPtr>{fullPage})};
        for (; link < r.links.size() && r.links[link]->pageLayoutsGroupId <= id; ++link) {
            // Steps over links whose group id has no record. Without it they would be added to the
            // next higher group.
            if (r.links[link]->pageLayoutsGroupId != id) continue;
            auto found = std::lower_bound(r.layouts.begin(), r.layouts.end(), r.links[link]->pageLayoutId,
                                          [](const auto& l, int v) { return l->getRemoteId() < v; });
            // lower_bound gives the first id not below the one wanted, so equality has to be
            // checked: a link to 5020 reaches the end of the list and is skipped.
            if (found == r.layouts.end() || (*found)->getRemoteId() != r.links[link]->pageLayoutId) continue;
            const int holders = (*found)->numHolders();
            // A linear search is enough, since the layouts have only 1 to 6 holders and a group
            // thus has at most six buckets.
            auto bucket = std::find_if(buckets.begin(), buckets.end(), [holders](const auto& b) { return b->numHolders() == holders; });
            if (bucket == buckets.end())
                bucket = buckets.insert(buckets.end(), std::make_shared<layout::pageLayout::PageLayoutOrganiser>(holders));
            (*bucket)->pageLayouts().push_back(*found);
        }
        std::vector<std::string> codes;
        // The walk runs for every group, whatever its type, so the position is right for the next
        // one; only the use of the codes depends on the type.
        for (; maincat < r.maincats.size() && r.maincats[maincat]->pageLayoutsGroupId <= id; ++maincat)
            if (r.maincats[maincat]->pageLayoutsGroupId == id) codes.push_back(r.maincats[maincat]->maincatCode);
        if (group->isMaincatType()) group->setLayoutOrganisers(std::move(buckets), std::move(codes));
        else group->setLayoutOrganisers(std::move(buckets));
    }
}

void BM_PageLayoutLinkingSlicedAgainstPlainLoop(benchmark::State& state) {
    util::concurrency::AsyncTaskExecutor::setExecutionTime(BUDGET_MS);
    std::vector<double> ratios, longestFrames;
    for (auto _ : state) {
        // Linking writes the organisers into the group objects, and a copy of Records shares those
        // objects through its pointers. Each side therefore builds its own records, outside the
        // timed part.
        const Records plain = makeRecords();
        const auto plainStart = std::chrono::steady_clock::now();
        plainLink(plain);
        const double plainMs = bench_frames::msSince(plainStart);

        const Records sliced = makeRecords();
        bool done = false;
        util::concurrency::AsyncTaskExecutor::schedule(std::make_shared<PageLayoutLinkingTask>(
            sliced.groups, sliced.layouts, sliced.links, sliced.maincats,
            [&done](const List<d::PageLayoutGroup>&) { done = true; }));
        // The callback refers to the local flag and must have fired before this iteration ends.
        const auto times = bench_frames::framesUntil(done);
        ratios.push_back(times.total / plainMs);
        longestFrames.push_back(times.longest);
    }
    bench_frames::reportSliced(state, ratios, longestFrames, BUDGET_MS);
    // Only shown beside the results; nothing here compares the ratio with it.
    state.counters["goal_ratio"] = 1.5;
}

}  // namespace

BENCHMARK(BM_PageLayoutLinkingSlicedAgainstPlainLoop)->Unit(benchmark::kMillisecond)->Iterations(15);

BENCHMARK_MAIN();
