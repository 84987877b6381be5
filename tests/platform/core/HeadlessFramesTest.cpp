/*
 * Pins the pacing of HeadlessFrames, which runs a given number of loop frames and makes up in
 * clock time whatever the work before a frame did not use. Time that the work does take counts as
 * it is, so a slow frame lands late and nothing is added to it. The tests note the clock time of
 * each frame and compare the whole list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/HeadlessFrames.h"

using namespace platform;

namespace {
// A loop whose frames and timers note the clock time they ran at.
struct NotedLoop {
    // The callback holds this, so a NotedLoop has to stay where it was made while its loop runs.
    explicit NotedLoop(double fps) {
        loop.setFrameRate(fps);
        loop.onFrame([this] { log.push_back("frame@" + std::to_string(int(Clock::current().now()))); });
    }
    FrameLoop loop;
    std::vector<std::string> log;
};
}  // namespace

TEST(HeadlessFrames, FramesTakeAFrameOfClockTimeWhenTheWorkTakesNone) {
    ScopedVirtualClock frozen;
    NotedLoop noted(10);
    HeadlessFrames frames(noted.loop);
    // Falls between the frames at 100 and 200: a timer runs at its own moment in the added time,
    // not at the next frame.
    noted.loop.setTimeout(150, [&] { noted.log.push_back("t150"); });
    frames.run(3);
    EXPECT_EQ(noted.log, (std::vector<std::string>{"frame@100", "t150", "frame@200", "frame@300"}));
}

TEST(HeadlessFrames, SlowWorkBeforeAFrameCountsAsItIs) {
    ScopedVirtualClock clock;
    NotedLoop noted(10);
    HeadlessFrames frames(noted.loop);
    frames.run(2, [&] { clock.advance(250); });
    EXPECT_EQ(noted.log, (std::vector<std::string>{"frame@250", "frame@500"}));
}

TEST(HeadlessFrames, AFrameRateChangedBeforeAFrameSetsItsPace) {
    ScopedVirtualClock frozen;
    NotedLoop noted(10);
    HeadlessFrames frames(noted.loop);
    // 20 frames a second make 50 ms frames. The callback runs before the frame is timed, so even
    // the first one lands at 50 and not at 100.
    frames.run(2, [&] { noted.loop.setFrameRate(20); });
    EXPECT_EQ(noted.log, (std::vector<std::string>{"frame@50", "frame@100"}));
}

TEST(HeadlessFrames, StopsOnceTheLoopQuits) {
    ScopedVirtualClock frozen;
    NotedLoop noted(10);
    noted.loop.onFrame([&] { noted.loop.quit(); });
    HeadlessFrames frames(noted.loop);
    frames.run(5);
    EXPECT_EQ(noted.log, (std::vector<std::string>{"frame@100"}));
}

TEST(HeadlessFrames, ReadsThePreviousClockUntilAFrameNeedsMoreAndPutsItBack) {
    ScopedVirtualClock clock(1000);
    NotedLoop noted(10);
    {
        HeadlessFrames frames(noted.loop);
        // 140 ms is past the 100 ms frame, so the first frame runs at 1140 with nothing added, and
        // the second is timed from there, at 1240.
        clock.advance(140);
        EXPECT_EQ(Clock::current().now(), 1140);
        frames.run(2);  // the first frame is due already, the second is not
        EXPECT_EQ(Clock::current().now(), 1240);
    }
    EXPECT_EQ(&Clock::current(), &clock.clock());
    EXPECT_EQ(noted.log, (std::vector<std::string>{"frame@1140", "frame@1240"}));
}
