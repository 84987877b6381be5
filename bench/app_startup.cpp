// Starting the application, headless, against the demo backend on a
// loopback port.
//
// BM_WholeWarmStartAgainstFloor: whole processes. `brisola_mobile --headless
// 300` with a database of an earlier start (a second start), timed from its
// spawn to its "startupComplete" line and to its end, against a floor
// program doing the same one-time work with the libraries directly
// (bench/support/startup_floor.cpp: open the database, load the fonts, draw
// one text, one TLS connection to the backend). Both interleaved, in wall
// time; the ratios to the floor are printed as min and median.
//
// BM_WholeFirstStartAgainstFloor: a customer's first start, from the seed a
// data-build run made (as scripts/run ships it) with empty folders of its
// own each time, against the same floor with the seed copy added: its TLS
// request runs beside its local work as the program's does; the floor with
// the request after the local work is reported beside it.
//
// StartupToComplete: in one process, from building the application to
// "startupComplete", with the time spent in each phase (from its dispatch
// to the next phase's) as min and median counters in microseconds. One-time
// costs (fonts, the graphic library, the native assets) are paid by the
// first repetition only. Warm: the database of the previous start is there;
// cold: no database (new file, installation registered, tables made, and
// the first stock download; warm starts load the stored stock).
#include <benchmark/benchmark.h>

#include "demo/BackendProcess.h"
#include "platform/net/HttpClient.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <stdexcept>
#include <memory>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>

#include <unistd.h>
#include <vector>

#include "ProcessRuns.h"
#include "PairedStats.h"
#include "support/ScopedTempFolder.h"
#include "common/util/logging/Log.h"
#include "mobile/BrisolaMobileApp.h"
#include "mobile/ane/CorvaneExtension.h"
#include "mobile/controller/startup/events/StartupEvent.h"
#include "mobile/model/app/AppInvocationState.h"
#include "mobile/module/ApplicationModule.h"
#include "mobile/startup/ProcessEvents.h"
#include "platform/core/FrameLoop.h"
#include "common/util/io/FileUtil.h"
#include "platform/display/Stage.h"
#include "platform/io/Folders.h"
#include "ui/UIEngine.h"

