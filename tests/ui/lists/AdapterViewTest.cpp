/*
 * Checks how a list fed by an adapter makes, binds, recycles, scrolls and disposes its item views,
 * mostly with 200 x 300 lists and rows 100 high. The fixture starts an engine and builds lists;
 * shownList also sets the adapter and attaches the list, so a test starts with rows on display.
 * Tests then change the adapter's data, scroll, or drag on the stage, and compare the list's
 * children with what the adapter recorded about the views it made and bound. Where rows are
 * inspected after notifyDataChanged, one frame is run first, while the effect of scrollTo is
 * checked at once.
 */
#include <gtest/gtest.h>

#include "support/ErrorText.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "ui/interaction/SwipeManager.h"
#include "ui/lists/ListTestSupport.h"
#include "ui/view/ListView.h"

using namespace list_test;
using ui::layout::LinearLayout;
using ui::view::ListView;

namespace {

// A list that records the ranges handed to its visible-items pass.
class RecordingList : public ListView {
public:
    using ListView::ListView;
    // One entry per pass, oldest first, so back() is the range of the latest layout or scroll.
    std::vector<std::pair<int, int>> ranges;
    using ListView::getCacheForType;

protected:
    // The range is stored before the base class acts on it, so even a pass that throws leaves its
    // entry.
    void updateVisibleItems(int start, int end) override {
        ranges.emplace_back(start, end);
        ListView::updateVisibleItems(start, end);
    }
};

class AdapterViewTest : public ui_test::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // The engine is larger than the default 200 x 300 list, so the list's own size decides how
        // many rows are shown.
        startEngine(320, 480);
    }
    // The list is returned unattached and without an adapter, so a test can still set padding, a
    // header or a scroll target ahead of the first layout.
    std::shared_ptr<RecordingList> list(int w = 200, int h = 300, ui::style::StylePtr style = nullptr) {
        return std::make_shared<RecordingList>(ui_test::linearLayout(w, h), std::move(style));
    }
    // The adapter is set before the list is attached, so the first layout already has items and
    // callers can check children without running a frame. With the default size and rows of 100,
    // rows 0 to 3 become children: the visible range ends at 301 and row 3 starts at 300.
    std::shared_ptr<RecordingList> shownList(const std::shared_ptr<TestAdapter>& adapter, int w = 200, int h = 300) {
        auto l = list(w, h);
        l->setAdapter(adapter);
        engine().addContentViewAt(l);
        return l;
    }
};

using test_support::errorOf;

}  // namespace

TEST_F(AdapterViewTest, EmptyAdapterMakesNoViewsAndStaysUnconfiguredUntilItemsCome) {
    auto adapter = std::make_shared<TestAdapter>(0);
    auto l = list();
    l->layoutParams()->padding = ui::geom::makeBounds(3, 4, 5, 6);
    l->setAdapter(adapter);
    engine().addContentViewAt(l);
    // With no items the content is just the padding: 5 + 6 across and 3 + 4 down, which gives 11 x
    // 7.
    EXPECT_EQ(l->contentSize(), ui::geom::Size(11, 7));
    EXPECT_EQ(adapter->created, 0);
    EXPECT_FALSE(l->isConfigured());
    EXPECT_EQ(l->numChildren(), 0u);

    // Configuration happens inside the notification itself, so isConfigured() is already true
    // before the frame that puts the two rows on display.
    adapter->setCount(2);
    adapter->notifyDataChanged();
    EXPECT_TRUE(l->isConfigured());
    frames(1);
    EXPECT_EQ(shownPositions(*l), range(0, 1));
}

TEST_F(AdapterViewTest, SettingTheSameAdapterOrOneOnADisposedViewDoesNothing) {
    auto adapter = std::make_shared<TestAdapter>(5);
    auto l = shownList(adapter);
    // The count is kept because setting the same adapter again must not rebuild anything; a
    // rebuild would make new views and raise it.
    const int made = adapter->created;
    l->setAdapter(adapter);
    EXPECT_EQ(adapter->created, made);
    EXPECT_EQ(l->numChildren(), 4u);

    auto other = std::make_shared<TestAdapter>(5);
    l->dispose();
    // A disposed list ignores the new adapter completely: it still returns the old one, and the
    // new one gets no view to notify.
    l->setAdapter(other);
    EXPECT_EQ(l->adapter(), adapter);
    EXPECT_EQ(other->view(), nullptr);
    EXPECT_EQ(adapter->view(), nullptr);  // detached by the disposal
}

