/*
 * Checks how a grid derives its columns, rows and cell sizes from a GridLayout, and which cells
 * are children at a given scroll position. The fixture's shown() builds a grid, fills it from a
 * new adapter and attaches it, so its figures can be read at once. Tests that expect an error
 * build the grid by hand, because the error comes out of attaching it or of a data change and has
 * to be caught there. Vertical grids scroll by rows and horizontal ones by columns, and the
 * visible range ends one pixel beyond the grid.
 */
#include <gtest/gtest.h>

#include "support/ErrorText.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "ui/layout/GridLayout.h"
#include "ui/lists/ListTestSupport.h"
#include "ui/style/Style.h"
#include "ui/view/GridView.h"

using namespace list_test;
using ui::layout::GridLayout;
using ui::layout::LinearLayout;
using ui::view::GridView;

namespace {

// Passing 0 columns leaves the count open, to be worked out from lineSize or, in a horizontal
// grid, from the rows and the items.
std::shared_ptr<GridLayout> grid(int w, int h, int columns, int orientation = LinearLayout::ORIENTATION_VERTICAL) {
    auto g = std::make_shared<GridLayout>(w, h, orientation);
    g->columns = columns;
    return g;
}

// Items that fill their width and are as high as wide.
LayoutPtr squareItems() { return std::make_shared<Layout>(Layout::FILL_AVAILABLE, Layout::WRAP_CONTENT); }

class GridViewTest : public ui_test::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // Larger than the grids below, so their sizes come from their own layouts.
        startEngine(1200, 1200);
    }
    // An align of 0 passes a null style. Each call makes a new grid and attaches it next to
    // earlier ones, so loops remove theirs before the next round.
    std::shared_ptr<GridView> shown(const std::shared_ptr<GridLayout>& layout, int count,
                                    LayoutPtr item = squareItems(), int align = 0) {
        ui::style::StylePtr style;
        if (align) {
            style = std::make_shared<ui::style::Style>();
            style->contentAlign = align;
        }
        auto g = std::make_shared<GridView>(layout, style);
        adapter = std::make_shared<TestAdapter>(count, item);
        g->setAdapter(adapter);
        engine().addContentViewAt(g);
        return g;
    }
    // Belongs to the latest shown() call; tests that build their grid by hand leave it unset.
    std::shared_ptr<TestAdapter> adapter;
};

using test_support::errorOf;

}  // namespace

TEST_F(GridViewTest, FourColumnsOfSquareCellsWithAShortLastRow) {
    auto g = shown(grid(400, 500, 4), 10);
    EXPECT_EQ(g->itemWidth(), 100);
    EXPECT_EQ(g->itemHeight(), 100);
    // Ten items in four columns make rows of 4, 4 and 2. Item 9 is in column 1 of row 2, at (100,
    // 200), and item 6 in column 2 of row 1, at (200, 100).
    EXPECT_EQ(g->rowCount(), 3);
    EXPECT_EQ(g->contentSize(), ui::geom::Size(400, 300));
    ASSERT_EQ(shownPositions(*g), range(0, 9));
    EXPECT_EQ(g->children()[9]->frame().origin, ui::geom::Point(100, 200));
    EXPECT_EQ(g->children()[6]->frame().origin, ui::geom::Point(200, 100));
}

TEST_F(GridViewTest, RoundingRemainderGoesToTheLastColumn) {
    auto g = shown(grid(403, 500, 4), 10, std::make_shared<Layout>(Layout::FILL_AVAILABLE, 50));
    // 403 / 4 = 100.75 is rounded to 101, so three columns take 303 and the last one gets the
    // remaining 100. Rounding up makes the last column narrower; rounding down would make it
    // wider.
    EXPECT_EQ(g->itemWidth(), 101);
    EXPECT_EQ(g->lastItemWidth(), 100);
    EXPECT_EQ(g->children()[3]->frame().x(), 303);
    EXPECT_EQ(g->children()[3]->frame().width(), 100);
    EXPECT_EQ(g->children()[2]->frame().width(), 101);
    EXPECT_EQ(g->contentSize().width, 403);
}

