// From building the application to "startupComplete", headless, with the
// time spent in each phase (from its dispatch to the next phase's) as
// min and median counters in microseconds. Until the persistence and stock
// subsystems are composed, the database and stock phases are empty steps,
// so warm and cold starts are the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "PairedStats.h"
#include "common/util/logging/Log.h"
#include "mobile/BrisolaMobileApp.h"
#include "mobile/ane/CorvaneExtension.h"
#include "mobile/controller/startup/events/StartupEvent.h"
#include "mobile/model/app/AppInvocationState.h"
#include "mobile/startup/ProcessEvents.h"
#include "platform/core/FrameLoop.h"
#include "platform/display/Stage.h"
#include "ui/UIEngine.h"

namespace {

using mobile::controller::startup::events::StartupEvent;
using Clock = std::chrono::steady_clock;

double microsSince(Clock::time_point t) {
    return std::chrono::duration<double, std::micro>(Clock::now() - t).count();
}

void StartupToComplete(benchmark::State& state) {
    common::util::logging::Log::setDisabled(true);
    std::vector<double> total;
    std::map<std::string, std::vector<double>> phases;
    for (auto _ : state) {
        ui::UIEngine::sharedEngine().resetForTesting();
        mobile::ane::CorvaneExtension::resetForTesting();
        mobile::model::app::AppInvocationState::resetProcessForTesting();
        auto stage = std::make_shared<platform::Stage>(540, 960);
        stage->setAutoRender(false);

        auto start = Clock::now();
        auto app = mobile::BrisolaMobileApp::create(*stage);
        std::string current = "mapping";
        auto phaseStart = start;
        std::vector<platform::Subscription> timing;
        for (const char* type : StartupEvent::ALL_TYPES)
            timing.push_back(app->context()->eventDispatcher().subscribe(
                type,
                [&](platform::Event& e) {
                    phases[current].push_back(microsSince(phaseStart));
                    current = e.type();
                    phaseStart = Clock::now();
                },
                1));
        mobile::startup::ProcessEvents::invoke("standard", {});
        total.push_back(microsSince(start));
        benchmark::DoNotOptimize(app->context()->isStarted());
        timing.clear();
        app.reset();
        platform::FrameLoop::main().turn(false);
    }
    bench_stats::report(state, "total_us", total);
    for (const auto& [phase, samples] : phases) bench_stats::report(state, phase + "_us", samples);
    common::util::logging::Log::setDisabled(false);
}

}  // namespace

BENCHMARK(StartupToComplete)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
