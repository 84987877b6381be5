/*
 * Drives a SwipeManager through simulated pointer, gesture and wheel events on a stage and checks
 * the resulting scroll position, indicator and engine lock. The fixture joins a container, its
 * content and a Scrollable to the manager. The Scrollable holds the limits and the manager takes
 * them over on refresh(), so a range is set and refreshed before input is sent. The pointer tests
 * then share one path: press, drag with one frame per step, in some cases a swipe gesture that
 * sets the velocity, release, and enough time for the fling or bounce to end. Threshold, friction
 * and indicator image are static in SwipeManager and so outlive a single test.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <memory>
#include <vector>

#include "ui/UITestSupport.h"
#include "platform/display/Geometry.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "ui/controls/BaseControl.h"
#include "ui/display/Container.h"
#include "ui/interaction/ButtonTracker.h"
#include "ui/interaction/Scrollable.h"
#include "ui/interaction/SwipeManager.h"

using ui::display::Container;
using ui::interaction::ButtonTracker;
using ui::interaction::Scrollable;
using ui::interaction::SwipeManager;

namespace {

// A scrolling display by hand: a container on the stage (hit-testable over
// its whole area), its content layer, the scrollable over both and a swipe
// manager. The display is 100 x 800 at (0, 0).
class SwipeManagerTest : public ui_test::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // Threshold 5 px and friction 0.85. The factor 1 - 0.85 = 0.15 recurs in the expected
        // over-scroll, fling length and bounce time, so changing it here means recalculating those
        // numbers.
        SwipeManager::setup(5, 0.85);
        SwipeManager::setIndicator(nullptr, 5);
        // Wider than the 100 px container, so that a pointer at x = 300 is still on the stage but
        // outside the scroller.
        stage = std::make_shared<platform::Stage>(400, 1000);
        stage->setAutoRender(false);
        container = std::make_shared<Container>();
        container->setWidth(100);
        container->setHeight(800);
        // Alpha 0 keeps the area invisible while still giving the container a shape for the
        // pointer to hit where the content has none.
        container->graphics().beginFill(0, 0);
        container->graphics().drawRect(0, 0, 100, 800);
        container->graphics().endFill();
        stage->addChild(container);
        content = std::make_shared<Container>();
        container->addChild(content);
        scrollable = std::make_shared<Scrollable>(*container, content);
        manager = std::make_shared<SwipeManager>();
        manager->init(scrollable);
        updates = 0;
        // Connected after init(), so the counter starts with the first refresh or scroll of the
        // test itself.
        manager->scrollUpdated().connect([this](SwipeManager* m) {
            ++updates;
            positions.push_back(m->currentPosition());
        });
    }
    void TearDown() override {
        // Also runs after the test that has already disposed the manager, so dispose() must
        // tolerate a second call.
        manager->dispose();
        // These settings are static: without this call 0.85, or the values another test passes to
        // setup(), would carry over to whatever runs next in the process.
        SwipeManager::setup(5, 0.8);
        UITest::TearDown();
    }

    // Vertical range 0..maxY (optionally snapped).
    void setRange(int maxY, int snap = 0) {
        // The arguments after the area are the snap step, the maximum along x and the maximum
        // along y. An x maximum of 0 leaves y as the axis to scroll.
        scrollable->setViewArea(std::make_shared<platform::Rectangle>(0, 0, 100, 800), snap, 0, maxY);
        // Setting the area alone does not update the manager; it picks up the new limits here and
        // dispatches one update, which tests counting updates must allow for.
        manager->refresh();
    }
    // x = 50 is the middle of the container, so y alone decides what is hit.
    void press(double y) { stage->pointerDown(50, y); }
    void moveTo(double y) { stage->pointerMove(50, y); }
    void release(double y) { stage->pointerUp(50, y); }
    // Moves the finger by `dy` pixels per frame for `n` frames.
    void drag(double fromY, double dy, int n) {
        // The press has to be sent beforehand, and the first move already goes to fromY + dy. For
        // example drag(400, -10, 2) moves to 390 and then 380, which is why such a drag is
        // followed by release(380).
        double y = fromY;
        for (int i = 0; i < n; ++i) {
            y += dy;
            moveTo(y);
            frames(1);
        }
    }
    // Leaves the release with exactly `velocity` px/ms: the platform's swipe
    // gesture sets it during a drag.
    void swipeWithVelocity(double velocity) {
        // The gesture takes px per second, hence the factor 1000: a velocity of 2 px/ms is sent as
        // 2000. A positive velocity means growing positions, that is a finger moving up, so its y
        // offset is -1. The speed is passed without a sign.
        stage->gestureSwipe(50, 400, 0, velocity < 0 ? 1 : -1, 0, std::abs(velocity) * 1000);
    }
    double position() const { return manager->currentPosition(); }
    // A 100x100 button inside the content at `y`, counting its clicks.
    std::shared_ptr<ui::controls::BaseControl> controlInContent(double y, int& clicks) {
        // The caller has to keep the returned control, and `clicks` must outlive it because the
        // handler holds a reference to it.
        auto control = std::make_shared<ui::controls::BaseControl>(ui_test::fixedLayout(100, 100), nullptr, true);
        auto sprite = std::make_shared<platform::Sprite>();
        sprite->graphics().beginFill(0, 0);
        sprite->graphics().drawRect(0, 0, 100, 100);
        sprite->graphics().endFill();
        sprite->setY(y);
        content->addChild(sprite);
        // Makes the sprite in the content the control's hit target, so a press at that place goes
        // to the button and the scroller alike.
        control->buttonTracker()->updateInteractionTarget(sprite);
        control->clicked()->connect([&clicks](ui::controls::BaseControl*) { ++clicks; });
        return control;
    }
    // The lock is looked up by the manager's address, so a lock taken by another object does not
    // count here.
    bool fastLocked() { return engine().isAnimationLock(manager.get()); }

    std::shared_ptr<platform::Stage> stage;
    std::shared_ptr<Container> container;
    std::shared_ptr<Container> content;
    std::shared_ptr<Scrollable> scrollable;
    std::shared_ptr<SwipeManager> manager;
    int updates = 0;
    // The position reported with each update, in order. Tests clear it just before the stretch of
    // motion they want to examine.
    std::vector<double> positions;
};

}  // namespace

TEST_F(SwipeManagerTest, ScrollableClipsTheTargetToItsViewArea) {
    // The area's y, here 4, becomes the minimum scroll position rather than 0.
    auto area = std::make_shared<platform::Rectangle>(0, 4, 100, 792);
    scrollable->setViewArea(area, 25, 7, 300);
    EXPECT_EQ(scrollable->minScrollY, 4);
    EXPECT_EQ(scrollable->maxScrollX, 7);
    EXPECT_EQ(scrollable->maxScrollY, 300);
    EXPECT_EQ(scrollable->scrollSnap, 25u);
    // Scrolling moves the clip rectangle over the content; update() below sets both of its
    // coordinates at once.
    scrollable->setScrollY(120);
    ASSERT_TRUE(content->scrollRect());
    EXPECT_EQ(content->scrollRect()->y, 120);
    scrollable->update(3, 9);
    EXPECT_EQ(content->scrollRect()->x, 3);
    EXPECT_EQ(content->scrollRect()->y, 9);
    // Without an area the clip goes away and the limits fall back to 0, including the minimum that
    // was 4.
    scrollable->setViewArea(nullptr);
    EXPECT_FALSE(content->scrollRect());
    EXPECT_EQ(scrollable->maxScrollY, 0);
    EXPECT_EQ(scrollable->minScrollY, 0);
}

TEST_F(SwipeManagerTest, RefreshFindsTheAxisAndTheOverScroll) {
    setRange(200);
    EXPECT_TRUE(manager->canScroll());
    EXPECT_TRUE(manager->isVertical());
    // (1 - 0.85) x min(200, 800)
    EXPECT_NEAR(manager->overScroll(), 30, 1e-9);
    EXPECT_EQ(updates, 1);

    // The range is now along x, so the over-scroll uses the smaller of 40 and the width 100: 0.15
    // x 40 = 6.
    scrollable->setViewArea(std::make_shared<platform::Rectangle>(0, 0, 100, 800), 0, 40, 0);
    manager->refresh();
    EXPECT_FALSE(manager->isVertical());
    EXPECT_NEAR(manager->overScroll(), 0.15 * 40, 1e-9);

    scrollable->setViewArea(nullptr);
    manager->refresh();
    EXPECT_FALSE(manager->canScroll());
    EXPECT_EQ(manager->scrollPosition(), 0);
}

TEST_F(SwipeManagerTest, DragBelowTheThresholdIsATapAndLeavesThePressedControl) {
    setRange(200);
    // A button inside the content, pressed by the same finger.
    int clicks = 0;
    // The button covers y 350 to 450, so the press at 400 lands on it.
    auto control = controlInContent(350, clicks);

    press(400);
    EXPECT_TRUE(control->pressed());
    // Four steps of 1 px stay one short of the threshold of 5, so the press still belongs to the
    // button.
    drag(400, -1, 4);  // 4 px
    EXPECT_FALSE(manager->isScrolling());
    EXPECT_EQ(position(), 0);
    EXPECT_TRUE(control->pressed());
    release(396);
    EXPECT_EQ(clicks, 1);
    // Lets a few frames pass to show that the release started no fling from the small movement.
    frames(3);
    EXPECT_EQ(position(), 0);
    EXPECT_FALSE(fastLocked());
}

TEST_F(SwipeManagerTest, DragAtTheThresholdScrollsAndReleasesThePressedControl) {
    setRange(200);
    int clicks = 0;
    auto control = controlInContent(350, clicks);

    press(400);
    drag(400, -1, 4);
    EXPECT_FALSE(manager->isScrolling());
    // The threshold is inclusive: 400 - 395 is exactly 5, and that is enough to start scrolling.
    moveTo(395);  // 5 px from the press, still moving
    frames(1);
    EXPECT_TRUE(manager->isScrolling());
    EXPECT_GT(position(), 0);
    EXPECT_FALSE(control->pressed());
    // While a drag runs the container's children get no mouse events, so they cannot react to a
    // finger that is scrolling. This has to be undone once the motion ends, as checked below.
    EXPECT_FALSE(container->mouseChildren());
    EXPECT_TRUE(fastLocked());
    release(395);
    // Starting the scroll took the press away from the button, so lifting the finger over it no
    // longer counts as a click.
    EXPECT_EQ(clicks, 0);
    advance(3000);
    EXPECT_FALSE(manager->isScrolling());
    EXPECT_TRUE(container->mouseChildren());
    EXPECT_FALSE(fastLocked());
}

TEST_F(SwipeManagerTest, DragTowardATouchedLimitNeitherMovesNorStartsScrolling) {
    setRange(200);
    press(400);
    // The finger travels 100 px, far past the threshold, but the position is already at the
    // minimum 0 and downward movement asks for less. Distance alone therefore does not start a
    // scroll.
    drag(400, 20, 5);  // pulling down at the start
    EXPECT_FALSE(manager->isScrolling());
    EXPECT_EQ(position(), 0);
    release(500);
    EXPECT_FALSE(fastLocked());
}

TEST_F(SwipeManagerTest, DraggingNeverOverScrolls) {
    setRange(200);
    press(600);
    // 20 steps of 40 px ask for 800 px of a 200 px range. A drag stops at the limit itself; going
    // beyond it is left to the fling.
    drag(600, -40, 20);
    EXPECT_TRUE(manager->isScrolling());
    EXPECT_EQ(position(), 200);
    release(0);
}

TEST_F(SwipeManagerTest, FlingAimsAtTheAmplitudeEndsPastTheOverScrollAndBouncesBack) {
    setRange(200);
    press(400);
    drag(400, -10, 2);
    ASSERT_TRUE(manager->isScrolling());
    // The fling is measured from where the content stands at the release, not from the finger's
    // position.
    const double start = position();
    swipeWithVelocity(2);
    EXPECT_DOUBLE_EQ(manager->velocity(), 2);
    release(380);
    // 2500 x (1 - 0.85) x 2
    EXPECT_NEAR(manager->flingTarget(), start + 750, 1e-9);

    // Drops the positions of the drag, so that the list holds the fling up to the moment it
    // crosses 230, the limit 200 plus the over-scroll of 30.
    positions.clear();
    while (position() < 230 && manager->isScrolling()) frames(1);
    // The switch to the bounce may announce the crossing position once more.
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    // Two distinct positions are needed to show that the turn comes at the first step reaching
    // 230: the last is at or past it, the one before it is not.
    ASSERT_GE(positions.size(), 2u);
    EXPECT_GE(positions.back(), 230);
    EXPECT_LT(positions[positions.size() - 2], 230);
    EXPECT_TRUE(manager->isScrolling());  // bouncing
    // The bounce takes 150 ms. After 100 ms it must still be past the limit, and the next 60 ms
    // bring the total to 160, so it must have ended.
    advance(100);
    EXPECT_GT(position(), 200);
    advance(60);  // the bounce takes (1 - 0.85) s
    EXPECT_EQ(position(), 200);
    EXPECT_FALSE(manager->isScrolling());
    EXPECT_FALSE(fastLocked());
    EXPECT_DOUBLE_EQ(manager->scrollPercentage(), 1);
}

TEST_F(SwipeManagerTest, DecelerationFollowsTheTimeConstant) {
    // The range is long enough that the target, 375 px beyond the release, lies inside it. Neither
    // a limit nor a bounce disturbs the curve.
    setRange(5000);
    press(400);
    drag(400, -10, 2);
    swipeWithVelocity(1);
    release(380);
    const double target = manager->flingTarget();
    const double amplitude = 2500 * 0.15 * 1;
    positions.clear();
    advance(300);
    ASSERT_GE(positions.size(), 5u);
    // Every step lies on target - amplitude x e^(-t / 325), t in whole ms.
    double previousT = 0;
    for (double p : positions) {
        // Solves the curve for time: from p = target - amplitude x e^(-t / 325) follows t = -325 x
        // ln((target - p) / amplitude). Comparing t instead of p makes the check independent of
        // how long each frame was.
        const double t = -SwipeManager::DECELERATION_TIME_CONSTANT * std::log((target - p) / amplitude);
        EXPECT_NEAR(t, std::round(t), 1e-6);
        // Time must grow strictly, so a position dispatched twice would fail here.
        EXPECT_GT(t, previousT);
        previousT = t;
    }
    advance(5000);
    EXPECT_FALSE(manager->isScrolling());
    // Without snapping it stops once a frame moves it less than half a pixel.
    EXPECT_LE(position(), target);
    // The stop leaves a gap because each frame covers just a small share of the remaining
    // distance. With a frame of 16 ms, for instance, the share is about 4.8 %, so a half pixel
    // step is reached with about 10 px to go.
    EXPECT_NEAR(position(), target, 10);
}

TEST_F(SwipeManagerTest, SnappedFlingEndsExactlyOnTheStep) {
    scrollable->setViewArea(std::make_shared<platform::Rectangle>(0, 0, 100, 800), 50, 0, 1000);
    manager->refresh();
    press(400);
    drag(400, -10, 2);
    // Read before the swipe, so the velocity can be chosen to make the unsnapped target exactly
    // 137, wherever the drag left the content.
    const double p = position();
    // 1500 x 0.15 x v = 137 - p
    swipeWithVelocity((137 - p) / 225);
    release(380);
    // p + 225 x (137 - p) / 225 = 137, and the nearest multiple of 50 is 150. The target is
    // rounded at the release, so the fling decelerates towards the step instead of jumping to it
    // at the end.
    EXPECT_DOUBLE_EQ(manager->flingTarget(), 150);
    advance(4000);
    EXPECT_FALSE(manager->isScrolling());
    // Compared exactly: a snapped fling may not stop short of its target as an unsnapped one does.
    EXPECT_EQ(position(), 150);
    EXPECT_EQ(manager->scrollPosition(), 150);
}

TEST_F(SwipeManagerTest, ScrollLimitCapsDragAndFlingAndCanBeRemoved) {
    setRange(200);
    // The cap overrides the Scrollable's maximum of 200 without changing it, which is why removing
    // the cap later restores 200 with no refresh.
    manager->limitScroll(100);
    EXPECT_EQ(manager->maximum(), 100);
    press(700);
    drag(700, -40, 10);
    EXPECT_EQ(position(), 100);
    // The fling starts at the cap and aims far beyond it, so it also has to come back to 100
    // rather than to 200.
    swipeWithVelocity(3);
    release(300);
    advance(3000);
    EXPECT_EQ(position(), 100);
    EXPECT_FALSE(manager->isScrolling());
    // A negative value removes the cap; 0 would not, since it is itself a valid limit.
    manager->limitScroll(-1);
    EXPECT_EQ(manager->maximum(), 200);
    EXPECT_FALSE(manager->scrollLimit());
}

TEST_F(SwipeManagerTest, LimitAtOrBelowTheMinimumLeavesNothingToScroll) {
    setRange(200);
    manager->scrollTo(150, false);
    // A cap equal to the minimum leaves a range of length 0 and pulls the content back from 150 to
    // 0.
    manager->limitScrollAt(0);
    EXPECT_FALSE(manager->canScroll());
    EXPECT_EQ(position(), 0);
    EXPECT_EQ(manager->scrollPercentage(), 0);
    // Shows the indicator although there is no range, so its placement is worked out with a range
    // of 0 as well.
    manager->setIndicatorAlwaysVisible(true);
    press(400);
    drag(400, -30, 5);
    EXPECT_EQ(position(), 0);
    // Position over range would be 0 / 0 here, which gives NaN; the percentage has to be a number
    // even so.
    EXPECT_FALSE(std::isnan(manager->scrollPercentage()));
    release(250);
    // Lifting the cap brings the range back.
    manager->limitScroll(-1);
    EXPECT_TRUE(manager->canScroll());
    EXPECT_EQ(manager->maximum(), 200);
}

TEST_F(SwipeManagerTest, RefreshKeepsTheAbsolutePositionWithinTheNewLimits) {
    setRange(200);
    manager->scrollTo(150, false);
    scrollable->setViewArea(std::make_shared<platform::Rectangle>(0, 0, 100, 800), 0, 0, 400);
    manager->refresh();
    // Keeping the share instead of the position would give 300, as 150 of 200 is 75 % and the
    // range is now 400.
    EXPECT_EQ(position(), 150);
    scrollable->setViewArea(std::make_shared<platform::Rectangle>(0, 0, 100, 800), 0, 0, 100);
    manager->refresh();
    EXPECT_EQ(position(), 100);
    EXPECT_DOUBLE_EQ(manager->scrollPercentage(), 1);
    // At the very start it stays at the new minimum.
    manager->scrollTo(0, false);
    // The area's y makes the minimum -100. The old position 0 would be valid between -100 and 300,
    // but content standing at its start moves with the start.
    scrollable->setViewArea(std::make_shared<platform::Rectangle>(0, -100, 100, 800), 0, 0, 300);
    manager->refresh();
    EXPECT_EQ(position(), -100);
}

TEST_F(SwipeManagerTest, ProgrammaticScrollingIsIgnoredWhileAMotionRuns) {
    setRange(200);
    press(600);
    drag(600, -10, 3);
    ASSERT_TRUE(manager->isScrolling());
    const double during = position();
    // The drag owns the position while it runs. A jump to 180 would pull the content from under
    // the finger.
    manager->scrollTo(180, true);
    EXPECT_EQ(position(), during);
    release(570);
    manager->scrollTo(5, true);  // during the fling
    frames(1);
    EXPECT_NE(position(), 5);
    // Once the fling has ended the same call takes effect, which shows that the motion was what
    // blocked it.
    advance(3000);
    manager->scrollTo(5, true);
    EXPECT_EQ(position(), 5);
    manager->scrollTo(999, false);  // clamped
    EXPECT_EQ(position(), 200);
    EXPECT_DOUBLE_EQ(manager->scrollPercentage(), 1);
}

TEST_F(SwipeManagerTest, AnimatedScrollLocksTheEngineAndDispatchesEveryUpdate) {
    setRange(200);
    // setRange() has already dispatched an update, so the count restarts here.
    updates = 0;
    // The third argument asks for an animation. It counts as scrolling and holds the engine lock
    // until it arrives, as a finger's motion does.
    manager->scrollTo(100, false, true);
    EXPECT_TRUE(manager->isScrolling());
    EXPECT_TRUE(fastLocked());
    frames(3);
    EXPECT_GE(updates, 3);
    EXPECT_GT(position(), 0);
    // Strictly between start and goal after three frames: the content travels there and does not
    // jump.
    EXPECT_LT(position(), 100);
    advance(600);
    EXPECT_EQ(position(), 100);
    EXPECT_FALSE(manager->isScrolling());
    EXPECT_FALSE(fastLocked());
}

TEST_F(SwipeManagerTest, IndicatorLengthFollowsTheRangeAndItsImage) {
    setRange(200);
    manager->setIndicatorAlwaysVisible(true);
    ASSERT_TRUE(manager->indicator());
    // The bar is as long as the visible height less the range: 800 - 200 = 600.
    EXPECT_EQ(manager->indicatorSize(), 600);
    EXPECT_NEAR(manager->indicator()->height(), 600, 1e-9);
    EXPECT_NEAR(manager->indicator()->x(), 100 - 10 - 5, 1e-9);
    manager->scrollTo(200, false);
    // At the end of the range the bar has used up its free travel of 800 - 600 = 200 and touches
    // the bottom.
    EXPECT_NEAR(manager->indicator()->y(), 800 - 600, 1e-9);

    setRange(5000);
    // 800 - 5000 is negative, so the length falls back to the image's own 100 px. The free travel
    // is then 700, and half the range puts the bar at 350.
    EXPECT_EQ(manager->indicatorSize(), 100);
    manager->scrollTo(2500, false);
    EXPECT_NEAR(manager->indicator()->y(), 0.5 * 700, 1e-9);
}

TEST_F(SwipeManagerTest, IndicatorShrinksWhileOverScrolledAndFadesAfterAMotion) {
    setRange(5000);
    // The indicator is created on demand: a range alone does not produce it, the first scroll
    // does.
    ASSERT_FALSE(manager->indicator());
    press(600);
    drag(600, -10, 2);
    ASSERT_TRUE(manager->indicator());
    EXPECT_TRUE(manager->indicator()->visible());
    // Pretend the content went 50 px past the end (as a fling does).
    scrollable->setScrollY(5050);
    manager->scrollByDistance(0);  // ignored while scrolling
    release(580);
    frames(1);
    // However far the content is past its end, the bar keeps a height of at least 1 px.
    EXPECT_GE(manager->indicator()->height(), 1);
    advance(5000);
    EXPECT_FALSE(manager->isScrolling());
    EXPECT_FALSE(manager->indicator()->visible());
}

TEST_F(SwipeManagerTest, DisablingDuringAFlingStopsAtOnceWithinTheLimits) {
    setRange(200);
    press(400);
    drag(400, -10, 2);
    swipeWithVelocity(3);
    release(380);
    while (position() <= 200 && manager->isScrolling()) frames(1);
    // The loop also ends if the motion stops, so this makes sure the content really is past its
    // limit before the manager is disabled.
    ASSERT_GT(position(), 200);
    manager->setDisabled(true);
    EXPECT_FALSE(manager->isScrolling());
    // Disabling skips the bounce and puts the content on the limit in the same call, since no
    // further frame would bring it back.
    EXPECT_EQ(position(), 200);
    EXPECT_FALSE(fastLocked());
    // Presses are ignored while disabled.
    press(400);
    // From 200 this finger movement would scroll back towards 0 if the press were accepted.
    drag(400, 30, 3);
    EXPECT_EQ(position(), 200);
    release(490);
}

TEST_F(SwipeManagerTest, PressDuringAFlingCatchesItWithoutANewThreshold) {
    setRange(5000);
    press(400);
    drag(400, -10, 2);
    swipeWithVelocity(2);
    release(380);
    frames(3);
    ASSERT_TRUE(manager->isScrolling());
    const double caught = position();
    // Pressing a moving list takes hold of it: the state remains scrolling although the fling
    // itself stops.
    press(400);
    EXPECT_TRUE(manager->isScrolling());
    frames(2);
    EXPECT_NEAR(position(), caught, 0.5);  // the fling stopped under the finger
    // 2 px is below the threshold of 5. It scrolls because the threshold applies to starting from
    // rest, not to a caught fling.
    moveTo(398);
    frames(1);
    EXPECT_GT(position(), caught);  // 2 px move scrolls at once
    release(398);
    advance(5000);
}

TEST_F(SwipeManagerTest, FastScrollingFlagFollowsTheStepSize) {
    setRange(5000);
    press(780);
    // 4 steps of 3 px pass the threshold but stay far below the 15 px per step that would set the
    // flag.
    drag(780, -3, 4);
    ASSERT_TRUE(manager->isScrolling());
    EXPECT_FALSE(manager->isFastScrolling());
    drag(768, -60, 3);  // steps well above 3 x 5 px
    EXPECT_TRUE(manager->isFastScrolling());
    const int before = updates;
    // The flag is set above 15 px and cleared below 2.5 px. The gap keeps it from flickering when
    // the steps vary around one value.
    frames(4);  // the finger stands still: steps fall below 2.5 px
    EXPECT_FALSE(manager->isFastScrolling());
    // Updates go on although no pointer event arrives, so a listener can notice that fast
    // scrolling is over.
    EXPECT_GT(updates, before);
    release(588);
    advance(5000);
}

TEST_F(SwipeManagerTest, SwipeAlongTheOtherAxisIsIgnored) {
    setRange(5000);
    press(400);
    drag(400, -10, 2);
    const double v = manager->velocity();
    // The offset and the 3000 px/s lie along x, which this manager does not scroll, so the
    // velocity from the drag must stand.
    stage->gestureSwipe(50, 400, 1, 0, 3000, 0);  // horizontal
    EXPECT_DOUBLE_EQ(manager->velocity(), v);
    release(380);
    advance(5000);
}

TEST_F(SwipeManagerTest, DisposeDuringAFlingReleasesTheEngine) {
    setRange(5000);
    press(400);
    drag(400, -10, 2);
    swipeWithVelocity(2);
    release(380);
    frames(1);
    ASSERT_TRUE(fastLocked());
    manager->dispose();
    // The lock is the engine's and not the manager's, so a fling cut off by dispose() has to give
    // it back itself; no later frame would.
    EXPECT_FALSE(fastLocked());
    const double at = position();
    frames(5);
    EXPECT_EQ(position(), at);
}

TEST_F(SwipeManagerTest, IndicatorImagesAreTheBarAndItsQuarterTurn) {
    auto v = SwipeManager::verticalIndicatorImage();
    auto h = SwipeManager::horizontalIndicatorImage();
    ASSERT_TRUE(v && h);
    EXPECT_EQ(v->width(), 10);
    EXPECT_EQ(v->height(), 100);
    EXPECT_EQ(h->width(), 100);
    EXPECT_EQ(h->height(), 10);
    EXPECT_EQ(SwipeManager::indicatorMargin(), 5);
    // Black at alpha 0.5 all over.
    EXPECT_NEAR((v->getPixel32(5, 50) >> 24) & 0xFF, 128, 2);
    EXPECT_NEAR((h->getPixel32(50, 5) >> 24) & 0xFF, 128, 2);
    // The friction is capped at 1. With 1.5 the factor 1 - friction would be negative and a fling
    // would run backwards.
    SwipeManager::setup(7, 1.5);
    EXPECT_EQ(SwipeManager::scrollThreshold(), 7);
    EXPECT_EQ(SwipeManager::frictionFactor(), 1);
}

TEST_F(SwipeManagerTest, HorizontalRangeScrollsAlongXWithTheIndicatorAtTheBottom) {
    // 60 px of horizontal range only: the axis is x, the over-scroll
    // (1 - 0.85) x min(60, 100).
    scrollable->setViewArea(std::make_shared<platform::Rectangle>(0, 0, 100, 800), 0, 60, 0);
    manager->refresh();
    ASSERT_TRUE(manager->canScroll());
    ASSERT_FALSE(manager->isVertical());
    EXPECT_NEAR(manager->overScroll(), 9, 1e-9);

    stage->pointerDown(80, 400);
    // Vertical finger motion does not scroll a horizontal manager.
    for (int i = 1; i <= 3; ++i) {
        // 30 px in all, six times the threshold, but across the axis: the threshold counts the
        // distance along x.
        stage->pointerMove(80, 400 - 10 * i);
        frames(1);
    }
    EXPECT_FALSE(manager->isScrolling());
    EXPECT_EQ(position(), 0);
    for (int i = 1; i <= 2; ++i) {
        // y stays at 370, so just the x movement to 70 and then 60 can start the scroll.
        stage->pointerMove(80 - 10 * i, 370);
        frames(1);
    }
    ASSERT_TRUE(manager->isScrolling());
    EXPECT_GT(position(), 0);
    ASSERT_TRUE(content->scrollRect());
    EXPECT_EQ(content->scrollRect()->x, position());
    EXPECT_EQ(content->scrollRect()->y, 0);

    // The quarter-turned bar (100 x 10): its length is max(100 - 60, 100),
    // standing at the bottom edge less its height less the margin.
    ASSERT_TRUE(manager->indicator());
    EXPECT_EQ(manager->indicatorSize(), 100);
    EXPECT_NEAR(manager->indicator()->y(), 800 - 10 - 5, 1e-9);
    EXPECT_NEAR(manager->indicator()->width(), 100, 1e-9);
    EXPECT_NEAR(manager->indicator()->height(), 10, 1e-9);

    // A vertical swipe is the other axis for this manager.
    const double v = manager->velocity();
    // 4000 px/s along y leaves the velocity alone, while the next swipe of 1000 px/s along x sets
    // it to 1 px/ms.
    stage->gestureSwipe(60, 370, 0, -1, 0, 4000);
    EXPECT_DOUBLE_EQ(manager->velocity(), v);
    stage->gestureSwipe(60, 370, -1, 0, 1000, 0);
    EXPECT_DOUBLE_EQ(manager->velocity(), 1);
    stage->pointerUp(60, 370);
    advance(3000);
    EXPECT_FALSE(manager->isScrolling());
    // That velocity aims 2500 x 0.15 x 1 = 375 px ahead, well past the range of 60, so the fling
    // bounces and rests at the maximum.
    EXPECT_EQ(position(), 60);
}

TEST_F(SwipeManagerTest, SwipeTakesTheSignOfTheCurrentVelocity) {
    setRange(5000);
    // Starts in the middle of the range so that the fling of 750 px towards smaller positions
    // meets no limit.
    manager->scrollTo(3000, false);
    press(400);
    drag(400, 10, 2);  // finger down: toward smaller positions
    ASSERT_TRUE(manager->isScrolling());
    ASSERT_LT(manager->velocity(), 0);
    swipeWithVelocity(2);  // the gesture's speed has no sign of its own
    // The gesture supplies the speed 2 and the drag supplies the direction, so the result is -2.
    EXPECT_DOUBLE_EQ(manager->velocity(), -2);
    release(420);
    EXPECT_NEAR(manager->flingTarget(), position() - 750, 1e-9);
    advance(5000);
}

TEST_F(SwipeManagerTest, OverScrolledIndicatorIsSquashedAgainstItsEnd) {
    // Range 200 in 800: the bar is 600 long, the over-scroll 30, so the
    // squash divisor is max(600, 30) = 600.
    setRange(200);
    press(400);
    drag(400, -10, 2);
    swipeWithVelocity(2);
    release(380);
    while (position() <= 200 && manager->isScrolling()) frames(1);
    ASSERT_GT(position(), 200);
    const double past = position() - 200;
    // With the divisor 600 the bar loses one pixel per pixel of over-scroll. At 12 px past the end
    // it is 588 high and starts at y = 212, so its lower edge stays on 800.
    EXPECT_NEAR(manager->indicator()->height(), 600 - 600 * past / 600, 1e-6);
    EXPECT_NEAR(manager->indicator()->y(), 800 - manager->indicator()->height(), 1e-6);
    advance(1000);
    ASSERT_EQ(position(), 200);
    EXPECT_NEAR(manager->indicator()->height(), 600, 1e-6);
    EXPECT_NEAR(manager->indicator()->y(), 200, 1e-6);

    // And before the start: squashed against the top.
    press(300);
    // The finger now moves down from the resting position 200, and the 750 px fling carries the
    // content past 0.
    drag(300, 10, 2);
    swipeWithVelocity(2);
    release(320);
    while (position() >= 0 && manager->isScrolling()) frames(1);
    ASSERT_LT(position(), 0);
    const double before = -position();
    EXPECT_NEAR(manager->indicator()->height(), 600 - 600 * before / 600, 1e-6);
    // At this end y stays 0 and the lower edge moves up instead.
    EXPECT_NEAR(manager->indicator()->y(), 0, 1e-9);
    advance(1000);
    EXPECT_EQ(position(), 0);
}

TEST_F(SwipeManagerTest, LeavingTheContainerCancelsAPressButNotADrag) {
    setRange(200);
    press(400);
    moveTo(398);
    frames(1);
    // The finger has moved 2 px so far, so this is still a press. x = 300 is outside the 100 px
    // wide container and cancels it.
    stage->pointerMove(300, 398);  // out of the container before the threshold
    frames(1);
    EXPECT_FALSE(manager->isTrackingPress());
    // The cancelled press is not taken up again on return, although the distance is now far above
    // the threshold.
    stage->pointerMove(50, 300);  // back over it, 100 px further: no effect
    frames(3);
    EXPECT_FALSE(manager->isScrolling());
    EXPECT_EQ(position(), 0);
    stage->pointerUp(50, 300);

    // Once scrolling, the finger may leave the container.
    press(400);
    drag(400, -10, 2);
    ASSERT_TRUE(manager->isScrolling());
    // A running drag follows the pointer across the whole stage, and its y still moves the
    // content.
    stage->pointerMove(300, 370);
    frames(1);
    EXPECT_TRUE(manager->isTrackingPress());
    stage->pointerMove(300, 350);
    const double at = position();
    frames(1);
    EXPECT_GT(position(), at);
    stage->pointerUp(300, 350);
    advance(3000);
    EXPECT_FALSE(manager->isScrolling());
}

TEST_F(SwipeManagerTest, RefreshDuringAFlingStopsItWhereItIsAndDispatchesOnce) {
    setRange(5000);
    press(400);
    drag(400, -10, 2);
    swipeWithVelocity(2);
    release(380);
    frames(3);
    ASSERT_TRUE(manager->isScrolling());
    const double at = position();
    updates = 0;
    // The limits are the same as before, yet the refresh ends the fling. No finger is down here; a
    // held finger goes on scrolling after a refresh.
    setRange(5000);
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(manager->isScrolling());
    EXPECT_FALSE(fastLocked());
    EXPECT_TRUE(container->mouseChildren());
    EXPECT_NEAR(position(), at, 1e-6);
    ASSERT_TRUE(manager->indicator());
    // The indicator is kept but hidden at once, with no fade after a motion ended this way.
    EXPECT_FALSE(manager->indicator()->visible());
    frames(5);
    EXPECT_NEAR(position(), at, 1e-6);
    EXPECT_EQ(updates, 1);
}

TEST_F(SwipeManagerTest, VisibleBoundsAreTheContainersOnceInitialised) {
    auto fresh = std::make_shared<SwipeManager>();
    // Before init() there is no container to measure, so the result is empty.
    EXPECT_FALSE(fresh->getVisibleBounds(stage.get()));
    // The bounds are asked for relative to the stage, so moving the container has to show in x.
    container->setX(20);
    const auto bounds = manager->getVisibleBounds(stage.get());
    ASSERT_TRUE(bounds);
    EXPECT_EQ(bounds->x, 20);
    EXPECT_EQ(bounds->width, 100);
    EXPECT_EQ(bounds->height, 800);
}

TEST_F(SwipeManagerTest, IndicatorThatIsNoLongerAlwaysVisibleHidesUnlessScrolling) {
    setRange(200);
    manager->setIndicatorAlwaysVisible(true);
    ASSERT_TRUE(manager->indicator());
    EXPECT_TRUE(manager->indicator()->visible());
    EXPECT_EQ(manager->indicator()->alpha(), 1);
    manager->setIndicatorAlwaysVisible(false);
    // At rest the bar disappears in the same call; during a scroll it stays until the motion has
    // ended.
    EXPECT_FALSE(manager->indicator()->visible());

    manager->setIndicatorAlwaysVisible(true);
    press(400);
    drag(400, -10, 2);
    ASSERT_TRUE(manager->isScrolling());
    manager->setIndicatorAlwaysVisible(false);
    EXPECT_TRUE(manager->indicator()->visible());  // kept while scrolling
    release(380);
    advance(3000);
    EXPECT_FALSE(manager->indicator()->visible());  // faded after the motion
}

TEST_F(SwipeManagerTest, IndicatorFromALayoutIsTurnedCounterClockwiseAndTakesItsMargin) {
    // The indicator image is static and TearDown does not reset it. A destructor puts the default
    // back even when a failed ASSERT leaves the test early.
    struct Restore {
        ~Restore() { SwipeManager::setIndicator(nullptr, 5); }
    } restore;
    // 6 x 40 with its top left corner (3 x 20) opaque.
    platform::Shape bar;
    // The transparent rectangle gives the image its full size of 6 x 40; the opaque corner alone
    // would measure 3 x 20.
    bar.graphics().beginFill(0xFF0000, 0);
    bar.graphics().drawRect(0, 0, 6, 40);
    bar.graphics().endFill();
    bar.graphics().beginFill(0xFF0000, 1);
    // One opaque corner makes the shape asymmetric, so a turn in the wrong direction or a mirrored
    // image shows in the pixels.
    bar.graphics().drawRect(0, 0, 3, 20);
    bar.graphics().endFill();
    SwipeManager::setIndicator(&bar, 8);
    auto v = SwipeManager::verticalIndicatorImage();
    auto h = SwipeManager::horizontalIndicatorImage();
    ASSERT_TRUE(v && h);
    EXPECT_EQ(v->width(), 6);
    EXPECT_EQ(v->height(), 40);
    EXPECT_EQ(h->width(), 40);
    EXPECT_EQ(h->height(), 6);
    auto alphaAt = [](const platform::BitmapDataPtr& b, int x, int y) { return (b->getPixel32(x, y) >> 24) & 0xFF; };
    EXPECT_GT(alphaAt(v, 1, 5), 200u);
    EXPECT_LT(alphaAt(v, 5, 5), 50u);
    // A quarter turn counter-clockwise: the top of the bar becomes its left
    // end, its left side the bottom edge.
    EXPECT_GT(alphaAt(h, 5, 5), 200u);
    // A pixel (x, y) of the bar lands at (y, 5 - x). The opaque corner therefore covers x 0 to 19
    // and y 3 to 5 here, and the three points tested below are outside it.
    EXPECT_LT(alphaAt(h, 5, 1), 50u);
    EXPECT_LT(alphaAt(h, 30, 5), 50u);
    EXPECT_LT(alphaAt(h, 35, 1), 50u);

    setRange(5000);
    manager->setIndicatorAlwaysVisible(true);
    ASSERT_TRUE(manager->indicator());
    EXPECT_EQ(manager->indicatorSize(), 40);  // the image's own height
    // The position uses the new image's width 6 and margin 8: 100 - 6 - 8 = 86.
    EXPECT_NEAR(manager->indicator()->x(), 100 - 6 - 8, 1e-9);
}

// The desktop's mouse wheel: each notch down scrolls a share of the visible
// height (whole steps when snapped), clamped at the ends; a notch the
// scroller cannot take bubbles on to the display around it.
TEST_F(SwipeManagerTest, TheWheelScrollsTheInnermostScrollerThatCanStillMove) {
    int reachedOuter = 0;
    // Subscribed on the stage, around the container, so it counts the wheel events that the
    // scroller lets through.
    auto outer = stage->subscribe(platform::MouseEvent::MOUSE_WHEEL, [&](platform::Event&) { ++reachedOuter; });
    setRange(1000);
    updates = 0;
    const double notch = 800 * SwipeManager::WHEEL_STEP_SHARE;
    // A negative delta is a notch down and increases the position.
    stage->wheel(50, 400, -1);
    EXPECT_NEAR(manager->currentPosition(), notch, 1);
    EXPECT_EQ(updates, 1) << "the list under it hears of the change";
    EXPECT_EQ(reachedOuter, 0) << "taken by the scroller";
    // This event can be followed part of the way, so it still counts as taken. The single one that
    // reaches the stage is the next, which finds the content at its end.
    stage->wheel(50, 400, -20);
    EXPECT_EQ(manager->currentPosition(), 1000) << "never past the end";
    stage->wheel(50, 400, -1);
    EXPECT_EQ(reachedOuter, 1) << "at its end the notch goes on outwards";
    stage->wheel(50, 400, 3);
    EXPECT_NEAR(manager->currentPosition(), 1000 - 3 * notch, 1);

    setRange(1000, 64);
    manager->scrollTo(0, false);
    stage->wheel(50, 400, -1);
    EXPECT_EQ(manager->currentPosition(), 64) << "one whole step";

    manager->setDisabled(true);
    stage->wheel(50, 400, -1);
    EXPECT_EQ(manager->currentPosition(), 64) << "a disabled scroller stays";
    // The handler refers to the local counter, so the subscription must end before the test
    // returns.
    outer.cancel();
}

// The list's content changing under a finger (a header arriving, rows
// measured again) re-reads the limits and the finger still scrolls it, from
// where the content stood; before the threshold as well as past it.
TEST_F(SwipeManagerTest, AFingerStillScrollsAfterTheLimitsChangeUnderIt) {
    struct Case {
        const char* when;
        double movedBefore;  // px the finger moved up before the refresh
        int newMaximum;
    };
    for (const Case& c : {Case{"before the threshold", 2, 400}, Case{"while scrolling", 20, 400},
                          Case{"while scrolling, same limits", 20, 200}}) {
        SCOPED_TRACE(c.when);
        // The manager is shared by all three cases, so each one first returns it to a known state:
        // enabled, with range 200, at position 0.
        manager->setDisabled(false);
        setRange(200);
        manager->scrollTo(0, false);
        press(400);
        // Two equal steps. With 2 px the finger stays below the threshold of 5; with 20 px it is
        // already scrolling when the limits change.
        drag(400, -c.movedBefore / 2, 2);
        const double at = position();
        // Refreshes while the finger is down. The press must survive this even if the limits come
        // out the same.
        setRange(c.newMaximum);
        EXPECT_TRUE(manager->isTrackingPress());
        EXPECT_NEAR(position(), at, 1e-6);
        // Goes on from where the finger is, at 398 or 380, for another 60 px. The content has to
        // move more than 20 px from where it stood.
        drag(400 - c.movedBefore, -10, 6);
        EXPECT_TRUE(manager->isScrolling());
        EXPECT_GT(position(), at + 20);
        // The finger's last position: 400 - 2 - 60 = 338 in the first case, 320 in the others.
        release(400 - c.movedBefore - 60);
        advance(3000);
        EXPECT_FALSE(manager->isScrolling());
        EXPECT_FALSE(fastLocked());
        EXPECT_TRUE(container->mouseChildren());
    }
}

// Content that no longer needs scrolling, or now scrolls along the other
// axis, ends the finger's drag at once: a vertical drag never moves it sideways.
TEST_F(SwipeManagerTest, AFingerDragEndsWhenTheContentNoLongerScrollsAlongItsAxis) {
    struct Case {
        const char* when;
        std::shared_ptr<platform::Rectangle> area;
        int maxX;
        bool canScroll;
    };
    for (const Case& c : {Case{"no range left", nullptr, 0, false},
                          Case{"a horizontal range instead", std::make_shared<platform::Rectangle>(0, 0, 100, 800), 60,
                               true}}) {
        SCOPED_TRACE(c.when);
        setRange(200);
        manager->scrollTo(0, false);
        press(400);
        drag(400, -10, 2);
        ASSERT_TRUE(manager->isScrolling());
        // Either no area at all, or a range of 60 along x and none along y. In both cases the
        // vertical drag has lost its axis.
        scrollable->setViewArea(c.area, 0, c.maxX, 0);
        manager->refresh();
        EXPECT_EQ(manager->canScroll(), c.canScroll);
        EXPECT_FALSE(manager->isTrackingPress());
        EXPECT_FALSE(manager->isScrolling());
        // The drag ends inside refresh(), so the lock and the children's mouse events have to be
        // restored there and not at the release.
        EXPECT_FALSE(fastLocked());
        EXPECT_TRUE(container->mouseChildren());
        // The finger is lifted only now. The press is no longer tracked, and the next case starts
        // again from rest.
        release(300);
        advance(3000);
    }
}
