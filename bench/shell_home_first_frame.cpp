// The home screen on a warm start against the demo backend, as the customer
// waits for it: the wall time from "startupComplete" to the end of the first
// frame that shows the home screen with its main-category grid laid out, and
// to the end of the frame that finishes the home (no transition, every tile
// picture and every best-seller picture on display drawn, no picture still
// on its way). The first frame is against a floor that decodes the home's
// picture files (those the loader read from "startupComplete" on: the
// splash's logo was read before it; the copies the loader read, at the size
// they were made for) with the program's decoder and draws them with cairo
// at the size the views show them, in the order the loader read them, on a
// 1080x1920 surface. The finished home is against the same pictures paced
// as the home paces them: the first frame's floor, the 0.35 s transition,
// then each picture in frames of the engine's rate with the next two frames
// after it, and a 0.2 s fade. The two
// sides run in turn in one process (floor, start, then start, floor, ...).
// Also counted on each start: the frames from "startupComplete" to the
// finished home, the pictures loaded, and the longest frame (CPU time) with
// the engine's budget at that frame: the frame's time at the frame rate in
// force when it began (20 ms in a transition at 50 frames a second, 33 ms
// while the home animates at 30, 83 ms at the idle rate of 12, whose frames
// the raster queue may fill to nine tenths).
// The longest frame of all starts is also told with its place (the start,
// the frame from "startupComplete", its time after it) and its CPU time split
// into the program's own (user) and the system's, with the page faults it
// took: a frame long in system time with many faults waited on memory, not on
// the program's work (the split is counted in the system's ticks of a few ms,
// so it tells only of a long frame; the faults are counted exactly).
// BRISOLA_BENCH_LONG_FRAMES=MS prints every frame of more than MS ms of CPU
// time the same way.
//
// The database is made once by a first (cold) start; every measured start
// reads the stock from it. Frames are paced at the engine's frame rate as
// the program's loop paces them; between frames the loop polls transfers
// and file work and idles as the program's loop does.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <sys/resource.h>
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
#include "mobile/module/product/bestsellers/BestSellersController.h"
#include "mobile/module/product/view/ProductView.h"
#include "platform/display/ImageCodec.h"
#include "ui/view/ImageFileLoader.h"
#include "ui/view/ImageLoader.h"
#include "ui/view/ImageView.h"
#include "util/system/DeviceScreen.h"

#include <cairo.h>

namespace {

namespace fs = std::filesystem;
using mobile::controller::startup::events::StartupEvent;
using mobile::module::home::HomeScreenController;
using mobile::module::home::MaincatView;
using SteadyClock = std::chrono::steady_clock;

constexpr int STAGE_WIDTH = 1080;
constexpr int STAGE_HEIGHT = 1920;
constexpr double PHONE_DPI = 440;  // a five-inch phone

// A picture file the loader read, and the size of the view it was for.
struct PictureLoad {
    std::string address;
    int width = 0;
    int height = 0;
};

// The program's loader of picture files, noting what it is asked to read.
class NotingLoader : public ui::view::IImageContentLoader {
public:
    explicit NotingLoader(std::vector<PictureLoad>& loads) : loads_(loads) {}
    void load(const std::string& url, Handlers handlers) override {
        auto head = ui::view::ImageLoader::head();
        loads_.push_back({url, head ? head->layoutWidth() : 0, head ? head->layoutHeight() : 0});
        inner_.load(url, std::move(handlers));
    }
    void unload() override { inner_.unload(); }

private:
    std::vector<PictureLoad>& loads_;
    ui::view::ImageFileLoader inner_;
};

struct StartFigures {
    std::size_t loadsBeforeStart = 0;
    int framesToFirstHomeFrame = 0;       // frames from "startupComplete", that one included
    double cpuToFirstHomeFrameMs = 0;     // the CPU time of those frames
    std::size_t picturesReadAtFirstHomeFrame = 0;  // pictures read before "startupComplete" (the splash's)
    double toFirstHomeFrameNs = 0;  // wall time
    double toFinishedHomeNs = 0;    // wall time
    int framesToFinishedHome = 0;
    double longestFrameMs = 0;      // CPU time
    double budgetMs = 0;
    struct FrameCost {
        double userMs = 0, systemMs = 0;
        long faults = 0;  // minor and major
        int frame = 0;    // from "startupComplete", 1 the first
        double atMs = 0;  // the frame's end, after "startupComplete" (wall)
        double budgetMs = 0;  // the frame's time at the rate in force
    } longestFrame;
    std::vector<PictureLoad> loads;
};

struct ThreadUsage {
    double userMs = 0, systemMs = 0;
    long faults = 0;
};

ThreadUsage threadUsage() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return {usage.ru_utime.tv_sec * 1e3 + usage.ru_utime.tv_usec / 1e3,
            usage.ru_stime.tv_sec * 1e3 + usage.ru_stime.tv_usec / 1e3, usage.ru_minflt + usage.ru_majflt};
}