TEST_F(AdapterViewTest, ChildListOperationsAreRefused) {
    auto l = shownList(std::make_shared<TestAdapter>(5));
    // This probe is not a child of the list, yet removing or swapping it gives the same message as
    // adding it. The refusal therefore comes before any lookup of the child.
    auto v = ui_test::probe(10, 10);
    const std::string expected = "Invalid operation. Use the adapter property to make changes to this AdapterView";
    EXPECT_EQ(errorOf([&] { l->addView(v); }), expected);
    EXPECT_EQ(errorOf([&] { l->addViewAt(v, 0); }), expected);
    EXPECT_EQ(errorOf([&] { l->swapViews(v, v); }), expected);
    EXPECT_EQ(errorOf([&] { l->swapViewsAt(0, 1); }), expected);
    EXPECT_EQ(errorOf([&] { l->setViewIndex(v, 0); }), expected);
    EXPECT_EQ(errorOf([&] { l->removeView(v); }), expected);
    EXPECT_EQ(errorOf([&] { l->removeViewAt(0); }), expected);

    // Through the base class too, and the items are untouched.
    ui::view::ViewContainer& base = *l;
    // A copy of the child list, compared at the end to show that the refused calls changed neither
    // the children nor their order.
    const auto before = l->children();
    EXPECT_EQ(errorOf([&] { base.addView(v); }), expected);
    EXPECT_EQ(errorOf([&] { base.addViewAt(v, 0); }), expected);
    EXPECT_EQ(errorOf([&] { base.swapViewsAt(0, 1); }), expected);
    // Here a real child is passed, so the refusal can't be put down to an unknown view.
    EXPECT_EQ(errorOf([&] { base.setViewIndex(before[0], 1); }), expected);
    EXPECT_EQ(errorOf([&] { base.removeView(before[0]); }), expected);
    EXPECT_EQ(errorOf([&] { base.removeViewAt(0); }), expected);
    EXPECT_EQ(l->children(), before);
}

TEST_F(AdapterViewTest, NoViewTypeFailsAtTheFirstDataChangeWithItems) {
    auto adapter = std::make_shared<TestAdapter>(0);
    // Zero view types go unnoticed while the adapter is empty. The count is checked when items
    // first arrive, so the error comes out of notifyDataChanged and not out of setAdapter.
    adapter->types = 0;
    auto l = list();
    l->setAdapter(adapter);  // no items: no configuration yet
    adapter->setCount(1);
    EXPECT_EQ(errorOf([&] { adapter->notifyDataChanged(); }), "Adapter must specify at least 1 view type");
}

TEST_F(AdapterViewTest, ViewTypeOutOfRangeIsRefused) {
    auto adapter = std::make_shared<TestAdapter>(3);
    // The adapter has one view type, so 0 is the only valid answer and 2 is out of range. Types
    // are asked for during layout, which is why attaching the list throws and setAdapter does not.
    adapter->typeOf = [](int) { return 2u; };
    auto l = list();
    l->setAdapter(adapter);
    EXPECT_EQ(errorOf([&] { engine().addContentViewAt(l); }),
              "Invalid item view type. Type has to be less than 1");
}

TEST_F(AdapterViewTest, UnchangedDataGivesEveryItemItsOwnViewBack) {
    auto adapter = std::make_shared<TestAdapter>(10);
    auto l = shownList(adapter);
    std::vector<ui::view::View*> before;
    for (auto& c : l->children()) before.push_back(c.get());
    // Clearing the record leaves just the binds caused by the notification, so their number can be
    // compared with the number of rows on display.
    adapter->binds.clear();
    adapter->notifyDataChanged();
    frames(1);
    ASSERT_EQ(l->numChildren(), before.size());
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(l->children()[i].get(), before[i]);
    ASSERT_EQ(adapter->binds.size(), before.size());
    // An equal convertView and result mean that the adapter was offered a view and reused it.
    // Together with the pointer comparison above, each item is bound again to the very view it
    // had.
    for (auto& b : adapter->binds) EXPECT_EQ(b.convertView, b.result);
}

