/*
 * Drives a drop-down field and the list it opens on a 320 by 480 stage, with small layouts written
 * by the fixture. place() inflates the screen and gives the menu its adapter and options, open()
 * emits the field button's click, and pick() emits the adapter's item click for a row; the menu
 * answers through selectionChanged, which the fixture counts in `changes`. Opening and closing are
 * animated, so a test has to run frames, and mostly finishTransitions() too, before it reads
 * geometry or a new selection.
 */
#include "mobile/ui/components/DropDownMenu.h"

#include <gtest/gtest.h>

#include "mobile/ui/dialogues/IBackKeyController.h"
#include "mobile/ui/view/InflaterFixture.h"
#include "platform/display/Stage.h"
#include "ui/controls/TextInput.h"
#include "ui/interaction/ButtonTracker.h"
#include "ui/view/ListView.h"

namespace mobile::ui::components {
namespace {

using Item = ::ui::view::AdapterItem;

// Adds no behaviour to ItemView; it gives the rows a class of their own, which can be registered
// under its own layout and style name.
class OptionRow : public view::ItemView {
public:
    using ItemView::ItemView;
};

// The static reference makes the registration run once per process, however many tests ask for the
// class. The name registered here must stay the same as that of the row's layout file and style in
// SetUp().
const view::ViewClass& optionRowClass() {
    static const view::ViewClass& c = view::ClassRegistry::shared().define<OptionRow>(
        "DropDownTestRow", &view::ClassRegistry::shared().of<view::ItemView>(), view::LayoutKind::Plain,
        [](auto layout, auto style) { return std::make_shared<OptionRow>(layout, style); });
    return c;
}

// An option that is an object and not a plain string: its text comes from getStringValue().
class Named : public ::ui::localization::IReadable {
public:
    explicit Named(std::string text) : text_(std::move(text)) {}
    std::optional<std::string> getStringValue() const override { return text_; }

private:
    std::string text_;
};

// Builds a new list at each call, so no test shares rows with another. No texts give an empty
// list, not a null pointer, which the test without rows relies on.
view::ItemListPtr options(std::initializer_list<const char*> texts) {
    auto list = std::make_shared<view::ItemList>();
    for (const char* t : texts) list->emplace_back(std::string(t));
    return list;
}

// A 320 by 480 screen with one menu 200 wide and 40 high at (20, top); the
// list's panel has 5 pixels of padding above and below, rows are 30 high.
class DropDownMenuTest : public test::InflaterTest {
protected:
    void SetUp() override {
        InflaterTest::SetUp();
        startEngine(320, 480);
        dialogues::Dialogue::setBackKeyController(keys);
        sheet(R"(<Style name="DropDownMenu" alpha="1"/><Style name="DropDownMenu:disabled" alpha="0.5"/>)"
              R"(<Style name="DropDownMenu:invalid" alpha="0.8"/>)"
              R"(<Style name="Hit" backgroundColor="#000000" backgroundAlpha="0"/>)"
              R"(<Style name="DropDownTestRow" backgroundColor="#eeeeee"/>)");
        // The ids match the view members that the tests reach through the menu. The button fills
        // the whole field, so a tap anywhere on it counts as a click.
        write("layout/phone/DropDownMenu.xml",
              R"(<ViewContainer width="200" height="40"><TextView id="labelSmallView"/><TextView id="labelView"/>)"
              R"(<TextView id="textView"/><Button id="listButton" style="Hit" width="fill_available" height="fill_available"/>)"
              R"(</ViewContainer>)");
        // The numbers here decide the geometry the tests expect: three rows of 30 and twice 5 of
        // padding make a panel of 100, well below the maximum height of 200.
        write("layout/phone/DropDownList.xml",
              R"(<ViewContainer width="fill_available" height="fill_available">)"
              R"(<Button id="closeButton" style="Hit" width="fill_available" height="fill_available"/>)"
              R"(<PopUpPanel id="listContainer" padding="5,0" maxHeight="200" marginTop="0"/></ViewContainer>)");
        write("layout/phone/DropDownTestRow.xml", R"(<ViewContainer width="fill_available" height="30"/>)");
        components = {&view::ClassRegistry::shared().of<DropDownMenu>()};
        load();
    }
    // The button tracker and the back key controller are set through static calls and would carry
    // over into the next test, so both are cleared here. The menu is disposed before the base
    // fixture is torn down.
    void TearDown() override {
        ::ui::interaction::ButtonTracker::clearActiveTracker();
        if (menu) menu->dispose();
        menu.reset();
        dialogues::Dialogue::setBackKeyController(nullptr);
        InflaterTest::TearDown();
    }
    // The menu on the screen at (20, top), with an adapter of `items`.
    void place(int top, view::ItemListPtr items = options({"red", "green", "blue"})) {
        // The position is part of the layout text, so the file is written for each call and load()
        // has to run again before the screen is inflated.
        write("layout/phone/MenuScreen.xml",
              R"(<ViewContainer width="fill_available" height="fill_available"><DropDownMenu marginLeft="20" marginTop=")" +
                  std::to_string(top) + R"("/></ViewContainer>)");
        load();
        auto screenView = std::dynamic_pointer_cast<::ui::view::ViewContainer>(inflater->inflateResource("MenuScreen"));
        menu = std::dynamic_pointer_cast<DropDownMenu>(screenView->getViewAt(0));
        ASSERT_TRUE(menu);
        adapter = std::make_shared<view::ListAdapter>(*inflater);
        adapter->setConfig(view::ListConfig(optionRowClass()));
        menu->setAdapter(adapter);
        menu->setOptions(std::move(items));
        // Connected after setOptions(), so `changes` counts just what the test itself does from
        // here on.
        menu->selectionChanged().connect([this](DropDownMenu*) { ++changes; });
        engine().addContentViewAt(screenView);
        frames(2);
    }
    // Returns with the opening transition still under way; a caller that needs the final position
    // or a visible list calls finishTransitions() next. The result is null if the menu opened no
    // list.
    std::shared_ptr<DropDownList> open() {
        menu->listButton->clicked()->emit(menu->listButton.get());
        frames(2);
        return menu->openedList();
    }
    void finishTransitions() { advance(1000); }
    // Stands for a tap on the row with this zero-based index, and may be called while the list is
    // still opening. It runs the closing transition to its end, so the selection can be read right
    // after it.
    void pick(const std::shared_ptr<DropDownList>& list, int row) {
        auto view = std::dynamic_pointer_cast<view::ItemView>(list->listView()->getViewAt(row));
        ASSERT_TRUE(view);
        adapter->itemClicked().emit(view.get());
        finishTransitions();
    }
    // The field has two looks: with a choice, the small label and the value show and the large
    // label is hidden; without one, the large label shows alone. This method and the next check
    // all three views, so a mixture satisfies neither.
    bool showsChoice() const {
        return !menu->labelView->visible() && menu->labelSmallView->visible() && menu->textView->visible();
    }
    bool showsCaptionOnly() const {
        return menu->labelView->visible() && !menu->labelSmallView->visible() && !menu->textView->visible();
    }

