/*
 * Selects tabs of a TabMenu by key, from code and by taps, and checks which buttons end up
 * selected. Selection belongs to the key and not to a single tab, so tabs with equal data are
 * selected together. Taps are announced through selectionChanged, counted in changes, while init()
 * and setSelection() stay silent. No stage is needed, because taps are emitted on the buttons
 * directly.
 */
#include "mobile/ui/controls/TabMenu.h"

#include <gtest/gtest.h>

#include "mobile/ui/controls/Button.h"
#include "ui/layout/LinearLayout.h"

namespace mobile::ui::controls {
namespace {

using Item = TabMenu::Item;

class TabMenuTest : public ::testing::Test {
protected:
    TabMenuTest() : menu(std::make_shared<TabMenu>(std::make_shared<::ui::layout::LinearLayout>(), nullptr)) {
        // "books" appears twice, at indexes 1 and 3, so that selecting by key and looking up one
        // tab give different results.
        for (const char* key : {"prints", "books", "cards", "books"}) {
            auto tab = std::make_shared<Button>();
            tab->data = Item(std::string(key));
            menu->addView(tab);
        }
        menu->selectionChanged().connect([this](TabMenu*) { ++changes; });
    }
    Button& tab(int i) { return dynamic_cast<Button&>(*menu->getViewAt(i)); }
    // Emits clicked without a pointer, so hit testing is bypassed and even a hidden tab gets its
    // tap.
    void tap(int i) { tab(i).clicked()->emit(&tab(i)); }
    std::string selectedTabs() {
        std::string s;
        for (unsigned i = 0; i < menu->numChildren(); ++i) s += tab(i).selected() ? 'x' : '.';
        return s;
    }

    std::shared_ptr<TabMenu> menu;
    int changes = 0;
};

TEST_F(TabMenuTest, InitSelectsEveryTabOfTheKeyAndRemembersTheFirst) {
    menu->init(Item(std::string("books")));
    EXPECT_EQ(selectedTabs(), ".x.x");
    EXPECT_EQ(menu->selection(), Item(std::string("books")));
    EXPECT_EQ(menu->getTab(Item(std::string("books"))), &tab(3));  // searched from the end
    EXPECT_EQ(changes, 0);
}

TEST_F(TabMenuTest, ATapSelectsAndTells) {
    menu->init(Item(std::string("prints")));
    tap(2);
    EXPECT_EQ(selectedTabs(), "..x.");
    EXPECT_EQ(changes, 1);
    tap(2);  // the selected tab again: nothing without deselectEnabled
    EXPECT_EQ(changes, 1);
    menu->deselectEnabled = true;
    tap(2);
    EXPECT_EQ(selectedTabs(), "....");
    EXPECT_TRUE(menu->selection().isNone());
    EXPECT_EQ(changes, 2);
}

TEST_F(TabMenuTest, AValidatorMayKeepTheSelection) {
    menu->init(Item(std::string("prints")));
    // Returning false vetoes the change: the old tab stays selected and nothing is announced.
    menu->onValidateSelectionChange = [](const Item& data) { return data != Item(std::string("cards")); };
    tap(2);
    EXPECT_EQ(selectedTabs(), "x...");
    EXPECT_EQ(changes, 0);
}

TEST_F(TabMenuTest, InvalidTabsAreHiddenAndUntappable) {
    // The second argument lists the valid items. "books" is missing from it, so its tabs are
    // hidden and its key cannot be selected.
    menu->init(Item(std::string("cards")), std::vector<Item>{Item(std::string("prints")), Item(std::string("cards"))});
    EXPECT_FALSE(tab(1).visible());
    EXPECT_TRUE(tab(0).visible());
    // The click does arrive at the hidden tab, so it is the menu that has to ignore it.
    tap(1);
    EXPECT_EQ(selectedTabs(), "..x.");
    menu->setSelection(Item(std::string("books")));  // not valid: no selection
    EXPECT_EQ(selectedTabs(), "....");
    EXPECT_EQ(changes, 0);
}

TEST_F(TabMenuTest, CodeSettingTheSelectionTellsNobody) {
    // An empty Item stands for no selection, both here and when it is set again below.
    menu->init(Item());
    menu->setSelection(Item(std::string("cards")));
    EXPECT_EQ(selectedTabs(), "..x.");
    menu->setSelection(Item());
    EXPECT_EQ(selectedTabs(), "....");
    EXPECT_EQ(changes, 0);
}

}  // namespace
}  // namespace mobile::ui::controls