TEST_F(GridViewTest, MaximumContentWidthStandsWhereTheAlignmentPutsIt) {
    auto layout = grid(1000, 600, 4);
    layout->maxContentWidth = 600;
    auto g = shown(layout, 8, std::make_shared<Layout>(Layout::FILL_AVAILABLE, 50), 2);
    // The cells share the capped 600, not the full 1000. The 400 left over is split evenly, so the
    // first column starts at 200, and item 5, in column 1, at 200 + 150 = 350.
    EXPECT_EQ(g->itemWidth(), 150);
    EXPECT_EQ(g->contentSize().width, 600);
    EXPECT_EQ(g->itemStartX(), 200);
    EXPECT_EQ(g->children()[0]->frame().x(), 200);
    EXPECT_EQ(g->children()[5]->frame().x(), 350);
}

TEST_F(GridViewTest, FewItemsAreCentredAsTheirOwnColumns) {
    auto g = shown(grid(400, 400, 4), 2, squareItems(), 5);
    // The cell width still comes from four columns, 400 / 4 = 100, but the content counts just the
    // two in use. It starts at (400 - 200) / 2 = 100 across and (400 - 100) / 2 = 150 down.
    EXPECT_EQ(g->itemWidth(), 100);
    EXPECT_EQ(g->contentSize().width, 200);
    EXPECT_EQ(g->children()[0]->frame().origin, ui::geom::Point(100, 150));
}

TEST_F(GridViewTest, LineSizeCountsTheColumnsUpToTheCap) {
    struct Case {
        int width;
        int columns;
    };
    // Whole lines of 100 are counted: 350 gives 3, 450 gives 4 but is capped at 3, and 250 gives
    // 2.
    for (const Case& c : {Case{350, 3}, Case{450, 3}, Case{250, 2}}) {
        auto layout = grid(c.width, 500, 0);
        layout->lineSize = 100;
        layout->maxLines = 3;
        auto g = shown(layout, 9, std::make_shared<Layout>(Layout::FILL_AVAILABLE, 40));
        EXPECT_EQ(g->columnCount(), c.columns) << c.width;
        g->removeFromParent();
    }
}

TEST_F(GridViewTest, NarrowerThanOneLineSizeStillHasOneColumn) {
    auto layout = grid(60, 500, 0);
    layout->lineSize = 100;
    auto g = shown(layout, 5, std::make_shared<Layout>(Layout::FILL_AVAILABLE, 40));
    // 60 / 100 gives no whole line, so the count is raised to 1; zero columns would leave nothing
    // to divide the width by. The cell then takes the full 60.
    EXPECT_EQ(g->columnCount(), 1);
    EXPECT_EQ(g->itemWidth(), 60);
    EXPECT_EQ(shownPositions(*g), range(0, 4));
}

TEST_F(GridViewTest, CountsThatCannotBeWorkedOutAreRefused) {
    auto g = std::make_shared<GridView>(grid(400, 400, 0), nullptr);
    g->setAdapter(std::make_shared<TestAdapter>(4, squareItems()));
    // Neither columns nor lineSize is set, and this only matters at layout, so attaching fails and
    // setAdapter does not.
    EXPECT_EQ(errorOf([&] { engine().addContentViewAt(g); }), "Cannot determine number of columns for GridView");
}

TEST_F(GridViewTest, HorizontalGridWithoutRowsIsRefused) {
    // A horizontal grid needs its row count first, so the missing rows are reported although the
    // columns are open too.
    auto g = std::make_shared<GridView>(grid(400, 400, 0, LinearLayout::ORIENTATION_HORIZONTAL), nullptr);
    g->setAdapter(std::make_shared<TestAdapter>(4, squareItems()));
    EXPECT_EQ(errorOf([&] { engine().addContentViewAt(g); }), "Cannot determine number of rows for GridView");
}

TEST_F(GridViewTest, FillingHeightWithoutSpaceNeedsAMinimum) {
    // The grid wants its height from its cells while the cells want to fill the grid's height, so
    // neither can be computed without a minimum.
    auto layout = grid(400, Layout::WRAP_CONTENT, 4);
    auto g = std::make_shared<GridView>(layout, nullptr);
    g->setAdapter(std::make_shared<TestAdapter>(4, std::make_shared<Layout>(Layout::FILL_AVAILABLE, Layout::FILL_AVAILABLE)));
    EXPECT_EQ(errorOf([&] { engine().addContentViewAt(g); }), "A minimum height is required");
}