    std::shared_ptr<dialogues::BackKeyHandlers> keys = std::make_shared<dialogues::BackKeyHandlers>();
    std::shared_ptr<DropDownMenu> menu;
    std::shared_ptr<view::ListAdapter> adapter;
    int changes = 0;
};

TEST_F(DropDownMenuTest, SetOptionsWithASelectionShowsItSilently) {
    place(100);
    EXPECT_TRUE(showsCaptionOnly());
    // A selection handed over together with the options is shown but not announced, whereas
    // setSelection() does raise the count.
    menu->setOptions(options({"red", "green"}), Item("green"));
    EXPECT_TRUE(showsChoice());
    EXPECT_EQ(menu->textView->text(), "green");
    EXPECT_EQ(menu->selection(), Item("green"));
    EXPECT_EQ(changes, 0);
}

TEST_F(DropDownMenuTest, ChoosingFromTheListDispatchesOnlyForAChange) {
    place(100);
    menu->setOptions(options({"red", "green", "blue"}), Item("green"));
    // Row 1 is the current "green", so the count stays 0; row 2 is "blue" and raises it to 1.
    pick(open(), 1);  // green again
    EXPECT_EQ(changes, 0);
    pick(open(), 2);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(menu->selection(), Item("blue"));
    EXPECT_EQ(menu->textView->text(), "blue");
}

TEST_F(DropDownMenuTest, TheClearOptionEmptiesTheFieldOnce) {
    place(100, options({"none", "red", "green"}));
    // The clear option is an ordinary row that the menu recognises by its value. Selecting "red"
    // makes the count 1; choosing row 0 makes it 2 and leaves no selection at all, not "none" as
    // the selected item. Announcing the clearing twice would give 3.
    menu->setClearData(Item("none"));
    menu->setSelection(Item("red"));
    EXPECT_EQ(changes, 1);
    pick(open(), 0);
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(menu->selection().isNone());
    EXPECT_TRUE(showsCaptionOnly());
}

TEST_F(DropDownMenuTest, DismissalWithoutDataChangesNothing) {
    place(100);
    menu->setSelection(Item("red"));
    // setSelection() has just announced "red"; the count restarts so that it covers the two
    // dismissals alone.
    changes = 0;
    auto list = open();
    list->closeButton->clicked()->emit(list->closeButton.get());
    finishTransitions();
    EXPECT_EQ(menu->selection(), Item("red"));
    list = open();
    // An open list has one back key handler registered. It must be gone once the list is disposed,
    // hence the size of 0 below.
    ASSERT_EQ(keys->size(), 1u);
    EXPECT_TRUE(keys->pressBackKey());  // cancelable: the back key closes the list
    finishTransitions();
    EXPECT_TRUE(list->disposed());
    EXPECT_EQ(keys->size(), 0u);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(list->listView(), nullptr);
    EXPECT_FALSE(adapter->items()->empty());  // the adapter outlives its lists
}

TEST_F(DropDownMenuTest, NearTheTopTheFirstRowLiesOverTheField) {
    place(100);
    auto list = open();
    finishTransitions();
    auto panel = list->listContainer->renderedView();
    ASSERT_TRUE(panel);
    // The panel starts a top padding above the field, exactly as wide as it.
    EXPECT_EQ(panel->x(), 20);
    // 100 - 5 = 95, which puts the top of the first row at 100, level with the field.
    EXPECT_EQ(panel->y(), 95);
    EXPECT_EQ(list->listContainer->frame().width(), 200);
    EXPECT_EQ(list->listContainer->frame().height(), 100);  // 3 rows and the padding
    // Later layouts leave it there.
    EXPECT_EQ(list->listContainer->layoutParams()->margin->top, 95);
    EXPECT_EQ(list->listContainer->layoutParams()->margin->left, 20);
}

TEST_F(DropDownMenuTest, AtTheBottomTheListMovesUpAPaddingAboveTheScreensEnd) {
    place(420);
    auto list = open();
    finishTransitions();
    auto panel = list->listContainer->renderedView();
    ASSERT_TRUE(panel);
    // Placed as in the test above, the panel would run from 415 to 515 and leave the 480-high
    // screen. It is moved up to 480 - 5 - 100 = 375 and ends at 475.
    EXPECT_EQ(panel->y(), 480 - 5 - 100);
    EXPECT_EQ(panel->x(), 20);
}

TEST_F(DropDownMenuTest, TheTransitionsHoldTheLockAndShowTheListAtTheEnd) {
    place(100);
    auto list = open();
    // The list itself is the key under which the engine holds the lock. While it is held the rows
    // are hidden; they show once the transition is over and the panel's vertical scale is back at
    // 1.
    EXPECT_TRUE(engine().isTransitionLock(list.get()));
    EXPECT_FALSE(list->listView()->renderedView()->visible());
    finishTransitions();
    EXPECT_FALSE(engine().isTransitionLock(list.get()));
    EXPECT_TRUE(list->listView()->renderedView()->visible());
    EXPECT_DOUBLE_EQ(list->listContainer->renderedView()->scaleY(), 1);
}

TEST_F(DropDownMenuTest, TappingTheFieldAndThenARowChoosesIt) {
    place(100);
    // The field covers x from 20 to 220 and y from 100 to 140, so this is its centre. Unlike
    // open(), the tap goes through the stage and so also tests that the button can be hit.
    stage->pointerDown(120, 120);
    stage->pointerUp(120, 120);
    frames(2);
    finishTransitions();
    ASSERT_TRUE(menu->openedList());
    EXPECT_TRUE(menu->openedList()->isShowing());
    stage->pointerDown(120, 145);  // the second row: 30 high under 5 of padding from 95
    stage->pointerUp(120, 145);
    finishTransitions();
    EXPECT_EQ(menu->selection(), Item("green"));
    EXPECT_EQ(changes, 1);
    // The menu still returns its last list after closing it, so a closed list is recognised by
    // disposed(), not by a null pointer.
    EXPECT_TRUE(menu->openedList()->disposed());
}

// A form of two text fields with the menu between them, whose fields take
// input only while the form is the top view (as a form screen's do): the
// address field typed into, the list opened and typed at, then a tap on the
// post code field beside the open list. The tap closes the list and gives
// the post code field the focus; what is typed next goes there alone.
TEST_F(DropDownMenuTest, ATapOnAnotherFieldBesideTheOpenListClosesItAndTheTypingGoesToThatField) {
    write("layout/phone/TextInput.xml",
          R"(<TextInput width="fill_available" height="9mm"><TextView id="labelView"/><TextView id="labelSmallView"/>)"
          R"(<TextView id="textView" width="fill_available"/>)"
          R"(<Button id="focusButton" style="Hit" width="fill_available" height="fill_available"/></TextInput>)");
    write("layout/phone/FormScreen.xml",
          R"(<ViewContainer width="fill_available" height="fill_available"><TextInput marginTop="0"/>)"
          R"(<DropDownMenu marginLeft="20" marginTop="100"/><TextInput marginTop="300"/></ViewContainer>)");
    // These layouts were written after SetUp() had loaded the others, so a second load is needed
    // before the form can be inflated.
    load();
    auto form = std::dynamic_pointer_cast<::ui::view::ViewContainer>(inflater->inflateResource("FormScreen"));
    ASSERT_TRUE(form);
    auto address = std::dynamic_pointer_cast<::ui::controls::TextInput>(form->getViewAt(0));
    menu = std::dynamic_pointer_cast<DropDownMenu>(form->getViewAt(1));
    auto postCode = std::dynamic_pointer_cast<::ui::controls::TextInput>(form->getViewAt(2));
    ASSERT_TRUE(address && menu && postCode);
    adapter = std::make_shared<view::ListAdapter>(*inflater);
    adapter->setConfig(view::ListConfig(optionRowClass()));
    menu->setAdapter(adapter);
    menu->setOptions(options({"Australia", "New Zealand"}));
    // Connected before the form is added, so the handler hears the form become the top view and
    // enables both fields; with the list on top it disables them. It captures the form and the
    // fields by reference and is declared after them, so it is destroyed first.
    platform::ScopedConnection formOnTop(engine().topViewChanged().connect([&](::ui::view::View* top) {
        address->setInteractionEnabled(top == form.get());
        postCode->setInteractionEnabled(top == form.get());
    }));
    engine().addContentViewAt(form);
    frames(2);
    ASSERT_TRUE(address->interactionEnabled());
    // Carries a tap through to a settled state, with frames on both sides of the transition, so
    // the next step does not meet a list that is half open or half closed.
    const auto tap = [&](double x, double y) {
        stage->pointerDown(x, y);
        stage->pointerUp(x, y);
        frames(2);
        finishTransitions();
        frames(2);
    };

    // Both taps on text fields land 45 below the field's own top margin: 45 for the address at 0,
    // and 345 for the post code at 300.
    tap(160, 45);
    ASSERT_TRUE(address->focused());
    stage->textInput("9 Test Road");
    tap(120, 120);
    ASSERT_TRUE(menu->openedList() && menu->openedList()->isShowing());
    stage->textInput("QQ");  // at the list: no field takes it
    tap(160, 345);
    EXPECT_TRUE(menu->openedList()->disposed()) << "the tap closed the list";
    EXPECT_TRUE(postCode->focused());
    EXPECT_FALSE(address->focused());
    stage->textInput("2000");
    // Stray typing would show here: an address field that still took input would have gained the
    // "QQ" or the "2000".
    EXPECT_EQ(address->text(), "9 Test Road");
    EXPECT_EQ(postCode->text(), "2000");
    EXPECT_TRUE(menu->selection().isNone()) << "the tap beside the list chose nothing";
}

TEST_F(DropDownMenuTest, NoRowsOpensNothing) {
    place(100, options({}));
    // Without rows the click creates no list, so no back key handler may be left behind either.
    EXPECT_EQ(open(), nullptr);
    EXPECT_EQ(keys->size(), 0u);
}

TEST_F(DropDownMenuTest, DisplayDataAlwaysDispatches) {
    place(100);
    // The second argument is the text to show in place of the item's own, so the field reads
    // "birthDate" and not the date. An empty item clears the field and is announced as well.
    menu->setDisplayData(Item("12 May 1990"), std::string("birthDate"));
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(showsChoice());
    EXPECT_EQ(menu->textView->text(), "birthDate");
    menu->setDisplayData(Item());
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(showsCaptionOnly());
}

TEST_F(DropDownMenuTest, AnObjectOptionShowsItsOwnText) {
    auto rose = std::make_shared<Named>("Rose");
    auto items = std::make_shared<view::ItemList>(view::ItemList{Item(rose)});
    place(100, items);
    // The item wraps the same object as the one in the list; the field shows the string that
    // object returns.
    menu->setSelection(Item(rose));
    EXPECT_EQ(menu->textView->text(), "Rose");
}

TEST_F(DropDownMenuTest, DisablingTakesTheButtonAndTheState) {
    place(100);
    // Disabling reaches two places: the button, which stops taking clicks, and the menu's state,
    // whose name is the suffix of the "DropDownMenu:disabled" style. Enabling has to undo both.
    menu->setDisabled(true);
    EXPECT_TRUE(menu->listButton->disabled());
    EXPECT_EQ(menu->currentState(), "disabled");
    menu->setDisabled(false);
    EXPECT_FALSE(menu->listButton->disabled());
    EXPECT_EQ(menu->currentState(), "");
}

}  // namespace
}  // namespace mobile::ui::components
