/*
 * Checks how a timeline orders, holds and ends the tweens, calls and nested timelines put into it.
 * Tests build a timeline, fill it, move the virtual clock with advance() and compare the property
 * values of a Box with hand-computed ones. Callbacks write to a log or a counter, which shows both
 * their order and that they do not run twice. With a frame every 100 ms, the times given to
 * advance() decide which frames have run when a value is read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenTestSupport.h"
#include "platform/tween/Ease.h"

using namespace platform;
using tweentest::Box;
using tweentest::TweenTest;

namespace {

using Log = std::vector<std::string>;

// Time spent before play() does not count: 1000 ms pass, yet both tweens still run in full
// afterwards. At 200 ms the first is at 90 * 0.2 / 0.5 = 36, and at 800 ms the second is at 180 *
// 0.3 / 0.5 = 108.
TEST_F(TweenTest, TimelineIsPausedUntilPlayedAndRunsAppendedTweensInSequence) {
    Box front, back;
    Log log;
    auto tl = Timeline::create({{"paused", true}, {"onComplete", [&] { log.push_back("timeline"); }}});
    tl->append(Tween::to(front, 0.5, {{"x", 90}, {"ease", Ease::linear}, {"onComplete", [&] {
                                          log.push_back("first");
                                      }}}));
    tl->append(Tween::to(back, 0.5, {{"x", 180}, {"ease", Ease::linear}}));
    EXPECT_DOUBLE_EQ(tl->duration(), 1.0);
    advance(1000);
    EXPECT_DOUBLE_EQ(front["x"], 0);
    EXPECT_TRUE(log.empty());

    tl->play();
    advance(200);
    EXPECT_NEAR(front["x"], 36, 1e-6);
    EXPECT_DOUBLE_EQ(back["x"], 0);
    advance(300);  // 0.5 s: the first ends
    EXPECT_DOUBLE_EQ(front["x"], 90);
    EXPECT_EQ(log, Log{"first"});
    advance(300);
    EXPECT_NEAR(back["x"], 108, 1e-6);
    advance(200);
    EXPECT_DOUBLE_EQ(back["x"], 180);
    EXPECT_EQ(log, (Log{"first", "timeline"}));
    EXPECT_TRUE(tl->completed());
}

// The relative "+=10" is resolved against 100, where the first tween left x, giving 110. Resolved
// when the tween was made, it would have ended at 10.
TEST_F(TweenTest, SecondTweenOfASequenceStartsFromTheValueWhenItsTurnComes) {
    Box box;
    auto tl = Timeline::create();
    tl->append(Tween::to(box, 0.5, {{"x", 100}}));
    tl->append(Tween::to(box, 0.5, {{"x", "+=10"}}));
    advance(1200);
    EXPECT_DOUBLE_EQ(box["x"], 110);
}

// insert() at 0 puts the second tween beside the first, so the duration stays 1.0 instead of
// growing to 2.0. The from tween writes its start value even inside a paused timeline: 100 - 40 =
// 60, then 80 half-way.
TEST_F(TweenTest, InsertedTweensRunTogetherAndFromTweensShowAtOnce) {
    Box sheet, pivot;
    sheet.put("x", 100);
    auto tl = Timeline::create({{"paused", true}});
    tl->append(Tween::to(pivot, 1.0, {{"x", 90}, {"ease", Ease::linear}}));
    // A return: the sheet is put at once displaced by the amount and comes back.
    tl->insert(Tween::from(sheet, 1.0, {{"x", "-=40"}, {"ease", Ease::linear}}), 0);
    EXPECT_DOUBLE_EQ(sheet["x"], 60);
    tl->play();
    advance(500);
    EXPECT_NEAR(pivot["x"], 45, 1e-6);
    EXPECT_NEAR(sheet["x"], 80, 1e-6);
    advance(500);
    EXPECT_DOUBLE_EQ(sheet["x"], 100);
    EXPECT_DOUBLE_EQ(tl->duration(), 1.0);
}

TEST_F(TweenTest, TimelineCallsFireInPositionOrderAlsoWhenJumpingToTheEnd) {
    Log log;
    Box box;
    auto tl = Timeline::create({{"paused", true}, {"onComplete", [&] { log.push_back("done"); }}});
    tl->append(Tween::to(box, 1.0, {{"x", 10}, {"onComplete", [&] { log.push_back("tween"); }}}));
    // An explicit position puts this call inside the tween's span. The next call names no position
    // and goes to the end, at 1.0.
    tl->call([&] { log.push_back("at 0.5"); }, {}, 0.5);
    // The literal is stored in the std::any as a const char*, and any_cast needs that exact type;
    // asking for std::string would throw.
    tl->call([&](const TweenParams& p) { log.push_back(std::any_cast<const char*>(p[0])); }, {"end"});
    // The callbacks have run by the time setProgress() returns, with no frame in between. The
    // later advance() shows that none of them fires again.
    tl->setProgress(1);
    // Each child in the order of its position: the tween (at 0) runs to its end first.
    EXPECT_EQ(log, (Log{"tween", "at 0.5", "end", "done"}));
    EXPECT_DOUBLE_EQ(box["x"], 10);
    advance(2000);
    EXPECT_EQ(log.size(), 4u);
}

// The 3000 ms of the pause are not made up for afterwards: x stays at 30, and the 700 ms after
// resume() are just what is left of the second.
TEST_F(TweenTest, PausingATimelineHoldsItsChildren) {
    Box box;
    auto tl = Timeline::create();
    tl->append(Tween::to(box, 1.0, {{"x", 100}, {"ease", Ease::linear}}));
    advance(300);
    tl->pause();
    advance(3000);
    EXPECT_NEAR(box["x"], 30, 1e-6);
    tl->resume();
    advance(700);
    EXPECT_DOUBLE_EQ(box["x"], 100);
}

// Neither the timeline's nor the child's onComplete may run, even though the clock goes well past
// the end of both. The child is kept in a variable so that its state can be read after the kill.
TEST_F(TweenTest, KillingATimelineKillsItsChildrenWithoutCallbacks) {
    Box box;
    Log log;
    auto tl = Timeline::create({{"onComplete", [&] { log.push_back("timeline"); }}});
    auto child = Tween::to(box, 1.0, {{"x", 100}, {"onComplete", [&] { log.push_back("child"); }}});
    tl->append(child);
    advance(300);
    EXPECT_TRUE(Tween::isTweening(&box));
    tl->kill();
    EXPECT_TRUE(child->killed());
    EXPECT_FALSE(Tween::isTweening(&box));
    advance(2000);
    EXPECT_TRUE(log.empty());
}

// The killed tween leaves the list of children, while its sibling runs on to the end. The timeline
// still completes with the one child it has left.
TEST_F(TweenTest, KillTweensOfReachesIntoTimelines) {
    Box a, b;
    auto tl = Timeline::create();
    tl->append(Tween::to(a, 1.0, {{"x", 100}}));
    tl->insert(Tween::to(b, 1.0, {{"x", 100}}), 0);
    advance(200);
    Tween::killTweensOf(&a);
    EXPECT_EQ(tl->children().size(), 1u);
    advance(1000);
    EXPECT_LT(a["x"], 100);
    EXPECT_DOUBLE_EQ(b["x"], 100);
    EXPECT_TRUE(tl->completed());
}

TEST_F(TweenTest, TimelineUpdateRunsEveryFrameAndDelayHoldsTheStart) {
    Box box;
    int updates = 0;
    auto tl = Timeline::create({{"delay", 0.3}, {"onUpdate", [&] { ++updates; }}});
    tl->append(Tween::to(box, 0.5, {{"x", 50}}));
    advance(200);
    EXPECT_EQ(updates, 0);
    // The frame at 300 ms, where the delay ends, already counts as an update, so there are six and
    // not five. The one at 800 ms is also the tween's end, 0.3 + 0.5 s.
    advance(600);  // frames at 300 ... 800 ms
    EXPECT_EQ(updates, 6);
    EXPECT_DOUBLE_EQ(box["x"], 50);
}

// Durations are numbers of frames here, so 4 means four frames and x grows by 10 in each. The 200
// ms bring frames 2 and 3 (x = 30), the last 100 ms frame 4.
TEST_F(TweenTest, FrameCountedTimeline) {
    Box box;
    auto tl = Timeline::create({{"useFrames", true}});
    tl->append(Tween::to(box, 4, {{"x", 40}, {"useFrames", true}, {"ease", Ease::linear}}));
    advance(0);  // the first frame after its creation is its frame 1
    EXPECT_NEAR(box["x"], 10, 1e-6);
    advance(200);
    EXPECT_NEAR(box["x"], 30, 1e-6);
    advance(100);
    EXPECT_DOUBLE_EQ(box["x"], 40);
    EXPECT_TRUE(tl->completed());
}

// A timeline may contain neither itself nor one that already contains it. Settings for a timeline
// have no target object, so a property such as x is refused when it is created.
TEST_F(TweenTest, TimelineRejectsLoops) {
    auto outer = Timeline::create();
    auto inner = Timeline::create();
    outer->append(inner);
    EXPECT_THROW(inner->append(outer), std::logic_error);
    EXPECT_THROW(outer->append(outer), std::logic_error);
    EXPECT_THROW(Timeline::create({{"x", 1}}), std::invalid_argument);
}

TEST_F(TweenTest, NestedTimelineRunsAsOneChild) {
    Box box;
    Log log;
    auto inner = Timeline::create({{"onComplete", [&] { log.push_back("inner"); }}});
    inner->append(Tween::to(box, 0.2, {{"x", 10}}));
    inner->append(Tween::to(box, 0.2, {{"x", 20}}));
    auto outer = Timeline::create({{"onComplete", [&] { log.push_back("outer"); }}});
    // The inner timeline is filled before it is appended, so it goes in with its full 0.4 s and
    // the call that follows lands at 0.4. Inner end, call and outer end then share one moment, and
    // the log fixes their order.
    outer->append(inner);
    outer->call([&] { log.push_back("after"); });
    EXPECT_DOUBLE_EQ(outer->duration(), 0.4);
    advance(600);
    EXPECT_DOUBLE_EQ(box["x"], 20);
    EXPECT_EQ(log, (Log{"inner", "after", "outer"}));
}

// restart() puts x back to 0 within the call, not at the next frame. A finished timeline can
// complete a second time, so onComplete counts once per run.
TEST_F(TweenTest, RestartedTimelinePlaysAgainFromTheStart) {
    Box box;
    int done = 0;
    auto tl = Timeline::create({{"onComplete", [&] { ++done; }}});
    tl->append(Tween::to(box, 0.3, {{"x", 30}, {"ease", Ease::linear}}));
    advance(500);
    EXPECT_EQ(done, 1);
    tl->restart();
    EXPECT_DOUBLE_EQ(box["x"], 0);
    advance(100);
    EXPECT_NEAR(box["x"], 10, 1e-6);
    advance(300);
    EXPECT_EQ(done, 2);
}

}  // namespace
