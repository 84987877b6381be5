// The home screen's first frame on a warm start against the demo backend:
// the loop thread's CPU time from "startupComplete" to the end of the first
// frame that shows the home screen with its main-category grid laid out,
// against a full redraw of that same finished screen (the whole stage
// invalidated and drawn), side by side on a 1080x1920 phone stage. Also
// counted on each start: the frames from "startupComplete" until the last
// tile picture shows, and the longest of them (CPU time) with the engine's
// budget at that frame (20 ms in a transition, else 33.3 ms).
//
// The database is made once by a first (cold) start; every measured start
// reads the stock from it. Frames are paced at the engine's frame rate as
// the program's loop paces them; between frames the loop polls transfers
// and file work and idles as the program's loop does (so the measured CPU
// time holds no busy waiting).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "PairedRuns.h"
#include "PairedStats.h"
#include "common/util/io/FileUtil.h"
#include "common/util/logging/Log.h"
#include "demo/AppFolders.h"
#include "demo/BackendProcess.h"
#include "mobile/BrisolaMobileApp.h"
#include "mobile/ane/CorvaneExtension.h"
#include "mobile/controller/asset/GraphicAssetsManagerImpl.h"
#include "mobile/controller/startup/events/StartupEvent.h"
#include "mobile/model/app/AppInvocationState.h"
#include "mobile/module/ApplicationModule.h"
#include "mobile/module/home/HomeScreenController.h"
#include "mobile/module/navigation/NavManager.h"
#include "mobile/startup/ProcessEvents.h"
#include "platform/core/FrameLoop.h"
#include "platform/display/Stage.h"
#include "platform/io/Folders.h"
#include "platform/io/SharedObject.h"
#include "platform/net/HttpClient.h"
#include "ui/UIEngine.h"
#include "ui/view/ImageLoader.h"
#include "util/system/DeviceScreen.h"

namespace {

namespace fs = std::filesystem;
using mobile::controller::startup::events::StartupEvent;
using mobile::module::home::HomeScreenController;
using mobile::module::home::MaincatView;
using SteadyClock = std::chrono::steady_clock;

constexpr int STAGE_WIDTH = 1080;
constexpr int STAGE_HEIGHT = 1920;
constexpr double PHONE_DPI = 440;  // a five-inch phone
constexpr double TRANSITION_BUDGET_MS = 20;
constexpr double FRAME_BUDGET_MS = 33.3;

struct StartFigures {
    double toFirstHomeFrameNs = 0;
    int framesToLastTile = 0;
    double longestFrameMs = 0;
    double budgetMs = 0;
};

class WarmStarts {
public:
    WarmStarts() {
        demo_tests::useFoldersFor(backend_, scratch_);
        util::system::DeviceScreen::simulateDevice(PHONE_DPI, STAGE_WIDTH, STAGE_HEIGHT);
        util::system::DeviceScreen::setScreenSizeExtremities(4, 5);
        auto& library = *mobile::controller::asset::GraphicAssetsManagerImpl::instance();
        library.load(platform::Folders::application() / "style/assets/default.gfxlib", {});
        while (library.isLoading()) platform::FrameLoop::main().turn(false);
        start();  // cold: the stock download fills the database and the picture files
    }
    ~WarmStarts() {
        stop();
        platform::Folders::reset();
        fs::remove_all(scratch_);
    }

