#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"

using namespace platform;

TEST(FrameLoop, AdvanceFiresTimersInTimeOrderBetweenFrames) {
    ScopedVirtualClock clock;
    FrameLoop loop;
    loop.setFrameRate(10);  // a frame every 100 ms
    std::vector<std::string> log;
    loop.onFrame([&] { log.push_back("frame@" + std::to_string((int)clock.now())); });
    loop.setTimeout(150, [&] { log.push_back("t150"); });
    loop.setTimeout(50, [&] { log.push_back("t50"); });
    loop.advance(200);
    EXPECT_EQ(log, (std::vector<std::string>{"frame@0", "t50", "frame@100", "t150", "frame@200"}));
}

// A faster rate set between frames brings the next frame in; a slower one
// leaves the frame already due where it is.
TEST(FrameLoop, AFrameRateChangeBetweenFramesMovesOnlyAnEarlierNextFrame) {
    ScopedVirtualClock clock;
    FrameLoop loop;
    loop.setFrameRate(10);  // a frame every 100 ms
    std::vector<int> at;
    loop.onFrame([&] { at.push_back(static_cast<int>(clock.now())); });
    loop.advance(10);  // the frame at 0
    loop.setFrameRate(50);
    loop.advance(40);  // frames 20 ms apart from the last one
    loop.setFrameRate(10);
    loop.advance(110);
    EXPECT_EQ(at, (std::vector<int>{0, 20, 40, 60, 160}));
}

// The drawing a frame leaves room for is the longest of the recent frames'.
TEST(FrameLoop, RecentRenderTimeIsTheLongestOfTheLastFrames) {
    ScopedVirtualClock clock;
    FrameLoop loop;
    double cost = 9;
    ScopedConnection draw = loop.onRender([&] { clock.advance(cost); });
    loop.runFrame();
    cost = 2;
    for (std::size_t i = 1; i < FrameLoop::kRenderHistory; ++i) loop.runFrame();
    EXPECT_EQ(loop.recentRenderMs(), 9);
    loop.runFrame();
    EXPECT_EQ(loop.recentRenderMs(), 2) << "a frame older than the history is forgotten";
}

TEST(FrameLoop, IntervalAndTimerCounts) {
    ScopedVirtualClock clock;
    FrameLoop loop;
    Timer timer(100, 3, &loop);
    int ticks = 0, completes = 0;
    timer.tick.connect([&] { ++ticks; });
    timer.complete.connect([&] { ++completes; });
    timer.start();
    loop.advance(1000);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(timer.running());
}

TEST(FrameLoop, PostFromWorkerRunsOnLoop) {
    ScopedVirtualClock clock;
    FrameLoop loop;
    auto loopThread = std::this_thread::get_id();
    std::thread::id ranOn;
    std::thread worker([&] { loop.post([&] { ranOn = std::this_thread::get_id(); }); });
    worker.join();
    loop.runFrame();
    EXPECT_EQ(ranOn, loopThread);
}

TEST(FrameLoop, FrameRateChangeIsAnnounced) {
    FrameLoop loop;
    std::vector<double> seen;
    loop.frameRateChanged.connect([&](double f) { seen.push_back(f); });
    loop.setFrameRate(12);
    loop.setFrameRate(12);
    loop.setFrameRate(50);
    EXPECT_EQ(seen, (std::vector<double>{12, 50}));
    EXPECT_THROW(loop.setFrameRate(0), std::invalid_argument);
}

TEST(FrameLoop, ClockSetBackStillRunsFrames) {
    FrameLoop loop;
    int frames = 0;
    loop.onFrame([&] { ++frames; });
    {
        ScopedVirtualClock late(100000);
        loop.setFrameRate(10);
        loop.advance(100);
    }
    frames = 0;
    ScopedVirtualClock early(0);
    loop.advance(300);
    EXPECT_EQ(frames, 4);  // at 0, 100, 200 and 300
}

// A new clock starts the frames at its own time: what the frames of an
// earlier clock left (a phase of a third of a frame here) does not carry over.
TEST(FrameLoop, ANewClockStartsTheFramesAtItsOwnTime) {
    FrameLoop loop;
    loop.setFrameRate(10);
    std::vector<int> frames;
    loop.onFrame([&] { frames.push_back(static_cast<int>(Clock::current().now())); });
    {
        ScopedVirtualClock earlier(0);
        loop.advance(30);  // a frame at 0, the next due at 100
    }
    ScopedVirtualClock later(40);
    loop.advance(150);
    EXPECT_EQ(frames, (std::vector<int>{0, 40, 140}));
}

TEST(FrameLoop, AThrowingCallbackIsDroppedAndTheLoopGoesOn) {
    ScopedVirtualClock clock;
    FrameLoop loop;
    std::vector<std::string> ran;
    loop.post([] { throw std::runtime_error("posted"); });
    loop.post([&] { ran.push_back("posted after"); });
    loop.setTimeout(10, [] { throw std::runtime_error("timer"); });
    loop.setTimeout(10, [&] { ran.push_back("timer after"); });
    loop.onFrame([] { throw 42; });
    loop.onFrame([&] { ran.push_back("frame after"); });
    EXPECT_NO_THROW(loop.advance(20));
    // Frames at 0 ms (after the posted tasks) and at the next frame boundary;
    // the timer at 10 ms in between.
    ASSERT_GE(ran.size(), 3u);
    EXPECT_EQ((std::vector<std::string>(ran.begin(), ran.begin() + 3)),
              (std::vector<std::string>{"posted after", "frame after", "timer after"}));
}

// Timers due at the same moment run in the order they were set.
TEST(FrameLoop, TimersDueTogetherRunInTheOrderTheyWereSet) {
    ScopedVirtualClock clock;
    FrameLoop loop;
    std::vector<std::string> log;
    loop.setTimeout(30, [&] { log.push_back("a"); });
    loop.setTimeout(10, [&] { log.push_back("early"); });
    loop.setTimeout(30, [&] { log.push_back("b"); });
    loop.setTimeout(40, [&] { log.push_back("late"); });
    loop.setTimeout(30, [&] { log.push_back("c"); });
    loop.advance(40);
    EXPECT_EQ(log, (std::vector<std::string>{"early", "a", "b", "c", "late"}));
}

// The real-time loop sleeps only when nothing is ready: work that asks for
// the next turn gets it at once, and a post from another thread ends a
// sleep in the installed waiter.
TEST(FrameLoop, TheRunningLoopSleepsOnlyWhenNothingIsReady) {
    FrameLoop loop;
    int turns = 0;
    auto poller = loop.addPoller([&] {
        if (++turns < 200)
            loop.requestTurn();
        else
            loop.quit();
    });
    loop.run();
    EXPECT_EQ(turns, 200);
    EXPECT_EQ(loop.sleeps(), 0u);
    poller.disconnect();

    std::atomic<int> waits{0}, wakes{0};
    std::mutex m;
    std::condition_variable woken;
    bool awake = false;
    loop.setIdleWaiter(
        [&](double ms) {
            ++waits;
            std::unique_lock<std::mutex> lock(m);
            woken.wait_for(lock, std::chrono::duration<double, std::milli>(ms), [&] { return awake; });
            awake = false;
        },
        [&] {
            ++wakes;
            std::lock_guard<std::mutex> lock(m);
            awake = true;
            woken.notify_one();
        });
    bool ran = false;
    std::thread worker([&] { loop.post([&] { ran = true; loop.quit(); }); });
    loop.run();
    worker.join();
    loop.setIdleWaiter({}, {});
    EXPECT_TRUE(ran);
    EXPECT_GE(wakes.load(), 1);
}