double wallNs() {
    return static_cast<double>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(SteadyClock::now().time_since_epoch()).count());
}

// The floor: the same files decoded one after another and drawn at their
// views' sizes, in the same order, on a stage-sized surface; the time of
// each picture goes to `each` when given.
double floorNs(const std::vector<PictureLoad>& loads, std::vector<double>* each = nullptr) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, STAGE_WIDTH, STAGE_HEIGHT);
    cairo_t* cr = cairo_create(surface);
    const double start = wallNs();
    int x = 0, y = 0;
    for (const auto& load : loads) {
        const double pictureStart = wallNs();
        struct Noted {
            std::vector<double>* each;
            double start;
            ~Noted() {
                if (each) each->push_back(wallNs() - start);
            }
        } noted{each, pictureStart};
        auto decoded = platform::ImageCodec::decodeFile(ui::view::ImageFileLoader::nativePathOf(load.address));
        if (!decoded.ok()) continue;
        auto* picture = decoded.bitmap->surface();
        const int w = load.width > 0 ? load.width : decoded.bitmap->width();
        const int h = load.height > 0 ? load.height : decoded.bitmap->height();
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, static_cast<double>(w) / decoded.bitmap->width(), static_cast<double>(h) / decoded.bitmap->height());
        cairo_set_source_surface(cr, picture, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        x += w;
        if (x >= STAGE_WIDTH) x = 0, y = (y + h) % STAGE_HEIGHT;
    }
    cairo_surface_flush(surface);
    const double elapsed = wallNs() - start;
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return elapsed;
}

// The home's pacing: the screen's transition, the frames a picture waits
// once it is read before it shows, and its fade.
constexpr double TRANSITION_MS = 350;
constexpr int FRAMES_AFTER_PICTURE = 2;
constexpr double FADE_MS = 200;
constexpr double ENGINE_FRAME_MS = 1000.0 / 30;

// The floor of the finished home: the floor of the first frame, then the
// transition, then the home's pictures one after another, each in frames of
// the engine's rate (30 a second) and the next two frames after it, then the
// last picture's fade.
double pacedFloorNs(double firstFrameFloorNs, const std::vector<double>& pictureNs) {
    double picturesMs = 0;
    for (double ns : pictureNs)
        picturesMs += std::max<double>(FRAMES_AFTER_PICTURE, std::ceil(ns / 1e6 / ENGINE_FRAME_MS)) * ENGINE_FRAME_MS;
    return firstFrameFloorNs + (TRANSITION_MS + picturesMs + FADE_MS) * 1e6;
}

