/*
 * Exercises ViewContainer from its pure arithmetic up to full engine passes. The plain TEST cases
 * call the static calculations, measure() and the child list on detached views, while the fixture
 * cases take a stage from startEngine, attach a tree with addContentViewAt and step frames to see
 * what is laid out and drawn. Attaching runs a first pass at once, so display lists and render
 * counts can be read before a frame is run. Later changes only mark views, and the marks are
 * served on a following frame. Probe counters show which views a pass reached, and passScheduled
 * shows whether work is still waiting.
 */
#include <gtest/gtest.h>

#include "support/ErrorText.h"

#include <stdexcept>
#include <string>

#include "UITestSupport.h"
#include "ui/display/ViewContainerDisplay.h"
#include "ui/style/Style.h"
#include "ui/view/ViewContainer.h"

using ui::geom::makeBounds;
using ui::layout::Layout;
using ui::view::ViewContainer;
using namespace ui_test;

namespace {
// Margin markers rather than pixel amounts; in size sums MARGIN_NONE adds nothing. The short names
// keep the tables below readable.
constexpr int N = Layout::MARGIN_NONE;
constexpr int A = Layout::MARGIN_AUTO;
constexpr int NO_LIMIT = Layout::NO_RESTRICTION;

// Builds a detached container without a style. The scroll direction has to be set on the layout
// before the container is first measured, because it decides how much room the children are
// offered.
std::shared_ptr<ViewContainer> container(int w, int h, int scroll = Layout::SCROLL_NONE) {
    auto layout = fixedLayout(w, h);
    layout->scrollDirection = scroll;
    return std::make_shared<ViewContainer>(layout, nullptr);
}

using test_support::errorOf;

}  // namespace

