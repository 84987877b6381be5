// The transition effects on the virtual clock: the run's errors, the hooks
// in their order, the animation lock, the adjust-levels pixels and the genie
// mesh against hand-computed positions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "mobile/module/transition/effects/AdjustLevelsEffect.h"
#include "mobile/module/transition/effects/GenieEffect.h"
#include "mobile/module/transition/effects/SteppedEffects.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "ui/UITestSupport.h"

namespace mobile::module::transition::effects {
namespace {

using platform::Bitmap;
using platform::BitmapData;

// Records its hooks, with the progress of each step.
class ProbeEffect : public Effect {
public:
    ProbeEffect() : Effect(0.1, 0.5, platform::Ease::linear) {}
    ~ProbeEffect() override { cancel(); }
    std::vector<std::string> hooks;
    std::vector<double> steps;

protected:
    void onPrepare(const ContainerPtr& c, const DisplayPtr& d, bool r) override {
        hooks.push_back("prepare");
        Effect::onPrepare(c, d, r);
    }
    void onStart() override { hooks.push_back("start"); }
    void onInterpolate(double p) override {
        if (hooks.back() != "step") hooks.push_back("step");
        steps.push_back(p);
    }
    void onComplete() override {
        hooks.push_back("complete");
        Effect::onComplete();
    }
    void onCancel() override { hooks.push_back("cancel"); }
};

using effects_test::SteppedAdjustLevels;
using effects_test::SteppedGenie;

// Channel-wise closeness of two 0xAARRGGBB colours.
bool near(uint32_t a, uint32_t b, int tolerance) {
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance) return false;
    return true;
}

std::shared_ptr<Bitmap> picture(int w, int h, uint32_t argb) {
    return std::make_shared<Bitmap>(std::make_shared<BitmapData>(w, h, false, argb));
}

class EffectsTest : public ui_test::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        startEngine(200, 100);
        container = std::make_shared<platform::Sprite>();
        appRoot->addChild(container);
    }
    // Moves past the delay, into the first steps. The delayed start runs on a
    // frame, and the frames' phase against the clock is what the tests before
    // left it: a frame more covers any phase.
    void pastDelay(double delay = 0.1) { advance(delay * 1000 + platform::FrameLoop::main().frameDurationMs() + 1); }

    std::shared_ptr<platform::Sprite> container;
};

TEST_F(EffectsTest, PreparingOrExecutingTwiceIsRefused) {
    ProbeEffect effect;
    effect.prepare(container, nullptr, false);
    try {
        effect.prepare(container, nullptr, false);
        FAIL() << "a second prepare was taken";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Cannot call prepare while prepared");
    }
    effect.execute(container, nullptr, nullptr, false);
    try {
        effect.execute(container, nullptr, nullptr, false);
        FAIL() << "a second execute was taken";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Cannot execute prepare while executing");
    }
}

TEST_F(EffectsTest, HooksRunInOrderAndTheLockIsHeldFromExecuteToTheEnd) {
    ProbeEffect effect;
    int completions = 0;
    effect.prepare(container, nullptr, false);
    EXPECT_TRUE(effect.isPrepared());
    EXPECT_FALSE(engine().isAnimationLock(&effect));
    effect.execute(container, nullptr, nullptr, false, [&] { ++completions; });
    EXPECT_TRUE(effect.isExecuting());
    EXPECT_TRUE(effect.isDelayRunning());
    EXPECT_TRUE(engine().isAnimationLock(&effect));
    advance(90);
    EXPECT_EQ(effect.hooks, (std::vector<std::string>{"prepare"}));  // still waiting out the delay
    advance(20);
    EXPECT_FALSE(effect.isDelayRunning());
    advance(600);
    EXPECT_EQ(effect.hooks, (std::vector<std::string>{"prepare", "start", "step", "complete"}));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(effect.isPrepared());
    EXPECT_FALSE(effect.isExecuting());
    EXPECT_FALSE(engine().isAnimationLock(&effect));
    ASSERT_GE(effect.steps.size(), 3u);
    EXPECT_TRUE(std::is_sorted(effect.steps.begin(), effect.steps.end()));
    EXPECT_DOUBLE_EQ(effect.steps.back(), 1);

    // Again, skipping the animation: over in a tenth of a second after the delay.
    effect.steps.clear();
    effect.prepare(container, nullptr, true);
    effect.execute(container, nullptr, nullptr, true, [&] { ++completions; }, true);
    EXPECT_EQ(effect.direction(), -1);
    advance(100 + 140);
    EXPECT_EQ(completions, 2);
}