TEST_F(AdapterViewTest, TheFirstViewOfATypeIsMadeOnceAndShowsItsItem) {
    auto adapter = std::make_shared<TestAdapter>(10);
    auto l = shownList(adapter);
    // Views 0..3 on display (300 high, rows of 100): the prototype shows item 0.
    EXPECT_EQ(adapter->created, 4);
    EXPECT_EQ(adapter->binds[1].position, 0);
    EXPECT_EQ(adapter->binds[1].convertView, adapter->binds[0].result);
}

TEST_F(AdapterViewTest, VisibleRangeEndsOnePixelBeyondTheView) {
    auto l = shownList(std::make_shared<TestAdapter>(10));
    ASSERT_FALSE(l->ranges.empty());
    // The end is the scroll position plus the height plus 1: 0 + 300 + 1 = 301, and after
    // scrolling to 150 it is 451. A row that starts exactly at the bottom edge therefore counts as
    // visible.
    EXPECT_EQ(l->ranges.back(), std::make_pair(0, 301));
    l->scrollTo(150);
    EXPECT_EQ(l->ranges.back(), std::make_pair(150, 451));
}

TEST_F(AdapterViewTest, ViewsUnderAPoint) {
    auto adapter = std::make_shared<TestAdapter>(10, std::make_shared<Layout>(100, 50));
    auto l = shownList(adapter);
    // Rows of 100 x 50 at x 0: a point right of them lies in none.
    EXPECT_EQ(l->getViewUnderCoordinates(50, 70), l->children()[1]);
    EXPECT_EQ(l->getViewUnderCoordinates(150, 70), nullptr);
    // The closest match goes by the distance to the rows' centres, at y 25 and 75. At y = 70 row 1
    // is nearer; at y = 50 both are 25 away vertically.
    EXPECT_EQ(l->getClosestViewUnderCoordinates(150, 70), l->children()[1]);
    // Between two rows' centres at equal distance: the earlier child.
    EXPECT_EQ(l->getClosestViewUnderCoordinates(150, 50), l->children()[0]);
}

TEST_F(AdapterViewTest, ScrollToItemBeforeTheFirstRenderWaitsForIt) {
    auto adapter = std::make_shared<TestAdapter>(20);
    auto l = list();
    l->setAdapter(adapter);
    // There is no layout to compute a position from yet, so the request is kept and carried out
    // when the list is attached: row 7 of 100 each gives 700. The range 700 to 1001 then takes in
    // row 10, which starts at 1000.
    l->scrollToItem(AdapterItem(7));
    engine().addContentViewAt(l);
    EXPECT_EQ(l->scrollPosition(), 700);
    EXPECT_EQ(shownPositions(*l), range(7, 10));

    l->scrollToItem(AdapterItem());  // no item: nothing
    EXPECT_EQ(l->scrollPosition(), 700);
    l->scrollToItem(AdapterItem(2));
    EXPECT_EQ(l->scrollPosition(), 200);

    auto empty = list();
    empty->setAdapter(std::make_shared<TestAdapter>(0));
    // Both requests are made before an empty list is laid out. With no content to scroll, neither
    // leaves an offset behind.
    empty->scrollToItem(AdapterItem(1));
    empty->scrollTo(10);
    engine().addContentViewAt(empty);
    EXPECT_EQ(empty->scrollPosition(), 0);
}