TEST(ChildPosition, MarginRules) {
    struct Case {
        int p1, p2, m1, m2, d, c, expected;
    };
    // Auto on both sides centres: 5 + (100 - 5 - 7 - 20) / 2 = 39, and an odd remainder is
    // truncated, so size 21 gives 5 + 67 / 2 = 38 and -11 / 2 gives -5. A second margin alone
    // aligns to the far end, 100 - 7 - 10 - 20 = 63, but not before the leading 5. A fixed first
    // margin wins over the second, yet is given up when the child would pass the far padding: size
    // 80 lands at 100 - 7 - 80 = 13, and size 95 even goes negative, to -2.
    const Case cases[] = {
        {5, 7, N, N, 20, 100, 5},     {5, 7, N, A, 20, 100, 5},    {5, 7, N, 10, 20, 100, 63},
        {5, 7, N, 10, 95, 100, 5},    {5, 7, A, A, 20, 100, 39},   {5, 7, A, A, 21, 100, 38},
        {0, 0, A, A, 11, 0, -5},      {5, 7, A, N, 20, 100, 5},    {5, 7, A, 10, 20, 100, 63},
        {5, 7, 20, N, 20, 100, 25},   {5, 7, 20, 30, 20, 100, 25}, {5, 7, 20, N, 80, 100, 13},
        {5, 7, 20, N, 95, 100, -2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ViewContainer::calculateChildPosition(c.p1, c.p2, c.m1, c.m2, c.d, c.c), c.expected)
            << c.m1 << "," << c.m2 << " d " << c.d << " c " << c.c;
}

// The arguments are the parent's constraint, the space already taken and the child's wanted
// dimension. A restricted parent passes on what is left, 100 - 10 = 90, whatever fixed size the
// child wants, and the result stops at 0 rather than going negative.
TEST(ChildConstraint, RulesAndErrors) {
    EXPECT_EQ(ViewContainer::calculateChildConstraint(NO_LIMIT, 10, 50), 50);
    EXPECT_EQ(ViewContainer::calculateChildConstraint(NO_LIMIT, 10, 0), 0);
    EXPECT_EQ(ViewContainer::calculateChildConstraint(NO_LIMIT, 10, Layout::WRAP_CONTENT), NO_LIMIT);
    EXPECT_EQ(ViewContainer::calculateChildConstraint(100, 10, 50), 90);
    EXPECT_EQ(ViewContainer::calculateChildConstraint(5, 10, Layout::FILL_AVAILABLE), 0);
    // A filling child needs a finite room to fill. An unrestricted parent has none to offer, so
    // this pair throws instead of producing a size.
    EXPECT_EQ(errorOf([] { ViewContainer::calculateChildConstraint(NO_LIMIT, 0, Layout::FILL_AVAILABLE); }),
              "Circular dependency cannot be resolved: childDimension = Layout.FILL_AVAILABLE, parentConstraint = "
              "Layout.NO_RESTRICTION");
    EXPECT_EQ(errorOf([] { ViewContainer::calculateChildConstraint(-2, 0, 10); }), "Invalid parentConstraint: -2");
}

TEST(ContainerMeasure, Table) {
    struct Case {
        const char* name;
        int width, height, scroll;
        int childW, childH;
        ui::geom::Bounds childMargin;
        ui::geom::Bounds padding;
        int cw, ch;  // constraints
        int expectedW, expectedH, childMeasuredW, childMeasuredH;
    };
    // Local short names for the two special dimensions, so that each row stays comparable with its
    // neighbours.
    const int W = Layout::WRAP_CONTENT, F = Layout::FILL_AVAILABLE;
    // Bounds list the two vertical sides first, then the two horizontal ones. In
    // wrapWithMarginsAndPadding the width is 40 + 7 + 8 + 3 + 4 = 62 and the height 30 + 5 + 6 + 1
    // + 2 = 44. In marginsCappedAtConstraint, 190 + 20 exceeds 200, so the container stops at 200
    // while the fixed child keeps its 190: margins reduce a filling child, not a fixed one.
    const Case cases[] = {
        {"wrapAroundChild", W, W, 0, 40, 30, {N, N, N, N}, {0, 0, 0, 0}, 200, 200, 40, 30, 40, 30},
        {"wrapWithMarginsAndPadding", W, W, 0, 40, 30, {5, 6, 7, 8}, {1, 2, 3, 4}, 200, 200, 62, 44, 40, 30},
        {"wrapCappedByConstraint", W, W, 0, 400, 300, {N, N, N, N}, {0, 0, 0, 0}, 200, 100, 200, 100, 200, 100},
        {"fixedSize", 120, 80, 0, 40, 30, {N, N, N, N}, {0, 0, 0, 0}, 200, 200, 120, 80, 40, 30},
        {"fillLessMargins", F, F, 0, F, F, {N, N, N, N}, {10, 10, 10, 10}, 200, 100, 200, 100, 180, 80},
        {"wrapUnconstrained", W, W, 0, 40, 30, {N, N, N, N}, {2, 2, 2, 2}, NO_LIMIT, NO_LIMIT, 44, 34, 40, 30},
        {"verticalScrollLetsChildGrow", 100, W, Layout::SCROLL_VERTICAL, 50, 500, {N, N, N, N}, {0, 0, 0, 0}, 200, 300,
         100, 300, 50, 500},
        {"fillChildMarginsSubtracted", 100, 100, 0, F, 20, {N, N, 10, 5}, {0, 0, 0, 0}, 200, 200, 100, 100, 85, 20},
        {"marginsCappedAtConstraint", W, W, 0, 190, 20, {N, N, 10, 10}, {0, 0, 0, 0}, 200, 200, 200, 20, 190, 20},
    };
    for (const auto& c : cases) {
        auto layout = fixedLayout(c.width, c.height);
        layout->scrollDirection = c.scroll;
        layout->padding = std::make_shared<const ui::geom::Bounds>(c.padding);
        auto parent = std::make_shared<ViewContainer>(layout, nullptr);
        // The child is a probe without content, so its size follows from its layout and the
        // constraint handed down by the parent.
        auto childLayout = fixedLayout(c.childW, c.childH);
        childLayout->margin = std::make_shared<const ui::geom::Bounds>(c.childMargin);
        auto child = std::make_shared<ProbeView>(childLayout, nullptr);
        parent->addView(child);
        parent->measure(c.cw, c.ch);
        EXPECT_EQ(parent->measuredSize(), ui::geom::Size(c.expectedW, c.expectedH)) << c.name;
        EXPECT_EQ(child->measuredSize(), ui::geom::Size(c.childMeasuredW, c.childMeasuredH)) << c.name;
    }
}

// A wrapping container with an inner border (a grid's tile) gives its
// filling child the room inside the border and counts the border in its own
// size, so that measuring it again at the size it took changes nothing.
TEST(ContainerMeasure, WrappingContainerWithInnerBorderKeepsItsSize) {
    auto style = std::make_shared<ui::style::Style>();
    style->border = makeBounds(1, 1, 1, 1);
    auto tile = std::make_shared<ViewContainer>(fixedLayout(Layout::FILL_AVAILABLE, Layout::WRAP_CONTENT), style);
    auto inner = std::make_shared<ProbeView>(fixedLayout(Layout::FILL_AVAILABLE, Layout::FILL_AVAILABLE), nullptr);
    tile->addView(inner);
    // The border takes one pixel on each side: the child gets 198 - 2 = 196 and the container adds
    // the 2 back. If the border were left out of the container's own size, the second measure
    // below would start from 196 and shrink the tile again.
    tile->measure(198, 198);
    EXPECT_EQ(tile->measuredSize(), ui::geom::Size(198, 198));
    EXPECT_EQ(inner->measuredSize(), ui::geom::Size(196, 196));
    tile->measure(tile->measuredSize().width, tile->measuredSize().height);
    EXPECT_EQ(tile->measuredSize(), ui::geom::Size(198, 198));
    // The child's frame starts at (1, 1), so the border shifts the position as well as reducing
    // the size.
    tile->layout(0, 0, 198, 198);
    EXPECT_EQ(inner->frame(), ui::geom::Rect(1, 1, 196, 196));
}

TEST(ContainerMeasure, FillingChildInHorizontalScrollerFails) {
    // Scrolling lifts the restriction along its axis, so a child that fills the width has nothing
    // finite to fill. The error of the constraint calculation comes out through measure().
    auto parent = container(100, 100, Layout::SCROLL_HORIZONTAL);
    parent->addView(probe(Layout::FILL_AVAILABLE, 10));
    EXPECT_NE(errorOf([&] { parent->measure(100, 100); }).find("Circular dependency"), std::string::npos);
}

TEST(ContainerChildren, ListOperations) {
    auto parent = container(100, 100);
    auto a = probe(10, 10), b = probe(10, 10), c = probe(10, 10);
    parent->addView(a);
    parent->addView(b);
    parent->addView(c);
    // The order goes from a, b, c to b, c, a. Adding a present child must not leave a second
    // entry, which the count of 3 below confirms.
    parent->addView(a);  // already a child: moved to the end
    EXPECT_EQ(parent->getViewAt(2), a);
    // Index 3 is checked against the count before b is taken out, and the order becomes c, a, b.
    parent->addViewAt(b, 3);  // the count: last place
    EXPECT_EQ(parent->getViewAt(2), b);
    EXPECT_EQ(parent->numChildren(), 3u);
    EXPECT_EQ(errorOf([&] { parent->addViewAt(probe(1, 1), 4); }), "Index 4 out of bounds");
    // Moving adds no place, so the last valid index here is 2, whereas addViewAt also accepts the
    // count itself.
    EXPECT_EQ(errorOf([&] { parent->setViewIndex(a, 3); }), "Index 3 out of bounds");
    EXPECT_EQ(errorOf([&] { parent->setViewIndex(probe(1, 1), 0); }), "The view has not been added to this ViewGroup");
    EXPECT_EQ(errorOf([&] { parent->swapViews(a, probe(1, 1)); }),
              "One or both views have not been added to the ViewGroup");
    // From c, a, b to a, c, b; b is not touched.
    parent->swapViews(a, c);
    EXPECT_EQ(parent->getViewAt(0), a);
    EXPECT_EQ(parent->getViewAt(1), c);

    // Moving to another parent takes it out of the first.
    auto other = container(50, 50);
    other->addView(c);
    EXPECT_EQ(parent->numChildren(), 2u);
    EXPECT_EQ(c->parent(), other.get());
    parent->removeAllViews();
    EXPECT_EQ(parent->numChildren(), 0u);
    EXPECT_EQ(a->parent(), nullptr);
}

TEST(ContainerChildren, ChildrenTakeTheContainerState) {
    auto style = std::make_shared<ui::style::Style>();
    style->addState("pressed", {{"alpha", 0.5}});
    auto parent = std::make_shared<ViewContainer>(fixedLayout(10, 10), nullptr);
    auto child = probe(5, 5, style);
    // The state is set before the child is added, so the child must pick it up on being added. The
    // later change shows that it also reaches children already present.
    parent->setState("pressed");
    parent->addView(child);
    EXPECT_EQ(child->currentState(), "pressed");
    EXPECT_DOUBLE_EQ(child->style()->alpha, 0.5);
    parent->setState("");
    EXPECT_EQ(child->currentState(), "");
    // The container has no style of its own, so the answer can only come from the child, whose
    // style declares the state. It holds although the current state has changed by now.
    EXPECT_TRUE(parent->hasSate("pressed"));  // through the child
}

// The fixture resets the shared engine around every test, so a pass left waiting by one does not
// reach the next.
class ContainerPassTest : public UITest {};

TEST_F(ContainerPassTest, DisplayListFollowsChildOrderAndHiddenChildrenStay) {
    startEngine();
    auto parent = container(100, 100);
    auto a = probe(10, 10), b = probe(20, 20), c = probe(30, 30);
    parent->addView(a);
    parent->addView(b);
    parent->addView(c);
    engine().addContentViewAt(parent);
    // The reference stays valid over the following passes; the layer is reordered in place rather
    // than replaced.
    auto& content = parent->containerDisplay()->content();
    ASSERT_EQ(content.numChildren(), 3);
    EXPECT_EQ(content.getChildAt(0), a->renderedView());
    EXPECT_EQ(content.getChildAt(2), c->renderedView());

    // Both changes are made before a frame runs, so a single pass has to apply the new order and
    // the hidden state together. The hidden b keeps its slot at index 1, which is why a is still
    // found at index 2.
    parent->swapViewsAt(0, 2);
    b->setVisible(false);
    frames(1);
    EXPECT_EQ(content.numChildren(), 3);
    EXPECT_EQ(content.getChildAt(0), c->renderedView());
    EXPECT_EQ(content.getChildAt(2), a->renderedView());
    EXPECT_FALSE(b->renderedView()->visible());
    EXPECT_EQ(parent->contentSize(), ui::geom::Size(30, 30));

    // Pass over a setViewIndex to the same place: nothing is invalidated.
    frames(2);
    parent->setViewIndex(c, 0);
    EXPECT_FALSE(parent->layoutNeeded());
    EXPECT_FALSE(passScheduled());
}

TEST_F(ContainerPassTest, ScrollingDisplaysClipOnlyBeyondOnePixel) {
    startEngine();
    auto parent = container(100, 100, Layout::SCROLL_VERTICAL);
    auto child = probe(50, 101);
    parent->addView(child);
    engine().addContentViewAt(parent);
    auto* d = parent->containerDisplay();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->hasSeparateContentLayer());
    EXPECT_FALSE(d->content().scrollRect().has_value());  // 1 pixel over: neither clip nor scroll

    // The height is written straight into the layout object, so invalidateLayout has to follow to
    // ask for a pass. At 102 the child is 2 pixels over, the first whole overflow that turns the
    // clip on.
    child->layoutParams()->height = 102;
    child->invalidateLayout();
    frames(1);
    // Stops the test here if there is no view area, since the next line dereferences it.
    ASSERT_TRUE(d->viewArea());
    EXPECT_EQ(*d->viewArea(), platform::Rectangle(0, 0, 100, 100));
    EXPECT_TRUE(d->content().scrollRect().has_value());

    child->layoutParams()->height = 80;  // fits again: the clip goes
    child->invalidateLayout();
    frames(1);
    EXPECT_FALSE(d->content().scrollRect().has_value());
    EXPECT_FALSE(d->canScroll());
}