TEST_F(GridViewTest, SeveralViewTypesAreRefusedAtTheFirstDataChangeWithItems) {
    auto g = std::make_shared<GridView>(grid(400, 400, 4), nullptr);
    auto two = std::make_shared<TestAdapter>(0, squareItems());
    two->types = 2;
    // An empty adapter with two types is accepted; the check waits until items arrive.
    g->setAdapter(two);
    two->setCount(3);
    EXPECT_EQ(errorOf([&] { two->notifyDataChanged(); }),
              "Adapters with multiple view types are not supported by the GridView");
}

TEST_F(GridViewTest, HorizontalGridHoldingEveryItemIsLaidOutRowByRow) {
    auto layout = grid(300, 200, 3, LinearLayout::ORIENTATION_HORIZONTAL);
    layout->rows = 2;
    // Six items fit exactly in 3 x 2 cells, so nothing has to scroll and item 1 goes beside item
    // 0, with item 3 starting the second row.
    auto g = shown(layout, 6, std::make_shared<Layout>(Layout::FILL_AVAILABLE, Layout::FILL_AVAILABLE));
    ASSERT_EQ(shownPositions(*g), range(0, 5));
    EXPECT_EQ(g->children()[1]->frame().origin, ui::geom::Point(100, 0));
    EXPECT_EQ(g->children()[3]->frame().origin, ui::geom::Point(0, 100));
}

TEST_F(GridViewTest, HorizontalGridScrollsColumnsFilledTopDown) {
    auto layout = grid(250, 200, 0, LinearLayout::ORIENTATION_HORIZONTAL);
    layout->rows = 2;
    auto g = shown(layout, 20, std::make_shared<Layout>(100, Layout::FILL_AVAILABLE));
    // 20 items in 2 rows make 10 columns of 100. Since they don't fit in 250, the cells run down
    // each column, and item 1 lies below item 0.
    EXPECT_EQ(g->columnCount(), 10);
    EXPECT_EQ(g->contentSize(), ui::geom::Size(1000, 200));
    // Columns 0 to 2 meet 0..251.
    EXPECT_EQ(shownPositions(*g), range(0, 5));
    EXPECT_EQ(g->children()[1]->frame().origin, ui::geom::Point(0, 100));
    g->scrollTo(500);
    // The range 500 to 751 meets columns 5 to 7, and with two items per column these are items 10
    // to 15.
    EXPECT_EQ(shownPositions(*g), range(10, 15));
}

TEST_F(GridViewTest, VisibleRowsAtTheTopForTwoHeights) {
    for (int height : {299, 300}) {
        auto g = shown(grid(400, height, 4), 40, std::make_shared<Layout>(Layout::FILL_AVAILABLE, 100));
        // Row 3 starts at 300. A height of 299 ends the range at 300, which leaves that row out; a
        // height of 300 ends it at 301, which takes it in.
        const int lastRow = height == 299 ? 2 : 3;
        EXPECT_EQ(g->firstVisibleLine(), 0) << height;
        EXPECT_EQ(g->lastVisibleLine(), lastRow) << height;
        EXPECT_EQ(shownPositions(*g), range(0, (lastRow + 1) * 4 - 1)) << height;
        g->removeFromParent();
    }
}

TEST_F(GridViewTest, ScrollingWalksTheLinesAndRecyclesTheirViews) {
    auto g = shown(grid(400, 300, 4), 400, std::make_shared<Layout>(Layout::FILL_AVAILABLE, 100));
    for (int p = 0; p <= 9700; p += 45) g->scrollTo(p);
    // The steps of 45 stop at 9675, so the end, 100 rows of 100 less the height of 300, is set
    // explicitly.
    g->scrollTo(9700);
    EXPECT_EQ(shownPositions(*g), range(388, 399));
    // At most four rows of four cells are visible, and one further line of four views is allowed
    // on top.
    EXPECT_LE(adapter->created, 16 + 4);
    g->scrollTo(0);
    EXPECT_EQ(shownPositions(*g), range(0, 15));
}

