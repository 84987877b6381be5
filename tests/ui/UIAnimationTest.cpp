/*
 * Checks the life of view animations: start, replacement, completion, kill and release. Times
 * given to an animation are in seconds, while the tests move the clock in milliseconds with
 * advance, so 0.25 is over after advance(300). The tests follow three things that have to agree at
 * the end: the count of live animations, the engine's animation lock with its frame rate, and the
 * completion callback. The engine has to be started and the view shown before its display values
 * can be animated.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UITestSupport.h"
#include "ui/animation/UIAnimation.h"

using ui::animation::UIAnimation;
using ui::layout::Layout;
using namespace ui_test;

namespace {
// A view with a numeric property of its own.
class ProgressView : public ProbeView {
public:
    ProgressView() : ProbeView(fixedLayout(50, 50), nullptr) {}
    double progress = 0;
    bool hasNumericProperty(const std::string& n) const override {
        return n == "progress" || ProbeView::hasNumericProperty(n);
    }
    double getNumericProperty(const std::string& n) const override {
        return n == "progress" ? progress : ProbeView::getNumericProperty(n);
    }
    void setNumericProperty(const std::string& n, double v) override {
        if (n == "progress")
            progress = v;
        else
            ProbeView::setNumericProperty(n, v);
    }
};
}  // namespace

class UIAnimationTest : public UITest {
protected:
    // The engine renders the added view at once, so the caller can use its rendered view without
    // running a frame.
    std::shared_ptr<ProgressView> shownView() {
        auto v = std::make_shared<ProgressView>();
        engine().addContentViewAt(v);
        return v;
    }
};

TEST_F(UIAnimationTest, AnimatesTheDisplayAndHoldsTheLock) {
    startEngine();
    auto view = shownView();
    int done = 0;
    auto anim = UIAnimation::animateTo(view, 0.25, {{"x", 100}, {"onComplete", [&] { ++done; }}});
    EXPECT_EQ(view->animation, anim);
    EXPECT_EQ(UIAnimation::liveAnimations(), 1);
    // The animation object itself is the key of the lock, which raises the frame rate from 12 to
    // 30 until the animation is released.
    EXPECT_TRUE(engine().isAnimationLock(anim.get()));
    EXPECT_EQ(stage->frameRate(), 30);
    advance(300);
    EXPECT_DOUBLE_EQ(view->renderedView()->x(), 100);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(UIAnimation::liveAnimations(), 0);
    EXPECT_FALSE(view->animation);
    EXPECT_EQ(stage->frameRate(), 12);
}

TEST_F(UIAnimationTest, SecondAnimationKillsTheFirstQuietly) {
    startEngine();
    auto view = shownView();
    int first = 0, second = 0;
    auto a = UIAnimation::animateTo(view, 0.25, {{"x", 100}, {"onComplete", [&] { ++first; }}});
    advance(100);
    auto b = UIAnimation::animateTo(view, 0.25, {{"y", 50}, {"onComplete", [&] { ++second; }}});
    // A view has one animation at a time, even when the two move different properties. The first
    // is released as soon as the second starts, and its completion callback does not run.
    EXPECT_TRUE(a->released());
    EXPECT_FALSE(engine().isAnimationLock(a.get()));
    EXPECT_EQ(UIAnimation::liveAnimations(), 1);
    advance(400);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(UIAnimation::liveAnimations(), 0);
    EXPECT_EQ(stage->frameRate(), 12);
}

TEST_F(UIAnimationTest, FromValuesWithRelativeOffset) {
    startEngine();
    auto view = shownView();
    view->renderedView()->setX(20);
    // The given values are the start and the current ones the end. "+=200" counts from the current
    // x, so the view jumps to 20 + 200 = 220 and travels back to 20.
    UIAnimation::animateFrom(view, 0.25, {{"x", "+=200"}, {"alpha", 0}});
    EXPECT_DOUBLE_EQ(view->renderedView()->x(), 220);  // applied at once
    EXPECT_DOUBLE_EQ(view->renderedView()->alpha(), 0);
    advance(300);
    EXPECT_DOUBLE_EQ(view->renderedView()->x(), 20);  // ends where the layout put it
    EXPECT_DOUBLE_EQ(view->renderedView()->alpha(), 1);
}

TEST_F(UIAnimationTest, ViewAndDisplayValuesAnimateTogetherAndDieTogether) {
    startEngine();
    auto view = shownView();
    auto anim = UIAnimation::animateTo(view, 0.25, {{"progress", 1}, {"x", 40}, {"delay", 0.1}});
    // Properties of the view and of its display need a tween each, so mixing "progress" with "x"
    // creates a second one. Delay and kill have to act on both.
    ASSERT_TRUE(anim->secondaryTween());
    advance(50);
    EXPECT_DOUBLE_EQ(view->progress, 0);  // both wait for the delay
    EXPECT_DOUBLE_EQ(view->renderedView()->x(), 0);
    // Now 200 ms in: the delay took 100, so both tweens are 100 ms into their 250 and have moved
    // without having arrived.
    advance(150);
    EXPECT_GT(view->progress, 0);
    EXPECT_GT(view->renderedView()->x(), 0);
    anim->kill();
    const double p = view->progress, x = view->renderedView()->x();
    advance(300);
    EXPECT_DOUBLE_EQ(view->progress, p);
    EXPECT_DOUBLE_EQ(view->renderedView()->x(), x);
    EXPECT_EQ(UIAnimation::liveAnimations(), 0);
}

TEST_F(UIAnimationTest, WithoutLockCountStillDrivesFloatingPlacement) {
    startEngine();
    auto view = shownView();
    // The last argument turns the engine lock off. The frame rate stays at the idle 12, but the
    // animation is still counted as live.
    auto anim = UIAnimation::animateTo(view, 0.25, {{"x", 10}}, false);
    EXPECT_FALSE(engine().isAnimationLock(anim.get()));
    EXPECT_EQ(stage->frameRate(), 12);
    EXPECT_TRUE(UIAnimation::isAnimating());
    advance(300);
    EXPECT_FALSE(UIAnimation::isAnimating());
}

TEST_F(UIAnimationTest, CompletingAndKillingReleasesOnce) {
    startEngine();
    auto view = shownView();
    int done = 0;
    auto anim = UIAnimation::animateTo(view, 0.25, {{"x", 10}, {"onComplete", [&] { ++done; }}});
    anim->complete();
    EXPECT_EQ(done, 1);
    // Killing a completed animation has to do nothing. A second release would take the live count
    // below zero.
    anim->kill();
    EXPECT_EQ(UIAnimation::liveAnimations(), 0);
    EXPECT_DOUBLE_EQ(view->renderedView()->x(), 10);
    // Overwritten by an outside tween of the same property: the whole animation dies.
    auto second = UIAnimation::animateTo(view, 0.25, {{"x", 100}});
    advance(50);
    // This tween goes straight to the platform and knows nothing of the animation. Taking over "x"
    // ends the animation's own tween, and that has to release the animation as well.
    platform::TweenEngine::main().to(view->renderedView(), 0.1, {{"x", 0}});
    advance(20);
    EXPECT_TRUE(second->released());
    EXPECT_EQ(UIAnimation::liveAnimations(), 0);
}

TEST_F(UIAnimationTest, NothingToAnimateWaitsDelayPlusDuration) {
    startEngine();
    auto unrendered = std::make_shared<ProbeView>(fixedLayout(10, 10), nullptr);  // no display yet
    int done = 0;
    UIAnimation::animateTo(unrendered, 0.25, {{"x", 100}, {"delay", 0.1}, {"onComplete", [&] { ++done; }}});
    // Without a display the animation has nothing to move and just waits 0.1 + 0.25 = 0.35 s. At
    // 340 ms it is still waiting, at 370 ms it has completed.
    advance(340);
    EXPECT_EQ(done, 0);
    advance(30);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(UIAnimation::liveAnimations(), 0);
}

TEST_F(UIAnimationTest, DisposingTheViewKillsItsAnimation) {
    startEngine();
    auto view = shownView();
    int done = 0;
    UIAnimation::animateTo(view, 0.25, {{"x", 100}, {"onComplete", [&] { ++done; }}});
    // Disposal acts as a kill and not as a completion: the callback stays silent and the lock is
    // given back.
    view->dispose();
    advance(300);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(UIAnimation::liveAnimations(), 0);
    EXPECT_EQ(stage->frameRate(), 12);
}

TEST_F(UIAnimationTest, DelayedCallIsNoAnimation) {
    startEngine();
    int called = 0;
    UIAnimation::delayedCall(0.36, platform::tweenCallback([&] { ++called; }));
    // A delayed call must not look like a running animation, even while it is pending.
    EXPECT_FALSE(UIAnimation::isAnimating());
    advance(300);
    EXPECT_EQ(called, 0);
    advance(150);
    EXPECT_EQ(called, 1);
}

// Released animations are freed: neither a tween nor its callbacks keep one
// alive, however it ended.
TEST_F(UIAnimationTest, EndedAnimationsAreFreed) {
    startEngine();
    auto view = shownView();
    // Weak pointers, so the test does not keep the animations alive itself. While one is running
    // it is owned elsewhere, which is why lock() can be used on the newest entry.
    std::vector<std::weak_ptr<UIAnimation>> ended;
    ended.push_back(UIAnimation::animateTo(view, 0.25, {{"x", 100}}));  // overwritten by the next
    ended.push_back(UIAnimation::animateTo(view, 0.25, {{"y", 10}, {"progress", 1}}));
    ended.back().lock()->kill();
    ended.push_back(UIAnimation::animateTo(view, 0.25, {{"alpha", 0}}));
    ended.back().lock()->complete();
    ended.push_back(UIAnimation::animateTo(view, 0.25, {{"progress", 0.5}}));
    // Ends the "progress" animation from the view's side, without a handle to it. The last
    // animation is then the only one left to run out by itself.
    UIAnimation::killAnimationsOf(*view);
    ended.push_back(UIAnimation::animateTo(view, 0.1, {{"x", 5}}));  // runs to its end
    advance(300);
    for (size_t i = 0; i < ended.size(); ++i) EXPECT_TRUE(ended[i].expired()) << i;
    EXPECT_EQ(UIAnimation::liveAnimations(), 0);
}