TEST_F(AdapterViewTest, HeaderTakesTheTopPaddingAndGivesTheOwnLayoutBack) {
    auto adapter = std::make_shared<TestAdapter>(10);
    auto l = list();
    auto own = l->layoutParams();
    own->padding = ui::geom::makeBounds(7, 8, 9, 10);
    l->setAdapter(adapter);
    auto header = ui_test::probe(Layout::FILL_AVAILABLE, 60);
    l->setHeaderView(header);
    engine().addContentViewAt(l);
    // The list swaps in a different layout object for the header's padding, so the caller's object
    // keeps its top padding of 7 and can be put back later.
    EXPECT_NE(l->layoutParams(), own);
    EXPECT_EQ(*l->layoutParams()->padding, ui::geom::Bounds(60, 8, 9, 10));
    EXPECT_EQ(*own->padding, ui::geom::Bounds(7, 8, 9, 10));
    EXPECT_EQ(l->children()[0]->frame().y(), 60);  // the items start below the header
    EXPECT_EQ(header->frame().y(), 0);
    EXPECT_EQ(header->parent(), l.get());
    // With the range ending at 301, the row that would start at 360 is left out, so three children
    // remain where a list without a header shows four.
    EXPECT_EQ(l->numChildren(), 3u);  // the header is no child (rows at 60, 160, 260)

    auto taller = ui_test::probe(Layout::FILL_AVAILABLE, 80);
    l->setHeaderView(taller);
    // Replacing a header disposes the old one, unlike disposing the list, which leaves its header
    // alone.
    EXPECT_TRUE(header->disposed());
    EXPECT_EQ(l->layoutParams()->padding->top, 80);
    // Removing the header restores the same layout object, not an equal copy. The next header must
    // start from that object again, which gives a top padding of 30 rather than a sum with earlier
    // headers.
    l->setHeaderView(nullptr);
    EXPECT_EQ(l->layoutParams(), own);
    l->setHeaderView(ui_test::probe(Layout::FILL_AVAILABLE, 30));
    EXPECT_EQ(*own->padding, ui::geom::Bounds(7, 8, 9, 10));
    EXPECT_EQ(l->layoutParams()->padding->top, 30);
}

TEST_F(AdapterViewTest, HeaderWithoutAPixelHeightIsRefused) {
    auto l = shownList(std::make_shared<TestAdapter>(3));
    auto own = l->layoutParams();
    // The header's height becomes the top padding, so it has to be a plain pixel count; a wrapping
    // or filling height gives no number to use. The refusal comes before any change, so the layout
    // object and the empty header stay as they were.
    EXPECT_THROW(l->setHeaderView(ui_test::probe(100, Layout::WRAP_CONTENT)), std::invalid_argument);
    EXPECT_THROW(l->setHeaderView(ui_test::probe(100, Layout::FILL_AVAILABLE)), std::invalid_argument);
    EXPECT_EQ(l->layoutParams(), own);
    EXPECT_EQ(l->headerView(), nullptr);
}

TEST_F(AdapterViewTest, BackgroundLiesUnderTheItemsAndGoesWithoutTouchingThem) {
    auto adapter = std::make_shared<TestAdapter>(10);
    auto l = list();
    l->setAdapter(adapter);
    auto background = ui_test::probe(Layout::FILL_AVAILABLE, Layout::FILL_AVAILABLE);
    l->setBackgroundView(background);
    engine().addContentViewAt(l);
    auto* content = &l->containerDisplay()->content();
    // Index 0 puts the background at the bottom of the container that also holds the rows, so it
    // is drawn first.
    EXPECT_EQ(content->getChildIndex(background->renderedView()), 0);
    EXPECT_EQ(background->measuredSize(), ui::geom::Size(200, 300));

    // A re-rendered row keeps its place above the background.
    auto row = l->children()[0];
    row->invalidateDisplay();
    frames(1);
    EXPECT_GT(content->getChildIndex(row->renderedView()), 0);

    const auto before = l->children();
    l->setBackgroundView(nullptr);
    EXPECT_TRUE(background->disposed());
    EXPECT_EQ(l->children(), before);
    // An index of 0 or more means that the row is still in the container; only the background was
    // taken out.
    EXPECT_GE(content->getChildIndex(row->renderedView()), 0);
}

TEST_F(AdapterViewTest, WrappingViewTakesItsSizeFromTheContent) {
    auto adapter = std::make_shared<TestAdapter>(3, std::make_shared<Layout>(120, 40));
    auto l = std::make_shared<RecordingList>(ui_test::linearLayout(Layout::WRAP_CONTENT, Layout::WRAP_CONTENT),
                                             nullptr);
    l->setAdapter(adapter);
    engine().addContentViewAt(l);
    // The width is that of the rows, 120, and the height is three rows of 40, also 120.
    EXPECT_EQ(l->measuredSize(), ui::geom::Size(120, 120));
}