TEST_F(ContainerPassTest, StaticScrollClipsWithoutSwipeManager) {
    startEngine();
    // The 50 by 20 child fits easily, yet the clip is set: static scrolling clips to the
    // container's size regardless of overflow, and offers no swiping.
    auto parent = container(100, 60, Layout::SCROLL_STATIC);
    parent->addView(probe(50, 20));
    engine().addContentViewAt(parent);
    auto* d = parent->containerDisplay();
    ASSERT_TRUE(d->content().scrollRect().has_value());
    EXPECT_EQ(*d->content().scrollRect(), platform::Rectangle(0, 0, 100, 60));
    EXPECT_EQ(d->swipeManager(), nullptr);
    EXPECT_FALSE(d->canScroll());
}

TEST_F(ContainerPassTest, PlainContainerRendersIntoItself) {
    startEngine();
    auto parent = container(100, 60);
    parent->addView(probe(50, 20));
    engine().addContentViewAt(parent);
    auto* d = parent->containerDisplay();
    EXPECT_FALSE(d->hasSeparateContentLayer());
    // Compares addresses: without a separate layer, content() is the display itself, so children
    // sit directly on it.
    EXPECT_EQ(&d->content(), d);
    EXPECT_FALSE(d->scrollRect().has_value());
    // A depth gives a separate background and content layer, no clip.
    auto deep = container(100, 60);
    // Set before attaching, so the first pass already builds the layers.
    deep->layoutParams()->depth = 1;
    engine().addContentViewAt(deep);
    auto* dd = deep->containerDisplay();
    EXPECT_TRUE(dd->hasSeparateContentLayer());
    ASSERT_TRUE(dd->background());
    EXPECT_EQ(dd->background()->filters().size(), 1u);
    EXPECT_FALSE(dd->content().scrollRect().has_value());
}

