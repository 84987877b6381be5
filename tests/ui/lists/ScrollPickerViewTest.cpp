/*
 * Checks that the wheel position of a ScrollPickerView and the selection in its PickerAdapter stay
 * in step. A scroll moves the position, the item in the middle row follows from it, and the
 * adapter stores and announces that item; a change of the adapter's limit goes the other way and
 * moves the end of the range. The fixture's helpers read both sides separately, so a test can
 * compare what is shown with what is selected. Unless a test says otherwise, three rows of 100 px
 * fill a 300 px picker.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "ui/controls/BaseControl.h"
#include "ui/interaction/SwipeManager.h"
#include "ui/lists/ListTestSupport.h"
#include "ui/lists/PickerAdapter.h"
#include "ui/view/ScrollPickerView.h"

using namespace list_test;
using list_test::PickerAdapter;
using ui::controls::BaseControl;
using ui::view::ScrollPickerView;

namespace {

class ScrollPickerViewTest : public ui_test::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        startEngine(480, 800);
        // setup is static, so its values are not tied to this fixture. TearDown therefore calls it
        // again with 0.8.
        ui::interaction::SwipeManager::setup(5, 0.85);
    }
    void TearDown() override {
        ui::interaction::SwipeManager::setup(5, 0.8);
        UITest::TearDown();
    }

    // A scroll-list adapter whose rows are controls filling their slot.
    std::shared_ptr<PickerAdapter> adapterOf(int count) {
        auto adapter = std::make_shared<PickerAdapter>();
        auto rowLayout = std::make_shared<Layout>(Layout::FILL_AVAILABLE, Layout::FILL_AVAILABLE);
        auto rowStyle = std::make_shared<ui::style::Style>();
        rowStyle->backgroundColor = 0xEEEEEE;
        // Captures the fixture to count new rows, so the adapter must not ask for views once the
        // fixture is gone. All rows share one layout and one style.
        adapter->setViewFactory([rowLayout, rowStyle, this](int, const AdapterItem&, const ViewPtr& convert) {
            // A pooled row is returned as it is; PickerAdapter::getView then sets its data and its
            // selected mark. Both returns must have the type ViewPtr for the lambda's return type
            // to be deduced.
            if (convert) return convert;
            ++rowsMade;
            return ViewPtr(std::make_shared<BaseControl>(rowLayout, rowStyle, false));
        });
        std::vector<AdapterItem> items;
        for (int i = 0; i < count; ++i) items.emplace_back(i);
        adapter->setItems(items);
        return adapter;
    }
    std::shared_ptr<ScrollPickerView> picker(const std::shared_ptr<ui::view::Adapter>& adapter, int rows = 3,
                                             int height = 300) {
        auto p = std::make_shared<ScrollPickerView>(ui_test::linearLayout(100, height), nullptr);
        // The row count is set before the picker is shown, as the height divided by it gives the
        // item size: 300 / 3 = 100.
        p->setNumItems(rows);
        p->setAdapter(adapter);
        engine().addContentViewAt(p);
        return p;
    }
    static int selected(const PickerAdapter& a) {
        // -1 stands for no selection, which keeps it apart from item 0.
        return a.selectedItem().isNone() ? -1 : static_cast<int>(a.selectedItem().value().toInt());
    }
    // The item standing in the middle row (row r of 2r + 1).
    static int middleItem(const ScrollPickerView& p, int itemSize = 100) {
        // The position is that of the top row, so the rows above the middle are added. With three
        // rows, -100 gives -1 + 1 = item 0; with five, -200 gives -2 + 2 = item 0. Rounding picks
        // the nearest row when the wheel stands between two.
        const int rows = (p.numItems() - 1) / 2;
        return static_cast<int>(std::lround(p.swipeManager()->currentPosition() / itemSize)) + rows;
    }
    int rowsMade = 0;
};

}  // namespace

TEST_F(ScrollPickerViewTest, ThreeRowsShareTheHeightAndTheRangeReachesOneRowBeyondEachEnd) {
    auto adapter = adapterOf(31);
    auto p = picker(adapter);
    auto manager = p->swipeManager();
    ASSERT_TRUE(manager && manager->canScroll());
    EXPECT_EQ(p->lastItemSize(), 100);
    EXPECT_EQ(p->contentSize().height, 3100);
    // Plain scrolling would run from 0 to 3100 - 300 = 2800. One extra row at each end lets the
    // first and the last item reach the middle.
    EXPECT_EQ(manager->minimum(), -100);
    EXPECT_EQ(manager->maximum(), 2900);
    EXPECT_EQ(manager->scrollable()->scrollSnap, 100u);
    // At rest the first item stands in the middle row and is selected.
    EXPECT_EQ(manager->currentPosition(), -100);
    EXPECT_EQ(selected(*adapter), 0);
    // White veils over the first and the last row.
    auto veils = p->pickerDisplay()->veils();
    ASSERT_TRUE(veils);
    auto b = veils->getBounds(veils.get());
    EXPECT_EQ(b.y, 0);
    EXPECT_EQ(b.height, 300);
    // Tests the drawn shape and not its bounds, since the bounds also span the open middle row
    // from 100 to 200.
    EXPECT_TRUE(veils->hitTestPoint(50, 50, true));
    EXPECT_FALSE(veils->hitTestPoint(50, 150, true));
    EXPECT_TRUE(veils->hitTestPoint(50, 250, true));
}

TEST_F(ScrollPickerViewTest, TheItemAtRestInTheMiddleRowIsSelectedAndMarked) {
    auto adapter = adapterOf(31);
    auto p = picker(adapter);
    std::vector<int> announced;
    // Connected after the picker is shown, so the first selection of item 0 is not in the list.
    adapter->selectionChanged().connect([&](const AdapterItem& item) { announced.push_back(item.value().toInt()); });
    p->scrollToItem(AdapterItem(5));
    EXPECT_EQ(middleItem(*p), 5);
    EXPECT_EQ(selected(*adapter), 5);
    EXPECT_EQ(announced, std::vector<int>{5});
    for (auto& child : p->children()) {
        auto row = std::dynamic_pointer_cast<BaseControl>(child);
        // Looks at every row, so a mark left behind on the item selected before would show up too.
        EXPECT_EQ(row->selected(), row->data == AdapterItem(5)) << row->data.toString();
    }
    // The same selection again announces nothing.
    p->scrollToItem(AdapterItem(5));
    EXPECT_EQ(announced.size(), 1u);
}

TEST_F(ScrollPickerViewTest, SelectedIndexIsThePercentageOfTheSelectableRange) {
    auto adapter = adapterOf(31);
    adapter->setMaxIndexSelectable(10);
    auto p = picker(adapter);
    // The range runs from item 0 to item 10 in the middle row: -100 .. 900.
    EXPECT_EQ(p->swipeManager()->maximum(), 900);
    p->scrollTo(150);  // a quarter: 2.5 rounds up
    // The range is 1000 px long and 150 lies 250 px into it. A quarter of index 10 is 2.5, which
    // becomes item 3.
    EXPECT_DOUBLE_EQ(p->swipeManager()->scrollPercentage(), 0.25);
    EXPECT_EQ(selected(*adapter), 3);
}

TEST_F(ScrollPickerViewTest, ShownAndSelectedAgreeWhateverTheLimit) {
    auto adapter = adapterOf(31);
    auto p = picker(adapter);
    adapter->setMaxIndexSelectable(10);
    // The limit arrived while the picker was attached and has already cut the range to 900, so
    // this scroll stops there.
    p->scrollTo(2900);
    EXPECT_EQ(middleItem(*p), 10);
    EXPECT_EQ(selected(*adapter), 10);

    // A limit beyond the items is the last item.
    adapter->setMaxIndexSelectable(40);
    p->scrollTo(2900);
    EXPECT_EQ(middleItem(*p), 30);
    EXPECT_EQ(selected(*adapter), 30);

    // A limit at the first item holds the wheel there.
    adapter->setMaxIndexSelectable(0);
    // With the limit at item 0 both ends of the range are -100. The wheel is back there without a
    // scroll or a frame in between.
    EXPECT_EQ(p->swipeManager()->currentPosition(), -100);
    p->scrollTo(500);
    frames(1);
    EXPECT_EQ(middleItem(*p), 0);
    EXPECT_EQ(selected(*adapter), 0);

    // -1 removes the limit and the last item counts again. At 1900 item 19 is at the top and item
    // 20 in the middle.
    adapter->setMaxIndexSelectable(-1);
    p->scrollTo(1900);
    EXPECT_EQ(middleItem(*p), 20);
    EXPECT_EQ(selected(*adapter), 20);
}

TEST_F(ScrollPickerViewTest, FlingComesToRestOnARowAndSelectsIt) {
    auto adapter = adapterOf(31);
    auto p = picker(adapter);
    // Starts in the lowest row, so the pointer can travel 6 * 23 = 138 px upwards and stay inside
    // the picker.
    const auto at = p->renderedView()->localToGlobal({50, 250});
    stage->pointerDown(at.x, at.y);
    double y = at.y;
    for (int i = 0; i < 6; ++i) {
        y -= 23;
        stage->pointerMove(at.x, y);
        frames(1);
    }
    stage->pointerUp(at.x, y);
    // The wheel must still be moving after the release; otherwise the rest position below would
    // come from the drag alone.
    EXPECT_TRUE(p->swipeManager()->isScrolling());
    advance(4000);
    ASSERT_FALSE(p->swipeManager()->isScrolling());
    const double position = p->swipeManager()->currentPosition();
    // Rows are 100 px high, so a multiple of 100 means that a row stands exactly in the middle.
    EXPECT_EQ(std::fmod(position, 100), 0);
    EXPECT_GT(middleItem(*p), 0);
    EXPECT_EQ(selected(*adapter), middleItem(*p));
}

TEST_F(ScrollPickerViewTest, FiveRowsWidenTheRangeByTwoRows) {
    auto adapter = adapterOf(31);
    auto p = picker(adapter, 5, 500);
    auto manager = p->swipeManager();
    // Two rows lie on each side of the middle one. The range is -200 to 3100 - 500 + 200 = 2800.
    EXPECT_EQ(manager->minimum(), -200);
    EXPECT_EQ(manager->maximum(), 2800);
    EXPECT_EQ(manager->currentPosition(), -200);
    EXPECT_EQ(selected(*adapter), 0);
    p->scrollToItem(AdapterItem(7));
    EXPECT_EQ(middleItem(*p), 7);
    EXPECT_EQ(selected(*adapter), 7);
    p->scrollToItem(AdapterItem(30));
    EXPECT_EQ(middleItem(*p), 30);
    EXPECT_EQ(selected(*adapter), 30);
    auto veils = p->pickerDisplay()->veils();
    // The veils now cover two rows at each end, so the second and the fourth row are hit and only
    // 200 to 300 stays open.
    EXPECT_TRUE(veils->hitTestPoint(50, 150, true));
    EXPECT_FALSE(veils->hitTestPoint(50, 250, true));
    EXPECT_TRUE(veils->hitTestPoint(50, 350, true));
}

TEST_F(ScrollPickerViewTest, ItemsArrivingAfterTheFirstRenderBringSizeVeilsSnapAndRange) {
    auto adapter = adapterOf(0);
    auto p = picker(adapter);
    // Without items there is nothing to derive a row size from, so it stays 0 until the items
    // arrive.
    EXPECT_EQ(p->pickerDisplay()->itemSize(), 0);
    // The limit is stored while the adapter is empty and has to hold for the items that come
    // later.
    adapter->setMaxIndexSelectable(12);
    std::vector<AdapterItem> items;
    for (int i = 0; i < 31; ++i) items.emplace_back(i);
    adapter->setItems(items);
    frames(1);
    EXPECT_EQ(p->pickerDisplay()->itemSize(), 100);
    auto manager = p->swipeManager();
    EXPECT_EQ(manager->minimum(), -100);
    EXPECT_EQ(manager->maximum(), 1100);  // held at item 12
    EXPECT_EQ(manager->scrollable()->scrollSnap, 100u);
    EXPECT_TRUE(p->pickerDisplay()->veils()->hitTestPoint(50, 50, true));
    EXPECT_EQ(selected(*adapter), 0);
}

TEST_F(ScrollPickerViewTest, ContentThatFitsDoesNotScrollAndSelectsTheFirstItem) {
    auto adapter = adapterOf(3);
    auto p = picker(adapter);
    // Three items of 100 px fill the 300 px exactly. Item 0 stays in the top row and is selected
    // although item 1 stands in the middle, so middleItem does not apply here.
    EXPECT_FALSE(p->swipeManager()->canScroll());
    EXPECT_EQ(p->children()[0]->frame().y(), 0);
    EXPECT_EQ(selected(*adapter), 0);
}

TEST_F(ScrollPickerViewTest, ScrollingToTheFirstItemAppliesAtOnce) {
    auto adapter = adapterOf(31);
    auto p = picker(adapter);
    p->scrollToItem(AdapterItem(9));
    EXPECT_EQ(selected(*adapter), 9);
    p->scrollToItem(AdapterItem(0));
    // No frame is run between the call and the check, so position and selection must both change
    // within the call.
    EXPECT_EQ(p->swipeManager()->currentPosition(), -100);
    EXPECT_EQ(selected(*adapter), 0);
}

TEST_F(ScrollPickerViewTest, OnlyAPickerAdapterIsAccepted) {
    auto p = std::make_shared<ScrollPickerView>(ui_test::linearLayout(100, 300), nullptr);
    try {
        // TestAdapter is an Adapter but not an IScrollListAdapter. The check happens on attaching,
        // before the picker is on any stage.
        p->setAdapter(std::make_shared<TestAdapter>(3));
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "ScrollPickerView requires a ScrollListAdapter. [object TestAdapter] is not supported");
    }
}

TEST_F(ScrollPickerViewTest, PickerStopsFollowingItsFormerAdapter) {
    auto first = adapterOf(31);
    auto p = picker(first);
    auto second = adapterOf(31);
    p->setAdapter(second);
    frames(1);
    first->setMaxIndexSelectable(3);
    // The former adapter's limit of 3 would have given 200, so an unchanged 2900 shows that the
    // picker no longer listens to it.
    EXPECT_EQ(p->swipeManager()->maximum(), 2900);
    second->setMaxIndexSelectable(3);
    // Item 3 in the middle puts item 2 at the top, at position 200.
    EXPECT_EQ(p->swipeManager()->maximum(), 200);
    p->dispose();
    second->setMaxIndexSelectable(5);  // nobody listens any more
}

TEST_F(ScrollPickerViewTest, PickerAdapterLimitAndSelection) {
    PickerAdapter adapter;
    // With no stored limit the result is the count less one, which is -1 for an empty adapter.
    EXPECT_EQ(adapter.maxIndexSelectable(), -1);  // no items, no limit
    adapter.setItems({AdapterItem(1), AdapterItem(2), AdapterItem(3), AdapterItem(4), AdapterItem(5)});
    EXPECT_EQ(adapter.maxIndexSelectable(), 4);
    adapter.setMaxIndexSelectable(2);  // before anyone asked for the signal: nothing to tell
    std::vector<int> limits;
    adapter.maxIndexSelectableChanged().connect([&](int v) { limits.push_back(v); });
    // The value is already stored, so the setter returns before it emits.
    adapter.setMaxIndexSelectable(2);
    // The signal carries the stored -1, while maxIndexSelectable() turns it into the last index,
    // 4. Listeners that need the effective limit have to ask for it.
    adapter.setMaxIndexSelectable(-1);
    EXPECT_EQ(limits, std::vector<int>{-1});
    EXPECT_EQ(adapter.maxIndexSelectable(), 4);

    int changes = 0;
    adapter.selectionChanged().connect([&](const AdapterItem&) { ++changes; });
    adapter.setSelectedItem(AdapterItem(3));
    adapter.setSelectedItem(AdapterItem(3));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(adapter.getItemIndex(AdapterItem(3)), 2);
    adapter.dispose();
    // The setters still store their values after dispose, but the handlers connected earlier are
    // gone and both counts stay at 1.
    adapter.setSelectedItem(AdapterItem(4));
    adapter.setMaxIndexSelectable(1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(limits.size(), 1u);
}

TEST_F(ScrollPickerViewTest, RowsAreRecycledWhileTheWheelTurns) {
    auto adapter = adapterOf(31);
    auto p = picker(adapter);
    // Goes through all 31 items and back again. Up to four rows touch the window at a time, so a
    // count near 31 or above would mean that rows are made anew and not taken from the pool.
    for (int i = 0; i <= 30; ++i) p->scrollToItem(AdapterItem(i));
    for (int i = 30; i >= 0; --i) p->scrollToItem(AdapterItem(i));
    EXPECT_LE(rowsMade, 4 + 2);
}