TEST_F(AdapterViewTest, ReplacingTheAdapterDisposesTheViewsOnDisplay) {
    auto first = std::make_shared<TestAdapter>(10);
    auto l = shownList(first);
    ASSERT_EQ(l->numChildren(), 4u);
    // Holding the rows here keeps them alive after the list lets go of them, so their parent can
    // still be checked.
    std::vector<std::shared_ptr<Row>> shown;
    for (auto& c : l->children()) shown.push_back(std::dynamic_pointer_cast<Row>(c));
    auto second = std::make_shared<TestAdapter>(4);
    l->setAdapter(second);
    EXPECT_EQ(l->numChildren(), 0u);
    // Old views must not survive in the pool either, or the new adapter could be offered views
    // that belong to the previous one.
    EXPECT_EQ(l->pooledViewCount(), 0u);
    // This covers the views the first adapter made, whether they were on display or pooled.
    for (auto& r : first->made) EXPECT_TRUE(r->disposed());
    for (auto& r : shown) EXPECT_EQ(r->parent(), nullptr);
    EXPECT_EQ(first->view(), nullptr);
    EXPECT_EQ(second->view(), l.get());
    frames(1);
    EXPECT_EQ(shownPositions(*l), range(0, 3));
    for (auto& r : second->made) EXPECT_FALSE(r->disposed());

    l->setAdapter(nullptr);
    for (auto& r : second->made) EXPECT_TRUE(r->disposed());
    // Removing the adapter disposes the views but does not reset the configured state.
    EXPECT_TRUE(l->isConfigured());
}

TEST_F(AdapterViewTest, AnItemOfferedTwiceFailsClearlyWhenChecked) {
    // The flag is static and shared by all adapter views, so its value is saved and put back at
    // the end. The check on the message is an EXPECT, which lets a failing test still reach that
    // line.
    const bool saved = ui::view::AdapterView::checkDuplicateItems;
    ui::view::AdapterView::checkDuplicateItems = true;
    auto adapter = std::make_shared<TestAdapter>(10);
    // Position 2 now offers the same item as position 0; both are within the first four rows, so
    // the first layout meets the duplicate.
    adapter->items[2] = AdapterItem(0);
    auto l = list();
    l->setAdapter(adapter);
    const std::string error = errorOf([&] { engine().addContentViewAt(l); });
    EXPECT_NE(error.find("offers the item 0 at the positions 0 and 2"), std::string::npos) << error;
    ui::view::AdapterView::checkDuplicateItems = saved;
}

TEST_F(AdapterViewTest, AttachingTheAdapterElsewhereMovesItsNotices) {
    auto adapter = std::make_shared<TestAdapter>(3);
    auto a = shownList(adapter);
    auto b = list();
    // An adapter notifies one view at a time, so attaching it to b redirects it, while a keeps its
    // own pointer to the adapter.
    b->setAdapter(adapter);
    EXPECT_EQ(adapter->view(), b.get());
    EXPECT_EQ(a->adapter(), adapter);
    // On disposal a list may detach the adapter only if the adapter still points to that list;
    // otherwise disposing a would silence b.
    a->dispose();  // the first one no longer detaches it
    EXPECT_EQ(adapter->view(), b.get());
}