TEST_F(GridViewTest, ScrollToItemGoesToItsLine) {
    auto layout = grid(400, 300, 4);
    layout->gap = 10;
    auto g = shown(layout, 100, std::make_shared<Layout>(Layout::FILL_AVAILABLE, 100));
    g->scrollToItem(AdapterItem(42));  // line 10
    EXPECT_EQ(g->scrollPosition(), 10 * 110);
    EXPECT_EQ(g->firstVisibleLine(), 10);
}

TEST_F(GridViewTest, GridLayoutCloneKeepsItsFieldsAndItsClass) {
    // The values checked below all differ from one another, so a clone that mixed up two fields
    // would be noticed.
    auto layout = grid(400, 300, 4);
    layout->rows = 2;
    layout->maxLines = 5;
    layout->lineSize = 90;
    layout->maxContentWidth = 600;
    layout->gap = 7;
    auto clone = std::dynamic_pointer_cast<GridLayout>(layout->clone());
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->columns, 4);
    EXPECT_EQ(clone->rows, 2);
    EXPECT_EQ(clone->maxLines, 5);
    EXPECT_EQ(clone->lineSize, 90);
    EXPECT_EQ(clone->maxContentWidth, 600);
    EXPECT_EQ(clone->gap, 7);
    EXPECT_EQ(clone->width, 400);
    EXPECT_EQ(GridLayout().maxContentWidth, Layout::NO_RESTRICTION);
}

TEST_F(GridViewTest, PaddingGapAndRemaindersInBothDirectionsUpToTheLastLine) {
    // 3 columns of filling cells and 3 rows sharing the height, padding 10
    // and gap 5 in a 400 x 301 grid: widths (400 - 30) / 3 = 123.3 -> 123 with
    // a last column of 124, heights (301 - 30) / 3 = 90.3 -> 90 with a last
    // row of 91.
    auto layout = grid(400, 301, 3);
    layout->rows = 3;
    layout->gap = 5;
    layout->padding = ui::geom::makeBounds(10, 10, 10, 10);
    auto g = shown(layout, 30, std::make_shared<Layout>(Layout::FILL_AVAILABLE, Layout::FILL_AVAILABLE));
    EXPECT_EQ(g->itemWidth(), 123);
    EXPECT_EQ(g->itemHeight(), 90);
    EXPECT_EQ(g->lastItemWidth(), 124);
    EXPECT_EQ(g->lastItemHeight(), 91);
    // 10 rows of content, the last one taking the remainder.
    EXPECT_EQ(g->contentSize(), ui::geom::Size(2 * 128 + 124 + 20, 9 * 95 + 91 + 20));

    ASSERT_EQ(shownPositions(*g), range(0, 11));  // rows 0..3 meet 0..302
    // A reference into the child list, read before scrollTo replaces the children on display.
    const auto& third = g->children()[2];
    EXPECT_EQ(third->frame().origin, ui::geom::Point(10 + 2 * 128, 10));
    EXPECT_EQ(third->frame().size, ui::geom::Size(124, 90));
    EXPECT_EQ(g->children()[3]->frame().origin, ui::geom::Point(10, 10 + 95));

    // At the end (966 - 301 = 665): rows 6..9, the last row 91 high.
    g->scrollTo(10000);
    EXPECT_EQ(g->scrollPosition(), 665);
    EXPECT_EQ(g->firstVisibleLine(), 6);
    EXPECT_EQ(g->lastVisibleLine(), 9);
    ASSERT_EQ(shownPositions(*g), range(18, 29));
    const auto& last = g->children().back();
    EXPECT_EQ(last->frame().origin, ui::geom::Point(10 + 2 * 128, 10 + 9 * 95));
    EXPECT_EQ(last->frame().size, ui::geom::Size(124, 91));
    // Child 9 is now item 18 + 9 = 27, the first cell of the last row: it takes the extra height
    // but not the extra width.
    EXPECT_EQ(g->children()[9]->frame().size, ui::geom::Size(123, 91));
}
