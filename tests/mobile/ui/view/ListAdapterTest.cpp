/*
 * Checks how a ListAdapter turns items into typed, styled and recycled rows, how it follows a data
 * source through loading, failure and retry, and how rows are dragged out of its list. Tests call
 * make() to load the inflater and configure the adapter, then attach() where a real list on the
 * stage is needed, and read the results from rows the adapter makes or from the list's background
 * view. FakeSource holds the adapter's callback until the test answers, so the loading state can
 * be looked at in between. The dragging fixtures build on the same set-up but make their own
 * adapter, because the dragger goes in together with the config.
 */
#include "mobile/ui/view/ListAdapter.h"

#include <gtest/gtest.h>

#include "mobile/ui/view/InflaterFixture.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "support/ErrorText.h"
#include "ui/display/CachedImage.h"
#include "ui/layout/LinearLayout.h"
#include "ui/view/ListView.h"

namespace mobile::ui::view {
namespace {

using Item = ListAdapter::Item;
using test_support::errorOf;

// Tells a binding from a refresh by counting them apart, which shows whether the adapter took a
// recycled row as still showing the same item.
class TestRow : public ItemView {
public:
    using ItemView::ItemView;
    int updates = 0;
    int refreshes = 0;
    void update(const Item&, const util::memory::ICacheEntryPtr&) override { ++updates; }
    void refresh() override { ++refreshes; }
};

const ViewClass& testRowClass() {
    // The static reference makes the definition run once however many tests ask for the class. The
    // name given here also picks the TestRow.xml layout and the TestRow styles of the sheets.
    static const ViewClass& c = ClassRegistry::shared().define<TestRow>(
        "TestRow", &ClassRegistry::shared().of<ItemView>(), LayoutKind::Plain,
        [](auto layout, auto style) { return std::make_shared<TestRow>(layout, style); });
    return c;
}

// A source that answers when the test says so.
class FakeSource : public IDataSource {
public:
    std::optional<std::string> loadingLocale() const override { return "loadingOrders"; }
    // Returns true while an answer is still to come. With immediate set, the callback has already
    // run by the time false is returned, so the adapter gets its data inside its own setSource().
    bool load(const LoadCallback& callback) override {
        ++loads;
        if (immediate) {
            (*callback)(listOf(immediate), std::nullopt);
            return false;
        }
        waiting = callback;
        return true;
    }
    void cancel(const LoadCallback& callback) override {
        // Forgets the callback just when it is the one being waited for; cancelling another leaves
        // the pending load alone.
        if (waiting == callback) waiting = nullptr;
    }
    void succeed(ItemListPtr data) { succeed(listOf(data)); }
    void succeed(const DataList& data) {
        // The callback is taken out before it is called, so a new load started from inside it can
        // store its own callback without losing it. Answering when nothing waits does nothing.
        auto c = std::exchange(waiting, nullptr);
        if (c) (*c)(data, std::nullopt);
    }
    void fail(const std::string& error) {
        auto c = std::exchange(waiting, nullptr);
        if (c) (*c)(DataList(), error);
    }
    // Makes a new DataList at each call, with null items giving an empty one. A test that needs
    // the same array twice has to keep its own DataList and pass that to succeed().
    static DataList listOf(const ItemListPtr& items) {
        return items ? DataList::of<Item>(*items) : DataList::of<Item>(ItemList());
    }
    int loads = 0;
    LoadCallback waiting;
    ItemListPtr immediate;
};

ItemListPtr items(std::initializer_list<const char*> texts) {
    auto list = std::make_shared<ItemList>();
    for (const char* t : texts) list->emplace_back(std::string(t));
    return list;
}

class ListAdapterTest : public test::InflaterTest {
protected:
    // Writes the layouts of the row and of the adapter's helper views, but does not load them:
    // make() does, so a test can still change the sheet before that.
    void SetUp() override {
        InflaterTest::SetUp();
        sheet(R"(<Style name="TestRow" alpha="0.9"/>)");
        write("layout/phone/TestRow.xml", R"(<ViewContainer width="fill_available" height="20"/>)");
        write("layout/phone/ListLoadingView.xml", R"(<LinearContainer><TextView id="messageView"/></LinearContainer>)");
        write("layout/phone/ListErrorView.xml",
              R"(<LinearContainer><TextView id="messageView"/><Button id="retryButton"/></LinearContainer>)");
        write("layout/phone/ListMessageView.xml", R"(<TextView/>)");
        write("layout/phone/ListTitleView.xml",
              R"(<ViewContainer><TextView id="titleView"/><Button id="addItemButton"/></ViewContainer>)");
        write("layout/phone/ListPaddingView.xml", R"(<View height="10"/>)");
        startEngine(320, 480);
    }
    void TearDown() override {
        // A test may end without having made the adapter. Where there is one, it is disposed while
        // the list it serves still exists.
        if (adapter) adapter->dispose();
        list.reset();
        adapter.reset();
        InflaterTest::TearDown();
    }
    // Needs to come before attach(), which hands the adapter to the list. The configure function
    // gets the config before it is set, since an adapter refuses a second one.
    void make(std::function<void(ListConfig&)> configure = {}) {
        load();
        adapter = std::make_shared<ListAdapter>(*inflater);
        ListConfig config(testRowClass());
        if (configure) configure(config);
        adapter->setConfig(config);
    }
    void attach() {
        list = std::make_shared<::ui::view::ListView>(
            std::make_shared<::ui::layout::LinearLayout>(320, 400), nullptr);
        list->setAdapter(adapter);
        engine().addContentViewAt(list);
        // Gives the new list two frames on the stage before the test looks at its rows or
        // background.
        frames(2);
    }
    // Asks for a row without offering one to recycle, so each call gives a row apart from those
    // the list shows. It needs attach() first, because the list is dereferenced.
    std::shared_ptr<TestRow> row(int position) {
        return std::dynamic_pointer_cast<TestRow>(adapter->getView(position, nullptr, *list));
    }
    std::string defaultStates(int n) {
        std::string all;
        // A row in its plain state adds an empty text, so only the commas show it: four rows with
        // two plain ones in the middle give "first,,,last".
        for (int i = 0; i < n; ++i) all += (i ? "," : "") + row(i)->currentState();
        return all;
    }
    template <class V>
    std::shared_ptr<V> background() {
        // Gives null both when the list has no background view and when it has one of another
        // class, so a test can check which helper view is shown.
        return std::dynamic_pointer_cast<V>(list->backgroundView());
    }