TEST_F(EffectsTest, CancellingOrDroppingARunEndsItWithoutCallingBack) {
    int completions = 0;
    {
        ProbeEffect effect;
        effect.prepare(container, nullptr, false);
        effect.execute(container, nullptr, nullptr, false, [&] { ++completions; });
        pastDelay();
        effect.cancel();
        EXPECT_EQ(effect.hooks.back(), "cancel");
        EXPECT_FALSE(effect.isExecuting());
        EXPECT_FALSE(engine().isAnimationLock(&effect));
        effect.prepare(container, nullptr, false);  // ready for another run
        effect.execute(container, nullptr, nullptr, false, [&] { ++completions; });
        EXPECT_TRUE(engine().isAnimationLock(&effect));
    }
    // Destroyed while running: the lock went with it and nothing calls back.
    advance(1000);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(engine().isRunningTransitions());
    EXPECT_EQ(platform::FrameLoop::main().frameRate(), 12);  // the idle rate: no lock is left
}

class AdjustLevels : public EffectsTest {
protected:
    // The slide show's run: one bitmap display that shows the old picture
    // when prepared and the new one when executed.
    void run(SteppedAdjustLevels& effect) {
        slide = picture(20, 10, 0xFFFF0000);
        container->addChild(slide);
        effect.prepare(container, slide, false);
        slide->setBitmapData(std::make_shared<BitmapData>(20, 10, false, 0xFF0000FF));
        effect.execute(container, slide, slide, false, [this] { ++completions; });
        pastDelay();
    }
    uint32_t drawnAt(SteppedAdjustLevels& effect, double progress) {
        effect.interpolate(progress, *effect.drawArea(), effect.postSnapshot().get(), *container);
        return effect.drawArea()->getPixel32(5, 5);
    }
    std::shared_ptr<Bitmap> slide;
    int completions = 0;
};

TEST_F(AdjustLevels, BurnsTheOldPictureOutToWhiteAndBringsTheNewOneBack) {
    SteppedAdjustLevels effect(0.1, 6, platform::Ease::quadInOut);
    run(effect);
    EXPECT_FALSE(slide->visible());  // the draw area stands in for it
    EXPECT_EQ(container->getChildAt(container->numChildren() - 1), effect.drawAreaDisplay());
    EXPECT_EQ(drawnAt(effect, 0), 0xFFFF0000u);
    // A quarter in: level 1 - quadInOut(0.5) = 0.5, half of 255 added.
    EXPECT_TRUE(near(drawnAt(effect, 0.25), 0xFFFF8080u, 1)) << std::hex << drawnAt(effect, 0.25);
    EXPECT_EQ(drawnAt(effect, 0.5), 0xFFFFFFFFu);
    EXPECT_TRUE(near(drawnAt(effect, 0.75), 0xFF8080FFu, 1)) << std::hex << drawnAt(effect, 0.75);
    EXPECT_EQ(drawnAt(effect, 1), 0xFF0000FFu);
    advance(6100);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(slide->visible());
    EXPECT_EQ(effect.drawAreaDisplay()->parent(), nullptr);
    EXPECT_FALSE(engine().isAnimationLock(&effect));
}

