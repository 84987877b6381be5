#include "mobile/ui/components/SearchTextInput.h"

#include <gtest/gtest.h>

#include "mobile/ui/ScopedAppFolder.h"
#include "mobile/ui/ScopedScreen.h"
#include "mobile/ui/layout/IUILayoutStyleProvider.h"
#include "mobile/ui/support/GraphicFileAssets.h"
#include "mobile/ui/view/ToolkitClasses.h"
#include "mobile/ui/view/ViewInflater.h"
#include "ui/UITestSupport.h"
#include "ui/style/TextStyle.h"

namespace mobile::ui::components {
namespace {

class SearchTextInputTest : public ui_test::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        screen = std::make_unique<test::ScopedScreen>(4.5, 4, 5, 160);
        startEngine(432, 576);
        inflater = std::make_unique<view::ViewInflater>(support::GraphicFileAssets::fromApplicationFolder(),
                                                        view::toolkitComponents());
        layout::BrisolaLayoutStyleProvider provider;
        inflater->load(provider.getLayout(), provider.getStyle(std::nullopt));
        search = inflater->inflate<SearchTextInput>();
        engine().addContentViewAt(search);
        frames(2);
        search->inputChanged().connect([this](SearchTextInput*) { ++searches; });
    }
    void TearDown() override {
        search.reset();
        inflater.reset();
        screen.reset();
        auto& d = *::ui::style::TextStyle::DEFAULT_STYLE;
        d.font = "Arial";
        d.size = 14;
        d.color = 0;
        d.leading = 0;
        UITest::TearDown();
    }
    void type(const std::string& text) {
        search->textInput->setText(search->textInput->text() + text);
        search->textInput->inputChanged().emit(search->textInput.get());
    }

    test::ScopedAppFolder app;
    std::unique_ptr<test::ScopedScreen> screen;
    std::unique_ptr<view::ViewInflater> inflater;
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
    platform::FrameLoop::main().advance(2000);
    EXPECT_EQ(searches, 1);
}

TEST_F(SearchTextInputTest, AHiddenSearchTakesNoText) {
    search->setInteractionEnabled(true);
    EXPECT_TRUE(search->textInput->interactionEnabled());
    search->setVisible(false);
    EXPECT_FALSE(search->textInput->interactionEnabled());
    search->setVisible(true);
    EXPECT_TRUE(search->textInput->interactionEnabled());
    search->setInteractionEnabled(false);
    EXPECT_FALSE(search->textInput->interactionEnabled());
}

}  // namespace
}  // namespace mobile::ui::components
