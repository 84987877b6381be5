/*
 * Builds ListViews on an engine stage and checks where their items land, which ones exist as
 * children and which views get reused. Most tests go through one helper that attaches a
 * TestAdapter and puts the list on the stage; what they read next are children, frames and scroll
 * positions, without running a frame first. The adapter records each bind and each row it made, so
 * recycling can be checked from its side as well as from the list's. Frames are run only where
 * data, layouts or an outer scroller change after the first display.
 */
#include <gtest/gtest.h>

#include "support/ErrorText.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "ui/lists/ListTestSupport.h"
#include "ui/style/Style.h"
#include "ui/view/LinearContainer.h"
#include "ui/view/ListView.h"

using namespace list_test;
using ui::layout::LinearLayout;
using ui::view::ListView;

namespace {

class ListViewTest : public ui_test::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        startEngine(480, 800);
    }
    // The adapter is attached before the list goes on the stage, so the list has its items when it
    // is first laid out. The tests rely on this and read children and sizes as soon as this
    // returns. With the default TestAdapter layout each row is 100 px high and fills the width.
    std::shared_ptr<ListView> shown(const std::shared_ptr<TestAdapter>& adapter, int w, int h,
                                    ui::style::StylePtr style = nullptr,
                                    int orientation = LinearLayout::ORIENTATION_VERTICAL, int gap = 0) {
        auto l = std::make_shared<ListView>(ui_test::linearLayout(w, h, orientation, gap), std::move(style));
        l->setAdapter(adapter);
        engine().addContentViewAt(l);
        return l;
    }
    static std::vector<int> heights(const ListView& l) {
        std::vector<int> out;
        for (auto& c : l.children()) out.push_back(c->frame().height());
        return out;
    }
};

using test_support::errorOf;

std::shared_ptr<ui::style::Style> aligned(int align) {
    auto s = std::make_shared<ui::style::Style>();
    s->contentAlign = align;
    return s;
}

}  // namespace

TEST_F(ListViewTest, FillingItemsShareTheHeightAndTheLastTakesTheRemainder) {
    auto adapter = std::make_shared<TestAdapter>(3, std::make_shared<Layout>(Layout::FILL_AVAILABLE, Layout::FILL_AVAILABLE));
    auto l = shown(adapter, 200, 301);
    // 301 px split three ways gives 100 each with 1 px over, and the last item takes it: 100 + 100
    // + 101 = 301. lastItemSize therefore differs from the size of the other items here.
    EXPECT_EQ(heights(*l), (std::vector<int>{100, 100, 101}));
    EXPECT_EQ(l->contentSize().height, 301);
    EXPECT_EQ(l->lastItemSize(), 101);
}

TEST_F(ListViewTest, BoundedFillShareGivesEveryItemTheBound) {
    auto item = std::make_shared<Layout>(Layout::FILL_AVAILABLE, Layout::FILL_AVAILABLE);
    // An equal share would be 100 px, so the minimum of 150 lifts all three items. The content
    // grows to 450 and no longer fits in 301, and there is no remainder for the last item.
    item->minHeight = 150;
    auto adapter = std::make_shared<TestAdapter>(3, item);
    auto l = shown(adapter, 200, 301);
    EXPECT_EQ(l->lastItemSize(), 150);
    EXPECT_EQ(l->contentSize().height, 450);
    // 149 is the end of the scroll range, 450 - 301. Item 0 ends at 150 and still shows its last
    // pixel, so all three items are children and can be measured.
    l->scrollTo(149);
    EXPECT_EQ(heights(*l), (std::vector<int>{150, 150, 150}));
}

TEST_F(ListViewTest, SquareItemsFromAFillingWidth) {
    auto item = std::make_shared<Layout>(Layout::FILL_AVAILABLE, Layout::WRAP_CONTENT);
    auto adapter = std::make_shared<TestAdapter>(5, item);
    auto list = std::make_shared<ListView>(ui_test::linearLayout(320, 700), nullptr);
    // The padding leaves 320 - 10 - 10 = 300 px of width, which becomes the side of each square.
    // The second row then starts at 10 + 300 = 310.
    list->layoutParams()->padding = ui::geom::makeBounds(10, 10, 10, 10);
    list->setAdapter(adapter);
    engine().addContentViewAt(list);
    ASSERT_GE(list->children().size(), 2u);
    // Rows advance by the square's side, whatever size a row measures itself to.
    EXPECT_EQ(list->children()[0]->frame().y(), 10);
    EXPECT_EQ(list->children()[1]->frame().y(), 310);
    EXPECT_EQ(list->children()[0]->frame().x(), 10);
    EXPECT_EQ(list->contentSize().height, 20 + 5 * 300);

    // The square is bounded by the item's own limits.
    item->maxWidth = 250;
    // The 300 px side is first cut to the maximum width of 250 and then raised to the minimum
    // height of 280, so the second row starts at 10 + 280 = 290. The layout object is shared with
    // the adapter and changed in place, which is why the adapter has to announce the change.
    item->minHeight = 280;
    adapter->notifyDataChanged();
    frames(1);
    EXPECT_EQ(list->children()[1]->frame().y(), 290);
}