TEST_F(AdjustLevels, ContrastFadeAndBlurFollowTheLevel) {
    SteppedAdjustLevels effect(0.1, 1, platform::Ease::linear, 0, 0.5, 4, 0.5);
    run(effect);
    // Level 0.5 at a quarter: colours times 1.25, alpha times 1 - 0.5 + 0.25.
    const uint32_t quarter = drawnAt(effect, 0.25);
    EXPECT_TRUE(near(quarter, 0xBFFF0000u, 2)) << std::hex << quarter;
    // The blur softens the edges: the far corner takes in the clear beyond.
    EXPECT_LT(effect.drawArea()->getPixel32(19, 9) >> 24, quarter >> 24);
}

TEST_F(AdjustLevels, AContainerThatGoesEndsTheRunQuietly) {
    auto effect = std::make_unique<SteppedAdjustLevels>(0.1, 6, platform::Ease::quadInOut);
    run(*effect);
    container->removeChild(slide);
    appRoot->removeChild(container);
    container.reset();
    advance(500);
    EXPECT_FALSE(effect->isExecuting());
    EXPECT_FALSE(engine().isAnimationLock(effect.get()));
    EXPECT_EQ(completions, 0);
}

TEST_F(AdjustLevels, TheOldDisplayIsDrawnWhereItLiesInTheContainer) {
    SteppedAdjustLevels effect(0, 1, platform::Ease::linear);
    auto shape = std::make_shared<platform::Shape>();
    shape->graphics().beginFill(0x00FF00);
    shape->graphics().drawRect(0, 0, 10, 10);
    shape->setX(30);
    shape->setY(20);
    auto filler = std::make_shared<platform::Shape>();  // gives the container its size
    filler->graphics().beginFill(0x000000, 0);
    filler->graphics().drawRect(0, 0, 60, 40);
    container->addChild(filler);
    container->addChild(shape);
    container->setScrollRect(platform::Rectangle(0, 0, 50, 35));
    effect.prepare(container, shape, false);
    EXPECT_EQ(effect.drawArea()->width(), 60);
    EXPECT_EQ(effect.drawArea()->getPixel32(35, 25), 0xFF00FF00u);
    EXPECT_EQ(effect.drawArea()->getPixel32(25, 25), 0u);
    EXPECT_EQ(container->scrollRect(), platform::Rectangle(0, 0, 50, 35));  // put back
    effect.cancel();
}

class Genie : public EffectsTest {
protected:
    // A 40 x 40 screen on top of the container.
    void addScreen() {
        screen = std::make_shared<platform::Shape>();
        screen->graphics().beginFill(0x3366CC);
        screen->graphics().drawRect(0, 0, 40, 40);
        container->addChild(screen);
    }
    // The screen sucked into its bottom centre.
    void run(SteppedGenie& effect, bool reverse = false) {
        if (!screen) addScreen();
        effect.prepare(container, screen, reverse);
        effect.execute(container, screen, screen, reverse, [this] { ++completions; });
        pastDelay();
    }
    platform::Point at(SteppedGenie& effect, double progress, int i, int j) {
        effect.interpolate(progress, *effect.drawArea(), effect.postSnapshot().get(), *container);
        return effect.vertexPositions().at(i * effect.settings().segments + j);
    }
    static GenieEffect::Settings settings() {
        GenieEffect::Settings s;
        s.pointX = 0.5;
        s.pointY = 1;
        s.lag = 0.5;
        s.segments = 3;
        s.shading = 0.2;
        return s;
    }
    std::shared_ptr<platform::Shape> screen;
    int completions = 0;
};

