/*
 * Checks when a container with vertical scrolling can scroll, how far, and when a requested
 * position takes effect. The limit is the content height less the container height, worked out
 * again as children are resized or added. A scroll requested while a render is outstanding is
 * applied after it, otherwise at once.
 */
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "ui/interaction/Scrollable.h"
#include "ui/interaction/SwipeManager.h"
#include "ui/view/LinearContainer.h"
#include "ui/view/ViewContainer.h"

using ui::layout::Layout;
using ui::view::ViewContainer;
using namespace ui_test;

namespace {
std::shared_ptr<ViewContainer> scroller(int w, int h) {
    auto layout = fixedLayout(w, h);
    layout->scrollDirection = Layout::SCROLL_VERTICAL;
    return std::make_shared<ViewContainer>(layout, nullptr);
}
}  // namespace

class ScrollingContainerTest : public UITest {};

TEST_F(ScrollingContainerTest, ScrollLimitIsTheExcessFromTwoPixels) {
    startEngine();
    auto c = scroller(100, 100);
    auto child = probe(50, 102);
    c->addView(child);
    engine().addContentViewAt(c);
    auto* d = c->containerDisplay();
    ASSERT_TRUE(d->swipeManager());
    ASSERT_TRUE(d->scrollable());
    EXPECT_TRUE(d->canScroll());
    EXPECT_EQ(d->scrollable()->maxScrollY, 2);

    // 101 in a container of 100 leaves an excess of 1, under the threshold: scrolling is off and
    // the content has no scroll rectangle.
    child->layoutParams()->height = 101;
    child->invalidateLayout();
    frames(1);
    EXPECT_FALSE(d->canScroll());
    EXPECT_FALSE(d->content().scrollRect().has_value());
}

TEST_F(ScrollingContainerTest, ScrollAskedBeforeTheFirstRenderAndDuringAPendingRender) {
    startEngine();
    auto c = scroller(100, 100);
    auto child = probe(50, 300);
    c->addView(child);
    // No display exists yet, so the position is remembered until the first render; 120 lies within
    // the limit of 300 - 100 = 200.
    c->scrollTo(120);
    engine().addContentViewAt(c);
    EXPECT_EQ(c->scrollPosition(), 120);

    // Content grows and a scroll is asked for in the same frame: the scroll
    // follows the render, so it can reach into the new content.
    child->layoutParams()->height = 500;
    child->invalidateLayout();
    c->invalidateDisplay();
    // 350 is beyond the old limit of 200 but within the new one of 500 - 100 = 400.
    c->scrollTo(350);
    frames(1);
    EXPECT_EQ(c->containerDisplay()->scrollable()->maxScrollY, 400);
    EXPECT_EQ(c->scrollPosition(), 350);

    // With a current display the scroll is immediate.
    c->scrollTo(10);
    EXPECT_EQ(c->scrollPosition(), 10);
}

TEST_F(ScrollingContainerTest, LinearColumnThatScrollsLearnsItsNewContentSize) {
    startEngine();
    auto layout = linearLayout(100, 100);
    layout->scrollDirection = Layout::SCROLL_VERTICAL;
    auto column = std::make_shared<ui::view::LinearContainer>(layout, nullptr);
    column->addView(probe(50, 60));
    engine().addContentViewAt(column);
    EXPECT_FALSE(column->containerDisplay()->canScroll());
    // Content is now 60 + 60 = 120, 20 more than the frame. The display has to learn of this
    // growth although the column itself is not resized.
    column->addView(probe(50, 60));  // the frame stays 100 x 100
    frames(1);
    EXPECT_TRUE(column->containerDisplay()->canScroll());
    EXPECT_EQ(column->containerDisplay()->scrollable()->maxScrollY, 20);
}