    std::shared_ptr<ListAdapter> adapter;
    std::shared_ptr<::ui::view::ListView> list;
};

// Two items become four positions: the title at 0, "a" at 1, "b" at 2 and the padding at 3. Items
// keep view type 0, the title takes 1 and the padding 2.
TEST_F(ListAdapterTest, TitleAndPaddingFrameTheItems) {
    make([](ListConfig& c) {
        c.titleLocale = "orders";
        c.hasPadding = true;
    });
    adapter->setItems(items({"a", "b"}));
    EXPECT_EQ(adapter->getCount(), 4u);
    EXPECT_EQ(adapter->getViewTypeCount(), 3u);
    EXPECT_EQ(adapter->getItemViewType(0), 1u);
    EXPECT_EQ(adapter->getItemViewType(1), 0u);
    EXPECT_EQ(adapter->getItemViewType(2), 0u);
    EXPECT_EQ(adapter->getItemViewType(3), 2u);
    EXPECT_EQ(adapter->getItem(0), Item(std::string("orders")));
    EXPECT_EQ(adapter->getItem(2), Item(std::string("b")));
    // The index counts the items alone: "b" stands at position 2 behind the title, yet its index
    // is 1.
    EXPECT_EQ(adapter->getItemIndex(Item(std::string("b"))), 1);
}

// Without a title the types close up: the padding, at position 2 behind two items, takes type 1
// and there are two types in all.
TEST_F(ListAdapterTest, PaddingAloneIsTypeOne) {
    make([](ListConfig& c) { c.hasPadding = true; });
    adapter->setItems(items({"a", "b"}));
    EXPECT_EQ(adapter->getItemViewType(2), 1u);
    EXPECT_EQ(adapter->getViewTypeCount(), 2u);
}

// Which states the rows use follows from the styles the sheet defines. Here odd and even styles
// stand beside a selected one, and the selected one is left out.
TEST_F(ListAdapterTest, OddEvenAndFirstLastStates) {
    sheet(R"(<Style name="TestRow"/><Style name="TestRow:even"/><Style name="TestRow:odd"/>
             <Style name="TestRow:evenFirst"/><Style name="TestRow:evenLast"/><Style name="TestRow:oddLast"/>
             <Style name="TestRow:evenFirstLast"/><Style name="TestRow:selected"/>)");
    make();
    adapter->setItems(items({"a", "b", "c"}));
    attach();
    // Positions count from zero, so "a" at 0 is even and first, "b" at 1 is odd, and "c" at 2 is
    // even and last.
    EXPECT_EQ(defaultStates(3), "evenFirst,odd,evenLast");
    EXPECT_TRUE(adapter->displayConfig().hasOddEvenState && adapter->displayConfig().hasFirstLastState);
    EXPECT_FALSE(adapter->displayConfig().hasSelectedState);
    adapter->setSelectedItem(Item(std::string("b")));
    EXPECT_FALSE(row(1)->selected());  // odd/even rows never follow the selection
    adapter->setItems(items({"only"}));
    // A single item is at once the first and the last, and even because it stands at 0.
    EXPECT_EQ(defaultStates(1), "evenFirstLast");
}

TEST_F(ListAdapterTest, FirstLastOnlyLeavesTheMiddleRowsPlain) {
    sheet(R"(<Style name="TestRow"/><Style name="TestRow:first"/><Style name="TestRow:last"/>)");
    make();
    adapter->setItems(items({"a", "b", "c", "d"}));
    attach();
    // The two middle rows have no state, hence the empty places between the commas.
    EXPECT_EQ(defaultStates(4), "first,,,last");
    adapter->setItems(items({"x"}));
    // The joint state is chosen although the sheet defines a style for neither "firstLast" nor
    // anything like it beyond first and last.
    EXPECT_EQ(defaultStates(1), "firstLast");
}

// With no odd, even, first or last style in the sheet, the selected style takes effect and the row
// of the selected item reports it.
TEST_F(ListAdapterTest, RowsThatDefineOnlySelectedFollowTheSelection) {
    sheet(R"(<Style name="TestRow"/><Style name="TestRow:selected" alpha="0.5"/>)");
    make();
    auto list3 = items({"a", "b", "c"});
    adapter->setItems(list3);
    adapter->setSelectedItem(Item(std::string("b")));
    attach();
    EXPECT_TRUE(row(1)->selected());
    EXPECT_FALSE(row(0)->selected());
    adapter->removeItem(Item(std::string("b")));
    // Removing the selected item clears the selection too, so no later row can match an item that
    // is gone.
    EXPECT_TRUE(adapter->selectedItem().isNone());
    EXPECT_EQ(list3->size(), 2u);  // the caller's array changed with it
}

// The adapter compares the item of the offered row with the one at the asked position. The first
// call binds, the second finds "a" again and refreshes, and the third finds "b" and binds anew,
// which makes two updates and one refresh.
TEST_F(ListAdapterTest, ARecycledRowOfTheSameItemIsRefreshedNotRebound) {
    make();
    adapter->setItems(items({"a", "b"}));
    attach();
    auto first = row(0);
    EXPECT_EQ(first->updates, 1);
    adapter->getView(0, first, *list);
    EXPECT_EQ(first->refreshes, 1);
    EXPECT_EQ(first->updates, 1);
    adapter->getView(1, first, *list);
    EXPECT_EQ(first->updates, 2);
    EXPECT_EQ(first->data, Item(std::string("b")));
}

// A row with a picture worth keeping, recording what it is handed.
class PictureRow : public ItemView {
public:
    using ItemView::ItemView;
    util::memory::ICacheEntryPtr picture;
    util::memory::ICacheEntryPtr received;
    // Records what was handed over even when it is null, so a test can tell that nothing was
    // cached; the row's own picture is replaced only by a real one.
    void update(const Item&, const util::memory::ICacheEntryPtr& cached) override {
        received = cached;
        if (cached) picture = cached;
    }
    // Gives the picture away and leaves the row without it, so the same picture is not handed out
    // again when the row moves on to a further item.
    util::memory::ICacheEntryPtr getContentForCaching() override { return std::exchange(picture, nullptr); }
};

const ViewClass& pictureRowClass() {
    static const ViewClass& c = ClassRegistry::shared().define<PictureRow>(
        "PictureRow", &ClassRegistry::shared().of<ItemView>(), LayoutKind::Plain,
        [](auto layout, auto style) { return std::make_shared<PictureRow>(layout, style); });
    return c;
}

std::shared_ptr<::ui::display::CachedImage> picture(int w, int h) {
    return std::make_shared<::ui::display::CachedImage>(
        std::make_shared<platform::Bitmap>(std::make_shared<platform::BitmapData>(w, h, false, 0xFF000000)));
}

// Follows pictures as rows change items. An opaque picture counts 200 x 200 x 3 = 120000 bytes and
// the limit is 320 x 480 x 4 = 614400, so five (600000) fit and a sixth (720000) is too much.
TEST_F(ListAdapterTest, ARecycledRowLeavesItsPictureToTheNextRowOfItsItemWithinOneScreenOfBytes) {
    write("layout/phone/PictureRow.xml", R"(<ViewContainer width="fill_available" height="20"/>)");
    load();
    adapter = std::make_shared<ListAdapter>(*inflater);
    adapter->setConfig(ListConfig(pictureRowClass()));
    adapter->setItems(items({"a", "b", "c", "d", "e", "f", "g", "h"}));
    attach();
    auto rowOf = [&](int position, const ::ui::view::ViewPtr& convert) {
        return std::dynamic_pointer_cast<PictureRow>(adapter->getView(position, convert, *list));
    };
    auto moving = rowOf(0, nullptr);
    auto first = picture(200, 200);  // 120000 bytes, opaque
    moving->picture = first;
    moving = rowOf(1, moving);  // "a" leaves the row: its picture is kept
    EXPECT_EQ(moving->received, nullptr);
    auto other = rowOf(0, nullptr);
    EXPECT_EQ(other->received, first);  // "a" again, in another row: shown at once
    other->picture = first;
    // Moving this row on to "c" gives the picture back under "a", the oldest entry when the loop
    // below adds its five.
    other = rowOf(2, other);
    // Five pictures fit one screen of 320 x 480 x 4 bytes; a sixth evicts "a".
    std::vector<std::shared_ptr<::ui::display::CachedImage>> kept;
    for (int position = 3; position <= 7; ++position) {
        kept.push_back(picture(200, 200));
        // Set before the row moves, so the picture is kept under the item the row is leaving: the
        // first under "b", then under "d", "e", "f" and "g".
        moving->picture = kept.back();
        moving = rowOf(position, moving);
    }
    EXPECT_EQ(rowOf(0, nullptr)->received, nullptr);
    EXPECT_FALSE(first->disposed());  // evicted for space: only dropped
    // "b" was kept after "a" and is still there: only as much was dropped as the space needed.
    EXPECT_EQ(rowOf(1, nullptr)->received, kept[0]);
}

// Walks one source through failure, retry and success. The list's background view shows the state
// meanwhile, and the count stays zero until items arrive.
TEST_F(ListAdapterTest, ASourceShowsLoadingThenItemsOrAnErrorWithRetry) {
    make();
    attach();
    auto source = std::make_shared<FakeSource>();
    adapter->setSource(source);
    EXPECT_TRUE(adapter->isLoading());
    EXPECT_EQ(adapter->getCount(), 0u);
    auto loading = background<ListLoadingView>();
    ASSERT_TRUE(loading);
    EXPECT_EQ(loading->messageView->text(), "loadingOrders");
    adapter->setSource(source);  // still loading: nothing
    EXPECT_EQ(source->loads, 1);
    source->fail("loadOrdersFailed");
    auto error = background<ListErrorView>();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->messageView->text(), "loadOrdersFailed");
    EXPECT_EQ(adapter->getCount(), 0u);
    // Emits the click as the button would. The retry asks the same source again, which brings the
    // second load and the loading view back.
    error->retryButton->clicked()->emit(error->retryButton.get());
    EXPECT_EQ(source->loads, 2);
    EXPECT_TRUE(background<ListLoadingView>());
    source->succeed(items({"a", "b"}));
    EXPECT_FALSE(adapter->isLoading());
    EXPECT_EQ(adapter->getCount(), 2u);
    // With items to show, the background view is taken away rather than left behind the rows.
    EXPECT_EQ(list->backgroundView(), nullptr);
    adapter->setSource(source);  // finished: loads again
    EXPECT_EQ(source->loads, 3);
}

// What decides is whether the source hands over the same array, not whether the contents are
// equal. The same one leaves the added "c" in place, while a new array with the same "a" and "b"
// replaces the items.
TEST_F(ListAdapterTest, TheSameArrayAgainKeepsTheAdapterChanges) {
    make();
    auto source = std::make_shared<FakeSource>();
    auto orders = DataList::of<std::string>({"a", "b"});
    adapter->setSource(source);
    source->succeed(orders);
    adapter->addItem(Item(std::string("c")));
    adapter->setSource(source);
    source->succeed(orders);
    EXPECT_EQ(*adapter->items(), *items({"a", "b", "c"}));
    adapter->setSource(source);
    source->succeed(DataList::of<std::string>({"a", "b"}));  // a new array
    EXPECT_EQ(*adapter->items(), *items({"a", "b"}));
}

// The data comes before load() returns false, so the adapter must not go into its loading state on
// the way out of that call.
TEST_F(ListAdapterTest, AnImmediateSourceLeavesNoLoadingRow) {
    make();
    attach();
    auto source = std::make_shared<FakeSource>();
    source->immediate = items({"a"});
    adapter->setSource(source);
    EXPECT_FALSE(adapter->isLoading());
    EXPECT_EQ(adapter->getCount(), 1u);
    EXPECT_EQ(list->backgroundView(), nullptr);
}

TEST_F(ListAdapterTest, SetItemsDuringALoadCancelsIt) {
    make();
    attach();
    auto source = std::make_shared<FakeSource>();
    adapter->setSource(source);
    adapter->setItems(items({"x"}));
    // The adapter cancelled with the very callback it had passed to load(); FakeSource would have
    // kept any other.
    EXPECT_EQ(source->waiting, nullptr);
    EXPECT_FALSE(adapter->isLoading());
    EXPECT_EQ(adapter->getCount(), 1u);
}

// The "a" added during the load leaves no trace: the loaded list holds just one "a", and "b" goes
// in behind it.
TEST_F(ListAdapterTest, ChangesAreIgnoredWhileLoading) {
    make();
    auto source = std::make_shared<FakeSource>();
    adapter->setSource(source);
    adapter->addItem(Item(std::string("a")));
    EXPECT_TRUE(adapter->removeItem(Item(std::string("a"))).isNone());
    source->succeed(items({"a"}));
    // Index 1 equals the size of the list at this point, which is allowed and means the end.
    adapter->addItemAt(Item(std::string("b")), 1);
    EXPECT_EQ(*adapter->items(), *items({"a", "b"}));
    EXPECT_TRUE(adapter->removeItem(Item(std::string("zzz"))).isNone());
    adapter->replaceItemAt(Item(std::string("c")), 0);
    EXPECT_EQ(*adapter->items(), *items({"c", "b"}));
}

TEST_F(ListAdapterTest, AnEmptyListShowsItsMessageUntilItemsCome) {
    make();
    adapter->setEmptyListMessageLocale("noOrders");
    attach();
    adapter->setItems(items({}));
    // A second empty list, another object this time, must still leave the message showing.
    adapter->setItems(std::make_shared<ItemList>());
    auto message = background<ListMessageView>();
    ASSERT_TRUE(message);
    EXPECT_EQ(message->text(), "noOrders");
    adapter->setItems(items({"a"}));
    EXPECT_EQ(list->backgroundView(), nullptr);
}

// The button follows the state of the data: disabled while loading, still disabled after a
// failure, and enabled once items have come. Its clicks then reach the adapter's own signal.
TEST_F(ListAdapterTest, TheAddItemButtonWaitsForTheData) {
    auto button = std::make_shared<controls::Button>();
    make();
    adapter->setAddItemButton(button);
    int added = 0;
    adapter->addItemClicked().connect([&](controls::Button*) { ++added; });
    auto source = std::make_shared<FakeSource>();
    adapter->setSource(source);
    EXPECT_TRUE(button->disabled());
    source->fail("e");
    EXPECT_TRUE(button->disabled());
    // After a failure the same source may be set again and loads anew; during a load this would do
    // nothing.
    adapter->setSource(source);
    source->succeed(items({"a"}));
    EXPECT_FALSE(button->disabled());
    button->clicked()->emit(button.get());
    EXPECT_EQ(added, 1);
}

// Covers a second config, items given before a config, and a row class that is no ItemView.
TEST_F(ListAdapterTest, MisuseFailsWithItsText) {
    make();
    EXPECT_EQ(errorOf([&] { adapter->setConfig(ListConfig(testRowClass())); }), "A ListConfig was already set");
    auto bare = std::make_shared<ListAdapter>(*inflater);
    list = std::make_shared<::ui::view::ListView>(std::make_shared<::ui::layout::LinearLayout>(320, 400), nullptr);
    list->setAdapter(bare);
    EXPECT_EQ(errorOf([&] { bare->setItems(items({"a"})); }), "A ListConfig has not been set");
    auto wrong = std::make_shared<ListAdapter>(*inflater);
    wrong->setConfig(ListConfig(ClassRegistry::shared().of<ListPaddingView>()));
    wrong->setItems(items({"a"}));
    // The wrong class passes setConfig() and setItems(); it fails when the first row is asked for.
    EXPECT_EQ(errorOf([&] { wrong->getView(0, nullptr, *list); }), "[class ListPaddingView] does not extend ItemView");
}

}  // namespace
}  // namespace mobile::ui::view