namespace {
class FakeInput : public ProbeView, public ui::view::ITextInput {
public:
    FakeInput() : ProbeView(fixedLayout(10, 10), nullptr) {}
    int nullHandOuts = 0;
    // Counts only the calls that hand out no manager, which is how an input learns that it was
    // unregistered. Real managers are ignored, so exact counts below also prove that adding and
    // moving an input hands out no null.
    void updateContainerSwipeManager(const std::shared_ptr<ui::interaction::SwipeManager>& m) override {
        if (!m) ++nullHandOuts;
    }
};
}  // namespace

class TextInputRoutingTest : public UITest {};

TEST_F(TextInputRoutingTest, InputsCollectAtTheNearestScrollerOnceAttached) {
    startEngine();
    auto scroller = container(100, 100, Layout::SCROLL_VERTICAL);
    auto middle = container(100, 100);
    auto inner = container(100, 100);
    auto input = std::make_shared<FakeInput>();
    inner->addView(input);  // detached: the topmost container, `inner`, keeps it
    middle->addView(inner);
    scroller->addView(middle);
    engine().addContentViewAt(scroller);  // attached: the inputs moved up to the scroller
    // The removal starts at `inner`, but the registration now sits two levels up, so it has to be
    // found at the scroller for the input to be told.
    inner->removeView(input);
    EXPECT_EQ(input->nullHandOuts, 1);
    inner->addView(input);
    inner->removeView(input);
    EXPECT_EQ(input->nullHandOuts, 2);

    // An input held by a detached container is unregistered there.
    auto plain = container(10, 10);
    auto other = std::make_shared<FakeInput>();
    plain->addView(other);
    plain->removeView(other);
    EXPECT_EQ(other->nullHandOuts, 1);
    // A removed input is not registered anywhere: removing again is quiet.
    inner->addView(other);
    inner->removeView(other);
    EXPECT_EQ(other->nullHandOuts, 2);
}

