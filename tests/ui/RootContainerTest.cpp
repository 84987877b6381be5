/*
 * Checks how the root container ranks, measures and places its children. Content views are laid
 * out by margins and orientation and compete for top view; floating views with a target are
 * positioned beside it instead, on a side where they fit. Placement happens when the view is added
 * and is repeated when its size changes or running animations finish, while a plain redraw leaves
 * it alone. Expected coordinates follow from a 320 x 480 root.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UITestSupport.h"
#include "platform/display/Shape.h"
#include "ui/animation/UIAnimation.h"
#include "ui/view/FloatPosition.h"
#include "ui/view/RootContainer.h"

using ui::geom::makeBounds;
using ui::layout::Layout;
using ui::view::FloatPosition;
using ui::view::View;
using namespace ui_test;

namespace {
constexpr int A = Layout::MARGIN_AUTO;

// Adds a drawn rectangle for floating views to be placed against. The position is in the parent's
// coordinates, so a target inside an offset sprite has to be converted: (0, 40) in a box at (50,
// 50) is (50, 90) on the root.
std::shared_ptr<platform::Shape> targetAt(platform::DisplayObjectContainer& parent, double x, double y, double w,
                                          double h) {
    auto t = std::make_shared<platform::Shape>();
    t->graphics().beginFill(0, 1);
    t->graphics().drawRect(0, 0, w, h);
    t->setX(x);
    t->setY(y);
    parent.addChild(t);
    return t;
}
}  // namespace

class RootContainerTest : public UITest {};

TEST_F(RootContainerTest, TopViewFollowsTheLastVisibleContentView) {
    startEngine();
    std::vector<View*> tops;
    engine().topViewChanged().connect([&](View* v) { tops.push_back(v); });
    auto first = probe(100, 100);
    auto second = probe(100, 100);
    engine().addContentViewAt(first);
    engine().addContentViewAt(second);
    // Both additions were reported without a frame in between, whereas the visibility changes
    // below are checked after one.
    EXPECT_EQ(tops, (std::vector<View*>{first.get(), second.get()}));
    second->setVisible(false);
    frames(1);
    EXPECT_EQ(tops.back(), first.get());
    first->setVisible(false);
    frames(1);
    // With no visible content view left the signal carries null, so listeners must accept it.
    EXPECT_EQ(tops.back(), nullptr);
}

TEST_F(RootContainerTest, ContentViewsAreStackedByTheirMargins) {
    startEngine(320, 480);
    auto layout = fixedLayout(100, 50);
    layout->margin = makeBounds(A, A, A, A);
    auto centred = std::make_shared<ProbeView>(layout, nullptr);
    engine().addFloatingView(centred);  // no target: placed like a content view
    frames(1);
    // Auto margins split the free space evenly: (320 - 100) / 2 = 110 and (480 - 50) / 2 = 215.
    EXPECT_EQ(centred->frame(), ui::geom::Rect(110, 215, 100, 50));
    EXPECT_EQ(engine().root()->topView(), centred.get());

    auto anchored = fixedLayout(20, 20);
    // The second and fourth values act as the bottom and right margins: x = 320 - 20 - 5 = 295 and
    // y = 480 - 20 - 10 = 450.
    anchored->margin = makeBounds(Layout::MARGIN_NONE, 10, Layout::MARGIN_NONE, 5);
    auto corner = std::make_shared<ProbeView>(anchored, nullptr);
    engine().addContentViewAt(corner);
    EXPECT_EQ(corner->frame(), ui::geom::Rect(295, 450, 20, 20));
}

TEST_F(RootContainerTest, ChildOfTheOtherOrientationIsExchanged) {
    startEngine(320, 480, false);  // portrait root
    // The child fills the root but is marked landscape, so it is measured with width and height
    // exchanged, 480 x 320.
    auto screen = probe(Layout::FILL_AVAILABLE, Layout::FILL_AVAILABLE);
    screen->setAspectRatio(View::ASPECT_RATIO_LANDSCAPE);
    engine().addContentViewAt(screen);
    EXPECT_EQ(screen->measuredSize(), ui::geom::Size(480, 320));

    auto wrapping = content(400, 50);
    auto layout = wrapping->layoutParams();
    layout->margin = makeBounds(Layout::MARGIN_NONE, Layout::MARGIN_NONE, Layout::MARGIN_NONE, 0);
    wrapping->setAspectRatio(View::ASPECT_RATIO_LANDSCAPE);
    engine().addContentViewAt(wrapping);
    // Measured against the root's height as its width constraint and placed against it.
    EXPECT_EQ(wrapping->measuredSize(), ui::geom::Size(400, 50));
    // The right margin of 0 is applied along the exchanged width: 480 - 400 - 0 = 80. Against the
    // real width of 320 the result would be -80.
    EXPECT_EQ(wrapping->frame().x(), 80);
    EXPECT_EQ(engine().root()->contentSize(), ui::geom::Size(320, 480));
}

TEST_F(RootContainerTest, TargetedFloatingViewPlacedNextToItsTarget) {
    startEngine(320, 480);
    auto screen = probe(Layout::FILL_AVAILABLE, Layout::FILL_AVAILABLE);
    engine().addContentViewAt(screen);
    auto target = targetAt(*appRoot, 100, 0, 50, 50);
    auto floating = probe(30, 20);
    engine().addFloatingView(floating, target);
    auto obj = floating->renderedView();
    ASSERT_TRUE(obj);
    // Touching the top: not above; right of it, centred vertically.
    EXPECT_DOUBLE_EQ(obj->x(), 150);
    // Above would need y = 0 - 20, outside the root, so the right side is taken: x = 100 + 50 =
    // 150 and y = (50 - 20) / 2 = 15.
    EXPECT_DOUBLE_EQ(obj->y(), 15);
    frames(1);
    EXPECT_EQ(obj->parent(), engine().root()->renderedView().get());
    EXPECT_DOUBLE_EQ(obj->x(), 150);
    EXPECT_EQ(engine().root()->topView(), screen.get());  // targeted floats are not the top view

    // Nowhere to go: the target's top-left.
    auto big = probe(300, 470);
    // A 300 x 470 view fits on no side: above and left go negative, right ends at 150 + 300 = 450
    // and below at 50 + 470 = 520.
    engine().addFloatingView(big, target);
    EXPECT_DOUBLE_EQ(big->renderedView()->x(), 100);
    EXPECT_DOUBLE_EQ(big->renderedView()->y(), 0);
}

TEST_F(RootContainerTest, FloatingViewWaitsForAnimationsAndSlides) {
    startEngine(320, 480);
    auto screen = probe(Layout::FILL_AVAILABLE, Layout::FILL_AVAILABLE);
    engine().addContentViewAt(screen);
    auto target = targetAt(*appRoot, 100, 100, 50, 50);
    auto floating = probe(30, 20);
    auto other = probe(30, 20);
    // A transition-like animation runs while the views are added.
    auto anim = ui::animation::UIAnimation::animateTo(screen, 0.35, {{"alpha", 0.5}});
    engine().addFloatingView(floating, target);
    engine().addFloatingView(other, target);
    auto obj = floating->renderedView();
    EXPECT_DOUBLE_EQ(obj->x(), 110);  // centred above
    EXPECT_DOUBLE_EQ(obj->y(), 80);
    frames(1);
    // Centred above the moved target the view belongs at x = 200 + (50 - 30) / 2 = 210, but the
    // running animation holds the change back.
    target->setX(200);
    other->removeFromParent();  // removed before the animations end: not placed
    auto otherX = other->renderedView()->x();
    frames(1);
    EXPECT_DOUBLE_EQ(obj->x(), 110);  // waits
    // The 0.35 s animation is over within 400 ms. The slide from 110 to 210 is then still under
    // way, hence the less-than check; the later 300 ms let it finish.
    advance(400);                      // the animation ends: placed again, sliding
    // The postponed placement must skip a view that has been removed meanwhile: other keeps its x
    // and no longer counts as floating.
    EXPECT_DOUBLE_EQ(other->renderedView()->x(), otherX);
    EXPECT_FALSE(other->isFloating);
    EXPECT_TRUE(floating->animation);
    EXPECT_LT(obj->x(), 210);
    advance(300);
    EXPECT_DOUBLE_EQ(obj->x(), 210);
    EXPECT_DOUBLE_EQ(obj->y(), 80);
}

TEST_F(RootContainerTest, FloatContainerBoundsThePlacement) {
    startEngine(320, 480);
    util::system::DeviceScreen::simulateDevice(25.4 * 2, 320, 480);  // 2 px per mm: m = 1
    auto screen = probe(Layout::FILL_AVAILABLE, Layout::FILL_AVAILABLE);
    engine().addContentViewAt(screen);
    auto box = std::make_shared<platform::Sprite>();
    // The drawn square gives the container its area, which reaches from 50 to 150 on both axes.
    box->graphics().beginFill(0, 1);
    box->graphics().drawRect(0, 0, 100, 100);
    box->setX(50);
    box->setY(50);
    appRoot->addChild(box);
    auto target = targetAt(*box, 0, 40, 50, 20);  // at the box's left edge
    auto floating = probe(30, 20);
    // Left is listed first and would need x = 50 - 30 = 20. Right gives x = 50 + 50 = 100, and as
    // view and target are both 20 high, y stays at 90.
    engine().addFloatingView(floating, target, {FloatPosition::LEFT_CENTER_ALIGNED, FloatPosition::RIGHT_CENTER_ALIGNED},
                             box);
    // Left of the target would leave the box (x 20 < 49): right of it instead.
    EXPECT_DOUBLE_EQ(floating->renderedView()->x(), 100);
    EXPECT_DOUBLE_EQ(floating->renderedView()->y(), 90);
}

TEST_F(RootContainerTest, RedrawnFloatingViewStaysNextToItsTarget) {
    startEngine(320, 480);
    auto screen = probe(Layout::FILL_AVAILABLE, Layout::FILL_AVAILABLE);
    engine().addContentViewAt(screen);
    auto target = targetAt(*appRoot, 100, 0, 50, 50);
    auto style = std::make_shared<ui::style::Style>();
    // The state changes a colour and no measurement, so switching to it needs no new layout.
    style->addState("pressed", {{"backgroundColor", 0x112233}});
    auto floating = probe(30, 20, style);
    engine().addFloatingView(floating, target);
    frames(2);
    auto obj = floating->renderedView();
    ASSERT_DOUBLE_EQ(obj->x(), 150);
    floating->setState("pressed");  // a render only
    frames(2);
    EXPECT_GE(floating->renders, 2);
    EXPECT_DOUBLE_EQ(obj->x(), 150);
    EXPECT_DOUBLE_EQ(obj->y(), 15);
    // A new size is a new placement: centred on the target again.
    floating->layoutParams()->height = 30;
    // At height 30 the centred y is (50 - 30) / 2 = 10. The extra 300 ms leave time for a slide to
    // end before the position is read.
    floating->invalidateLayout();
    frames(1);
    advance(300);
    EXPECT_DOUBLE_EQ(obj->x(), 150);
    EXPECT_DOUBLE_EQ(obj->y(), 10);
}