namespace {

using mobile::controller::startup::events::StartupEvent;
using Clock = std::chrono::steady_clock;

double microsSince(Clock::time_point t) {
    return std::chrono::duration<double, std::micro>(Clock::now() - t).count();
}

// Runs frames until the chain is through (the stock conversions are
// time-sliced over frames); file work runs on worker threads, the backend's
// answers arrive through the HTTP client's poller.
void runUntil(const bool& done) {
    while (!done) {
        platform::FrameLoop::main().runFrame();
        if (common::util::io::FileUtil::pendingOperations() > 0 || platform::HttpClient::shared().activeCount() > 0)
            std::this_thread::yield();
    }
}

// Fifteen pairs of a start and the floor, the order turned each time; false
// (the benchmark skipped with the failure) when one of them failed.
// With a second floor (the same work with its TLS request after the local
// work rather than beside it), that one runs between the two each time too.
struct PairedStarts {
    std::vector<double> floorMs, completeMs, endMs, toComplete, toEnd;
    std::vector<double> inTurnFloorMs, toCompleteInTurn;
};
template <typename Floor, typename Start>
bool runPairs(benchmark::State& state, PairedStarts& out, const std::string& what, Floor base, Start app,
              std::function<bench::ProcessRun()> inTurn = {}) {
    for (auto _ : state) {
        for (int i = 0; i < 15; ++i) {
            bench::ProcessRun f, a, t;
            if (i % 2 == 0) {
                f = base();
                if (inTurn) t = inTurn();
                a = app();
            } else {
                a = app();
                if (inTurn) t = inTurn();
                f = base();
            }
            if (f.status != 0 || a.status != 0 || a.markMs == 0 || (inTurn && t.status != 0)) {
                const auto& failed = f.status != 0 ? f : inTurn && t.status != 0 ? t : a;
                state.SkipWithError(("a " + what + " or the floor failed (status " + std::to_string(failed.status) +
                                     "): " + failed.output.substr(0, 2000))
                                        .c_str());
                return false;
            }
            out.floorMs.push_back(f.endMs);
            out.completeMs.push_back(a.markMs);
            out.endMs.push_back(a.endMs);
            out.toComplete.push_back(a.markMs / f.endMs);
            out.toEnd.push_back(a.endMs / f.endMs);
            if (!inTurn) continue;
            out.inTurnFloorMs.push_back(t.endMs);
            out.toCompleteInTurn.push_back(a.markMs / t.endMs);
        }
    }
    return true;
}

void StartupToComplete(benchmark::State& state, bool cold) {
    namespace fs = std::filesystem;
    const fs::path scratch = fs::temp_directory_path() / ("brisola-bench-startup-" + std::to_string(::getpid()));
    fs::create_directories(scratch);
    using Kind = platform::Folders::Kind;
    demo_tests::BackendProcess backend;
    backend.writeAppFolder(scratch / "app", fs::path(BRISOLA_SOURCE_DIR) / "app");
    platform::Folders::set(Kind::Application, scratch / "app");
    for (auto [kind, name] : {std::pair{Kind::Storage, "storage"}, std::pair{Kind::Cache, "cache"},
                              std::pair{Kind::Documents, "documents"}, std::pair{Kind::Temporary, "tmp"}}) {
        fs::create_directories(scratch / name);
        platform::Folders::set(kind, scratch / name);
    }
    common::util::logging::Log::setDisabled(getenv("BRISOLA_BENCH_LOG") == nullptr);
    common::util::logging::Log::setEchoingToConsole(getenv("BRISOLA_BENCH_LOG") != nullptr);
    std::vector<double> total;
    std::map<std::string, std::vector<double>> phases;
    for (auto _ : state) {
        state.PauseTiming();
        if (cold) fs::remove(platform::Folders::storage() / "brisola_database_cache.db");
        state.ResumeTiming();
        ui::UIEngine::sharedEngine().resetForTesting();
        mobile::ane::CorvaneExtension::resetForTesting();
        mobile::model::app::AppInvocationState::resetProcessForTesting();
        auto stage = std::make_shared<platform::Stage>(540, 960);
        stage->setAutoRender(false);

        auto start = Clock::now();
        auto app = mobile::BrisolaMobileApp::create(*stage, std::make_shared<mobile::module::ApplicationModule>());
        std::string current = "mapping";
        auto phaseStart = start;
        std::vector<platform::Subscription> timing;
        bool complete = false;
        for (const char* type : StartupEvent::ALL_TYPES)
            timing.push_back(app->context()->eventDispatcher().subscribe(
                type,
                [&](platform::Event& e) {
                    phases[current].push_back(microsSince(phaseStart));
                    current = e.type();
                    phaseStart = Clock::now();
                    complete = complete || current == StartupEvent::STARTUP_COMPLETE;
                },
                1));
        mobile::startup::ProcessEvents::invoke("standard", {});
        runUntil(complete);
        total.push_back(microsSince(start));
        benchmark::DoNotOptimize(app->context()->isStarted());
        timing.clear();
        app.reset();
        for (int i = 0; i < 20; ++i) platform::FrameLoop::main().turn(false);
    }
    platform::Folders::reset();
    fs::remove_all(scratch);
    bench_stats::report(state, "total_us", total);
    for (const auto& [phase, samples] : phases) bench_stats::report(state, phase + "_us", samples);
    common::util::logging::Log::setDisabled(false);
}

void BM_WholeWarmStartAgainstFloor(benchmark::State& state) {
    namespace fs = std::filesystem;
    demo_tests::BackendProcess backend;
    test_support::ScopedTempFolder scratch{"brisola-bench-whole-start"};
    backend.writeAppFolder(scratch / "app", fs::path(BRISOLA_SOURCE_DIR) / "app");
    std::vector<std::string> start{BRISOLA_MOBILE_PROGRAM, "--app-dir", (scratch / "app").string()};
    for (const char* option : {"--storage-dir", "--cache-dir", "--documents-dir", "--temp-dir"})
        start.insert(start.end(), {option, (scratch / (option + 2)).string()});
    start.insert(start.end(), {"--headless", "300"});
    const std::vector<std::string> floor{BRISOLA_STARTUP_FLOOR, (scratch / "storage-dir/brisola_database_cache.db").string(),
                                         (fs::path(BRISOLA_SOURCE_DIR) / "app/fonts").string(),
                                         backend.url("/quenlowPHP/check.php"), backend.authorityFile().string()};
    // Both programs in one home of their own: the font cache either makes
    // there at its first run serves the later runs of both.
    const auto env = bench::ownHomeEnvironment(scratch / "home");
    auto app = [&] { return bench::runProcess(start, "] startupComplete", env); };
    auto base = [&] { return bench::runProcess(floor, {}, env); };
    std::vector<std::string> floorInTurn = floor;
    floorInTurn.insert(floorInTurn.begin() + 1, "--in-turn");
    auto baseInTurn = [&] { return bench::runProcess(floorInTurn, {}, env); };
    // The first start makes the database the later ones find.
    if (const auto first = app(); first.status != 0 || first.markMs == 0) {
        state.SkipWithError(("the first start did not complete: " + first.output.substr(0, 2000)).c_str());
        return;
    }
    PairedStarts runs;
    if (!runPairs(state, runs, "start", base, app, baseInTurn)) return;
    const auto& [floorMs, completeMs, endMs, toComplete, toEnd, inTurnMs, toCompleteInTurn] = runs;
    std::printf("floor program: min %.1f ms, median %.1f ms; second start to \"startupComplete\": min %.1f ms, median "
                "%.1f ms; to its end: min %.1f ms, median %.1f ms\n",
                bench_stats::minimum(floorMs), bench_stats::median(floorMs), bench_stats::minimum(completeMs),
                bench_stats::median(completeMs), bench_stats::minimum(endMs), bench_stats::median(endMs));
    std::printf("second start's end / floor: ratio min %.3f, median %.3f; to \"startupComplete\" / floor: ratio min "
                "%.3f, median %.3f; goal at most 1.5\n",
                bench_stats::minimum(toEnd), bench_stats::median(toEnd), bench_stats::minimum(toComplete),
                bench_stats::median(toComplete));
    std::printf("floor with its TLS request after its local work: median %.1f ms; to \"startupComplete\" / that "
                "floor: ratio min %.3f, median %.3f, max %.3f, first %.3f\n",
                bench_stats::median(inTurnMs), bench_stats::minimum(toCompleteInTurn),
                bench_stats::median(toCompleteInTurn), bench_stats::maximum(toCompleteInTurn), toCompleteInTurn.front());
    bench_stats::report(state, "complete_over_in_turn_floor", toCompleteInTurn);
    bench_stats::report(state, "end_over_floor", toEnd);
    bench_stats::report(state, "complete_over_floor", toComplete);
}

// A customer's first start: no database of its own yet, the seed that a
// data-build run made beside the application (as scripts/run ships it).
// Every repetition starts with empty storage, cache, documents and temporary
// folders, so the seed is copied and opened, the retailer's files are read
// from the bundle and the caches are made again. The floor does the same
// one-time work directly: it copies the seed to the storage folder (written
// beside it, flushed and renamed, as the application copies it), opens it,
// loads the fonts, draws one text and makes one TLS connection.
void BM_WholeFirstStartAgainstFloor(benchmark::State& state) {
    namespace fs = std::filesystem;
    demo_tests::BackendProcess backend;
    test_support::ScopedTempFolder scratch{"brisola-bench-first-start"};
    const fs::path app = scratch / "app";
    backend.writeAppFolder(app, fs::path(BRISOLA_SOURCE_DIR) / "app");
    const auto env = bench::ownHomeEnvironment(scratch / "home");
    auto folders = [&](const fs::path& under) {
        std::vector<std::string> args{BRISOLA_MOBILE_PROGRAM, "--app-dir", app.string()};
        for (const char* option : {"--storage-dir", "--cache-dir", "--documents-dir", "--temp-dir"})
            args.insert(args.end(), {option, (under / (option + 2)).string()});
        return args;
    };
    // The seed, made once by a data-build run and laid out as scripts/run
    // lays it out in the application's bundle.
    auto build = folders(scratch / "seed-home");
    build.insert(build.end(), {"storage", (scratch / "seed").string()});
    if (const auto made = bench::runProcess(build, {}, env); made.status != 0) {
        state.SkipWithError(("the data-build run failed: " + made.output.substr(0, 2000)).c_str());
        return;
    }
    const fs::path bundle = app / "assets/bundle";
    fs::create_directories(bundle);
    for (auto [entry, from] : {std::pair{"brisola_database_cache.db", "brisola_database_cache.db"},
                               std::pair{"locale", "locale"}, std::pair{"stock", "cache/media/stock/image"},
                               std::pair{"assets", "cache/assets"}})
        if (fs::exists(scratch / "seed" / from)) fs::create_symlink(scratch / "seed" / from, bundle / entry);
    const fs::path user = scratch / "user";
    auto start = folders(user);
    start.insert(start.end(), {"--headless", "300"});
    std::vector<std::string> floor{BRISOLA_STARTUP_FLOOR,
                                         (user / "storage-dir/brisola_database_cache.db").string(),
                                         (fs::path(BRISOLA_SOURCE_DIR) / "app/fonts").string(),
                                         backend.url("/quenlowPHP/check.php"),
                                         backend.authorityFile().string(),
                                         (scratch / "seed/brisola_database_cache.db").string()};
    std::vector<std::string> floorInTurn = floor;
    floorInTurn.insert(floorInTurn.begin() + 1, "--in-turn");
    auto fresh = [&] {
        fs::remove_all(user);
        for (const char* name : {"storage-dir", "cache-dir", "documents-dir", "temp-dir"})
            fs::create_directories(user / name);
    };
    auto app_run = [&] {
        fresh();
        return bench::runProcess(start, "] startupComplete", env);
    };
    auto base = [&] {
        fresh();
        return bench::runProcess(floor, {}, env);
    };
    auto baseInTurn = [&] {
        fresh();
        return bench::runProcess(floorInTurn, {}, env);
    };
    PairedStarts runs;
    if (!runPairs(state, runs, "first start", base, app_run, baseInTurn)) return;
    const auto& [floorMs, completeMs, endMs, toComplete, toEnd, inTurnMs, toCompleteInTurn] = runs;
    std::printf("floor program with the seed copy: min %.1f ms, median %.1f ms, max %.1f ms; first start to "
                "\"startupComplete\": min %.1f ms, median %.1f ms, max %.1f ms; to its end: min %.1f ms, median "
                "%.1f ms\n",
                bench_stats::minimum(floorMs), bench_stats::median(floorMs), bench_stats::maximum(floorMs),
                bench_stats::minimum(completeMs), bench_stats::median(completeMs), bench_stats::maximum(completeMs),
                bench_stats::minimum(endMs), bench_stats::median(endMs));
    std::printf("first start to \"startupComplete\" / floor (its TLS request beside its local work, as the "
                "program's): ratio min %.3f, median %.3f, max %.3f, first %.3f; to its end / floor: min %.3f, median "
                "%.3f; goal at most 2\n",
                bench_stats::minimum(toComplete), bench_stats::median(toComplete), bench_stats::maximum(toComplete),
                toComplete.front(), bench_stats::minimum(toEnd), bench_stats::median(toEnd));
    std::printf("floor with its TLS request after its local work: min %.1f ms, median %.1f ms, max %.1f ms; first start "
                "to \"startupComplete\" / that floor: ratio min %.3f, median %.3f, max %.3f, first %.3f\n",
                bench_stats::minimum(inTurnMs), bench_stats::median(inTurnMs), bench_stats::maximum(inTurnMs),
                bench_stats::minimum(toCompleteInTurn), bench_stats::median(toCompleteInTurn),
                bench_stats::maximum(toCompleteInTurn), toCompleteInTurn.front());
    bench_stats::report(state, "complete_over_in_turn_floor", toCompleteInTurn);
    bench_stats::report(state, "end_over_floor", toEnd);
    bench_stats::report(state, "complete_over_floor", toComplete);
}

}  // namespace

BENCHMARK(BM_WholeFirstStartAgainstFloor)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeWarmStartAgainstFloor)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StartupToComplete, warm, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(StartupToComplete, cold, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
