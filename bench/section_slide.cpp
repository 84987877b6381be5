// A section push and its pop inside the tablet's multi-section screen (the
// account stand-in, its address entry pushed over the address book) against
// full redraws of the same screen standing still, frame for frame, side by
// side in one run on the virtual clock: every frame of the slide (engine
// pass and stage render) over a frame that redraws the whole stage and
// every view of the screen. Goal: at most 1.5 times. Also the longest frame
// of a scripted walk of full screens (every slide push, cover and pop of
// flows and screens) against the 20 ms transition budget, the maximum over
// every repetition. Counters:
//   ratio_min/_med         slide frames over redraw frames, per repetition
//   longest_frame_ms_*     the walk's longest frame per repetition
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <vector>

#include "FrameRuns.h"
#include "PairedRuns.h"
#include "mobile/module/navigation/NavRegistry.h"
#include "mobile/module/ui/AppScreens.h"
#include "mobile/module/ui/MultiSectionController.h"

namespace {

using mobile::module::navigation::NavData;
using mobile::module::navigation::NavProcess;
using mobile::module::ui::MultiSectionController;

constexpr double TRANSITION_BUDGET_MS = 20;

// The account screen with its sections, as the account flow shows it.
class SectionsFlow : public NavProcess {
public:
    using NavProcess::NavProcess;
    using NavProcess::pop;
    using NavProcess::presentAlert;
    using NavProcess::push;
    void start() override { push("AccountController"); }
    void navigateBack() override { pop(); }

protected:
    void onNavControllerCreated(mobile::module::navigation::NavViewController& controller, bool) override {
        if (auto* sections = dynamic_cast<MultiSectionController*>(&controller))
            sections->init("accountAddressBook", "AddressBookController");
    }
};

// The running composition of the navigation tests, driven from here.
class Harness : public mobile::module::ui::test::AppScreens {
public:
    void TestBody() override {}
    void open() {
        SetUp();
        start(mobile::module::ui::test::TABLET);
        stage->setAutoRender(true);
        mobile::module::navigation::mapProcess<SectionsFlow>(*injector, "SectionsFlow");
        manager->setCurrentProcess("SectionsFlow", false, true);
        settle();
    }
    void close() { TearDown(); }
    std::shared_ptr<MultiSectionController> sections() {
        return std::dynamic_pointer_cast<MultiSectionController>(manager->topController());
    }
    void frame() { frames(1); }
    using AppScreens::manager;
    using AppScreens::settle;
    using AppScreens::stage;
};

void invalidateAll(const ui::view::ViewPtr& view) {
    if (!view) return;
    view->invalidateDisplay();
    if (auto container = std::dynamic_pointer_cast<ui::view::ViewContainer>(view))
        for (unsigned i = 0; i < container->numChildren(); ++i) invalidateAll(container->getViewAt(i));
}

double cpuMs(const std::function<void()>& fn) {
    const double start = bench::threadCpuNs();
    fn();
    return (bench::threadCpuNs() - start) / 1e6;
}

// One push and its pop inside the section, frames counted; CPU ms in all.
double slideInSection(Harness& h, int& frames) {
    auto screen = h.sections();
    frames = 0;
    return cpuMs([&] {
        screen->push("AddressBookEntryController");
        while (screen->isSliding() || frames < 2) {
            h.frame();
            ++frames;
        }
        screen->pop();
        while (screen->isSliding()) {
            h.frame();
            ++frames;
        }
    });
}

// The same number of frames of the standing screen, each redrawn whole.
double redrawWhole(Harness& h, int frames) {
    auto view = h.manager->topController()->view();
    return cpuMs([&] {
        for (int i = 0; i < frames; ++i) {
            invalidateAll(view);
            h.stage->invalidateAll();
            h.frame();
        }
    });
}

// A walk of full screens: a slide push and its pop, a presented screen's
// cover and its pop, a screen in an alert and its close; the longest frame
// (wall ms) of all of them.
double longestFrameOfAWalk(Harness& h) {
    double longest = 0;
    auto runFrames = [&] {
        for (int i = 0; i < 400 && (h.manager->isTransitioning() || ui::UIEngine::sharedEngine().isRunningTransitions()); ++i) {
            const auto start = std::chrono::steady_clock::now();
            h.frame();
            longest = std::max(longest, bench_frames::msSince(start));
        }
    };
    auto flow = std::dynamic_pointer_cast<SectionsFlow>(h.manager->activeProcess());
    flow->push("CustomerDetailsController");
    runFrames();
    flow->pop();
    runFrames();
    h.manager->presentController("OrdersController");
    runFrames();
    h.manager->activeProcess()->navigateBack();
    runFrames();
    auto section = h.sections();
    section->push("AddressBookEntryController");
    runFrames();
    section->pop();
    runFrames();
    return longest;
}

void BM_SectionSlide(benchmark::State& state) {
    Harness h;
    h.open();
    int frames = 0;
    slideInSection(h, frames);
    std::vector<double> ratios, longest;
    for (auto _ : state) {
        auto result = bench::runPaired([&] { return redrawWhole(h, frames) * 1e6 / frames; },
                                       [&] {
                                           int counted = 0;
                                           double ms = slideInSection(h, counted);
                                           return ms * 1e6 / counted;
                                       },
                                       11);
        ratios.push_back(result.ratio.median);
        bench::report(state, result, "section push and pop frame / whole redraw frame", "at most 1.5");
        longest.push_back(longestFrameOfAWalk(h));
    }
    bench_stats::report(state, "longest_frame_ms", longest);
    state.counters["longest_frame_ms_max"] = *std::max_element(longest.begin(), longest.end());
    state.counters["frame_budget_ms"] = TRANSITION_BUDGET_MS;
    state.counters["slide_frames"] = frames;
    h.close();
}

}  // namespace

BENCHMARK(BM_SectionSlide)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