TEST_F(AdapterViewTest, FastScrollingHoldsTheExpensiveOperationLock) {
    auto adapter = std::make_shared<TestAdapter>(1000);
    auto l = shownList(adapter);
    auto manager = l->swipeManager();
    ASSERT_TRUE(manager);
    // The press starts 250 down the list, so four moves of 60 end 10 below its top edge, still
    // inside.
    const auto p = l->renderedView()->localToGlobal({100, 250});
    stage->pointerDown(p.x, p.y);
    double y = p.y;
    for (int i = 0; i < 4; ++i) {
        y -= 60;
        stage->pointerMove(p.x, y);
        frames(1);
    }
    ASSERT_TRUE(manager->isFastScrolling());
    EXPECT_TRUE(l->holdsExpensiveOperationLock());
    EXPECT_TRUE(engine().isRunningExpensiveOps());
    // Without movement the speed drops and the lock is released, although the pointer is still
    // down.
    frames(5);  // the finger rests
    EXPECT_FALSE(manager->isFastScrolling());
    EXPECT_FALSE(l->holdsExpensiveOperationLock());
    EXPECT_FALSE(engine().isRunningExpensiveOps());
    // The drag goes on from the same press, now beyond the list's top edge, and must take the lock
    // again so that disposal has one to release.
    for (int i = 0; i < 3; ++i) {
        y -= 60;
        stage->pointerMove(p.x, y);
        frames(1);
    }
    ASSERT_TRUE(l->holdsExpensiveOperationLock());
    // Disposal in the middle of a drag has to give the lock back, or the engine would go on
    // reporting expensive operations with no list left to end them. The pointer is lifted only
    // afterwards.
    l->dispose();
    EXPECT_FALSE(engine().isRunningExpensiveOps());
    stage->pointerUp(p.x, y);
}

TEST_F(AdapterViewTest, AViewIsNeverOfferedForAnotherType) {
    auto adapter = std::make_shared<TestAdapter>(6);
    adapter->types = 2;
    adapter->layouts.push_back(std::make_shared<Layout>(Layout::FILL_AVAILABLE, 100));
    std::vector<unsigned> type(6, 0);
    // The vector is captured by reference, so writing type[1] below changes what the adapter
    // answers at the next data change.
    adapter->typeOf = [&](int i) { return type[i]; };
    auto l = shownList(adapter);
    auto* shownItem1 = l->children()[1].get();
    type[1] = 1;  // item 1 changes its view type
    adapter->binds.clear();
    adapter->notifyDataChanged();
    frames(1);
    ASSERT_EQ(shownPositions(*l), range(0, 3));
    // Item 1's old view was made for type 0, so it can't be handed back for type 1 even though the
    // item is the same.
    EXPECT_NE(l->children()[1].get(), shownItem1);
    EXPECT_EQ(l->children()[1]->layoutParams(), adapter->layouts[1]);
    for (auto& c : l->children()) {
        auto row = std::dynamic_pointer_cast<Row>(c);
        EXPECT_EQ(row->layoutParams(), adapter->layouts[type[row->position]]);
    }
}

TEST_F(AdapterViewTest, RecyclingKeepsTheViewCountAtTheVisibleRows) {
    auto adapter = std::make_shared<TestAdapter>(500);
    auto l = shownList(adapter);
    // 500 rows of 100 in a height of 300 give a last position of 49700. The steps of 37 and 53
    // don't divide the row height, so rows enter and leave at many different offsets. The way back
    // stops at 39, where rows 0 to 3 are visible.
    for (int p = 0; p <= 49700; p += 37) l->scrollTo(p);
    for (int p = 49700; p >= 0; p -= 53) l->scrollTo(p);
    // Four rows on display plus two spare views is the limit for the whole trip over 500 items.
    EXPECT_LE(adapter->created, 4 + 2);
    EXPECT_EQ(shownPositions(*l), range(0, 3));
    // Each view made is either a child or in the pool, so none is lost or counted twice.
    EXPECT_EQ(l->numChildren() + l->pooledViewCount(), static_cast<size_t>(adapter->created));
}

TEST_F(AdapterViewTest, EachViewTypeHasItsOwnPool) {
    auto adapter = std::make_shared<TestAdapter>(300);
    adapter->types = 3;
    adapter->layouts.push_back(std::make_shared<Layout>(Layout::FILL_AVAILABLE, 60));
    adapter->layouts.push_back(std::make_shared<Layout>(Layout::FILL_AVAILABLE, 40));
    adapter->typeOf = [](int i) { return static_cast<unsigned>(i % 3); };
    auto l = shownList(adapter);
    for (int p = 0; p <= 4000; p += 70) l->scrollTo(p);
    for (int p = 4000; p >= 0; p -= 90) l->scrollTo(p);
    // Layout objects are compared by identity: a pooled view must carry the layout of the type
    // whose pool holds it.
    for (unsigned t = 0; t < 3; ++t)
        for (auto& pooled : l->getCacheForType(t)) EXPECT_EQ(pooled->layoutParams(), adapter->layouts[t]) << t;
    for (auto& c : l->children()) {
        auto row = std::dynamic_pointer_cast<Row>(c);
        EXPECT_EQ(row->layoutParams(), adapter->layouts[row->position % 3]);
    }
    // A handful of rows of each type are on display at once (rows of 100, 60
    // and 40 in 300 pixels); each type keeps its few views in circulation.
    EXPECT_LE(adapter->created, 3 * 4 + 3);
}