    // A new application on a new stage, up to its finished home screen.
    StartFigures start() {
        stop();
        ui::UIEngine::sharedEngine().resetForTesting();
        mobile::ane::CorvaneExtension::resetForTesting();
        mobile::model::app::AppInvocationState::resetProcessForTesting();
        ui::view::ImageLoader::resetForTesting();
        stage_ = std::make_shared<platform::Stage>(STAGE_WIDTH, STAGE_HEIGHT, &platform::FrameLoop::main());
        app_ = mobile::BrisolaMobileApp::create(*stage_, std::make_shared<mobile::module::ApplicationModule>());
        StartFigures figures;
        double startedAt = -1;
        bool homeFrameSeen = false;
        auto complete = app_->context()->eventDispatcher().subscribe(
            StartupEvent::STARTUP_COMPLETE, [&](platform::Event&) { startedAt = bench::threadCpuNs(); }, 1);
        mobile::startup::ProcessEvents::invoke("standard", {});
        auto& loop = platform::FrameLoop::main();
        auto nextFrame = SteadyClock::now();
        while (!finished()) {
            if (SteadyClock::now() < nextFrame) {
                loop.turn(false);
                // Idle as the program's loop does: its waiting costs no CPU.
                loop.waitForWork(std::chrono::duration<double, std::milli>(nextFrame - SteadyClock::now()).count());
                continue;
            }
            nextFrame = SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(
                                                 std::chrono::duration<double, std::milli>(loop.frameDurationMs()));
            const bool inTransition = navigation() && navigation()->isTransitioning();
            const double before = bench::threadCpuNs();
            loop.turn(true);
            const double after = bench::threadCpuNs();
            if (startedAt < 0) continue;
            ++figures.framesToLastTile;
            const double frameMs = (after - before) / 1e6;
            if (frameMs > figures.longestFrameMs) {
                figures.longestFrameMs = frameMs;
                figures.budgetMs = inTransition ? TRANSITION_BUDGET_MS : FRAME_BUDGET_MS;
            }
            if (!homeFrameSeen && homeGridShown()) {
                homeFrameSeen = true;
                figures.toFirstHomeFrameNs = after - startedAt;
            }
        }
        return figures;
    }
    // The finished screen drawn again whole.
    void redraw() {
        stage_->invalidateAll();
        stage_->render();
    }

private:
    std::shared_ptr<mobile::module::navigation::NavManager> navigation() const {
        return app_ ? app_->context()->injector().tryGet<mobile::module::navigation::NavManager>() : nullptr;
    }
    std::shared_ptr<HomeScreenController> home() const {
        auto nav = navigation();
        return nav ? std::dynamic_pointer_cast<HomeScreenController>(nav->topController()) : nullptr;
    }
    // The home screen is on the stage with tiles laid out in its grid.
    bool homeGridShown() const {
        auto h = home();
        if (!h || !h->hasView() || !h->view()->renderedView() || !h->homeContent) return false;
        auto& grid = h->homeContent->maincatsList;
        return grid && grid->numChildren() > 0 && grid->getViewAt(0)->renderedView();
    }
    // The home is enabled, no transition runs and every tile's picture shows.
    bool finished() const {
        auto h = home();
        if (!h || !h->isEnabled() || navigation()->isTransitioning() || ui::UIEngine::sharedEngine().isRunningTransitions())
            return false;
        auto& grid = h->homeContent->maincatsList;
        if (!grid || grid->numChildren() == 0) return false;
        for (unsigned i = 0; i < grid->numChildren(); ++i) {
            auto tile = std::dynamic_pointer_cast<MaincatView>(grid->getViewAt(i));
            if (!tile || !tile->imageView->image() || tile->imageView->isFadingIn() ||
                tile->imageView->isWaitingForRaster())
                return false;
        }
        return ui::view::ImageLoader::queueLength() == 0 && !ui::view::ImageLoader::isWorking();
    }
    void stop() {
        if (!app_) return;
        app_.reset();
        for (int i = 0; i < 20; ++i) platform::FrameLoop::main().turn(false);
        stage_.reset();
        platform::SharedObject::closeAll();
    }

    demo_tests::BackendProcess backend_;
    fs::path scratch_ = fs::temp_directory_path() / ("brisola-bench-home-" + std::to_string(::getpid()));
    std::shared_ptr<platform::Stage> stage_;
    std::shared_ptr<mobile::BrisolaMobileApp> app_;
};

void HomeFirstFrame(benchmark::State& state) {
    common::util::logging::Log::setDisabled(getenv("BRISOLA_BENCH_LOG") == nullptr);
    WarmStarts starts;
    std::vector<double> frames, longest, budgets;
    for (auto _ : state) {
        starts.start();  // the finished screen the first redraw draws
        auto result = bench::runPaired(
            [&] { return bench::nsPerCall([&] { starts.redraw(); }); },
            [&] {
                auto figures = starts.start();
                frames.push_back(figures.framesToLastTile);
                longest.push_back(figures.longestFrameMs);
                budgets.push_back(figures.budgetMs);
                return figures.toFirstHomeFrameNs;
            },
            9);
        bench::report(state, result, "startupComplete to the first home frame / full redraw of the home", "at most 1.5");
    }
    bench_stats::report(state, "frames_to_last_tile", frames);
    bench_stats::report(state, "longest_frame_ms", longest);
    bench_stats::report(state, "budget_of_longest_frame_ms", budgets);
    std::printf("frames to the last tile picture: median %.0f; longest frame median %.1f ms (max %.1f ms) against "
                "budget %.1f ms\n",
                bench_stats::median(frames), bench_stats::median(longest),
                *std::max_element(longest.begin(), longest.end()), bench_stats::median(budgets));
    common::util::logging::Log::setDisabled(false);
}

}  // namespace

BENCHMARK(HomeFirstFrame)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