// The engine is not started, so no root ever reaches these views. After the second add `middle` is
// the topmost container, yet the input is still registered at `inner`; looking only at the top
// would miss it and leave the count at 0.
TEST_F(TextInputRoutingTest, InputRegisteredWhileDetachedIsTakenOutWhereItIs) {
    auto middle = container(100, 100);
    auto inner = container(100, 100);
    auto input = std::make_shared<FakeInput>();
    inner->addView(input);
    middle->addView(inner);  // still detached: `inner` keeps the registration
    inner->removeView(input);
    EXPECT_EQ(input->nullHandOuts, 1);
}

namespace {
// A container that counts its render steps.
class CountingContainer : public ViewContainer {
public:
    using ViewContainer::ViewContainer;
    // ProbeView derives from View and cannot hold children, so containers need a counter of their
    // own.
    int renders = 0;

protected:
    ui::display::IDisplayPtr onRender(const ui::display::IDisplayPtr& current, bool changedSize) override {
        ++renders;
        return ViewContainer::onRender(current, changedSize);
    }
};

// A child that takes itself out of its container while it is disposed.
class SelfRemovingView : public ProbeView {
public:
    // The log is kept by reference and must outlive the view; the test declares it ahead of the
    // views for that reason.
    SelfRemovingView(std::vector<std::string>& log, std::string name)
        : ProbeView(fixedLayout(5, 5), nullptr), log_(log), name_(std::move(name)) {}

protected:
    void onDispose() override {
        log_.push_back(name_);
        // Changes the parent's child list while the parent is walking it. The name is logged
        // first, so the log shows the order in which disposal reached the views.
        removeFromParent();
        ProbeView::onDispose();
    }

private:
    std::vector<std::string>& log_;
    std::string name_;
};
}  // namespace

