// A slide push and its pop between two full screens, each a 20-row list of
// the application's label rows in its navigation frame, on a 1080 x 1920 phone stage, against the
// floor: full redraws of the same two screens standing still, as many frames
// as the two slides take. Each frame moves the virtual clock one frame,
// turns the frame loop and renders the stage; only the floor invalidates the
// whole stage first. The two sides alternate in one process (PairedRuns.h);
// times are the thread's CPU time per frame.
//   ratio_{min,med}            slide frame / full redraw frame (goal: at most 1.5)
//   longest_slide_frame_ms_*   the longest slide frame of a repetition
//   frame_budget_ms            20
//   frames_per_round_trip      frames of one push and its pop
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "PairedRuns.h"
#include "mobile/module/navigation/NavProcess.h"
#include "mobile/module/navigation/NavRegistry.h"
#include "mobile/module/ui/AppScreens.h"
#include "mobile/module/ui/NavScreenController.h"
#include "mobile/module/ui/OptionViews.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/ListAdapter.h"
#include "mobile/ui/view/ListConfig.h"
#include "platform/framework/Injector.h"
#include "ui/layout/LinearLayout.h"
#include "ui/view/ListView.h"

namespace {

namespace navigation = mobile::module::navigation;
using mobile::module::ui::NavScreenController;
using mobile::module::ui::LabelOptionView;
using mobile::module::ui::test::AppScreens;
using mobile::module::ui::test::Device;

constexpr Device kPhone{"phone", 5.5, true, 401, 1080, 1920};
constexpr int kRows = 20;
constexpr double kFrameBudgetMs = 20;

// A full screen whose content is a list of kRows label rows.
class ListScreen : public NavScreenController {
public:
    BRISOLA_NAV_CLASS(ListScreen, NavScreenController)
    using NavScreenController::NavScreenController;

protected:
    std::optional<std::string> title() const override { return std::string("Options"); }
    ::ui::view::ViewPtr createContentView() override {
        auto layout = std::make_shared<::ui::layout::LinearLayout>(::ui::layout::Layout::FILL_AVAILABLE,
                                                                   ::ui::layout::Layout::FILL_AVAILABLE);
        layout->scrollDirection = ::ui::layout::Layout::SCROLL_VERTICAL;
        auto list = std::make_shared<::ui::view::ListView>(layout, nullptr);
        auto adapter = controllerInjector().get<mobile::ui::view::ListAdapter>();
        adapter->setConfig(
            mobile::ui::view::ListConfig(mobile::ui::view::ClassRegistry::shared().of<LabelOptionView>()));
        auto items = std::make_shared<mobile::ui::view::ItemList>();
        for (int i = 1; i <= kRows; ++i) items->push_back(::ui::view::AdapterItem("Option row " + std::to_string(i)));
        adapter->setItems(items);
        list->setAdapter(adapter);
        return list;
    }
};

// Shows the first list; any answer slides the second one in, back slides it out.
class TwoListsProcess : public navigation::NavProcess {
public:
    BRISOLA_NAV_CLASS(TwoListsProcess, NavProcess)
    using NavProcess::NavProcess;
    void start() override { push("FirstListScreen", false); }
    void continueWithData(const navigation::NavData& = {}) override { push("SecondListScreen"); }
    void navigateBack() override { pop(); }
};

// The application's screens as its tests run them, on the bench's phone.
class Screens : public AppScreens {
public:
    void TestBody() override {}

    void open() {
        SetUp();
        start(kPhone);
        navigation::mapScreen<ListScreen>(*injector, "FirstListScreen");
        navigation::mapScreen<ListScreen>(*injector, "SecondListScreen");
        navigation::mapProcess<TwoListsProcess>(*injector);
        manager->setCurrentProcess("TwoListsProcess", false, true);
        settleAndRender();
    }
    void close() { TearDown(); }

    // One frame: the clock, the loop and the stage's render, on the thread's CPU clock (ns).
    double frame(bool redrawAll) {
        const double begin = bench::threadCpuNs();
        frames(1);
        if (redrawAll) stage->invalidateAll();
        stage->render();
        return bench::threadCpuNs() - begin;
    }
    void settleAndRender() {
        settle();
        stage->render();
    }

    // The push and the pop, frame by frame; the mean frame (ns).
    double roundTrip() {
        std::vector<double> times;
        active()->continueWithData();
        while (manager->isTransitioning()) times.push_back(frame(false));
        settleAndRender();
        active()->navigateBack();
        while (manager->isTransitioning()) times.push_back(frame(false));
        settleAndRender();
        framesPerRoundTrip = static_cast<int>(times.size());
        longestMs = *std::max_element(times.begin(), times.end()) / 1e6;
        double sum = 0;
        for (double t : times) sum += t;
        return sum / static_cast<double>(times.size());
    }
    // As many full redraws of the two screens standing still (the second one
    // slid in and out untimed); the mean frame (ns).
    double standingStill() {
        const int half = std::max(1, framesPerRoundTrip / 2);
        double sum = 0;
        for (int i = 0; i < half; ++i) sum += frame(true);
        active()->continueWithData();
        settleAndRender();
        for (int i = 0; i < half; ++i) sum += frame(true);
        active()->navigateBack();
        settleAndRender();
        return sum / (2.0 * half);
    }

    int framesPerRoundTrip = 0;
    double longestMs = 0;
};

void BM_SlideAgainstStandingStill(benchmark::State& state) {
    for (auto _ : state) {
        Screens screens;
        screens.open();
        std::vector<double> longest;
        auto result = bench::runPaired([&] { return screens.standingStill(); },
                                       [&] {
                                           double mean = screens.roundTrip();
                                           longest.push_back(screens.longestMs);
                                           return mean;
                                       });
        bench::report(state, result, "slide push and pop / full redraws standing still (1080x1920, 20 rows)",
                      "at most 1.5");
        bench_stats::report(state, "longest_slide_frame_ms", longest);
        state.counters["frame_budget_ms"] = kFrameBudgetMs;
        state.counters["frames_per_round_trip"] = screens.framesPerRoundTrip;
        std::printf("longest slide frame: min %.2f ms, median %.2f ms; budget %.0f ms\n",
                    bench_stats::minimum(longest), bench_stats::median(longest), kFrameBudgetMs);
        screens.close();
    }
}
BENCHMARK(BM_SlideAgainstStandingStill)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