TEST_F(ListViewTest, ItemsThatWrapBothWaysAreRefused) {
    auto adapter = std::make_shared<TestAdapter>(3, std::make_shared<Layout>());
    auto l = std::make_shared<ListView>(ui_test::linearLayout(200, 300), nullptr);
    l->setAdapter(adapter);
    // Only adding the list to the stage is wrapped, as attaching the adapter does not raise the
    // error. The item size is first needed when the list is laid out.
    EXPECT_EQ(errorOf([&] { engine().addContentViewAt(l); }),
              "Unsopperted height Layout.WRAP_CONTENT for children of vertical ListView.");
}

TEST_F(ListViewTest, RowItemsThatWrapBothWaysAreRefused) {
    auto row = std::make_shared<ListView>(ui_test::linearLayout(200, 300, LinearLayout::ORIENTATION_HORIZONTAL),
                                          nullptr);
    row->setAdapter(std::make_shared<TestAdapter>(3, std::make_shared<Layout>()));
    EXPECT_EQ(errorOf([&] { engine().addContentViewAt(row); }),
              "Unsopperted width Layout.WRAP_CONTENT for children of horizontal ListView.");
}

TEST_F(ListViewTest, SeveralTypesNeedPixelSizesAndScrollToTheStart) {
    auto adapter = std::make_shared<TestAdapter>(20);
    adapter->types = 2;
    adapter->layouts.push_back(std::make_shared<Layout>(Layout::FILL_AVAILABLE, 50));
    adapter->typeOf = [](int i) { return i % 2 == 0 ? 0u : 1u; };
    auto l = shown(adapter, 200, 300);
    EXPECT_EQ(l->contentSize().height, 10 * 100 + 10 * 50);
    // Moves away from the start first, so that the 0 expected below can only come from
    // scrollToItem.
    l->scrollTo(600);
    // Item 9 starts at 5 * 100 + 4 * 50 = 700, but with more than one view type the list goes to
    // the start instead of to the item.
    l->scrollToItem(AdapterItem(9));
    EXPECT_EQ(l->scrollPosition(), 0);

    auto bad = std::make_shared<TestAdapter>(4);
    bad->types = 2;
    // This second type has a fixed width but a filling height. Only item 3 uses it, and one such
    // item is enough for the list to be refused, since mixed types leave no common share to
    // compute.
    bad->layouts.push_back(std::make_shared<Layout>(100, Layout::FILL_AVAILABLE));
    bad->typeOf = [](int i) { return i == 3 ? 1u : 0u; };
    auto l2 = std::make_shared<ListView>(ui_test::linearLayout(200, 300), nullptr);
    l2->setAdapter(bad);
    EXPECT_EQ(errorOf([&] { engine().addContentViewAt(l2); }),
              "Children of a vertical ListView must have an explicit pixel height.");
}

TEST_F(ListViewTest, AlignmentPlacesShortContentAndTheStyleAlignsAcross) {
    auto item = std::make_shared<Layout>(100, 100);
    // Two items of 100 px leave 100 px of the 300 free, and half of that goes before the first
    // one. Across the list (200 - 100) / 2 also gives 50.
    auto centred = shown(std::make_shared<TestAdapter>(2, item), 200, 300, aligned(5));
    EXPECT_EQ(centred->itemStartPosition(), 50);
    EXPECT_EQ(centred->children()[0]->frame().y(), 50);
    EXPECT_EQ(centred->children()[0]->frame().x(), 50);  // centred across by the style

    // All 100 free pixels go before the items with this alignment, and nothing is added across.
    auto bottom = shown(std::make_shared<TestAdapter>(2, item), 200, 300, aligned(7));
    EXPECT_EQ(bottom->itemStartPosition(), 100);
    EXPECT_EQ(bottom->children()[0]->frame().x(), 0);

    // An item with margins of its own keeps them.
    auto withMargin = std::make_shared<Layout>(100, 100);
    withMargin->margin = ui::geom::makeBounds(Layout::MARGIN_NONE, Layout::MARGIN_NONE, 8, Layout::MARGIN_NONE);
    // The same alignment gave x = 50 above; the item's own margin of 8 takes precedence over it.
    auto own = shown(std::make_shared<TestAdapter>(2, withMargin), 200, 300, aligned(5));
    EXPECT_EQ(own->children()[0]->frame().x(), 8);
}

