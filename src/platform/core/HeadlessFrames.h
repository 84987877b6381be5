#pragma once

#include <functional>

#include "platform/core/Clock.h"

namespace platform {

class FrameLoop;

// Another clock moved ahead by hand: it never runs slower than `base`, and
// `atLeast(ms)` makes it read at least `ms` from then on. `base` outlives it.
class PacedClock final : public Clock {
public:
    explicit PacedClock(const Clock& base) : base_(base) {}
    double now() const override { return base_.now() + ahead_; }
    void atLeast(double ms);

private:
    const Clock& base_;
    double ahead_ = 0;
};

// The frame loop without a window: frames follow one another as fast as the
// work allows, yet each frame comes at least one frame's duration of clock
// time after the one before. Tweens, timers and other frame-paced work thus
// see the frame rate they were written for (a 0.35 s slide ends after about
// ten frames at 30 per second), however quickly the frames really ran.
//
// Usage:
//   HeadlessFrames frames(FrameLoop::main());   // before the application is made
//   auto app = ...;
//   frames.run(300, [&] { settle(); });
//
// - While the object lives, a PacedClock over the clock that was current
//   becomes the current clock; the destructor puts that clock back, so the
//   object must outlive everything that reads times from it (timers due, a
//   tween's start).
// - `beforeEachFrame` runs ahead of every frame (waiting for file work, say);
//   `run` stops early once the loop is quitting.
class HeadlessFrames {
public:
    explicit HeadlessFrames(FrameLoop& loop);
    ~HeadlessFrames();
    HeadlessFrames(const HeadlessFrames&) = delete;
    HeadlessFrames& operator=(const HeadlessFrames&) = delete;

    void run(int frames, const std::function<void()>& beforeEachFrame = {});

private:
    FrameLoop& loop_;
    Clock& previous_;
    PacedClock clock_;
    double lastFrameAt_;
};

}  // namespace platform
