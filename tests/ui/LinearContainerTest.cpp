/*
 * Runs LinearContainer through measure and layout with fixed-size probes and compares child sizes
 * and positions with sums done by hand. Most tests build a container, add children, make one pass
 * and read the measured sizes and frames. They cover gaps, shared leftover space, uniform widths,
 * alignment, padding and what happens when the room runs out. The overflow tests repeat passes on
 * the same container, because its result must not depend on earlier constraints, and count probe
 * measurements to see that unchanged branches are left alone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UITestSupport.h"
#include "ui/view/LinearContainer.h"

using ui::geom::makeBounds;
using ui::layout::Layout;
using ui::layout::LinearLayout;
using ui::view::LinearContainer;
using namespace ui_test;

namespace {
constexpr int F = Layout::FILL_AVAILABLE;
constexpr int W = Layout::WRAP_CONTENT;
constexpr int NR = Layout::NO_RESTRICTION;

std::shared_ptr<LinearContainer> column(int w, int h, int gap = 0) {
    return std::make_shared<LinearContainer>(linearLayout(w, h, LinearLayout::ORIENTATION_VERTICAL, gap), nullptr);
}

// Measures and lays the container out at its measured size.
void pass(LinearContainer& c, int wc, int hc) {
    // Measuring has to come first, since the layout call takes its size from the measured one.
    c.measure(wc, hc);
    c.layout(0, 0, c.measuredSize().width, c.measuredSize().height);
}

// Lists the children in the order they were added, including those that got no room, which show up
// as 0.
std::vector<int> heights(const LinearContainer& c) {
    std::vector<int> out;
    for (auto& v : c.children()) out.push_back(v->measuredSize().height);
    return out;
}
std::vector<int> widths(const LinearContainer& c) {
    std::vector<int> out;
    for (auto& v : c.children()) out.push_back(v->measuredSize().width);
    return out;
}
}  // namespace

// The empty child brings no gap along: 20 + 10 + 30 = 60, where two gaps would give 70. The third
// child starts at 20 + 10 = 30.
TEST(LinearColumn, ZeroHeightChildTakesNoGap) {
    auto c = column(100, W, 10);
    c->addView(probe(50, 20));
    c->addView(probe(50, 0));
    auto third = probe(50, 30);
    c->addView(third);
    pass(*c, 400, 400);
    EXPECT_EQ(c->contentSize().height, 60);
    EXPECT_EQ(c->measuredSize().height, 60);
    EXPECT_EQ(third->frame().y(), 30);
}

TEST(LinearColumn, HiddenChildTakesNeitherSpaceNorGap) {
    auto c = column(100, W, 10);
    c->addView(probe(50, 20));
    auto hidden = probe(50, 40);
    hidden->setVisible(false);
    c->addView(hidden);
    auto last = probe(50, 30);
    c->addView(last);
    pass(*c, 400, 400);
    EXPECT_EQ(c->contentSize().height, 60);
    EXPECT_EQ(last->frame().y(), 30);
    // A hidden child is skipped before measuring, so it costs no work either.
    EXPECT_EQ(hidden->measures, 0);
}

// The filling child gets what the fixed ones and the gaps leave: 300 - 40 - 60 - 2 * 10 = 180. The
// last child then starts at 50 + 180 + 10 = 240.
TEST(LinearColumn, FillingChildTakesTheRest) {
    auto c = column(100, 300, 10);
    c->addView(probe(50, 40));
    auto fill = probe(50, F);
    c->addView(fill);
    auto last = probe(50, 60);
    c->addView(last);
    pass(*c, 400, 400);
    EXPECT_EQ(fill->measuredSize().height, 180);
    EXPECT_EQ(fill->frame().y(), 50);
    EXPECT_EQ(last->frame().y(), 240);
}

TEST(LinearFill, SharesAndRemainder) {
    struct Case {
        int space, count;
        std::vector<int> expected;
    };
    // Shares are rounded and the last child takes what is left, so the sum matches the space
    // exactly. 100 / 3 gives 33, 33 and then 34; 101 / 2 is 50.5, rounded to 51, and leaves 50; 5
    // / 4 gives three times 1 and then 2.
    const Case cases[] = {{100, 3, {33, 33, 34}}, {101, 2, {51, 50}}, {100, 1, {100}}, {5, 4, {1, 1, 1, 2}}};
    for (const auto& cs : cases) {
        auto c = column(50, cs.space);
        for (int i = 0; i < cs.count; ++i) c->addView(probe(10, F));
        pass(*c, 400, 400);
        EXPECT_EQ(heights(*c), cs.expected) << cs.space << "/" << cs.count;
    }
}

// The fixed child alone is 50 taller than the container, so the leftover is negative and must be
// held at 0.
TEST(LinearFill, NeverBelowZero) {
    auto c = column(50, 100);
    c->addView(probe(10, 150));
    auto fill = probe(10, F);
    c->addView(fill);
    pass(*c, 400, 400);
    EXPECT_EQ(fill->measuredSize().height, 0);
}

TEST(LinearFill, InVerticalScrollers) {
    auto make = [](int height) {
        auto layout = linearLayout(100, height);
        layout->scrollDirection = Layout::SCROLL_VERTICAL;
        auto c = std::make_shared<LinearContainer>(layout, nullptr);
        c->addView(probe(50, 40));
        auto fillLayout = fixedLayout(50, F);
        // The minimum is below the rest in the first two cases, 260 and 160, so it decides the
        // height just in the wrapping case.
        fillLayout->minHeight = 70;
        auto fill = std::make_shared<ProbeView>(fillLayout, nullptr);
        c->addView(fill);
        return std::make_pair(c, fill);
    };
    {  // filling its parent's height: the offered height less the used height
        auto [c, fill] = make(F);
        pass(*c, 400, 300);
        EXPECT_EQ(fill->measuredSize().height, 260);
    }
    {  // fixed height: that height less the used one
        auto [c, fill] = make(200);
        pass(*c, 400, 300);
        EXPECT_EQ(fill->measuredSize().height, 160);
    }
    {  // wrapping height: only the minimum
        auto [c, fill] = make(W);
        pass(*c, 400, 300);
        EXPECT_EQ(fill->measuredSize().height, 70);
    }
}

// Children that wrap get one common width, limited by an equal share of what the fixed children
// leave.
TEST(LinearUniform, WrappingChildrenShareOneSize) {
    auto make = [](int width) {
        auto layout = linearLayout(width, 30, LinearLayout::ORIENTATION_HORIZONTAL);
        layout->distribution = LinearLayout::DISTRIBUTION_UNIFORM;
        auto c = std::make_shared<LinearContainer>(layout, nullptr);
        c->addView(content(40, 10));
        c->addView(content(55, 10));
        c->addView(content(70, 10));
        return c;
    };
    {
        auto c = make(400);
        pass(*c, 500, 100);
        // A third of 400 is far more than needed, so the widest content decides: 70, plus 1. With
        // 150 the share is smaller and the result is 150 / 3 = 50.
        EXPECT_EQ(widths(*c), (std::vector<int>{71, 71, 71}));
        // The layouts are wrapping again afterwards.
        EXPECT_EQ(c->getViewAt(0)->layoutParams()->width, W);
    }
    {
        auto c = make(150);
        pass(*c, 500, 100);
        EXPECT_EQ(widths(*c), (std::vector<int>{50, 50, 50}));
    }
    {  // a fixed-width child keeps its width
        auto c = make(400);
        // The fixed child leaves 367, still more than three times 71, so the common width does not
        // change.
        c->addView(probe(33, 10));
        pass(*c, 500, 100);
        EXPECT_EQ(widths(*c), (std::vector<int>{71, 71, 71, 33}));
    }
    {  // fixed children use more than there is: the common size stays at 0
        auto c = make(100);
        // The fixed child asks for 150 and is cut to the container's 100, which leaves nothing for
        // the other three.
        c->addView(probe(150, 10));
        pass(*c, 500, 100);
        EXPECT_EQ(widths(*c), (std::vector<int>{0, 0, 0, 100}));
    }
}

TEST(LinearAlignment, CentredColumn) {
    auto c = std::make_shared<LinearContainer>(linearLayout(200, 100), nullptr);
    c->linearLayout();
    c->layoutParams()->contentAlign = 5;
    // The margin override is computed at construction: make it again with the alignment.
    auto layout = linearLayout(200, 100);
    layout->contentAlign = 5;
    c = std::make_shared<LinearContainer>(layout, nullptr);
    auto a = probe(50, 20);
    auto marginLayout = fixedLayout(50, 20);
    // Only the left margin is set. A child with its own margin across the column is not centred,
    // so this one stays at 8 while the other lands at (200 - 50) / 2 = 75.
    marginLayout->margin = makeBounds(Layout::MARGIN_NONE, Layout::MARGIN_NONE, 8, Layout::MARGIN_NONE);
    auto b = std::make_shared<ProbeView>(marginLayout, nullptr);
    c->addView(a);
    c->addView(b);
    c->measure(400, 400);
    c->layout(0, 0, 200, 100);
    EXPECT_EQ(a->frame().y(), 30);  // (100 - 40) / 2
    EXPECT_EQ(a->frame().x(), 75);  // centred
    EXPECT_EQ(b->frame().y(), 50);
    EXPECT_EQ(b->frame().x(), 8);   // keeps its own margin
}

// The alignment comes from the style while the layout keeps its default, so the result shows that
// the style's value wins. The row is 50 + 30 = 80 wide and starts at 120; each child goes to the
// bottom by itself, the first at 100 - 20 = 80.
TEST(LinearAlignment, StyleAlignmentFirstAndRowsAtTheBottom) {
    auto style = std::make_shared<ui::style::Style>();
    style->contentAlign = ui::style::Style::CONTENT_ALIGN_BOTTOM_RIGHT;
    auto c = std::make_shared<LinearContainer>(linearLayout(200, 100, LinearLayout::ORIENTATION_HORIZONTAL), style);
    auto a = probe(50, 20);
    c->addView(a);
    c->addView(probe(30, 40));
    c->measure(400, 400);
    c->layout(0, 0, 200, 100);
    EXPECT_EQ(a->frame().x(), 120);  // 200 - 80
    EXPECT_EQ(a->frame().y(), 80);   // at the bottom
}

// Four children of 40 and three gaps of 5 make 175, more than the 100 available. Centring such a
// row would move its start to a negative x, out of reach of scrolling, so it begins at 0. The
// fourth child is at 3 * 45 = 135, and across the row there is room to centre: (50 - 20) / 2 = 15.
TEST(LinearAlignment, WideRowLaysOutOverItsContent) {
    auto layout = linearLayout(100, 50, LinearLayout::ORIENTATION_HORIZONTAL, 5);
    layout->contentAlign = 5;
    layout->scrollDirection = Layout::SCROLL_HORIZONTAL;
    auto c = std::make_shared<LinearContainer>(layout, nullptr);
    std::vector<std::shared_ptr<ProbeView>> items;
    for (int i = 0; i < 4; ++i) {
        items.push_back(probe(40, 20));
        c->addView(items.back());
    }
    c->measure(400, 400);
    c->layout(0, 0, 100, 50);
    EXPECT_EQ(c->contentSize().width, 175);
    EXPECT_EQ(items[0]->frame().x(), 0);  // no alignment along the row
    EXPECT_EQ(items[3]->frame().x(), 135);
    EXPECT_EQ(items[0]->frame().y(), 15);  // centred across
}

// The first child starts after padding and border, at 10 + 2 = 12 down and 5 + 2 = 7 across. The
// second follows after a height of 10 and a gap of 4, at 26. The content is 30 + 5 + 5 = 40 wide
// and 10 + 4 + 10 + 20 = 44 high.
TEST(LinearPadding, PaddingAndBorderOffsetTheRun) {
    auto style = std::make_shared<ui::style::Style>();
    style->border = makeBounds(2, 2, 2, 2);
    auto layout = linearLayout(100, 100, LinearLayout::ORIENTATION_VERTICAL, 4);
    layout->padding = makeBounds(10, 10, 5, 5);
    auto c = std::make_shared<LinearContainer>(layout, style);
    auto a = probe(30, 10);
    auto b = probe(30, 10);
    c->addView(a);
    c->addView(b);
    pass(*c, 400, 400);
    EXPECT_EQ(a->frame().y(), 12);
    EXPECT_EQ(b->frame().y(), 26);
    EXPECT_EQ(a->frame().x(), 7);
    // The content size adds the layout's padding, not the border.
    EXPECT_EQ(c->contentSize(), ui::geom::Size(40, 44));
    // A wrapping container is as large as that content size, so its last
    // child is pulled back inside the border-adjusted padding.
    layout->width = W;
    layout->height = W;
    // The fields were written directly into the layout object, so the container has to be told
    // that its earlier measurement no longer holds.
    c->invalidateLayout();
    pass(*c, 400, 400);
    EXPECT_EQ(c->measuredSize(), ui::geom::Size(40, 44));
    // At a height of 44, padding and border end the usable area at 44 - 12 = 32, so a child 10
    // high can start no lower than 22 instead of at 26.
    EXPECT_EQ(b->frame().y(), 22);
}

// --- overflow: children that get no room are set aside ------------------------

TEST(LinearOverflow, ChildWithoutRoomIsSetAsideAndReturnsItsGap) {
    // The first child takes 60 and one gap takes 10, which leaves 30 for the second. That uses up
    // the 100, so the third ends at 0.
    auto c = column(100, F, 10);
    c->addView(probe(50, 60));
    c->addView(probe(50, 60));
    c->addView(probe(50, 60));
    pass(*c, 400, 100);
    // Without the third child's gap the second gets 30, not 20.
    EXPECT_EQ(heights(*c), (std::vector<int>{60, 30, 0}));
    EXPECT_EQ(c->contentSize().height, 100);
    EXPECT_EQ(c->getViewAt(1)->frame().y(), 70);
}

// The same container is passed three times without being invalidated; the changed constraint alone
// has to bring the third child back and set it aside again. With room for everything it starts at
// 60 + 10 + 60 + 10 = 140.
TEST(LinearOverflow, RoomComingBackTakesItsGapAgain) {
    auto c = column(100, F, 10);
    c->addView(probe(50, 60));
    auto second = probe(50, 60);
    c->addView(second);
    c->addView(probe(50, 60));
    pass(*c, 400, 100);
    pass(*c, 400, 400);
    EXPECT_EQ(heights(*c), (std::vector<int>{60, 60, 60}));
    EXPECT_EQ(c->getViewAt(2)->frame().y(), 140);
    pass(*c, 400, 100);
    EXPECT_EQ(heights(*c), (std::vector<int>{60, 30, 0}));
}

TEST(LinearOverflow, RoomGoesToTheChildrenInOrder) {
    // Once the third child is set aside, the gap it gave back goes to the
    // second one; nothing after a child without room gets room before it.
    auto c = column(100, F, 10);
    // With both gaps counted, 85 + 20 already exceeds 100 and the second child would get nothing.
    // Once the third is dropped, 100 - 85 - 10 = 5 remains for the second.
    c->addView(probe(50, 85));
    c->addView(probe(50, 20));
    c->addView(probe(50, 20));
    pass(*c, 400, 100);
    EXPECT_EQ(heights(*c), (std::vector<int>{85, 5, 0}));
    EXPECT_EQ(c->contentSize().height, 100);
}

namespace {
// A column of sections, each a column of leaves, taller than its constraint.
struct OverflowingScreen {
    std::shared_ptr<LinearContainer> root = column(100, F, 2);
    std::vector<std::shared_ptr<ProbeView>> leaves;

    // A section is 4 * 20 + 3 * 2 = 86 high when nothing limits it. The leaves are also kept in
    // one flat list, so a test can reach them without walking the tree.
    explicit OverflowingScreen(int sections) {
        for (int s = 0; s < sections; ++s) {
            auto section = column(F, W, 2);
            for (int l = 0; l < 4; ++l) {
                auto leaf = probe(40, 20);
                section->addView(leaf);
                leaves.push_back(leaf);
            }
            root->addView(section);
        }
    }
    int measures() const {
        int total = 0;
        for (auto& leaf : leaves) total += leaf->measures;
        return total;
    }
};
}  // namespace

// With a height of 400, two sections need 174 and fit, while five need 5 * 86 + 4 * 2 = 438 and
// overflow. The cost of one changed leaf has to be the same in both situations and must not grow
// with the number of sections.
TEST(LinearOverflow, ChangedLeafMeasuresOnlyItsBranch) {
    for (int sections : {2, 5, 40}) {
        SCOPED_TRACE(sections);
        OverflowingScreen screen(sections);
        pass(*screen.root, 300, 400);
        const std::vector<int> before = heights(*screen.root);
        // The first pass measured the leaves too, so the counters are reset before the change that
        // is to be counted.
        for (auto& leaf : screen.leaves) leaf->measures = 0;
        screen.leaves[1]->invalidateLayout();
        // The constraints must equal those of the first pass, since new ones could be a reason of
        // their own to measure other leaves.
        pass(*screen.root, 300, 400);
        EXPECT_EQ(screen.measures(), 1);
        EXPECT_EQ(heights(*screen.root), before);
    }
}

TEST(LinearOverflow, SettledLayoutMatchesAFreshOne) {
    // A layout that was measured before, under other constraints, ends where a
    // new container measured once ends.
    for (int height : {0, 50, 95, 97, 190, 400}) {
        // The heights stop at different places: 0 leaves no room, 50 ends inside the first
        // section, and 95 and 97 leave 7 and 9 for the second after 86 and a gap of 2.
        SCOPED_TRACE(height);
        OverflowingScreen used(6);
        // At 30 most sections are set aside, and at 1000 all six fit, as they need 6 * 86 + 5 * 2
        // = 526. The container has thus been through both states before it gets the height under
        // test.
        pass(*used.root, 300, 30);
        pass(*used.root, 300, 1000);
        pass(*used.root, 300, height);
        OverflowingScreen fresh(6);
        pass(*fresh.root, 300, height);
        EXPECT_EQ(heights(*used.root), heights(*fresh.root));
        EXPECT_EQ(used.root->contentSize().height, fresh.root->contentSize().height);
    }
}
