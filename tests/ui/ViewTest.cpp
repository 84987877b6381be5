/*
 * These tests drive a single view through its cycle of measure, layout and render, then through
 * states, disposal and animation. Measuring fixes a size within the constraints, layout gives the
 * view its place, and only after that does render build a display. ProbeView counts the calls that
 * reach its hooks, so a test can tell work that was done from work that was skipped. The plain
 * tests call the steps by hand, while the animation tests start an engine and move time on with
 * advance() or frames().
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "UITestSupport.h"
#include "ui/animation/UIAnimation.h"
#include "ui/view/LinearContainer.h"
#include "ui/view/ScrollableView.h"
#include "ui/view/ViewContainer.h"

using ui::layout::Layout;
using ui::style::Style;
using ui::view::View;
using namespace ui_test;

// Each row gives the wanted size, the space, the minimum and two margins. Filling 400 with margins
// 10 and 20 leaves 370, which a minimum of 380 raises to 380. A minimum of 100 lifts 50 to 100,
// but not when the space is only 80: then 50 stays. Negative margins never widen the result, so
// -100 and -99 still give 400.
TEST(ViewSizeRule, Cases) {
    struct Case {
        int desired, constraint, min, m1, m2, expected;
    };
    const int NR = Layout::NO_RESTRICTION, F = Layout::FILL_AVAILABLE;
    const Case cases[] = {
        {F, 400, NR, 10, 20, 370}, {F, 400, 380, 10, 20, 380}, {50, 400, 100, -99, -99, 100},
        {50, 80, 100, -99, -99, 50}, {50, NR, 100, -99, -99, 100}, {50, NR, NR, -99, -99, 50},
        {500, 400, NR, -99, -99, 400}, {F, 400, NR, -100, -99, 400}, {F, 400, NR, 0, 5, 395},
        {120, 400, NR, 10, 20, 120},  // margins count for filling sizes only
    };
    for (const auto& c : cases)
        EXPECT_EQ(View::calculateDimension(c.desired, c.constraint, c.min, c.m1, c.m2), c.expected)
            << c.desired << " in " << c.constraint << " min " << c.min;
    // Wrapping has no size until the content is measured, so the rule refuses it. ADD_FAILURE()
    // catches the case where nothing is thrown, and the catch block can then compare the exact
    // message.
    try {
        View::calculateDimension(Layout::WRAP_CONTENT, 100);
        ADD_FAILURE();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Cannot calculate dimension for Layout.WRAP_CONTENT");
    }
    try {
        View::calculateDimension(F, NR);
        ADD_FAILURE();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Cannot determine space available to fill");
    }
}

TEST(ViewMeasure, CacheAndMaximums) {
    auto layout = fixedLayout(Layout::FILL_AVAILABLE, 20);
    layout->maxWidth = 300;
    auto view = std::make_shared<ProbeView>(layout, nullptr);
    // The maximum is applied before the constraint reaches onMeasure(): 500 offered becomes 300,
    // and filling that gives the measured width.
    view->measure(500, 100);
    EXPECT_EQ(view->measuredSize(), ui::geom::Size(300, 20));
    EXPECT_EQ(view->lastWidthConstraint(), 300);
    view->layout(0, 0, 300, 20);
    view->measure(Layout::NO_RESTRICTION, 100);  // also capped to 300: served from the cache
    EXPECT_EQ(view->measures, 1);
    // A height constraint of 90 instead of 100 is enough to miss the cache, even though the fixed
    // height of 20 fits both.
    view->measure(300, 90);
    EXPECT_EQ(view->measures, 2);
    view->layout(0, 0, 300, 20);
    // The constraints that follow are the same as in the last measure, so only this invalidation
    // can cause the third count.
    view->invalidateLayout();
    view->measure(300, 90);
    EXPECT_EQ(view->measures, 3);
}

TEST(ViewMeasure, WrapContentTakesThePadding) {
    auto layout = fixedLayout(Layout::WRAP_CONTENT, Layout::WRAP_CONTENT);
    // The expected size of 7 by 3 shows the order of the values: the first two add up to the
    // height (1 + 2), the last two to the width (3 + 4).
    layout->padding = ui::geom::makeBounds(1, 2, 3, 4);
    View view(layout, nullptr);
    view.measure(100, 100);
    EXPECT_EQ(view.measuredSize(), ui::geom::Size(7, 3));
}

namespace {
// Leaves the measured size unset, which measure() must notice once the hook returns.
class LazyView : public View {
public:
    using View::View;

protected:
    void onMeasure(bool, int, int) override {}
};
// Swallows the disposal hook without calling the base version, so dispose() can tell that the
// chain was broken.
class CarelessDisposal : public View {
public:
    using View::View;

protected:
    void onDispose() override {}
};
}  // namespace

TEST(ViewContracts, HooksThatDoNotReachTheBase) {
    auto lazy = std::make_shared<LazyView>(nullptr, nullptr);
    try {
        lazy->measure(10, 10);
        ADD_FAILURE();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "onMeasure() did not set the measured dimension by calling setMeasuredDimensions()");
    }
    auto careless = std::make_shared<CarelessDisposal>(nullptr, nullptr);
    try {
        careless->dispose();
        ADD_FAILURE();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "super.onDispose() was not invoked by subclass.");
    }
}

TEST(ViewRender, OnlyAfterLayoutAndThenOnlyWhenInvalidated) {
    auto view = probe(40, 30);
    // Rendering before any layout is ignored rather than an error.
    view->render();
    EXPECT_EQ(view->renders, 0);  // not laid out yet
    view->measure(100, 100);
    view->layout(5, 6, 40, 30);
    view->render();
    EXPECT_EQ(view->renders, 1);
    ASSERT_TRUE(view->renderedView());
    EXPECT_DOUBLE_EQ(view->renderedView()->x(), 5);
    view->render();
    EXPECT_EQ(view->renders, 1);
    // A move alone re-positions the display without a render.
    view->layout(15, 16, 40, 30);
    EXPECT_DOUBLE_EQ(view->renderedView()->x(), 15);
    EXPECT_FALSE(view->renderNeeded());
    // A new size needs a render.
    view->layout(15, 16, 41, 30);
    EXPECT_TRUE(view->renderNeeded());
}

TEST(ViewStates, DefaultStateAndStyleChoice) {
    auto style = std::make_shared<Style>();
    style->addState("odd", {{"backgroundColor", 0x111111}});
    style->addState("pressed", {{"backgroundColor", 0x222222}});
    View view(nullptr, style);
    view.setDefaultState("odd");
    EXPECT_EQ(view.currentState(), "odd");
    // The pointer is kept so that the later comparison checks for the very same style object, not
    // just one with equal colours.
    auto oddStyle = view.style();
    EXPECT_EQ(oddStyle->backgroundColor, 0x111111);

    view.setState("unknown");  // no style of its own: the default state's look
    EXPECT_EQ(view.currentState(), "unknown");
    EXPECT_EQ(view.style(), oddStyle);
    view.setState("pressed");
    EXPECT_EQ(view.style()->backgroundColor, 0x222222);
    view.setState("");
    EXPECT_EQ(view.currentState(), "odd");

    view.setState("pressed");
    // Earlier, setting a default moved the view along with it, because the view was still in its
    // default state. Now it is in "pressed", so the current state stays put.
    view.setDefaultState("first");  // not in the old default: only stored
    EXPECT_EQ(view.currentState(), "pressed");
    EXPECT_EQ(view.defaultState(), "first");
    // The answer depends on the states the style defines. Being the stored default does not make
    // "first" a known state.
    EXPECT_TRUE(view.hasSate("odd"));
    EXPECT_FALSE(view.hasSate("first"));
}

TEST(ViewDispose, TwiceIsOnce) {
    auto view = probe(10, 10);
    int rendered = 0;
    view->displayRendered().connect([&](View*) { ++rendered; });
    view->dispose();
    EXPECT_TRUE(view->disposed());
    EXPECT_NO_THROW(view->dispose());
    // After disposal the whole cycle may still be called, for instance by a pass already under
    // way, and must neither throw nor render.
    view->invalidateLayout();
    view->measure(10, 10);
    view->layout(0, 0, 10, 10);
    view->render();
    EXPECT_EQ(view->renders, 0);
    EXPECT_EQ(rendered, 0);
}

// Gives the animation tests the engine and the controllable clock of UITest.
class ViewAnimationTest : public UITest {};

TEST_F(ViewAnimationTest, GrowingViewStartsScaledAndCentred) {
    startEngine();
    auto view = probe(100, 50);
    view->layoutParams()->updateAnimationMode = Layout::ANIMATION_MODE_SIZE;
    view->measure(400, 400);
    view->layout(0, 0, 100, 50);
    view->render();
    view->layoutParams()->width = 200;
    view->layoutParams()->height = 200;
    // The height constraint differs by one from the first measure. With equal constraints the
    // cached size of 100 by 50 would be served, since writing to the layout parameters does not
    // invalidate anything by itself.
    view->measure(400, 401);
    view->layout(0, 0, 200, 200);
    view->render();
    auto obj = view->renderedView();
    ASSERT_TRUE(view->animation);
    // The new 200 by 200 display must first fit the old 100 by 50 area. The ratios are 0.5 and
    // 0.25, and the smaller serves both axes to keep the proportions. It is then drawn 50 wide, so
    // centring gives x = (100 - 50) / 2 = 25, while the height fills the old 50 exactly.
    EXPECT_DOUBLE_EQ(obj->scaleX(), 0.25);
    EXPECT_DOUBLE_EQ(obj->scaleY(), 0.25);
    EXPECT_DOUBLE_EQ(obj->x(), 25);
    EXPECT_DOUBLE_EQ(obj->y(), 0);
    advance(300);
    EXPECT_DOUBLE_EQ(obj->scaleX(), 1);
    EXPECT_DOUBLE_EQ(obj->x(), 0);
    EXPECT_FALSE(view->animation);
}

TEST_F(ViewAnimationTest, MovedViewSlidesFromItsOldPlace) {
    startEngine();
    auto view = probe(10, 10);
    view->layoutParams()->updateAnimationMode = Layout::ANIMATION_MODE_POSITION;
    view->measure(100, 100);
    view->layout(10, 10, 10, 10);
    view->render();
    // No render follows: a move alone starts the slide from the layout call.
    view->layout(50, 10, 10, 10);
    auto obj = view->renderedView();
    EXPECT_DOUBLE_EQ(obj->x(), 10);  // starts where it was
    advance(125);
    EXPECT_GT(obj->x(), 10);
    EXPECT_LT(obj->x(), 50);
    advance(200);
    EXPECT_DOUBLE_EQ(obj->x(), 50);
}

TEST_F(ViewAnimationTest, NewLayoutJumpsARunningAnimationToItsEndFirst) {
    startEngine();
    auto view = probe(10, 10);
    view->layoutParams()->updateAnimationMode = Layout::ANIMATION_MODE_POSITION;
    view->measure(200, 200);
    view->layout(10, 10, 10, 10);
    view->render();
    int faded = 0;
    ui::animation::UIAnimation::animateTo(view, 0.25, {{"alpha", 0.5}, {"onComplete", [&] { ++faded; }}});
    advance(100);
    auto obj = view->renderedView();
    // Guards the test itself: the fade must still be running, or there would be no end to jump to.
    ASSERT_GT(obj->alpha(), 0.5);
    // The move captures the old place only after the fade has jumped to its
    // end (with its callback), so the slide starts from final values.
    view->layout(50, 10, 10, 10);
    EXPECT_EQ(faded, 1);
    EXPECT_DOUBLE_EQ(obj->alpha(), 0.5);
    EXPECT_DOUBLE_EQ(obj->x(), 10);
    advance(100);
    const double midway = obj->x();
    ASSERT_GT(midway, 10);
    ASSERT_LT(midway, 50);
    // Moved again halfway through the slide: the new slide starts at 50.
    view->layout(90, 10, 10, 10);
    EXPECT_DOUBLE_EQ(obj->x(), 50);
    advance(300);
    EXPECT_DOUBLE_EQ(obj->x(), 90);
    EXPECT_FALSE(view->animation);
}

TEST_F(ViewAnimationTest, VisibilityInvalidatesTheRightView) {
    startEngine();
    auto container = std::make_shared<ui::view::ViewContainer>(fixedLayout(100, 100), nullptr);
    engine().addContentViewAt(container);
    auto hidden = probe(10, 10);
    hidden->setVisible(false);
    container->addView(hidden);
    frames(2);
    EXPECT_FALSE(hidden->display());
    // A hidden view waiting for its first render must not keep the engine scheduling passes.
    EXPECT_FALSE(passScheduled());
    hidden->setVisible(true);  // never rendered: the parent renders it
    EXPECT_TRUE(container->renderNeeded());
    frames(1);
    EXPECT_TRUE(hidden->display());
    EXPECT_EQ(hidden->renders, 1);
}

TEST_F(ViewAnimationTest, ShownAgainWithAPendingRenderQueuesItself) {
    startEngine();
    auto container = std::make_shared<ui::view::ViewContainer>(fixedLayout(100, 100), nullptr);
    auto view = probe(10, 10);
    container->addView(view);
    engine().addContentViewAt(container);
    // Adding the container to the engine has already rendered its child once, so later counts
    // start from 1.
    ASSERT_EQ(view->renders, 1);
    view->setVisible(false);
    // The request is made while hidden and has to survive until the view is shown again.
    view->invalidateDisplay();
    frames(2);
    EXPECT_EQ(view->renders, 1);  // hidden views are not rendered
    EXPECT_TRUE(view->renderNeeded());
    EXPECT_FALSE(view->renderedView()->visible());
    view->setVisible(true);
    EXPECT_TRUE(view->renderedView()->visible());
    EXPECT_FALSE(container->renderNeeded());  // the view is queued, not its parent
    frames(1);
    EXPECT_EQ(view->renders, 2);
    EXPECT_FALSE(passScheduled());
}

class ScrollingView : public ui::view::ScrollableView {
public:
    using ScrollableView::ScrollableView;
    // Opens the waiting position to the test.
    int pending() const { return pendingScrollPosition(); }
};

TEST(ScrollableViewTest, ScrollWaitsForTheDisplay) {
    ScrollingView view(nullptr, nullptr);
    // The value is stored as given, negative or not, and the next request replaces it.
    view.scrollTo(-1);
    EXPECT_EQ(view.pending(), -1);
    view.scrollTo(120);
    EXPECT_EQ(view.pending(), 120);  // no display yet
    EXPECT_EQ(view.scrollPosition(), 0);
}