TEST_F(ListViewTest, VisibleRangeWithOneType) {
    struct Case {
        int height;
        int scroll;
        int first;
        int last;
    };
    for (const Case& c : {Case{300, 0, 0, 3}, Case{299, 0, 0, 2}, Case{299, 100, 1, 3}, Case{299, 150, 1, 4}}) {
        // The visible end lies one past scroll + height, and with one type an item must start
        // before it. Height 300 at 0 ends at 301 and takes in item 3, which starts at 300; height
        // 299 ends at 300 and does not. At scroll 100 item 0, which ends exactly there, is left
        // out.
        auto l = shown(std::make_shared<TestAdapter>(50), 200, c.height);
        l->scrollTo(c.scroll);
        EXPECT_EQ(shownPositions(*l), range(c.first, c.last)) << c.height << " at " << c.scroll;
        EXPECT_EQ(l->firstVisibleIndex(), c.first);
        EXPECT_EQ(l->lastVisibleIndex(), c.last);
        // Takes the list off the stage so that the lists of the four cases do not pile up.
        l->removeFromParent();
    }
}

TEST_F(ListViewTest, VisibleRangeAtTheEndsOfTheList) {
    auto adapter = std::make_shared<TestAdapter>(10, std::make_shared<Layout>(Layout::FILL_AVAILABLE, 100));
    auto l = shown(adapter, 200, 250, nullptr, LinearLayout::ORIENTATION_VERTICAL, 10);
    // Ten rows, 10 px apart: content 1090, range up to 840.
    EXPECT_EQ(l->contentSize().height, 1090);
    // Rows start every 110 px. At 840 the first visible row is 7, from 770 to 870, and row 9 runs
    // from 990 to the content's end at 1090.
    l->scrollTo(840);
    EXPECT_EQ(shownPositions(*l), range(7, 9));
    EXPECT_EQ(l->children().back()->frame().y(), 990);
    l->scrollTo(0);
    // Row 2 starts at 220 and row 3 only at 330, beyond the 250 px window.
    EXPECT_EQ(shownPositions(*l), range(0, 2));
}

TEST_F(ListViewTest, ScrollingMovesOnlyThePositionsThatChange) {
    auto adapter = std::make_shared<TestAdapter>(100);
    auto l = shown(adapter, 200, 300);
    // Kept as a bare pointer just to recognise the view later; it is compared and not
    // dereferenced.
    auto* item3 = l->children()[3].get();
    adapter->binds.clear();
    l->scrollTo(100);
    EXPECT_EQ(shownPositions(*l), range(1, 4));
    // Item 3 is now third among rows 1 to 4 and must still be the same view, not a rebound one.
    EXPECT_EQ(l->children()[2].get(), item3);
    ASSERT_EQ(adapter->binds.size(), 1u);  // only row 4 was bound
    EXPECT_EQ(adapter->binds[0].position, 4);
    EXPECT_NE(adapter->binds[0].convertView, nullptr);  // with the view row 0 left

    // A jump far away rebinds the visible rows only.
    adapter->binds.clear();
    // None of rows 70 to 73 was showing before, so four binds is the least possible. Row 73 starts
    // at 7300, just inside the visible end.
    l->scrollTo(7000);
    EXPECT_EQ(shownPositions(*l), range(70, 73));
    EXPECT_EQ(adapter->binds.size(), 4u);
}

TEST_F(ListViewTest, RecycledRowKeepsItsDisplayAttached) {
    auto adapter = std::make_shared<TestAdapter>(100);
    auto l = shown(adapter, 200, 300);
    auto row0 = l->children()[0];
    auto obj = row0->renderedView();
    ASSERT_TRUE(obj && obj->parent());
    auto* layer = obj->parent();
    int moves = 0;
    // Counts each time the display object is added or removed. Comparing parents alone would not
    // notice a view that was detached and put back in the same layer.
    platform::Subscription added = obj->subscribe(platform::Event::ADDED, [&](platform::Event&) { ++moves; });
    platform::Subscription removed = obj->subscribe(platform::Event::REMOVED, [&](platform::Event&) { ++moves; });

    l->scrollTo(100);  // row 0 leaves, its view shows row 4
    // Children follow item order, so the view that left at the front must now be the last child.
    ASSERT_EQ(l->children().back(), row0);
    EXPECT_EQ(obj->parent(), layer);
    EXPECT_EQ(obj->y(), 400);
    l->scrollTo(7000);  // a jump rebinds every visible row
    EXPECT_EQ(obj->parent(), layer);
    EXPECT_EQ(moves, 0);
}