TEST(ContainerDisposal, EveryChildIsDisposedEvenWhenOneLeavesOnItsWay) {
    std::vector<std::string> log;
    auto parent = container(50, 50);
    auto a = std::make_shared<SelfRemovingView>(log, "a");
    auto b = std::make_shared<SelfRemovingView>(log, "b");
    auto c = probe(5, 5);
    parent->addView(a);
    parent->addView(b);
    parent->addView(c);
    auto outer = container(100, 100);
    outer->addView(parent);
    // When a leaves, b moves from index 1 to 0. A walk that simply stepped on to index 1 would
    // dispose c and miss b, and the log would hold only "a". The one child left at the end is c,
    // which does not remove itself: disposal does not empty the list.
    parent->dispose();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(a->disposed());
    EXPECT_TRUE(b->disposed());
    EXPECT_TRUE(c->disposed());  // the walk went on with the child that moved up
    EXPECT_EQ(parent->numChildren(), 1u);
    // Disposal leaves the container where it is.
    EXPECT_EQ(parent->parent(), outer.get());
}

TEST_F(ContainerPassTest, RemovingAChildReLaysOutButDoesNotRedrawTheContainer) {
    startEngine();
    auto parent = std::make_shared<CountingContainer>(fixedLayout(100, 100), nullptr);
    auto a = probe(10, 10), b = probe(10, 10);
    parent->addView(a);
    parent->addView(b);
    engine().addContentViewAt(parent);
    ASSERT_EQ(parent->renders, 1);
    auto& content = parent->containerDisplay()->content();
    ASSERT_EQ(content.numChildren(), 2);
    // Two effects with different timing: the display is taken off immediately, while the layout is
    // only marked and waits for the next frame.
    parent->removeView(a);
    EXPECT_EQ(content.numChildren(), 1);  // off the display list at once
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_TRUE(parent->layoutNeeded());
    frames(2);
    EXPECT_EQ(parent->renders, 1);
    EXPECT_EQ(b->layouts, 1);  // b kept its place and needed no layout of its own
    // Removing everything from an empty container asks for nothing.
    parent->removeAllViews();
    // Serves the pass caused by removing b, so that the check below sees only the effect of the
    // second, empty removal.
    frames(2);
    parent->removeAllViews();
    EXPECT_FALSE(passScheduled());
}

TEST_F(ContainerPassTest, ChildChangedWhileItsContainerWasHiddenIsDrawnWhenItShows) {
    startEngine();
    auto outer = container(200, 200);
    auto inner = container(100, 100);
    auto leaf = probe(10, 10);
    inner->addView(leaf);
    outer->addView(inner);
    engine().addContentViewAt(outer);
    ASSERT_EQ(leaf->renders, 1);
    inner->setVisible(false);
    frames(1);
    // Changed while the container is hidden, so the mark has to survive passes that skip the leaf.
    // If such a pass cleared it, the leaf would reappear with its old width of 10.
    leaf->layoutParams()->width = 40;
    leaf->invalidateLayout();
    frames(2);
    EXPECT_EQ(leaf->renders, 1);  // a hidden container's children are not measured
    EXPECT_EQ(leaf->measuredSize().width, 10);
    inner->setVisible(true);
    frames(1);
    EXPECT_EQ(leaf->measuredSize().width, 40);
    EXPECT_EQ(leaf->frame().width(), 40);
    // One render on attaching and one on showing; the frames in between added none.
    EXPECT_EQ(leaf->renders, 2);
    EXPECT_FALSE(leaf->renderNeeded());
    EXPECT_DOUBLE_EQ(leaf->renderedView()->width(), 40);
}

TEST_F(ContainerPassTest, ChangesMadeWhileDetachedAreDrawnWhenTheSubtreeReturns) {
    startEngine();
    auto outer = container(200, 200);
    auto middle = container(100, 100);
    auto leaf = probe(10, 10);
    middle->addView(leaf);
    outer->addView(middle);
    engine().addContentViewAt(outer);
    ASSERT_EQ(leaf->renders, 1);
    // Takes the whole subtree off the engine's root; the links between outer, middle and leaf stay
    // intact.
    outer->removeFromParent();
    leaf->invalidateDisplay();  // detached: the engine does not serve it
    frames(1);
    EXPECT_FALSE(passScheduled());
    EXPECT_EQ(leaf->renders, 1);
    EXPECT_TRUE(leaf->renderNeeded());
    engine().addContentViewAt(outer);  // the new root reaches the leaf, which is queued
    // Reached without running a frame, because attaching runs a pass at once. The leaf is drawn
    // again since its own mark was still set, not because its size changed.
    EXPECT_EQ(leaf->renders, 2);
    EXPECT_FALSE(leaf->renderNeeded());
    EXPECT_EQ(leaf->root(), engine().root());
}
