#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

#include "platform/core/Lifetime.h"
#include "platform/core/Signal.h"

namespace platform {

using TimerId = uint64_t;

// The one frame loop of the application. All application code runs on the
// thread that drives it. Worker threads hand results back only through post().
//
// One turn of the loop runs, in order: posted tasks, pollers (network and file
// completions), due timers, and at each frame boundary the frame listeners and
// then the render listeners.
class FrameLoop {
public:
    FrameLoop();
    ~FrameLoop();
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    // The application's loop.
    static FrameLoop& main();

    double frameRate() const { return frameRate_; }
    // Changes the frame rate; frameRateChanged fires when it differs.
    void setFrameRate(double fps);
    double frameDurationMs() const { return 1000.0 / frameRate_; }
    Signal<double> frameRateChanged;

    // Called at every frame (the stage's frame event).
    Connection onFrame(std::function<void()> fn) { return frame_.connect(guarded(std::move(fn))); }
    // Called after the frame listeners of every frame (drawing).
    Connection onRender(std::function<void()> fn) { return render_.connect(guarded(std::move(fn))); }
    // Called at every turn of the loop, between frames too.
    Connection addPoller(std::function<void()> fn) { return pollers_.connect(guarded(std::move(fn))); }

    // Everything the loop calls is guarded: a callback that throws is logged
    // and the loop goes on with the next one.

    // Thread-safe: runs `fn` on the loop thread at its next turn.
    void post(std::function<void()> fn);
    // Bound to a receiver (Lifetime): skipped once the receiver is gone.
    void post(std::weak_ptr<void> receiver, std::function<void()> fn) {
        post(whileAlive(std::move(receiver), std::move(fn)));
    }

    // Timers fire on the loop thread, in time order; a timer set for the same
    // time as another fires after it.
    TimerId setTimeout(double ms, std::function<void()> fn);
    TimerId setInterval(double ms, std::function<void()> fn);
    // Bound to a receiver: never fires after the receiver is gone (an
    // interval clears itself then).
    TimerId setTimeout(double ms, std::weak_ptr<void> receiver, std::function<void()> fn) {
        return setTimeout(ms, whileAlive(std::move(receiver), std::move(fn)));
    }
    TimerId setInterval(double ms, std::weak_ptr<void> receiver, std::function<void()> fn);
    void clearTimer(TimerId id);
    bool hasTimer(TimerId id) const { return timers_.count(id) != 0; }
    // Milliseconds of clock time until the next timer is due (or -1 for none).
    double nextTimerDue() const;

    // Runs one turn of the loop now: posted tasks, pollers, due timers, and a
    // frame if `frame` is set (tests and the headless stage use this).
    void turn(bool frame);
    // Runs one frame at once (posted tasks, pollers, timers, frame, render).
    void runFrame() { turn(true); }

    // With a VirtualClock installed: moves time forward by `ms`, firing timers
    // at their due times and frames at each frame boundary on the way.
    void advance(double ms);
    // With a VirtualClock installed: runs `n` frames, moving time a frame each.
    void stepFrames(int n);

    // Real-time loop on the current thread until quit(). Between turns it
    // sleeps only when nothing is ready (nothing posted, no turn requested)
    // until the next frame or timer is due, and wakes at once for a post.
    void run();
    // How run() idles between turns: sleeps for at most `maxMs` (run() gives
    // the time to its next frame), less when a timer is due sooner or a task
    // is posted, and never over 10 ms (pollers without a waiter of their own
    // need a turn now and then); through the idle waiter when one is set. A
    // loop driven by hand (a benchmark pacing frames as run() does) idles
    // the same way, so its waiting costs no CPU.
    void waitForWork(double maxMs);
    void quit();
    // Takes back a quit() no run() has ended on yet: a test whose program
    // asked to quit leaves the process's loop able to turn for the next one.
    void resetQuitForTesting() { quit_ = false; }
    // Work is ready for the next turn (a queued database transaction): the
    // loop turns again at once instead of sleeping. Loop thread only.
    void requestTurn() { turnRequested_ = true; }
    // How the loop sleeps between turns, for at most `ms`; `wake` ends the
    // sleep early from any thread. The HTTP client installs one that also
    // wakes when a transfer's data arrives. Both empty: the plain wait.
    void setIdleWaiter(std::function<void(double ms)> wait, std::function<void()> wake);
    // Sleeps the loop took so far (tests).
    std::uint64_t sleeps() const { return sleeps_; }
    bool quitting() const { return quit_; }

    int64_t frameCount() const { return frameCount_; }
    // Clock time at which the running turn began (its posted tasks and
    // pollers came before the frame listeners): work that shares a frame
    // with them counts what they took (AsyncTaskExecutor). Under a virtual
    // clock's advance() it is the time of the frame itself.
    double turnStartedAt() const { return turnStartedAt_; }
    // The longest clock time the render listeners (the drawing that follows
    // the frame listeners) took in the last kRenderHistory frames:
    // time-sliced work in a frame leaves it for the frame's own drawing
    // (AsyncTaskExecutor). The longest, not the last: one frame's drawing
    // took 3 ms and the next one's 9 ms once a large list had been freed.
    double recentRenderMs() const;
    static constexpr std::size_t kRenderHistory = 32;

private:
    struct Timer {
        double due;
        double interval;  // 0: one shot
        uint64_t order;
        std::function<void()> fn;
    };

    static std::function<void()> guarded(std::function<void()> fn);
    static void runGuarded(const std::function<void()>& fn);
    void runPosted();
    void fireDueTimers(double now);
    void doFrame();

    double frameRate_ = 30;
    double nextFrameAt_ = 0;
    uint64_t timeline_ = 0;  // of the virtual clock advance() last moved
    int64_t frameCount_ = 0;
    double turnStartedAt_ = 0;
    std::array<double, kRenderHistory> renderMs_{};
    std::size_t nextRender_ = 0;
    bool quit_ = false;
    bool turnRequested_ = false;
    std::uint64_t sleeps_ = 0;
    std::function<void(double)> idleWait_;
    std::function<void()> idleWake_;
    Signal<> frame_;
    Signal<> render_;
    Signal<> pollers_;
    std::map<TimerId, Timer> timers_;
    TimerId nextTimer_ = 1;
    uint64_t nextOrder_ = 1;

    std::mutex postMutex_;
    std::condition_variable postCv_;
    std::vector<std::function<void()>> posted_;
};

// Convenience: a call after `seconds` on the main loop.
TimerId delayedCall(double seconds, std::function<void()> fn);

// A repeating or limited timer in the runtime's style: `delay` ms between
// ticks, `repeatCount` ticks (0 for endless).
class Timer {
public:
    Timer(double delayMs, int repeatCount = 0, FrameLoop* loop = nullptr);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    void start();
    void stop();
    // Stops and sets the tick count back to 0.
    void reset();
    bool running() const { return id_ != 0; }
    int currentCount() const { return count_; }
    double delay() const { return delay_; }
    void setDelay(double ms);
    int repeatCount() const { return repeat_; }
    void setRepeatCount(int n) { repeat_ = n; }

    Signal<> tick;      // every tick ("timer")
    Signal<> complete;  // after the last of repeatCount ticks ("timerComplete")

private:
    void onTick();
    FrameLoop& loop_;
    double delay_;
    int repeat_;
    int count_ = 0;
    TimerId id_ = 0;
};

}  // namespace platform