TEST_F(ListViewTest, RowsLeftInThePoolAreOffTheDisplayList) {
    auto adapter = std::make_shared<TestAdapter>(100);
    auto l = shown(adapter, 200, 300);
    // 9700 is the end of the 10,000 px, where only rows 97 to 99 exist to fill the window. Other
    // positions need four rows, so at least one view stays unused there and must be off the
    // display list.
    for (int position : {100, 9700, 0, 4250}) {
        SCOPED_TRACE(position);
        l->scrollTo(position);
        for (auto& row : adapter->made) {
            auto obj = row->renderedView();
            // A row without a display object has nothing that could be left on the display list.
            if (!obj) continue;
            // Checks both directions: a row that is a child of the list must be displayed, and one
            // that is not must be detached.
            EXPECT_EQ(row->parent() == l.get(), obj->parent() != nullptr);
        }
    }
    // Fewer rows than before: the extra ones are detached too.
    adapter->setCount(2);
    // setCount only replaces the items and tells nobody, so the list hears of the shorter data
    // through this call.
    adapter->notifyDataChanged();
    frames(2);
    for (auto& row : adapter->made)
        if (auto obj = row->renderedView()) {
            EXPECT_EQ(row->parent() == l.get(), obj->parent() != nullptr);
        }
}

TEST_F(ListViewTest, VisibleRangeWithSeveralTypes) {
    auto adapter = std::make_shared<TestAdapter>(30);
    adapter->types = 2;
    adapter->layouts.push_back(std::make_shared<Layout>(Layout::FILL_AVAILABLE, 100));
    // Every third item has the second type, though both types are 100 px high. The positions stay
    // easy to compute while the list has to work out its range for several types.
    adapter->typeOf = [](int i) { return static_cast<unsigned>(i % 3 == 0); };
    auto l = shown(adapter, 200, 299);
    l->scrollTo(100);
    // An item whose end equals the visible start, or whose start equals the
    // visible end, counts as visible.
    EXPECT_EQ(shownPositions(*l), range(0, 4));
    // Item 1 ends at 200, the visible start, and item 5 starts at 500, which is 200 + 299 + 1.
    // Both are shown, where a list with one type would leave both out.
    l->scrollTo(200);
    EXPECT_EQ(shownPositions(*l), range(1, 5));
    l->scrollTo(100);
    EXPECT_EQ(shownPositions(*l), range(0, 4));
    for (auto& c : l->children()) {
        auto row = std::dynamic_pointer_cast<Row>(c);
        // TestAdapter rebinds whatever view it is handed without looking at its type. The layouts
        // match only if the list offers a pooled view to items of the type it was made for.
        EXPECT_EQ(row->layoutParams(), adapter->layouts[row->position % 3 == 0]);
        EXPECT_EQ(row->frame().y(), row->position * 100);
    }
    // Item 26 ends at 2700 and so still counts at the start; 29 is the last item there is.
    l->scrollTo(2700);
    EXPECT_EQ(shownPositions(*l), range(26, 29));
    l->scrollTo(0);
    EXPECT_EQ(shownPositions(*l), range(0, 3));  // item 3 starts at the visible end
}

TEST_F(ListViewTest, HorizontalListLaysItsItemsInARow) {
    auto adapter = std::make_shared<TestAdapter>(10, std::make_shared<Layout>(80, Layout::FILL_AVAILABLE));
    auto l = shown(adapter, 250, 100, nullptr, LinearLayout::ORIENTATION_HORIZONTAL, 5);
    EXPECT_EQ(l->contentSize(), ui::geom::Size(10 * 80 + 9 * 5, 100));
    // Visible end 251: item 3 would start at 255.
    EXPECT_EQ(shownPositions(*l), range(0, 2));
    EXPECT_EQ(l->children()[1]->frame().x(), 85);
    EXPECT_EQ(l->children()[1]->frame().height(), 100);
    l->scrollToItem(AdapterItem(5));
    // The item's start is its index times the step, 80 px plus the gap of 5. At 425 the visible
    // end is 676, so item 7 at 595 is in and item 8 at 680 is out.
    EXPECT_EQ(l->scrollPosition(), 5 * 85);
    EXPECT_EQ(shownPositions(*l), range(5, 7));
}

