/*
 * Samples the process-wide activity count on a main-loop timer and turns a long standstill into
 * one LOAD_COMPLETE event carrying an explanation. Separate bus subscriptions keep the name of the
 * latest start-up phase, which that explanation quotes. The timer and the subscriptions are both
 * tied to the watchdog's lifetime tracker.
 */
#include "mobile/controller/startup/DataBuildWatchdog.h"

#include <cmath>

#include "common/util/logging/Log.h"
#include "mobile/controller/startup/events/StartupEvent.h"
#include "mobile/controller/stock/build/BuildDataEvent.h"
#include "platform/core/Activity.h"
#include "platform/core/Clock.h"

namespace mobile::controller::startup {

namespace {
constexpr double kCheckMs = 1000;
}

DataBuildWatchdog::DataBuildWatchdog(platform::EventDispatcher& bus, double stallSeconds, WaitsFor waitsFor)
    : bus_(bus),
      stallMs_(stallSeconds * 1000),
      waitsFor_(std::move(waitsFor)),
      lastCount_(platform::activityCount()),
      lastMove_(platform::Clock::current().now()) {
    for (const char* type : events::StartupEvent::ALL_TYPES)
        phases_.push_back(bus_.subscribe(type, [this](platform::Event& e) { lastPhase_ = e.type(); }, 0,
                                         life_.tracker()));
    timer_ = platform::FrameLoop::main().setInterval(kCheckMs, life_.tracker(), [this] { check(); });
}

DataBuildWatchdog::~DataBuildWatchdog() { platform::FrameLoop::main().clearTimer(timer_); }

// A change restarts the stall time from the tick that notices it, so with 600 s the run ends at
// the first tick at least 600 s after that one.
void DataBuildWatchdog::check() {
    const double now = platform::Clock::current().now();
    const std::uint64_t count = platform::activityCount();
    if (count != lastCount_) {
        lastCount_ = count;
        lastMove_ = now;
        return;
    }
    // The flag is set before the dispatch and never set back, so one watchdog ends a run at most
    // once.
    if (ended_ || now - lastMove_ < stallMs_) return;
    ended_ = true;
    const std::string line = stallLine();
    common::util::logging::Log::e(line, "DataBuildWatchdog");
    bus_.dispatchEvent(std::make_shared<stock::build::BuildDataEvent>(stock::build::BuildDataEvent::LOAD_COMPLETE,
                                                                      line));
}

// Example: 600 s, phase "x" and missing parts a and b give: nothing moved for 600 s after "x"; it
// waits for the stock's a, b.
std::string DataBuildWatchdog::stallLine() const {
    std::string line = "- The run stopped: nothing moved for " + std::to_string(std::lround(stallMs_ / 1000)) + " s";
    line += lastPhase_.empty() ? " before the first start-up phase" : " after \"" + lastPhase_ + "\"";
    const auto missing = waitsFor_ ? waitsFor_() : std::vector<std::string>{};
    if (missing.empty()) return lastPhase_.empty() ? line : line + "; it waits for the step after it";
    std::string parts;
    for (const auto& part : missing) parts += (parts.empty() ? "" : ", ") + part;
    return line + "; it waits for the stock's " + parts;
}

}  // namespace mobile::controller::startup
