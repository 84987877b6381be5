/*
 * Drives a stage through resizing, rendering, quality and window requests, frame stepping and
 * teardown, then checks the screen facts kept by Capabilities. The stage tests act on a fixture's
 * stage and read the result back from its state, its cairo surface, or a listener or signal
 * connected beforehand. The frame loop and Capabilities are shared by the whole process, so the
 * tests that change the frame rate or the screen facts put them back before they end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "DisplayTestUtil.h"
#include "platform/core/FrameLoop.h"
#include "platform/display/Capabilities.h"
#include "platform/display/Shape.h"

using namespace platform;

namespace {

TEST(Stage, ResizeRedrawsAndTellsListeners) {
    displaytest::StageFixture f(50, 40);
    int resizes = 0;
    f.stage->addEventListener(Event::RESIZE, [&](Event&) { ++resizes; });
    // Rendered once up front, so that the full-size region checked below stems from the resize and
    // not from the first drawing.
    f.stage->render();
    // The size already held: no event may fire, so the counter stays at 0 until the change to 80
    // by 60.
    f.stage->setSize(50, 40);
    EXPECT_EQ(resizes, 0);
    f.stage->setSize(80, 60);
    EXPECT_EQ(resizes, 1);
    EXPECT_EQ(f.stage->stageWidth(), 80);
    EXPECT_EQ(cairo_image_surface_get_width(f.stage->surface()), 80);
    auto regions = f.stage->render();
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_EQ(regions[0], Rectangle(0, 0, 80, 60));
    EXPECT_THROW(f.stage->setSize(0, 10), std::invalid_argument);
}

TEST(Stage, FrameRateIsTheFrameLoops) {
    displaytest::StageFixture f;
    // The rate lives in the shared main loop, so the old value is kept and restored at the end.
    // EXPECT checks do not return early, so the restore runs even when one of them fails.
    double before = FrameLoop::main().frameRate();
    f.stage->setFrameRate(50);
    EXPECT_DOUBLE_EQ(FrameLoop::main().frameRate(), 50);
    EXPECT_DOUBLE_EQ(f.stage->frameRate(), 50);
    f.stage->setFrameRate(before);
}

TEST(Stage, QualityNamesAndOrientationRequests) {
    displaytest::StageFixture f;
    f.stage->setQuality("low");
    EXPECT_EQ(f.stage->quality(), StageQuality::Low);
    f.stage->setQuality("MEDIUM");
    EXPECT_EQ(f.stage->qualityName(), "medium");
    // Names match in any letter case, and an unknown one leaves the quality as it was, here
    // medium.
    f.stage->setQuality("nonsense");
    EXPECT_EQ(f.stage->qualityName(), "medium");
    std::string asked;
    f.stage->orientationRequested.connect([&](const std::string& o) { asked = o; });
    f.stage->setOrientation("landscape");
    EXPECT_EQ(asked, "landscape");
    EXPECT_EQ(f.stage->orientation(), "landscape");
}

TEST(Stage, WindowSizeIsTheStagePlusItsFrame) {
    displaytest::StageFixture f(100, 200);
    f.stage->setWindowFrame(10, 30);
    EXPECT_EQ(f.stage->windowWidth(), 110);
    EXPECT_EQ(f.stage->windowHeight(), 230);
    // without a window the stage itself takes the new size
    f.stage->setWindowSize(230, 110);
    // The frame is taken off again: 230 - 10 = 220 wide and 110 - 30 = 80 high.
    EXPECT_EQ(f.stage->stageWidth(), 220);
    EXPECT_EQ(f.stage->stageHeight(), 80);
    // with one, the window is asked
    int w = 0, h = 0;
    f.stage->windowResizeRequested.connect([&](int a, int b) {
        w = a;
        h = b;
    });
    f.stage->setWindowSize(300, 400);
    EXPECT_EQ(w, 300);
    EXPECT_EQ(h, 400);
    // With a listener connected the stage only passes the request on and keeps its 220, rather
    // than shrinking or growing to 300 - 10 = 290 by itself.
    EXPECT_EQ(f.stage->stageWidth(), 220);
}

TEST(Stage, TextInputRequestsAreForwarded) {
    displaytest::StageFixture f;
    bool active = false;
    Rectangle area;
    f.stage->textInputChanged.connect([&](bool a, const Rectangle& r) {
        active = a;
        area = r;
    });
    f.stage->setTextInputActive(true, Rectangle(1, 2, 3, 4));
    EXPECT_TRUE(active);
    EXPECT_EQ(area, Rectangle(1, 2, 3, 4));
    EXPECT_TRUE(f.stage->textInputActive());
}

TEST(Stage, StepsFrameByFrameOnTheVirtualClock) {
    displaytest::StageFixture f;
    // Makes runFrame draw as well, since nothing in this test calls render().
    f.stage->setAutoRender(true);
    auto s = f.stage->addChild(std::make_shared<Shape>());
    s->graphics().beginFill(0xFF0000);
    s->graphics().drawRect(0, 0, 10, 10);
    int frames = 0;
    s->addEventListener(Event::ENTER_FRAME, [&](Event&) {
        ++frames;
        s->setX(s->x() + 10);  // moved in the frame, drawn in the same frame's render
    });
    FrameLoop::main().runFrame();
    FrameLoop::main().runFrame();
    EXPECT_EQ(frames, 2);
    // Two frames move the square to x = 20, so it covers 20 to 30 and the pixel at 25 is red. The
    // pixel at 15 was red after the first frame and must be white again, which shows that the area
    // left behind is repainted.
    EXPECT_EQ(displaytest::rgb(f.stage->surface(), 25, 5), 0xFF0000u);
    EXPECT_EQ(displaytest::rgb(f.stage->surface(), 15, 5), 0xFFFFFFu);
}

TEST(Stage, ObjectsOutliveTheirStage) {
    auto s = std::make_shared<Shape>();
    {
        displaytest::StageFixture f;
        f.stage->addChild(s);
        EXPECT_EQ(s->stage(), f.stage.get());
        // Destroys the stage while the shape is still its child. The shape must then forget both
        // stage and parent, or the setX below would reach a dead object.
        f.stage.reset();
    }
    EXPECT_EQ(s->stage(), nullptr);
    EXPECT_EQ(s->parent(), nullptr);
    s->setX(5);  // no stage to tell: fine
}

}  // namespace

TEST(Capabilities, ScreenFactsAndVersionOfTheRuntime) {
    Capabilities::reset();
    EXPECT_DOUBLE_EQ(Capabilities::screenDPI(), Capabilities::kDefaultDPI);
    EXPECT_GT(Capabilities::screenResolutionX(), 0);
    EXPECT_GT(Capabilities::screenResolutionY(), 0);
    EXPECT_EQ(Capabilities::version().substr(0, 4), "LIN ");
    EXPECT_FALSE(Capabilities::isDebugger());
    Capabilities::setScreen(401, 1080, 1920);
    EXPECT_DOUBLE_EQ(Capabilities::screenDPI(), 401);
    EXPECT_DOUBLE_EQ(Capabilities::screenResolutionY(), 1920);
    // What was not reported keeps the value held.
    Capabilities::setScreen(std::nan(""), 0, -5);
    // NaN, zero and a negative number all count as not reported.
    EXPECT_DOUBLE_EQ(Capabilities::screenDPI(), 401);
    EXPECT_DOUBLE_EQ(Capabilities::screenResolutionX(), 1080);
    Capabilities::setVersion("AND 1,0,0,0");
    Capabilities::setDebugger(true);
    EXPECT_EQ(Capabilities::version(), "AND 1,0,0,0");
    EXPECT_TRUE(Capabilities::isDebugger());
    Capabilities::reset();
    EXPECT_EQ(Capabilities::version(), Capabilities::defaultVersion());
}