TEST_F(ListViewTest, StepOfZeroShowsNothingInsteadOfDividingByZero) {
    auto adapter = std::make_shared<TestAdapter>(5, std::make_shared<Layout>(Layout::FILL_AVAILABLE, Layout::FILL_AVAILABLE));
    auto l = std::make_shared<ListView>(ui_test::linearLayout(200, Layout::FILL_AVAILABLE), nullptr);
    auto holder = std::make_shared<ui::view::ViewContainer>(ui_test::fixedLayout(200, 1), nullptr);
    // The holder is 1 px high and this padding uses that pixel up. The five filling items share
    // nothing, so the step from one item to the next is 0.
    l->layoutParams()->padding = ui::geom::makeBounds(1, 0, 0, 0);
    l->setAdapter(adapter);
    holder->addView(l);
    engine().addContentViewAt(holder);
    EXPECT_EQ(l->numChildren(), 0u);
}

TEST_F(ListViewTest, ListInsideAScrollingContainerShowsOnlyTheRowsInAndNearItsWindow) {
    // A 300 px window scrolling a 150 px heading and a panel holding a list
    // of 100 rows of 100 px that wraps its content (10,000 px). Rows within
    // one window's length before and after the window are laid out too.
    auto scroller = std::make_shared<ui::view::LinearContainer>(ui_test::linearLayout(200, 300), nullptr);
    // The outer container does the scrolling. The list wraps its content and is as long as all its
    // rows, so its own size does not limit which rows it makes.
    scroller->layoutParams()->scrollDirection = Layout::SCROLL_VERTICAL;
    auto heading = ui_test::probe(200, 150);
    auto panel = std::make_shared<ui::view::LinearContainer>(ui_test::linearLayout(200, Layout::WRAP_CONTENT), nullptr);
    auto adapter = std::make_shared<TestAdapter>(100);
    auto l = std::make_shared<ListView>(ui_test::linearLayout(200, Layout::WRAP_CONTENT), nullptr);
    l->setAdapter(adapter);
    panel->addView(l);
    scroller->addView(heading);
    scroller->addView(panel);
    engine().addContentViewAt(scroller);
    EXPECT_EQ(l->frame().height(), 10000);
    EXPECT_EQ(shownPositions(*l), range(0, 4));  // the 150 px below the heading and the next window
    EXPECT_LE(adapter->binds.size(), 6u) << "five rows and the view that measured the rows' layout";

    struct Case {
        int scroll;
        int first;
        int last;
    };
    // The list starts at 150: the reach of a scroll s is s - 300 .. s + 600.
    for (const Case& c : {Case{1000, 5, 14}, Case{9850, 94, 99}, Case{120, 0, 5}}) {
        scroller->scrollTo(c.scroll);
        // The list itself was not scrolled, so it picks up the new window over it in a frame.
        frames(1);
        // Subtracting the 150 px heading gives the reach in the list: scroll 1000 covers 550 to
        // 1450, rows 5 to 14. Scroll 9850 covers 9400 to 10300, which the last row cuts off at 99,
        // and scroll 120 starts before row 0 and ends at 570, in row 5.
        EXPECT_EQ(shownPositions(*l), range(c.first, c.last)) << "at " << c.scroll;
    }
    for (auto& row : l->children()) {
        auto shown = std::dynamic_pointer_cast<Row>(row);
        ASSERT_TRUE(shown);
        EXPECT_EQ(row->frame().y(), shown->position * 100);
    }

    // The heading grows: the panel moves down though the list itself keeps
    // its place in the panel, and the window over the list follows.
    heading->layoutParams()->height = 1000;
    // The height was written straight into the layout parameters, so the view has to be told to
    // lay itself out again.
    heading->invalidateLayout();
    frames(2);
    EXPECT_EQ(shownPositions(*l), std::vector<int>{});  // the reach -180..720 ends above the list at 1000
    scroller->scrollTo(1600);
    frames(1);
    // The reach 1300 to 2200 less the new heading of 1000 is 300 to 1200 in the list. Row 12
    // starts exactly at 1200 and is included.
    EXPECT_EQ(shownPositions(*l), range(3, 12));
}