TEST_F(AdapterViewTest, DisposalDisposesTheItemViewsButLeavesHeaderAndBackgroundToTheirOwners) {
    auto adapter = std::make_shared<TestAdapter>(20);
    auto l = list();
    l->setAdapter(adapter);
    auto header = ui_test::probe(Layout::FILL_AVAILABLE, 50);
    auto background = ui_test::probe(Layout::FILL_AVAILABLE, Layout::FILL_AVAILABLE);
    l->setHeaderView(header);
    l->setBackgroundView(background);
    ASSERT_EQ(header->root(), nullptr);
    engine().addContentViewAt(l);
    // Header and background follow the view to the root, as its items do.
    ASSERT_NE(l->root(), nullptr);
    EXPECT_EQ(header->root(), l->root());
    EXPECT_EQ(background->root(), l->root());
    // With one item left, the other rows move to the pool, so the disposal below has to reach both
    // children and pooled views.
    adapter->setCount(1);  // leaves the other rows in the pool
    adapter->notifyDataChanged();
    frames(1);
    ASSERT_EQ(l->numChildren(), 1u);
    ASSERT_GT(l->pooledViewCount(), 0u);
    ASSERT_EQ(adapter->view(), l.get());

    l->dispose();
    EXPECT_EQ(adapter->view(), nullptr);
    for (auto& row : adapter->made) EXPECT_TRUE(row->disposed()) << row->position;
    EXPECT_FALSE(header->disposed());
    EXPECT_FALSE(background->disposed());
}

// A header arriving under a finger (a home's best sellers while its tiles are
// dragged) and data told changed without anything new keep the finger's drag
// and the scroll position.
TEST_F(AdapterViewTest, AHeaderOrUnchangedDataArrivingMidDragKeepsTheDragAndThePosition) {
    auto adapter = std::make_shared<TestAdapter>(30);
    auto l = shownList(adapter);
    auto manager = l->swipeManager();
    ASSERT_TRUE(manager);
    const auto p = l->renderedView()->localToGlobal({100, 250});
    stage->pointerDown(p.x, p.y);
    double y = p.y;
    // Each step moves 10 and runs a frame, slow enough for a steady drag; y carries over between
    // calls, so the three drags form one press.
    auto dragBy = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            y -= 10;
            stage->pointerMove(p.x, y);
            frames(1);
        }
    };
    dragBy(3);
    ASSERT_TRUE(manager->isScrolling());
    const int beforeHeader = l->scrollPosition();
    EXPECT_GT(beforeHeader, 0);

    l->setHeaderView(ui_test::probe(Layout::FILL_AVAILABLE, 60));
    frames(1);  // the finger rests: the content only coasts on with it
    EXPECT_GE(l->scrollPosition(), beforeHeader);
    EXPECT_TRUE(manager->isTrackingPress());
    dragBy(3);
    EXPECT_TRUE(manager->isScrolling());
    // Three moves of 10 add 30; asking for more than 20 leaves some slack, yet fails if the header
    // reset the scroll position or ended the drag.
    EXPECT_GT(l->scrollPosition(), beforeHeader + 20);

    const int beforeData = l->scrollPosition();
    adapter->notifyDataChanged();
    frames(1);
    EXPECT_GE(l->scrollPosition(), beforeData);
    dragBy(3);
    EXPECT_GT(l->scrollPosition(), beforeData + 20);
    stage->pointerUp(p.x, y);
    // Time for the motion after the release to die down, so the last notification meets a list at
    // rest and must leave its position exactly as it was.
    advance(3000);
    EXPECT_FALSE(manager->isScrolling());
    const int rested = l->scrollPosition();
    adapter->notifyDataChanged();
    frames(1);
    EXPECT_EQ(l->scrollPosition(), rested);
}
