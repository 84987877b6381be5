#pragma once

#include <cstdint>

namespace platform {

// Time as the application sees it: milliseconds since the process started.
// Everything reads time through Clock::current(), so tests can swap in a
// VirtualClock and move time by hand.
class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since start, with fractions.
    virtual double now() const = 0;

    static Clock& current();
    // Installs a clock; nullptr goes back to the system clock. The caller keeps
    // ownership and must reinstall before the clock dies.
    static void setCurrent(Clock* clock);
};

// Monotonic wall time since the first use of the clock.
class SystemClock final : public Clock {
public:
    SystemClock();
    double now() const override;

private:
    int64_t startNs_;
};

// A clock that moves only when told to.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(double startMs = 0) : now_(startMs), timeline_(++timelines_) {}
    double now() const override { return now_; }
    void advance(double ms) { now_ += ms; }
    void set(double ms) { now_ = ms; }
    // Tells this clock from every other made in the process (a new test's
    // clock may lie where an earlier one did).
    uint64_t timeline() const { return timeline_; }

private:
    double now_;
    uint64_t timeline_;
    static inline uint64_t timelines_ = 0;
};

// Installs a virtual clock for the lifetime of the guard (tests).
class ScopedVirtualClock {
public:
    explicit ScopedVirtualClock(double startMs = 0);
    ~ScopedVirtualClock();
    ScopedVirtualClock(const ScopedVirtualClock&) = delete;
    ScopedVirtualClock& operator=(const ScopedVirtualClock&) = delete;
    VirtualClock& clock() { return clock_; }
    void advance(double ms) { clock_.advance(ms); }
    double now() const { return clock_.now(); }

private:
    VirtualClock clock_;
    Clock* previous_;
};

// Whole milliseconds since start, like the runtime's getTimer().
int64_t getTimer();

}  // namespace platform