// The pictures of the home itself: those read from "startupComplete" on
// (the splash's logo was read before it).
std::vector<PictureLoad> homeLoads(const StartFigures& figures) {
    return {figures.loads.begin() + static_cast<std::ptrdiff_t>(std::min(figures.loadsBeforeStart, figures.loads.size())),
            figures.loads.end()};
}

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
        StartFigures figures;
        ui::view::ImageLoader::setContentLoaderFactory(
            [&figures] { return std::make_shared<NotingLoader>(figures.loads); });
        stage_ = std::make_shared<platform::Stage>(STAGE_WIDTH, STAGE_HEIGHT, &platform::FrameLoop::main());
        app_ = mobile::BrisolaMobileApp::create(*stage_, std::make_shared<mobile::module::ApplicationModule>());
        double startedAt = -1;
        bool homeFrameSeen = false;
        auto complete = app_->context()->eventDispatcher().subscribe(
            StartupEvent::STARTUP_COMPLETE,
            [&](platform::Event&) {
                startedAt = wallNs();
                figures.loadsBeforeStart = figures.loads.size();
            },
            1);
        mobile::startup::ProcessEvents::invoke("standard", {});
        auto& loop = platform::FrameLoop::main();
        auto nextFrame = SteadyClock::now();
        auto frameStarted = nextFrame;
        auto frameAfter = [&loop](SteadyClock::time_point from) {
            return from + std::chrono::duration_cast<SteadyClock::duration>(
                              std::chrono::duration<double, std::milli>(loop.frameDurationMs()));
        };
        while (true) {
            // A faster frame rate (a transition starting) brings the next frame in, as the program's loop does.
            nextFrame = std::min(nextFrame, frameAfter(frameStarted));
            if (SteadyClock::now() < nextFrame) {
                loop.turn(false);
                // Idle as the program's loop does: its waiting costs no CPU.
                loop.waitForWork(std::chrono::duration<double, std::milli>(nextFrame - SteadyClock::now()).count());
                continue;
            }
            frameStarted = SteadyClock::now();
            nextFrame = frameAfter(frameStarted);
            const double budgetMs = ui::UIEngine::sharedEngine().frameDuration();
            const ThreadUsage usageBefore = threadUsage();
            const double before = bench::threadCpuNs();
            loop.turn(true);
            const double after = bench::threadCpuNs();
            const ThreadUsage usageAfter = threadUsage();
            const double now = wallNs();
            if (startedAt < 0) continue;
            ++figures.framesToFinishedHome;
            const double frameMs = (after - before) / 1e6;
            const StartFigures::FrameCost cost{usageAfter.userMs - usageBefore.userMs,
                                               usageAfter.systemMs - usageBefore.systemMs,
                                               usageAfter.faults - usageBefore.faults, figures.framesToFinishedHome,
                                               (now - startedAt) / 1e6, budgetMs};
            if (longFramesMs_ > 0 && frameMs > longFramesMs_) {
                std::printf("start %d: ", starts_);
                printFrame(frameMs, cost);
                std::printf("%s\n", homeFrameSeen ? "" : " (before the first home frame)");
            }
            if (frameMs > figures.longestFrameMs) {
                figures.longestFrameMs = frameMs;
                figures.budgetMs = budgetMs;
                figures.longestFrame = cost;
            }
            if (!homeFrameSeen) figures.cpuToFirstHomeFrameMs += frameMs;
            if (!homeFrameSeen && homeGridShown()) {
                homeFrameSeen = true;
                figures.framesToFirstHomeFrame = figures.framesToFinishedHome;
                figures.picturesReadAtFirstHomeFrame = figures.loads.size() - figures.loadsBeforeStart;
                figures.toFirstHomeFrameNs = now - startedAt;
            }
            if (homeFrameSeen && finished()) {
                figures.toFinishedHomeNs = now - startedAt;
                break;
            }
        }
        ui::view::ImageLoader::setContentLoaderFactory(nullptr);
        ++starts_;
        return figures;
    }

    // The number of the start `start()` makes next (0: the cold one).
    int startsMade() const { return starts_; }

    static void printFrame(double cpuMs, const StartFigures::FrameCost& cost) {
        std::printf("frame %d, %.0f ms after \"startupComplete\": %.1f ms CPU (user %.1f, system %.1f, %ld page faults) "
                    "of its %.0f ms",
                    cost.frame, cost.atMs, cpuMs, cost.userMs, cost.systemMs, cost.faults, cost.budgetMs);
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
    // Every row of the best-seller strip on display shows its picture.
    static bool bestSellersShown(const std::shared_ptr<ui::view::AdapterView>& grid) {
        auto strip = std::dynamic_pointer_cast<mobile::module::product::BestSellersContent>(grid->headerView());
        if (!strip || !strip->productsList || strip->productsList->numChildren() == 0) return false;
        for (unsigned i = 0; i < strip->productsList->numChildren(); ++i) {
            auto row = std::dynamic_pointer_cast<mobile::module::product::BaseProductView>(strip->productsList->getViewAt(i));
            if (!row || !row->visible()) continue;
            if (!row->imageView || !row->imageView->image() || row->imageView->isFadingIn() ||
                row->imageView->isWaitingForRaster())
                return false;
        }
        return true;
    }
    // The home is enabled, no transition runs, every tile's and every
    // best seller's picture shows and no picture is on its way.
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
        return bestSellersShown(grid) && ui::view::ImageLoader::queueLength() == 0 &&
               !ui::view::ImageLoader::isWorking();
    }
    void stop() {
        if (!app_) return;
        app_.reset();
        for (int i = 0; i < 20; ++i) platform::FrameLoop::main().turn(false);
        stage_.reset();
        platform::SharedObject::closeAll();
    }

    int starts_ = 0;
    const double longFramesMs_ = getenv("BRISOLA_BENCH_LONG_FRAMES") ? std::atof(getenv("BRISOLA_BENCH_LONG_FRAMES")) : 0;
    demo_tests::BackendProcess backend_;
    fs::path scratch_ = fs::temp_directory_path() / ("brisola-bench-home-" + std::to_string(::getpid()));
    std::shared_ptr<platform::Stage> stage_;
    std::shared_ptr<mobile::BrisolaMobileApp> app_;
};

