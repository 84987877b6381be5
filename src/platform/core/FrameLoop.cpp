/*
 * Drives posted tasks, pollers, timers and frames in that order, either in real time through
 * run(), one turn at a time through turn(), or over simulated time through advance(). postMutex_
 * guards posted_ and the idle waiter but not timers or frame state, which must stay on the loop
 * thread. Tasks and timer callbacks run without that lock and through runGuarded(), so they may
 * post, set or clear timers. Timer, at the end, is a counted interval on top of setInterval().
 */
#include "platform/core/FrameLoop.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <stdexcept>
#include <thread>

#include "platform/core/BackgroundWork.h"
#include "platform/core/Clock.h"
#include "platform/core/Diagnostics.h"

namespace platform {

FrameLoop::FrameLoop() { nextFrameAt_ = Clock::current().now(); }

// Background jobs post their results to a loop (an answer decoded off the
// frame): one still running must not post into a loop that is gone, so a
// loop waits for the jobs handed in before it ends.
FrameLoop::~FrameLoop() { drainBackgroundWorker(); }

FrameLoop& FrameLoop::main() {
    static FrameLoop loop;
    return loop;
}

void FrameLoop::setFrameRate(double fps) {
    if (!(fps > 0)) throw std::invalid_argument("frame rate must be positive");
    if (fps == frameRate_) return;
    // A faster rate brings the next frame in: it comes one new frame after
    // the last one, not one old frame after it (a transition starting right
    // after a frame is not held back by the slower rate).
    const double oldDurationMs = frameDurationMs();
    frameRate_ = fps;
    // From 30 to 60 fps with the next frame due at 1000 ms, the last was at 966.7, so it moves to
    // 983.3. From 60 to 30 the sum gives 1016.7 and min keeps 1000.
    nextFrameAt_ = std::min(nextFrameAt_, nextFrameAt_ - oldDurationMs + frameDurationMs());
    frameRateChanged.emit(fps);
}

void FrameLoop::post(std::function<void()> fn) {
    std::function<void()> wake;
    {
        std::lock_guard<std::mutex> lock(postMutex_);
        posted_.push_back(std::move(fn));
        // Copied so it can be called after the lock is released; a waker that took the lock itself
        // would deadlock otherwise.
        wake = idleWake_;
    }
    postCv_.notify_one();
    if (wake) wake();
}

void FrameLoop::setIdleWaiter(std::function<void(double)> wait, std::function<void()> wake) {
    std::lock_guard<std::mutex> lock(postMutex_);
    idleWait_ = std::move(wait);
    idleWake_ = std::move(wake);
}

TimerId FrameLoop::setTimeout(double ms, std::function<void()> fn) {
    TimerId id = nextTimer_++;
    timers_[id] = Timer{Clock::current().now() + std::max(0.0, ms), 0, nextOrder_++, std::move(fn)};
    return id;
}

TimerId FrameLoop::setInterval(double ms, std::function<void()> fn) {
    TimerId id = nextTimer_++;
    // An interval of 0 marks a one-shot timer and would be erased after its first tick, hence the
    // floor of 1 ms.
    double interval = std::max(1.0, ms);
    timers_[id] = Timer{Clock::current().now() + interval, interval, nextOrder_++, std::move(fn)};
    return id;
}

TimerId FrameLoop::setInterval(double ms, std::weak_ptr<void> receiver, std::function<void()> fn) {
    // The callback needs its own id, which is known only once setInterval() returns, so it reads
    // it from a shared cell filled in right after.
    auto self = std::make_shared<TimerId>(0);
    *self = setInterval(ms, [this, self, receiver = std::move(receiver), fn = std::move(fn)] {
        if (receiver.expired()) {
            clearTimer(*self);
            return;
        }
        fn();
    });
    return *self;
}

void FrameLoop::clearTimer(TimerId id) { timers_.erase(id); }

double FrameLoop::nextTimerDue() const {
    if (timers_.empty()) return -1;
    double due = std::numeric_limits<double>::max();
    for (auto& [id, t] : timers_) due = std::min(due, t.due);
    return std::max(0.0, due - Clock::current().now());
}

void FrameLoop::runGuarded(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        error("FrameLoop", std::string("a callback failed and was dropped: ") + e.what());
    } catch (...) {
        error("FrameLoop", "a callback failed and was dropped");
    }
}

std::function<void()> FrameLoop::guarded(std::function<void()> fn) {
    return [fn = std::move(fn)] { runGuarded(fn); };
}

void FrameLoop::runPosted() {
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard<std::mutex> lock(postMutex_);
        // A task posted by one of these lands in the emptied posted_ and waits for the next call.
        tasks.swap(posted_);
    }
    for (auto& t : tasks) runGuarded(t);
}

void FrameLoop::fireDueTimers(double now) {
    for (;;) {
        // Earliest due timer first; equal times in the order they were set.
        TimerId best = 0;
        const Timer* bt = nullptr;
        // Scanned afresh for each firing because callbacks may add or clear timers; one they add
        // with a due time up to `now` still fires in this call.
        for (auto& [id, t] : timers_) {
            if (t.due > now) continue;
            if (!bt || t.due < bt->due || (t.due == bt->due && t.order < bt->order)) {
                best = id;
                bt = &t;
            }
        }
        if (!bt) return;
        // A copy, since the entry is erased below or may be cleared by the callback itself.
        std::function<void()> fn = bt->fn;
        if (bt->interval > 0) {
            auto& t = timers_[best];
            // Rescheduled before the call, so a callback can clear its own timer for good. With
            // interval 10, due 100 and now 135, 110 is already past and the next tick comes at
            // 145.
            t.due += t.interval;
            if (t.due <= now) t.due = now + t.interval;  // do not pile up missed ticks
            t.order = nextOrder_++;
        } else {
            timers_.erase(best);
        }
        runGuarded(fn);
    }
}

