// From building the application to "startupComplete", headless, with the
// time spent in each phase (from its dispatch to the next phase's) as
// min and median counters in microseconds. The folders are a scratch folder
// of the temporary folder. Warm: the database of the previous start is
// there; cold: no database (new file, installation registered, tables
// made, and the first stock download from the demo backend, which the
// benchmark starts on a loopback port; warm starts load the stored stock).
#include <benchmark/benchmark.h>

#include "demo/BackendProcess.h"
#include "platform/net/HttpClient.h"

#include <chrono>
#include <map>
#include <memory>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>

#include <unistd.h>
#include <vector>

#include "PairedStats.h"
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

}  // namespace

BENCHMARK_CAPTURE(StartupToComplete, warm, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(StartupToComplete, cold, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
