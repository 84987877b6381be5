/*
 * Tests how an inflated SearchTextInput decides when to announce a search, and which of its icon
 * and clear button is showing. Edits wait for a quiet second on the virtual clock, while clearing
 * announces at once and cancels the waiting search. The fixture counts announcements in searches.
 */
#include "mobile/ui/components/SearchTextInput.h"

#include <gtest/gtest.h>

#include "mobile/ui/AppInflaterTest.h"

namespace mobile::ui::components {
namespace {

class SearchTextInputTest : public test::AppInflaterTest {
protected:
    void SetUp() override {
        AppInflaterTest::SetUp();
        search = inflater->inflate<SearchTextInput>();
        engine().addContentViewAt(search);
        frames(2);
        search->inputChanged().connect([this](SearchTextInput*) { ++searches; });
    }
    void TearDown() override {
        search.reset();
        AppInflaterTest::TearDown();
    }
    // Appends the text and emits the field's inputChanged by hand, since no key events are sent.
    void type(const std::string& text) {
        search->textInput->setText(search->textInput->text() + text);
        search->textInput->inputChanged().emit(search->textInput.get());
    }

    std::shared_ptr<SearchTextInput> search;
    int searches = 0;
};

TEST_F(SearchTextInputTest, ARunOfEditsSearchesOnceASecondAfterTheLast) {
    ASSERT_TRUE(search->textInput && search->searchIcon && search->clearButton);
    EXPECT_FALSE(search->clearButton->visible());
    type("r");
    platform::FrameLoop::main().advance(300);
    type("o");
    platform::FrameLoop::main().advance(300);
    type("s");
    EXPECT_TRUE(search->clearButton->visible());
    EXPECT_FALSE(search->searchIcon->visible());
    // The edits fall at 0, 300 and 600 ms and each restarts the wait, so the search is due at 1600
    // ms: 999 more stops at 1599, and the next 2 pass it.
    platform::FrameLoop::main().advance(999);
    EXPECT_EQ(searches, 0);
    platform::FrameLoop::main().advance(2);
    EXPECT_EQ(searches, 1);
    platform::FrameLoop::main().advance(3000);
    EXPECT_EQ(searches, 1);
}

TEST_F(SearchTextInputTest, ClearingSearchesAtOnceAndDropsThePendingSearch) {
    type("rose");
    search->clearButton->clicked()->emit(search->clearButton.get());
    EXPECT_EQ(searches, 1);
    EXPECT_EQ(search->textInput->text(), "");
    EXPECT_FALSE(search->clearButton->visible());
    EXPECT_TRUE(search->searchIcon->visible());
    // Long enough for the search that typing "rose" had scheduled; the count would reach 2 if
    // clearing had left it pending.
    platform::FrameLoop::main().advance(2000);
    EXPECT_EQ(searches, 1);
}

TEST_F(SearchTextInputTest, AHiddenSearchTakesNoText) {
    search->setInteractionEnabled(true);
    EXPECT_TRUE(search->textInput->interactionEnabled());
    // Hiding suspends the field's interaction without forgetting the setting, so showing the view
    // again restores it.
    search->setVisible(false);
    EXPECT_FALSE(search->textInput->interactionEnabled());
    search->setVisible(true);
    EXPECT_TRUE(search->textInput->interactionEnabled());
    search->setInteractionEnabled(false);
    EXPECT_FALSE(search->textInput->interactionEnabled());
}

}  // namespace
}  // namespace mobile::ui::components
