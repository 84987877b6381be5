/*
 * Serves time from one process-wide pointer: null selects a system clock that is created on first
 * use and counts from there. Scoped guards swap the pointer and put the earlier one back.
 */
#include "platform/core/Clock.h"

#include <chrono>

namespace platform {

namespace {
int64_t steadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

SystemClock& systemClock() {
    static SystemClock clock;
    return clock;
}

Clock* g_current = nullptr;
}  // namespace

SystemClock::SystemClock() : startNs_(steadyNs()) {}

double SystemClock::now() const { return static_cast<double>(steadyNs() - startNs_) / 1e6; }

Clock& Clock::current() { return g_current ? *g_current : systemClock(); }

void Clock::setCurrent(Clock* clock) { g_current = clock; }

// previous_ is saved before the swap, so nested guards restore each other's clocks when destroyed
// in reverse order.
ScopedVirtualClock::ScopedVirtualClock(double startMs) : clock_(startMs), previous_(g_current) {
    Clock::setCurrent(&clock_);
}

ScopedVirtualClock::~ScopedVirtualClock() { Clock::setCurrent(previous_); }

// The cast cuts the fraction: 16.9 gives 16.
int64_t getTimer() { return static_cast<int64_t>(Clock::current().now()); }

}  // namespace platform