#include "ui/interaction/ButtonTracker.h"
#include "ui/interaction/SwipeManager.h"

namespace mobile::ui::view {
namespace {

// Notes each row offered for dragging and answers with accept, so a test can also play the row
// that declines. The using line makes endDragging() callable from the tests.
class RecordingDragger : public ItemViewDragger {
public:
    using ItemViewDragger::ItemViewDragger;
    bool accept = true;
    std::vector<ItemView*> started;
    using ItemViewDragger::endDragging;

protected:
    bool startDragging(ItemView& item) override {
        started.push_back(&item);
        return accept;
    }
};

class ItemViewDraggerTest : public ListAdapterTest {
protected:
    // The adapter is built here rather than by make(), since the dragger is passed along with the
    // config and that can be set just once.
    void SetUp() override {
        ListAdapterTest::SetUp();
        dragger = std::make_shared<RecordingDragger>();  // its threshold comes from the screen set up now
        sheet(R"(<Style name="TestRow" backgroundColor="#eeeeee"/>)");
        load();
        adapter = std::make_shared<ListAdapter>(*inflater);
        adapter->setConfig(ListConfig(testRowClass()), dragger);
        adapter->setItems(items({"a", "b", "c"}));
        attach();
        frames(2);
        ASSERT_GT(list->numChildren(), 0u);
        first = list->getViewAt(0);
        // Taken in stage coordinates, because that is what the pointer calls expect; the press
        // lands in the middle of the first row.
        auto b = first->renderedView()->getBounds(stage.get());
        start = {b.x + b.width / 2, b.y + b.height / 2};
    }
    // Some tests end with the pointer still down. The active tracker is shared, so it is cleared
    // here lest the next test start with a press in progress.
    void TearDown() override {
        ::ui::interaction::ButtonTracker::clearActiveTracker();
        ListAdapterTest::TearDown();
    }
    // True when the list has a swipe manager and it is disabled, which is how a running drag keeps
    // the list from scrolling.
    bool listStill() { return list->swipeManager() && list->swipeManager()->disabled(); }

    std::shared_ptr<RecordingDragger> dragger;
    ::ui::view::ViewPtr first;
    platform::Point start;
};

// At 10 pixels a millimetre the threshold is 10. A move of 9 starts nothing and one of 10 does, so
// reaching the threshold is enough. The drag then holds the list still until endDragging().
TEST_F(ItemViewDraggerTest, TravelOfAMillimetreAcrossTheListStartsADrag) {
    EXPECT_EQ(dragger->dragThreshold(), 10);
    stage->pointerDown(start.x, start.y);
    EXPECT_TRUE(dragger->isWatching());
    stage->pointerMove(start.x + 9, start.y);
    frames(1);
    EXPECT_TRUE(dragger->started.empty());
    stage->pointerMove(start.x + 10, start.y);
    frames(1);
    ASSERT_EQ(dragger->started.size(), 1u);
    EXPECT_EQ(dragger->started[0], first.get());
    EXPECT_TRUE(listStill());
    dragger->endDragging();
    EXPECT_FALSE(listStill());
}

// Nothing has started after 450 ms and the drag is there after 550, which brackets the half second
// without resting on the exact frame.
TEST_F(ItemViewDraggerTest, AHeldPressStartsADragAfterHalfASecond) {
    stage->pointerDown(start.x, start.y);
    platform::FrameLoop::main().advance(450);
    EXPECT_TRUE(dragger->started.empty());
    platform::FrameLoop::main().advance(100);
    EXPECT_EQ(dragger->started.size(), 1u);
}

// The release ends the watch for travel as well as for the held press: a full second later no row
// has been offered.
TEST_F(ItemViewDraggerTest, AReleaseEndsTheWatch) {
    stage->pointerDown(start.x, start.y);
    stage->pointerUp(start.x, start.y);
    EXPECT_FALSE(dragger->isWatching());
    platform::FrameLoop::main().advance(1000);
    EXPECT_TRUE(dragger->started.empty());
}

// The row is offered once, but since it declines, no drag begins and the list keeps its scrolling.
TEST_F(ItemViewDraggerTest, ADeclinedRowLeavesTheListFree) {
    dragger->accept = false;
    stage->pointerDown(start.x, start.y);
    platform::FrameLoop::main().advance(600);
    EXPECT_EQ(dragger->started.size(), 1u);
    EXPECT_FALSE(listStill());
}

// A list of 320 by 400 with 40 rows of 20 pixels, dragging with auto-scroll:
// the strips are 40 pixels deep.
class DragAutoScrollTest : public ListAdapterTest {
protected:
    // The 40 rows make 800 pixels of content in a list of 400, which leaves room to scroll. The
    // drag is already running when each test begins.
    void SetUp() override {
        ListAdapterTest::SetUp();
        dragger = std::make_shared<RecordingDragger>(true);
        sheet(R"(<Style name="TestRow" backgroundColor="#eeeeee"/>)");
        load();
        adapter = std::make_shared<ListAdapter>(*inflater);
        adapter->setConfig(ListConfig(testRowClass()), dragger);
        auto many = std::make_shared<ItemList>();
        for (int i = 0; i < 40; ++i) many->emplace_back(i);
        adapter->setItems(many);
        attach();
        frames(2);
        // At 50 the press lies below the start strip, which ends at 40, so holding it does not
        // scroll.
        stage->pointerDown(100, 50);
        advance(600);  // held: the drag starts
        ASSERT_EQ(dragger->started.size(), 1u);
    }
    void TearDown() override {
        stage->pointerUp(100, 50);
        ::ui::interaction::ButtonTracker::clearActiveTracker();
        ListAdapterTest::TearDown();
    }
    int position() { return list->swipeManager()->scrollPosition(); }

    std::shared_ptr<RecordingDragger> dragger;
};

// A tenth of the height of 400 gives strips 40 deep; the end one starts at 400 - 40 = 360 and both
// span the full width.
TEST_F(DragAutoScrollTest, TheStripsAreATenthOfTheListDeepAlongItsEnds) {
    const auto* scroll = dragger->autoScroll();
    ASSERT_TRUE(scroll);
    EXPECT_EQ(scroll->range(), 40);
    EXPECT_EQ(scroll->startStrip(), platform::Rectangle(0, 0, 320, 40));
    EXPECT_EQ(scroll->endStrip(), platform::Rectangle(0, 360, 320, 40));
}

TEST_F(DragAutoScrollTest, DeepInTheEndStripAQuarterOfTheDepthPerFrame) {
    stage->pointerMove(100, 396);  // 36 deep: 9 a frame, the first at once
    // The end strip starts at 360, so 396 is 36 deep and 36 / 4 = 9. This step comes with the move
    // itself; two frames more make 27.
    EXPECT_EQ(position(), 9);
    frames(2);
    EXPECT_EQ(position(), 27);
    stage->pointerMove(100, 361);  // 1 deep: the least step
    frames(1);
    // A quarter of 1 would be no movement, so the least step of 5 applies: 27 + 5 = 32.
    EXPECT_EQ(position(), 32);
    stage->pointerMove(100, 200);  // out of the strips: still
    frames(3);
    EXPECT_EQ(position(), 32);
    EXPECT_FALSE(dragger->autoScroll()->isScrolling());
}

// The distance scrolled down is read rather than predicted, and later positions are compared with
// it.
TEST_F(DragAutoScrollTest, TheStartStripScrollsBackAndEndDraggingStopsIt) {
    stage->pointerMove(100, 399);
    frames(4);
    const int down = position();
    ASSERT_GT(down, 0);
    stage->pointerMove(100, 20);  // 20 deep from the top band's bottom edge: 5 a frame
    EXPECT_EQ(position(), down);  // the running scroll turns round at its next frame
    frames(1);
    // The start strip ends at 40, so 20 is 20 deep and gives 20 / 4 = 5, now towards the start.
    EXPECT_EQ(position(), down - 5);
    dragger->endDragging();
    frames(3);
    EXPECT_EQ(position(), down - 5);
    EXPECT_EQ(dragger->autoScroll()->direction(), DragAutoScroll::NONE);
    stage->pointerMove(100, 399);  // disarmed: no more scrolling
    frames(2);
    EXPECT_EQ(position(), down - 5);
}

}  // namespace
}  // namespace mobile::ui::view