void FrameLoop::doFrame() {
    ++frameCount_;
    frame_.emit();
    const double renderStart = Clock::current().now();
    render_.emit();
    renderMs_[nextRender_] = Clock::current().now() - renderStart;
    nextRender_ = (nextRender_ + 1) % renderMs_.size();
}

double FrameLoop::recentRenderMs() const { return *std::max_element(renderMs_.begin(), renderMs_.end()); }

void FrameLoop::turn(bool frame) {
    turnStartedAt_ = Clock::current().now();
    runPosted();
    pollers_.emit();
    fireDueTimers(Clock::current().now());
    if (frame) doFrame();
}

void FrameLoop::advance(double ms) {
    auto* vc = dynamic_cast<VirtualClock*>(&Clock::current());
    if (!vc) throw std::logic_error("FrameLoop::advance needs a virtual clock");
    double end = vc->now() + ms;
    // A clock set back or one that jumped ahead must not leave the next frame
    // out of reach; a new clock (a new test's) starts the frames at its time,
    // whatever phase the frames of an earlier clock had.
    if (vc->timeline() != timeline_ || nextFrameAt_ < vc->now() || nextFrameAt_ > vc->now() + frameDurationMs())
        nextFrameAt_ = vc->now();
    timeline_ = vc->timeline();
    for (;;) {
        runPosted();
        pollers_.emit();
        double timerAt = std::numeric_limits<double>::max();
        for (auto& [id, t] : timers_) timerAt = std::min(timerAt, t.due);
        double frameAt = nextFrameAt_;
        double next = std::min(timerAt, frameAt);
        // A timer or frame due exactly at `end` still runs. From clock and nextFrameAt_ both 0 at
        // 30 fps, advance(50) runs frames at 0 and 33.3 and leaves the next at 66.7.
        if (next > end) break;
        if (next > vc->now()) vc->set(next);
        fireDueTimers(vc->now());
        if (frameAt <= vc->now()) {
            // Moved on before doFrame(), so a setFrameRate() in a listener adjusts the coming
            // frame.
            nextFrameAt_ = frameAt + frameDurationMs();
            turnStartedAt_ = vc->now();
            doFrame();
        }
    }
    vc->set(end);
    runPosted();
    pollers_.emit();
}

void FrameLoop::stepFrames(int n) {
    for (int i = 0; i < n; ++i) advance(frameDurationMs());
}

void FrameLoop::run() {
    quit_ = false;
    nextFrameAt_ = Clock::current().now();
    while (!quit_) {
        double now = Clock::current().now();
        turnStartedAt_ = now;
        // Cleared before the work, so a request made during this turn still prevents the sleep
        // below.
        turnRequested_ = false;
        runPosted();
        pollers_.emit();
        fireDueTimers(now);
        if (quit_) break;
        now = Clock::current().now();
        if (now >= nextFrameAt_) {
            nextFrameAt_ += frameDurationMs();
            // At 30 fps, a frame due at 1000 but reached at 1100 is followed by one at 1133.3; the
            // missed ones are skipped.
            if (nextFrameAt_ < now) nextFrameAt_ = now + frameDurationMs();  // fell behind
            doFrame();
            continue;
        }
        if (turnRequested_) continue;
        waitForWork(nextFrameAt_ - now);
    }
}

void FrameLoop::waitForWork(double maxMs) {
    double wait = maxMs;
    double t = nextTimerDue();
    if (t >= 0) wait = std::min(wait, t);
    // Pollers without a waiter of their own need a turn now and then.
    wait = std::min(wait, 10.0);
    if (wait <= 0) return;
    std::function<void(double)> idleWait;
    {
        std::unique_lock<std::mutex> lock(postMutex_);
        if (!posted_.empty()) return;
        idleWait = idleWait_;
        ++sleeps_;
        if (!idleWait) {
            postCv_.wait_for(lock, std::chrono::microseconds(static_cast<int64_t>(wait * 1000)),
                             [this] { return !posted_.empty(); });
            return;
        }
    }
    idleWait(wait);
}

void FrameLoop::quit() {
    quit_ = true;
    postCv_.notify_one();
}

TimerId delayedCall(double seconds, std::function<void()> fn) {
    return FrameLoop::main().setTimeout(seconds * 1000.0, std::move(fn));
}

Timer::Timer(double delayMs, int repeatCount, FrameLoop* loop)
    : loop_(loop ? *loop : FrameLoop::main()), delay_(delayMs), repeat_(repeatCount) {}

Timer::~Timer() { stop(); }

void Timer::start() {
    if (id_) return;
    id_ = loop_.setInterval(delay_, [this] { onTick(); });
}

void Timer::stop() {
    if (!id_) return;
    loop_.clearTimer(id_);
    id_ = 0;
}

void Timer::reset() {
    stop();
    count_ = 0;
}

void Timer::setDelay(double ms) {
    delay_ = ms;
    // A running timer starts a full new delay from now; the tick count is kept.
    if (id_) {
        stop();
        start();
    }
}

void Timer::onTick() {
    ++count_;
    bool last = repeat_ > 0 && count_ >= repeat_;
    // Stopped before the signals, so a listener may call start() again. Without reset() the count
    // goes on: with repeat_ 3 the next tick is the fourth, which is again the last and completes.
    if (last) stop();
    tick.emit();
    if (last) complete.emit();
}

}  // namespace platform
