/*
 * Checks single tweens from creation to their end, and the easing curves they use. Most tests make
 * tweens on a Box, move the virtual clock frame by frame and compare values worked out by hand,
 * while counters in the callbacks show how often each kind of end was reported. The later tests
 * cover other targets, targets that go away, callbacks that change tweens, and an engine on its
 * own loop. The Ease tests at the end need no clock and call the curves directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TweenTestSupport.h"
#include "platform/tween/Ease.h"

using namespace platform;
using tweentest::Box;
using tweentest::TweenTest;

namespace {

// The parameter is stored as an int inside a std::any, so the callback must ask for exactly int.
// The last 1000 ms show that a completed tween is not reported twice and no longer counts as
// tweening its target.
TEST_F(TweenTest, LinearTweenFollowsTheClockAndCompletesOnceWithItsParams) {
    Box box;
    std::vector<int> completions;
    Tween::to(box, 1.0,
              {{"x", 100},
               {"ease", Ease::linear},
               {"onComplete", [&](const TweenParams& p) { completions.push_back(std::any_cast<int>(p.at(0))); }},
               {"onCompleteParams", TweenParams{7}}});
    advance(0);  // the frame at the start time
    EXPECT_DOUBLE_EQ(box["x"], 0);
    advance(300);
    EXPECT_NEAR(box["x"], 30, 1e-6);
    advance(200);
    EXPECT_NEAR(box["x"], 50, 1e-6);
    advance(500);
    EXPECT_DOUBLE_EQ(box["x"], 100);
    EXPECT_EQ(completions, std::vector<int>{7});
    advance(1000);
    EXPECT_EQ(completions, std::vector<int>{7});
    EXPECT_FALSE(Tween::isTweening(&box));
}

// Half-way in time, an ease-out is already at 1 - 0.5 * 0.5 = 0.75 of the distance, so x is 75
// where a linear tween would have 50.
TEST_F(TweenTest, DefaultEasingIsQuadraticEaseOut) {
    Box box;
    Tween::to(box, 1.0, {{"x", 100}});
    advance(500);
    EXPECT_NEAR(box["x"], 75, 1e-6);
}

TEST_F(TweenTest, DelayLeavesTheTargetAloneAndStartValuesAreReadWhenItStarts) {
    Box box;
    int starts = 0;
    Tween::to(box, 1.0, {{"x", 100}, {"delay", 0.5}, {"ease", Ease::linear}, {"onStart", [&] { ++starts; }}});
    advance(400);
    // Box counts writes made through setNumericProperty() but not those of put(), so 0 proves that
    // the waiting tween has not touched the target at all.
    EXPECT_EQ(box.writes, 0);
    EXPECT_EQ(starts, 0);
    box.put("x", 50);  // moved by someone else during the delay
    advance(100);      // the start: 500 ms
    EXPECT_DOUBLE_EQ(box["x"], 50);
    EXPECT_EQ(starts, 1);
    advance(500);
    // The tween runs from 50, the value found at its start, to 100, so half-way is 75. Had it read
    // x when it was made, half-way would be 50.
    EXPECT_NEAR(box["x"], 75, 1e-6);
    advance(500);
    EXPECT_DOUBLE_EQ(box["x"], 100);
    EXPECT_EQ(starts, 1);
}

// A string with "+=" or "-=" is an offset from the start value, and a bare number in a string is
// an absolute target. The sign after the operator counts too: "+=-5" from 10 gives 5.
TEST_F(TweenTest, RelativeTargetsAreAddedToTheStartValue) {
    struct Case {
        const char* text;
        double start, end;
    };
    for (auto c : {Case{"+=25", 10, 35}, Case{"-=2.5", 10, 7.5}, Case{"40", 10, 40}, Case{"+=-5", 10, 5}}) {
        Box box;
        box.put("x", c.start);
        Tween::to(box, 0.2, {{"x", c.text}});
        advance(300);
        EXPECT_DOUBLE_EQ(box["x"], c.end) << c.text;
    }
}

// Bad input is refused in the call that makes the tween, not at its first frame: text that is not
// wholly a number, an unknown property, a bool as a value, a negative duration or an unknown
// overwrite mode. The last check shows that no failed call leaves a tween registered.
TEST_F(TweenTest, BadValuesAreProgrammingErrors) {
    Box box;
    EXPECT_THROW(Tween::to(box, 1, {{"x", "+=abc"}}), std::invalid_argument);
    EXPECT_THROW(Tween::to(box, 1, {{"x", "12px"}}), std::invalid_argument);
    EXPECT_THROW(Tween::to(box, 1, {{"rotationZ", 1}}), std::invalid_argument);
    EXPECT_THROW(Tween::to(box, 1, {{"x", true}}), std::invalid_argument);
    EXPECT_THROW(Tween::to(box, -1, {{"x", 1}}), std::invalid_argument);
    EXPECT_THROW(Tween::to(box, 1, {{"overwrite", "sometimes"}}), std::invalid_argument);
    EXPECT_FALSE(Tween::isTweening(&box));
}

// The given values are the start and the current ones the end, so "+=50" from 200 starts at 250.
// After the delay of 0.3 s, 800 ms is half-way through the run: x = 225 and alpha = 0.5.
TEST_F(TweenTest, FromTweenShowsTheGivenValuesAtOnceAndEndsAtTheCurrentOnes) {
    Box box;
    box.put("x", 200);
    box.put("alpha", 1);
    Tween::from(box, 1.0, {{"x", "+=50"}, {"alpha", 0}, {"delay", 0.3}, {"ease", Ease::linear}});
    // At once, before any frame and in spite of the delay.
    EXPECT_DOUBLE_EQ(box["x"], 250);
    EXPECT_DOUBLE_EQ(box["alpha"], 0);
    advance(800);  // half-way
    EXPECT_NEAR(box["x"], 225, 1e-6);
    EXPECT_NEAR(box["alpha"], 0.5, 1e-6);
    advance(600);
    EXPECT_DOUBLE_EQ(box["x"], 200);
    EXPECT_DOUBLE_EQ(box["alpha"], 1);
}

// With immediateRender off, x keeps its own value during the delay and jumps to 50 in the frame at
// 500 ms, where the tween starts.
TEST_F(TweenTest, FromTweenWithoutImmediateRenderWaitsForItsStart) {
    Box box;
    Tween::from(box, 1.0, {{"x", 50}, {"delay", 0.5}, {"immediateRender", false}});
    EXPECT_DOUBLE_EQ(box["x"], 0);
    advance(400);
    EXPECT_DOUBLE_EQ(box["x"], 0);
    advance(100);
    EXPECT_DOUBLE_EQ(box["x"], 50);
}

// No frame is run here: the values, the relative one included, are written and onComplete is
// called before set() returns.
TEST_F(TweenTest, SetAppliesAtOnce) {
    Box box;
    int done = 0;
    Tween::set(box, {{"x", 12}, {"y", "+=3"}, {"onComplete", [&] { ++done; }}});
    EXPECT_DOUBLE_EQ(box["x"], 12);
    EXPECT_DOUBLE_EQ(box["y"], 3);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, ProgressOneJumpsToTheEndWithTheCallback) {
    Box box;
    int done = 0;
    auto t = Tween::to(box, 1.0, {{"x", 100}, {"delay", 2}, {"onComplete", [&] { ++done; }}});
    // The jump also skips the delay still to run. The 4000 ms that follow pass the natural end at
    // 3 s, and onComplete must not run again there.
    t->setProgress(1);
    EXPECT_DOUBLE_EQ(box["x"], 100);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(t->completed());
    advance(4000);
    EXPECT_EQ(done, 1);
}

// The jump moves the tween's own time along with the value. From 0.8, each further 100 ms adds a
// tenth, so it ends after two more frames instead of seven.
TEST_F(TweenTest, ProgressJumpMidwayGoesOnFromThere) {
    Box box;
    auto t = Tween::to(box, 1.0, {{"x", 100}, {"ease", Ease::linear}});
    advance(100);
    t->setProgress(0.8);
    EXPECT_NEAR(box["x"], 80, 1e-6);
    advance(100);
    EXPECT_NEAR(box["x"], 90, 1e-6);
    advance(100);
    EXPECT_DOUBLE_EQ(box["x"], 100);
    EXPECT_TRUE(t->completed());
}

// The second kill() does nothing, so onKill is reported once. The value stays where the last frame
// left it and does not jump to either end.
TEST_F(TweenTest, KillStopsWithoutCompletionButTellsOnKill) {
    Box box;
    int done = 0, killed = 0;
    auto t = Tween::to(box, 1.0, {{"x", 100}, {"onComplete", [&] { ++done; }}, {"onKill", [&] { ++killed; }}});
    advance(500);
    double at = box["x"];
    t->kill();
    t->kill();
    advance(1000);
    EXPECT_DOUBLE_EQ(box["x"], at);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(killed, 1);
    EXPECT_TRUE(t->killed());
}

TEST_F(TweenTest, KillTweensOfATargetLeavesOtherTargetsRunning) {
    Box a, b;
    Tween::to(a, 1.0, {{"x", 100}});
    // This tween is still in its delay when the target's tweens are killed. It must go as well, or
    // y would begin to move at 500 ms.
    Tween::to(a, 1.0, {{"y", 100}, {"delay", 0.5}});
    Tween::to(b, 1.0, {{"x", 100}});
    advance(200);
    Tween::killTweensOf(&a);
    EXPECT_FALSE(Tween::isTweening(&a));
    EXPECT_TRUE(Tween::getTweensOf(&a).empty());
    advance(2000);
    EXPECT_LT(a["x"], 100);
    EXPECT_DOUBLE_EQ(a["y"], 0);
    EXPECT_DOUBLE_EQ(b["x"], 100);
}

// The second argument asks for completion before the tween goes: x jumps to 100 and onComplete
// runs, without waiting for a frame.
TEST_F(TweenTest, KillTweensOfWithCompleteJumpsToTheEnd) {
    Box box;
    int done = 0;
    Tween::to(box, 1.0, {{"x", 100}, {"onComplete", [&] { ++done; }}});
    advance(100);
    Tween::killTweensOf(&box, true);
    EXPECT_DOUBLE_EQ(box["x"], 100);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, KillingSomePropertiesKeepsTheOthers) {
    Box box;
    int killed = 0;
    auto t = Tween::to(box, 1.0, {{"x", 100}, {"y", 100}, {"ease", Ease::linear}, {"onKill", [&] { ++killed; }}});
    advance(500);
    // x stops at 50 while the same tween carries y on to its end. The tween then completes in the
    // normal way, and onKill stays at 0 because completing is not a kill.
    Tween::killPropertiesOf(&box, {"x"});
    EXPECT_EQ(t->propertyNames(), std::vector<std::string>{"y"});
    advance(600);
    EXPECT_NEAR(box["x"], 50, 1e-6);
    EXPECT_DOUBLE_EQ(box["y"], 100);
    EXPECT_EQ(killed, 0);
    auto u = Tween::to(box, 1.0, {{"x", 0}});
    // Taking away the last property leaves nothing to animate, so this counts as killing the tween
    // itself.
    u->kill({"x"});
    EXPECT_TRUE(u->killed());
}

// The takeover happens when the new tween starts, not when it is made. The first moves x to 50 by
// 500 ms, then keeps y alone and still completes at 1000 ms. The second takes x from there to
// -100, which it reaches at 1500 ms. Losing one property calls onOverwrite but does not kill the
// tween.
TEST_F(TweenTest, AutoOverwriteTakesOverSharedPropertiesWhenTheNewTweenStarts) {
    Box box;
    int firstDone = 0, overwritten = 0;
    auto first = Tween::to(box, 1.0,
                           {{"x", 100},
                            {"y", 100},
                            {"ease", Ease::linear},
                            {"onComplete", [&] { ++firstDone; }},
                            {"onOverwrite", [&] { ++overwritten; }}});
    advance(200);
    auto second = Tween::to(box, 1.0, {{"x", -100}, {"delay", 0.3}, {"ease", Ease::linear}});
    advance(200);  // the second is still waiting: the first keeps x
    EXPECT_TRUE(first->hasProperty("x"));
    EXPECT_NEAR(box["x"], 40, 1e-6);
    advance(100);  // the second starts at 500 ms and takes x over
    EXPECT_FALSE(first->hasProperty("x"));
    EXPECT_TRUE(first->hasProperty("y"));
    EXPECT_EQ(overwritten, 1);
    advance(500);
    EXPECT_DOUBLE_EQ(box["y"], 100);
    EXPECT_EQ(firstDone, 1);
    advance(500);
    EXPECT_DOUBLE_EQ(box["x"], -100);
}

// x was the first tween's sole property, so the takeover ends it as a kill: onKill runs and
// onComplete does not.
TEST_F(TweenTest, TweenWhosePropertiesAreAllTakenOverIsKilled) {
    Box box;
    int done = 0, killed = 0;
    Tween::to(box, 1.0, {{"x", 100}, {"onComplete", [&] { ++done; }}, {"onKill", [&] { ++killed; }}});
    advance(100);
    // A fit started while another runs takes over from it.
    Tween::to(box, 0.5, {{"x", 30}});
    advance(1500);
    EXPECT_DOUBLE_EQ(box["x"], 30);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(killed, 1);
}

// Both start in the same frame, so the order in which they were made has to decide which one keeps
// x.
TEST_F(TweenTest, TwoTweensMadeInOneFrameLeaveTheLastInCharge) {
    Box box;
    Tween::to(box, 0.5, {{"x", 100}});
    Tween::to(box, 0.5, {{"x", 10}});
    advance(1000);
    EXPECT_DOUBLE_EQ(box["x"], 10);
}

TEST_F(TweenTest, OverwriteNoneLetsBothRunAndAllKillsEverythingAtCreation) {
    Box box;
    auto a = Tween::to(box, 1.0, {{"x", 100}});
    // With "none" the second tween leaves the first alone although both write x.
    auto b = Tween::to(box, 1.0, {{"x", 50}, {"overwrite", "none"}});
    advance(300);
    EXPECT_TRUE(a->isActive());
    EXPECT_TRUE(b->isActive());
    // Unlike the default takeover, "all" does not wait for the start, nor does it look at which
    // properties are shared: a and b animate x, c animates y and has a delay of 5 s, yet both are
    // killed at once.
    auto c = Tween::to(box, 1.0, {{"y", 5}, {"overwrite", "all"}, {"delay", 5}});
    EXPECT_TRUE(a->killed());
    EXPECT_TRUE(b->killed());
    EXPECT_FALSE(c->killed());
    // The value true acts like "all", and it also reaches c, which is still waiting in its delay.
    auto d = Tween::to(box, 1.0, {{"y", 5}, {"overwrite", true}});
    EXPECT_TRUE(c->killed());
    EXPECT_FALSE(d->killed());
}

// The tween goes on from 30 after five paused seconds, so 400 ms more bring it to 70. restart()
// writes the start value at once and counts time from there, which gives 50 after 500 ms.
TEST_F(TweenTest, PausedTimeDoesNotCount) {
    Box box;
    auto t = Tween::to(box, 1.0, {{"x", 100}, {"ease", Ease::linear}});
    advance(300);
    t->pause();
    advance(5000);
    EXPECT_NEAR(box["x"], 30, 1e-6);
    EXPECT_FALSE(t->isActive());
    t->resume();
    advance(400);
    EXPECT_NEAR(box["x"], 70, 1e-6);
    t->restart();
    EXPECT_DOUBLE_EQ(box["x"], 0);
    advance(500);
    EXPECT_NEAR(box["x"], 50, 1e-6);
}

// onComplete is reported once for each full run, so a restarted tween counts again.
TEST_F(TweenTest, RestartAfterCompletionRunsAgain) {
    Box box;
    int done = 0;
    auto t = Tween::to(box, 0.5, {{"x", 100}, {"onComplete", [&] { ++done; }}});
    advance(1000);
    EXPECT_EQ(done, 1);
    box.put("x", 0);
    t->restart();
    advance(1000);
    EXPECT_EQ(done, 2);
    EXPECT_DOUBLE_EQ(box["x"], 100);
}

TEST_F(TweenTest, DelayedCallsInSecondsAndFrames) {
    std::vector<std::string> log;
    Tween::delayedCall(0.35, [&](const TweenParams& p) { log.push_back(std::any_cast<std::string>(p[0])); },
                       {std::string("seconds")});
    // The last argument makes the delay a count of frames: advance(0) runs frame 1, the next 100
    // ms frame 2.
    Tween::delayedCall(2, [&] { log.push_back("frames"); }, {}, true);
    auto cancelled = Tween::delayedCall(0.1, [&] { log.push_back("cancelled"); });
    advance(0);
    // The call is not due before 100 ms, so killing it after the first frame is in time, and its
    // entry must never reach the log.
    cancelled->kill();
    advance(100);  // frame 2 of the frame-counted call
    EXPECT_EQ(log, std::vector<std::string>{"frames"});
    advance(200);
    EXPECT_EQ(log, std::vector<std::string>{"frames"});
    advance(100);  // 400 ms: the first frame after 350 ms
    EXPECT_EQ(log, (std::vector<std::string>{"frames", "seconds"}));
}

// What moves: a tween of a place or a size from when it is made (its first
// frame still to come) to its end; not one in its delay, a paused or killed
// one, a fade, nor a delayed call.
TEST_F(TweenTest, SomethingMovesWhileATweenOfItsPlaceOrSizeRuns) {
    // Three kinds of waiting work are set up first, none of which may count as movement. Changing
    // the place of a Box is covered by the delayed tween of x, changing its size by the tween of
    // scaleX.
    Box box, other, faded;
    Tween::delayedCall(5, [] {});
    engine.wait(5, {});
    Tween::to(faded, 5, {{"alpha", 0}});
    auto later = Tween::to(other, 1.0, {{"x", 100}, {"delay", 3}});
    advance(0);
    EXPECT_FALSE(engine.isMovingAnything()) << "calls waiting, a fade and a tween in its delay";
    auto moving = Tween::to(box, 1.0, {{"scaleX", 2}});
    EXPECT_TRUE(engine.isMovingAnything()) << "made, its first frame to come";
    advance(500);
    EXPECT_TRUE(engine.isMovingAnything()) << "halfway";
    moving->pause();
    EXPECT_FALSE(engine.isMovingAnything()) << "paused";
    moving->resume();
    advance(600);
    EXPECT_FALSE(engine.isMovingAnything()) << "ended";
    // The clock is now at 3100 ms, past the 3 s delay of the tween of x.
    advance(2000);
    EXPECT_TRUE(engine.isMovingAnything()) << "the delayed tween started";
    later->kill();
    EXPECT_FALSE(engine.isMovingAnything()) << "killed";
}

TEST_F(TweenTest, ShortDelayedCallRunsAtTheNextFrameNotWithinTheCall) {
    int calls = 0;
    // This puts the clock half a frame on, so the call is due at 51 ms, between two frames. It
    // still waits for the frame within the next 50 ms.
    advance(50);
    Tween::delayedCall(0.001, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    advance(50);
    EXPECT_EQ(calls, 1);
}

// visible follows alpha: it stays 1 while the fade is under way, becomes 0 when alpha reaches 0,
// and is 1 again as soon as alpha rises. Turning it off at the start of a fade-out would hide the
// fade.
TEST_F(TweenTest, AutoAlphaHidesAtZeroAndShowsAbove) {
    Box box;
    Tween::to(box, 0.5, {{"autoAlpha", 0}});
    advance(200);
    EXPECT_DOUBLE_EQ(box["visible"], 1);
    advance(400);
    EXPECT_DOUBLE_EQ(box["alpha"], 0);
    EXPECT_DOUBLE_EQ(box["visible"], 0);
    Tween::to(box, 0.5, {{"autoAlpha", 1}});
    advance(100);
    EXPECT_GT(box["alpha"], 0);
    EXPECT_DOUBLE_EQ(box["visible"], 1);
    // autoAlpha and alpha are one property for overwriting.
    auto a = Tween::to(box, 1.0, {{"alpha", 0.2}});
    advance(100);
    EXPECT_TRUE(Tween::getTweensOf(&box).size() == 1);
    EXPECT_FALSE(a->killed());
}

TEST_F(TweenTest, GetterSetterTargetsAndKeysOfTheObjectTheyStandFor) {
    double scroll = 0;
    Box owner;
    // The address of owner is the key under which tweens of this target are found, so isTweening()
    // and killTweensOf() work with &owner although the tween writes through the setter and never
    // touches owner.
    auto target = std::make_shared<PropertyTarget>(&owner);
    target->add("scroll", [&] { return scroll; }, [&](double v) { scroll = v; });
    int updates = 0;
    Tween::to(target, 0.5, {{"scroll", 300}, {"ease", Ease::quadInOut}, {"onUpdate", [&] { ++updates; }}});
    target.reset();  // the tween holds it
    advance(300);
    EXPECT_GT(scroll, 0);
    EXPECT_LT(scroll, 300);
    EXPECT_GE(updates, 3);
    EXPECT_TRUE(Tween::isTweening(&owner));
    Tween::killTweensOf(&owner);
    double at = scroll;
    advance(500);
    EXPECT_DOUBLE_EQ(scroll, at);

    // A target made from one getter and setter pair offers its number under the name "value".
    auto single = PropertyTarget::single([&] { return scroll; }, [&](double v) { scroll = v; });
    Tween::to(single, 0.2, {{"value", 0}});
    advance(300);
    EXPECT_DOUBLE_EQ(scroll, 0);
}

TEST_F(TweenTest, TweensOfAGoneTargetEndQuietly) {
    int done = 0, killed = 0;
    auto shared = std::make_shared<Box>();
    Tween::to(shared, 1.0, {{"x", 10}, {"onComplete", [&] { ++done; }}, {"onKill", [&] { ++killed; }}});
    advance(100);
    // The tween does not keep a shared target alive, unlike the property target in the test
    // before. Once the box is gone the tween ends as a kill: onKill runs, onComplete does not.
    shared.reset();
    advance(2000);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(killed, 1);

    Box box;  // Trackable: disposing it silences its tweens
    Tween::to(box, 1.0, {{"x", 10}, {"onComplete", [&] { ++done; }}});
    advance(100);
    // The object itself still exists here, so its write counter can show that nothing more is
    // written after dispose().
    box.dispose();
    int writes = box.writes;
    advance(2000);
    EXPECT_EQ(box.writes, writes);
    EXPECT_EQ(done, 0);
}

// The callback runs in the middle of a frame, so the engine must bear a tween being killed and
// another being added while it works through its tweens. The new tween brings x back from 100 to
// 0.
TEST_F(TweenTest, CallbacksMayStartAndKillTweens) {
    Box box, other;
    auto otherTween = Tween::to(other, 1.0, {{"x", 100}});
    Tween::to(box, 0.2,
              {{"x", 100}, {"onComplete", [&] {
                   otherTween->kill();
                   Tween::to(box, 0.2, {{"x", 0}});
               }}});
    advance(1000);
    EXPECT_DOUBLE_EQ(box["x"], 0);
    EXPECT_TRUE(otherTween->killed());
    EXPECT_LT(other["x"], 100);
}

// Both loops share the virtual clock, but an engine renders in the frames of its own loop. After
// 500 ms x is therefore still 0, and a single frame of the second loop takes it straight to 50.
// Each engine also knows just its own tweens.
TEST_F(TweenTest, AnEngineOnItsOwnLoopIsIndependent) {
    FrameLoop own;
    // The loop is declared before the engine that uses it, so it is destroyed after it.
    own.setFrameRate(20);
    TweenEngine ownEngine(own);
    Box box;
    ownEngine.to(box, 1.0, {{"x", 100}, {"ease", Ease::linear}});
    advance(500);  // the main loop's frames do not move it
    EXPECT_DOUBLE_EQ(box["x"], 0);
    own.advance(0);  // its own frame renders it at the clock's time
    EXPECT_NEAR(box["x"], 50, 1e-6);
    EXPECT_FALSE(engine.isTweening(&box));
    EXPECT_TRUE(ownEngine.isTweening(&box));
    // The box is destroyed before the engine, so its tween is ended while the box still exists.
    ownEngine.killAll();
}

// The tolerance is tight enough to matter for the exponential curves: a plain 2^(10 * (t - 1)) is
// about 0.001 at 0 and would fail. A curve added to the list needs its name beside it, since the
// name is what a failure prints.
TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    using Fn = double (*)(double);
    std::vector<std::pair<const char*, Fn>> curves = {
        {"linear", Ease::linear},       {"quadIn", Ease::quadIn},         {"quadOut", Ease::quadOut},
        {"quadInOut", Ease::quadInOut}, {"cubicInOut", Ease::cubicInOut}, {"quartOut", Ease::quartOut},
        {"quintIn", Ease::quintIn},     {"sineInOut", Ease::sineInOut},   {"expoIn", Ease::expoIn},
        {"expoInOut", Ease::expoInOut}, {"circOut", Ease::circOut},       {"bounceOut", Ease::bounceOut},
        {"bounceInOut", Ease::bounceInOut}, {"backIn", Ease::backIn},     {"backInOut", Ease::backInOut},
        {"elasticOut", Ease::elasticOut},   {"elasticInOut", Ease::elasticInOut},
    };
    for (auto& [name, f] : curves) {
        EXPECT_NEAR(f(0), 0, 1e-6) << name;
        EXPECT_NEAR(f(1), 1, 1e-6) << name;
    }
}

// The in-out curve joins two half-size parabolas: 2 * 0.25 * 0.25 = 0.125 in the first half, 1 - 2
// * 0.25 * 0.25 = 0.875 in the second. The back curves leave the range 0 to 1 on purpose, so code
// that uses an eased value must not assume it stays inside.
TEST(Ease, KnownValues) {
    EXPECT_DOUBLE_EQ(Ease::quadIn(0.5), 0.25);
    EXPECT_DOUBLE_EQ(Ease::quadOut(0.5), 0.75);
    EXPECT_DOUBLE_EQ(Ease::quadInOut(0.25), 0.125);
    EXPECT_DOUBLE_EQ(Ease::quadInOut(0.75), 0.875);
    EXPECT_DOUBLE_EQ(Ease::quadInOut(0.5), 0.5);
    EXPECT_LT(Ease::backIn(0.2), 0);  // pulls back first
    EXPECT_GT(Ease::backOut(0.8), 1);  // overshoots
    EXPECT_NEAR(Ease::backInWith(0)(0.5), 0.125, 1e-12);  // no overshoot: cubic
}

// Both the dotted spelling and the short one are understood, and "Strong" gives the quintic curve.
// An unknown name does not throw but returns an empty function, so a caller has to test the result
// before calling it.
TEST(Ease, LookupByName) {
    EXPECT_DOUBLE_EQ(Ease::named("Quad.easeInOut")(0.25), 0.125);
    EXPECT_DOUBLE_EQ(Ease::named("quadOut")(0.5), 0.75);
    EXPECT_DOUBLE_EQ(Ease::named("Linear.easeNone")(0.3), 0.3);
    EXPECT_DOUBLE_EQ(Ease::named("Strong.easeIn")(0.5), Ease::quintIn(0.5));
    EXPECT_FALSE(Ease::named("wobbly"));
}

}  // namespace
