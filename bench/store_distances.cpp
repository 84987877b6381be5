// The distance screen's handling of one location result for 10,000 stores.
//
//  - BM_LocationResultAgainstPlainLoop: the stores measured from the position
//    (great-circle distances, the stores without coordinates set aside, a
//    stable sort nearest first) and then filtered to the 20 km range, against
//    a plain loop computing the same haversine distances over an array of
//    coordinates and sorting (distance, index) pairs with std::stable_sort.
//    Both sides alternate in this process; counters give the ratio
//    (ours / plain loop, goal at most 1.5) and both sides' time per result.
//  - BM_LocationResultFrame: the same result on the real distance screen's
//    views (the shipped phone layouts, the store rows of the list) on a
//    1080 x 1920 phone stage: the frame that measures, filters and hands the
//    listed stores to the list, and the frames after it until the list is
//    drawn. Counters: the longest of those frames (min and median over the
//    iterations) against the 33.3 ms budget of a 30 fps frame.
//
// The stores lie around Auckland and Sydney (about one in fifty without
// coordinates), the positions alternate between two places so every result
// reorders the list.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "PairedRuns.h"
#include "PairedStats.h"
#include "common/util/io/FileUtil.h"
#include "common/util/logging/Log.h"
#include "mobile/model/domain/Store.h"
#include "mobile/module/store/StoreDistances.h"
#include "mobile/module/store/StoreViews.h"
#include "mobile/module/ui/OptionViews.h"
#include "mobile/ui/layout/IUILayoutStyleProvider.h"
#include "mobile/ui/support/GraphicFileAssets.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/ListAdapter.h"
#include "mobile/ui/view/ToolkitClasses.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "ui/UIEngine.h"
#include "util/system/DeviceScreen.h"

namespace {

using mobile::module::store::Stores;

constexpr int STORE_COUNT = 10000;
constexpr double RANGE_KM = 20;
constexpr double FRAME_BUDGET_MS = 1000.0 / 30;
constexpr int STAGE_WIDTH = 1080;
constexpr int STAGE_HEIGHT = 1920;

struct Place {
    double latitude;
    double longitude;
};
constexpr Place POSITIONS[] = {{-36.85, 174.76}, {-33.87, 151.21}};

Stores makeStores() {
    std::mt19937 random(38);
    std::normal_distribution<double> spread(0, 0.6);
    std::uniform_int_distribution<int> fifty(0, 49);
    Stores stores;
    stores.reserve(STORE_COUNT);
    for (int i = 0; i < STORE_COUNT; ++i) {
        const Place& around = POSITIONS[i % 2];
        auto store = std::make_shared<mobile::model::domain::Store>("1 Queen Street", "Photo store " + std::to_string(i),
                                                                    i % 2 ? "Australia" : "New Zealand",
                                                                    i % 2 ? "AU" : "NZ");
        store->suburb = "Suburb " + std::to_string(i % 97);
        store->state = i % 2 ? "NSW" : "AUK";
        store->postCode = std::to_string(1000 + i % 900);
        if (fifty(random) == 0) {
            store->latitude = store->longitude = std::nan("");
        } else {
            store->latitude = around.latitude + spread(random);
            store->longitude = around.longitude + spread(random);
        }
        stores.push_back(std::move(store));
    }
    return stores;
}

const Stores& stores() {
    static const Stores all = makeStores();
    return all;
}

// The floor: the same distances over a plain array, sorted as pairs.
double haversine(double lat1, double lon1, double lat2, double lon2) {
    constexpr double kDeg = 0.017453292519943295;
    const double dLat = (lat2 - lat1) * kDeg, dLon = (lon2 - lon1) * kDeg;
    const double s1 = std::sin(dLat / 2), s2 = std::sin(dLon / 2);
    const double a = s1 * s1 + std::cos(lat1 * kDeg) * std::cos(lat2 * kDeg) * s2 * s2;
    return 6371 * 2 * std::atan2(std::sqrt(a), std::sqrt(1 - a));
}

void BM_LocationResultAgainstPlainLoop(benchmark::State& state) {
    std::vector<Place> coordinates;
    for (const auto& s : stores()) coordinates.push_back({s->latitude, s->longitude});
    std::vector<std::pair<double, std::size_t>> pairs;
    int turn = 0;
    std::size_t sink = 0;
    auto plain = [&] {
        const Place& from = POSITIONS[++turn % 2];
        pairs.clear();
        pairs.reserve(coordinates.size());
        for (std::size_t i = 0; i < coordinates.size(); ++i)
            pairs.emplace_back(haversine(from.latitude, from.longitude, coordinates[i].latitude, coordinates[i].longitude), i);
        std::stable_sort(pairs.begin(), pairs.end());
        sink += pairs.front().second;
    };
    auto ours = [&] {
        const Place& from = POSITIONS[++turn % 2];
        const Stores measured = mobile::module::store::measureFrom(stores(), from.latitude, from.longitude);
        const Stores listed = mobile::module::store::withinRange(measured, RANGE_KM);
        sink += listed.size();
    };
    bench::PairedResult result;
    for (auto _ : state)
        result = bench::runPaired([&] { return bench::nsPerCall(plain); }, [&] { return bench::nsPerCall(ours); });
    benchmark::DoNotOptimize(sink);
    bench::report(state, result, "location result / plain haversine loop", "at most 1.5");
}
BENCHMARK(BM_LocationResultAgainstPlainLoop)->Iterations(1)->Unit(benchmark::kMillisecond);

// The distance screen's views on a started engine: the shipped layouts of a
// phone, the store rows in the screen's list.
struct Screen {
    platform::ScopedVirtualClock clock{0};
    std::shared_ptr<platform::Stage> stage;
    std::shared_ptr<platform::Sprite> appRoot;
    std::shared_ptr<mobile::ui::view::ViewInflater> inflater;
    std::shared_ptr<mobile::module::store::LocationBasedStoreSelection> content;
    std::shared_ptr<mobile::ui::view::ListAdapter> adapter;

