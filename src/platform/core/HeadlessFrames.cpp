/*
 * Runs frames without a wait between them by pushing a substitute clock forward to each frame's
 * time.
 */
#include "platform/core/HeadlessFrames.h"

#include "platform/core/FrameLoop.h"

namespace platform {

void PacedClock::atLeast(double ms) {
    double behind = ms - now();
    // The offset only grows: with the clock at 100, asking for 133 adds 33, and asking for 90 does
    // nothing.
    if (behind > 0) ahead_ += behind;
}

HeadlessFrames::HeadlessFrames(FrameLoop& loop)
    : loop_(loop), previous_(Clock::current()), clock_(previous_), lastFrameAt_(previous_.now()) {
    Clock::setCurrent(&clock_);
}

HeadlessFrames::~HeadlessFrames() { Clock::setCurrent(&previous_); }

void HeadlessFrames::run(int frames, const std::function<void()>& beforeEachFrame) {
    for (int i = 0; i < frames && !loop_.quitting(); ++i) {
        if (beforeEachFrame) beforeEachFrame();
        if (loop_.quitting()) break;
        // Read after the work before the frame: a frame rate it changed counts.
        clock_.atLeast(lastFrameAt_ + loop_.frameDurationMs());
        // Later than asked when the work since the last frame was slow.
        lastFrameAt_ = clock_.now();
        loop_.runFrame();
    }
}

}  // namespace platform