void printFigures(const char* what, const std::vector<double>& values, double first, const char* goal) {
    std::printf("%s: median %.3f, min %.3f, max %.3f over %zu repetitions; first warm start %.3f%s%s\n", what,
                bench_stats::median(values), bench_stats::minimum(values), bench_stats::maximum(values),
                values.size(), first, goal[0] ? "; goal " : "", goal);
}

void HomeFirstFrame(benchmark::State& state) {
    common::util::logging::Log::setDisabled(getenv("BRISOLA_BENCH_LOG") == nullptr);
    WarmStarts starts;
    constexpr int REPETITIONS = 9;
    std::vector<double> pacedFloorMs, framesToFirst, cpuToFirst, picturesAtFirst;
    std::vector<double> firstRatios, finishedRatios, firstMs, finishedMs, floorMs, frames, longest, budgets, pictures;
    double firstOfFirst = 0, firstOfFinished = 0;
    // The longest frame of all measured starts, and where it was.
    StartFigures longestOfAll;
    int longestStart = 0;
    auto noteLongest = [&](const StartFigures& figures) {
        if (figures.longestFrameMs <= longestOfAll.longestFrameMs) return;
        longestOfAll = figures;
        longestStart = starts.startsMade() - 1;
    };
    for (auto _ : state) {
        // The process's first warm start, and the pictures its floor draws.
        auto figures = starts.start();
        noteLongest(figures);
        std::vector<PictureLoad> loads = homeLoads(figures);
        if (getenv("BRISOLA_BENCH_LIST_LOADS"))
            for (std::size_t i = 0; i < figures.loads.size(); ++i)
                std::printf("%s %s for %dx%d\n", i < figures.loadsBeforeStart ? "before start, not in the floor:" : "loaded",
                            figures.loads[i].address.c_str(), figures.loads[i].width, figures.loads[i].height);
        std::vector<double> each;
        const double firstFloor = floorNs(loads, &each);
        firstOfFirst = figures.toFirstHomeFrameNs / firstFloor;
        firstOfFinished = figures.toFinishedHomeNs / pacedFloorNs(firstFloor, each);
        for (int i = 0; i < REPETITIONS; ++i) {
            double floor = 0;
            each.clear();
            if (i % 2 == 0) {
                floor = floorNs(loads, &each);
                figures = starts.start();
            } else {
                figures = starts.start();
                floor = floorNs(loads, &each);
            }
            noteLongest(figures);
            loads = homeLoads(figures);
            firstRatios.push_back(figures.toFirstHomeFrameNs / floor);
            finishedRatios.push_back(figures.toFinishedHomeNs / pacedFloorNs(floor, each));
            pacedFloorMs.push_back(pacedFloorNs(floor, each) / 1e6);
            framesToFirst.push_back(figures.framesToFirstHomeFrame);
            cpuToFirst.push_back(figures.cpuToFirstHomeFrameMs);
            picturesAtFirst.push_back(static_cast<double>(figures.picturesReadAtFirstHomeFrame));
            firstMs.push_back(figures.toFirstHomeFrameNs / 1e6);
            finishedMs.push_back(figures.toFinishedHomeNs / 1e6);
            floorMs.push_back(floor / 1e6);
            frames.push_back(figures.framesToFinishedHome);
            longest.push_back(figures.longestFrameMs);
            budgets.push_back(figures.budgetMs);
            pictures.push_back(static_cast<double>(figures.loads.size()));
        }
    }
    bench_stats::report(state, "first_frame_over_floor", firstRatios);
    bench_stats::report(state, "finished_home_over_floor", finishedRatios);
    bench_stats::report(state, "first_frame_ms", firstMs);
    bench_stats::report(state, "finished_home_ms", finishedMs);
    bench_stats::report(state, "floor_ms", floorMs);
    bench_stats::report(state, "frames_to_finished_home", frames);
    bench_stats::report(state, "longest_frame_ms", longest);
    bench_stats::report(state, "pictures_loaded", pictures);
    bench_stats::report(state, "paced_floor_ms", pacedFloorMs);
    double load = 0;
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf", &load) != 1) load = 0;
        std::fclose(f);
    }
    printFigures("wall time startupComplete to the first home frame / decode+draw floor of the home's pictures",
                 firstRatios, firstOfFirst, "at most 1.5");
    printFigures("wall time startupComplete to the finished home / the same pictures paced (transition 0.35 s, "
                 "two frames after each picture, 0.2 s fade)",
                 finishedRatios, firstOfFinished, "about 1: the home keeps the pacing");
    bench_stats::report(state, "frames_to_first_home_frame", framesToFirst);
    bench_stats::report(state, "cpu_to_first_home_frame_ms", cpuToFirst);
    std::printf("paced floor median %.1f ms; the first home frame is frame %.0f from \"startupComplete\" (median), "
                "its frames' CPU median %.1f ms, home pictures read by then median %.0f; load %.1f\n",
                bench_stats::median(pacedFloorMs), bench_stats::median(framesToFirst), bench_stats::median(cpuToFirst),
                bench_stats::median(picturesAtFirst), load);
    std::printf("first home frame median %.1f ms, finished home median %.1f ms (max %.1f ms), floor median %.1f ms; "
                "pictures loaded median %.0f; frames to the finished home median %.0f; longest frame median %.1f ms "
                "(max %.1f ms) against budget %.1f ms\n",
                bench_stats::median(firstMs), bench_stats::median(finishedMs), bench_stats::maximum(finishedMs),
                bench_stats::median(floorMs), bench_stats::median(pictures), bench_stats::median(frames),
                bench_stats::median(longest), bench_stats::maximum(longest), bench_stats::median(budgets));
    std::printf("longest frame of all starts: start %d (1 the first warm one), ", longestStart);
    WarmStarts::printFrame(longestOfAll.longestFrameMs, longestOfAll.longestFrame);
    std::printf("; that start's home finished at %.0f ms; load %.1f\n", longestOfAll.toFinishedHomeNs / 1e6, load);
    common::util::logging::Log::setDisabled(false);
}

}  // namespace

BENCHMARK(HomeFirstFrame)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