TEST_F(Genie, VerticesTravelToTheFocusEachInItsOwnTime) {
    SteppedGenie effect(0.1, 1.1, platform::Ease::linear, settings());
    run(effect);
    // Focus (1, 2) in grid units, (20, 40) in pixels; distances normalised by
    // sqrt(8), the farthest corner (3, 0) of the 3-wide grid; each vertex
    // starts at half its distance and travels for half the run.
    struct Case {
        double progress;
        int i, j;
        double x, y;
    };
    const Case cases[] = {
        {0.5, 0, 0, 4.18861, 8.37722},   // t = (0.5 - 0.395285) / 0.5
        {0.5, 2, 0, 35.81139, 8.37722},  // the mirror image
        {0.5, 1, 0, 20, 11.71573},       // t = 0.292893
        {0.5, 0, 2, 12.92893, 40},       // t = 0.646447
        {0.5, 1, 1, 20, 32.92893},
        {0.5, 1, 2, 20, 40},             // the focus itself, at once
        {0.2, 0, 0, 0, 0},               // not started yet
        {1.0, 2, 2, 20, 40},             // all at the focus at the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.progress) + " " + std::to_string(c.i) + "," + std::to_string(c.j));
        const platform::Point p = at(effect, c.progress, c.i, c.j);
        EXPECT_NEAR(p.x, c.x, 1e-3);
        EXPECT_NEAR(p.y, c.y, 1e-3);
    }
    EXPECT_EQ(effect.triangleIndices(), (std::vector<int>{0, 1, 3, 1, 4, 3, 1, 2, 4, 2, 5, 4, 3, 4, 6, 4, 7, 6,
                                                          4, 5, 7, 5, 8, 7}));
    // Shading whitens the mesh as it shrinks.
    at(effect, 0.5, 0, 0);
    EXPECT_DOUBLE_EQ(effect.meshShape()->colorTransform().redOffset, 0.2 * 0.5 * 255);
    EXPECT_EQ(stage->quality(), platform::StageQuality::Low);
}

TEST_F(Genie, AReversedRunPlaysBackwardsAndASecondRunIsLikeTheFirst) {
    SteppedGenie effect(0.1, 1.1, platform::Ease::quadInOut, settings());
    run(effect);
    const platform::Point first = at(effect, 0.6, 0, 0);
    advance(1200);
    ASSERT_EQ(completions, 1);
    EXPECT_EQ(effect.meshShape()->parent(), nullptr);
    EXPECT_TRUE(screen->visible());
    EXPECT_EQ(stage->quality(), platform::StageQuality::High);

    run(effect);
    const int before = effect.easedValuesComputed();
    const platform::Point second = at(effect, 0.6, 0, 0);
    EXPECT_DOUBLE_EQ(second.x, first.x);
    EXPECT_DOUBLE_EQ(second.y, first.y);
    EXPECT_EQ(effect.easedValuesComputed(), before);  // every eased value came from the cache
    advance(1200);

    run(effect, true);
    const platform::Point reversed = at(effect, 0.4, 0, 0);
    EXPECT_DOUBLE_EQ(reversed.x, first.x);
    EXPECT_DOUBLE_EQ(reversed.y, first.y);
    advance(1200);
    EXPECT_EQ(completions, 3);
    EXPECT_LE(effect.easedValuesComputed(), 1001);
}

TEST_F(Genie, TheMeshShowsTheOldPictureOverTheNewOne) {
    SteppedGenie effect(0.1, 1.1, platform::Ease::linear, settings());
    auto incoming = picture(40, 40, 0xFFCC3300);
    container->addChild(incoming);
    addScreen();
    effect.prepare(container, screen, false);
    effect.execute(container, screen, incoming, false, [this] { ++completions; });
    pastDelay();
    EXPECT_FALSE(screen->visible());
    EXPECT_FALSE(incoming->visible());
    EXPECT_EQ(effect.drawArea()->getPixel32(2, 2), 0xFFCC3300u);  // the new picture beneath
    at(effect, 0, 0, 0);
    EXPECT_EQ(effect.meshShape()->parent(), container.get());
    EXPECT_TRUE(effect.meshShape()->graphics().hitTest(2, 2));
    advance(1200);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(incoming->visible());
    EXPECT_FALSE(screen->visible());  // the old display, another object, stays hidden
}

}  // namespace
}  // namespace mobile::module::transition::effects