    Screen() {
        common::util::logging::Log::setDisabled(true);
        // A 4.6-inch phone of 1080 x 1920 pixels.
        util::system::DeviceScreen::simulateDevice(480, STAGE_WIDTH, STAGE_HEIGHT);
        util::system::DeviceScreen::setScreenSizeExtremities(4, 5);
        common::util::io::FileUtil::setApplicationDirectory(std::filesystem::path(BRISOLA_SOURCE_DIR) / "app");
        stage = std::make_shared<platform::Stage>(STAGE_WIDTH, STAGE_HEIGHT);
        appRoot = std::make_shared<platform::Sprite>();
        stage->addChild(appRoot);
        ui::UIEngine::sharedEngine().init(appRoot, false, 12, 30, 50);
        inflater = std::make_shared<mobile::ui::view::ViewInflater>(
            mobile::ui::support::GraphicFileAssets::fromApplicationFolder(), mobile::ui::view::toolkitComponents());
        mobile::ui::layout::BrisolaLayoutStyleProvider provider;
        inflater->load(provider.getLayout(), provider.getStyle(std::nullopt));
        mobile::module::ui::defineOptionViews(mobile::ui::view::ClassRegistry::shared());
        mobile::module::store::defineStoreViews();
        content = inflater->inflate<mobile::module::store::LocationBasedStoreSelection>();
        if (content->noStoresView) content->noStoresView->setVisible(false);  // stores are listed
        adapter = std::make_shared<mobile::ui::view::ListAdapter>(*inflater);
        adapter->setConfig(mobile::ui::view::ListConfig(
            mobile::ui::view::ClassRegistry::shared().of<mobile::module::store::StoreView>()));
        content->storesList->setAdapter(adapter);
        ui::UIEngine::sharedEngine().addContentViewAt(content);
        platform::FrameLoop::main().stepFrames(3);
    }

    // The frame handling the result and the frames after it until nothing
    // is left to draw; the longest of them (ms).
    double longestFrameOfResult(const Place& from) {
        auto& loop = platform::FrameLoop::main();
        double longest = 0;
        auto timed = [&](const std::function<void()>& work) {
            const auto start = std::chrono::steady_clock::now();
            work();
            loop.stepFrames(1);
            longest = std::max(longest,
                               std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        };
        timed([&] {
            const Stores measured = mobile::module::store::measureFrom(stores(), from.latitude, from.longitude);
            auto items = std::make_shared<mobile::ui::view::ItemList>();
            for (const auto& store : mobile::module::store::withinRange(measured, RANGE_KM))
                items->push_back(mobile::module::store::storeItem(store));
            adapter->setItems(std::move(items), true);
        });
        for (int i = 0; i < 4; ++i) timed([] {});
        return longest;
    }
};

void BM_LocationResultFrame(benchmark::State& state) {
    static Screen screen;
    std::vector<double> longest;
    int turn = 0;
    screen.longestFrameOfResult(POSITIONS[0]);  // the rows and their styles made once
    for (auto _ : state) longest.push_back(screen.longestFrameOfResult(POSITIONS[++turn % 2]));
    bench_stats::report(state, "longest_frame_ms", longest);
    state.counters["frame_budget_ms"] = FRAME_BUDGET_MS;
    state.counters["listed_stores"] = static_cast<double>(screen.adapter->getCount());
}
BENCHMARK(BM_LocationResultFrame)->Iterations(21)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
