/*
 * Checks where a pop-up menu places its panel beside an anchor view, and that one menu can be
 * shown again after a dismissal. A test calls anchorAt() to put the anchor on a screen, then
 * openAt(), which shows the menu and waits for the transition, and reads the panel's final
 * position and scale.
 */
#include "mobile/ui/components/IconMenu.h"

#include <gtest/gtest.h>

#include "mobile/ui/view/InflaterFixture.h"

namespace mobile::ui::components {
namespace {

// A 320 by 480 screen with a 40-pixel anchor placed by the test, and a menu
// whose content is 100 by 60.
class IconMenuTest : public test::InflaterTest {
protected:
    void SetUp() override {
        InflaterTest::SetUp();
        startEngine(320, 480);
        sheet("");
        write("layout/phone/IconMenu.xml",
              R"(<ViewContainer width="fill_available" height="fill_available">)"
              R"(<Button id="closeButton" width="fill_available" height="fill_available"/>)"
              R"(<PopUpPanel id="contentContainer" marginTop="0"/></ViewContainer>)");
        load();
        menu = inflater->inflate<IconMenu>();
        ASSERT_TRUE(menu);
        // The panel's layout sets no size, so this 100 by 60 content decides it; the expected
        // positions are worked out from these two numbers.
        content = ui_test::probe(100, 60);
        menu->setContent(content);
    }
    void TearDown() override {
        if (menu) menu->dispose();
        menu.reset();
        InflaterTest::TearDown();
    }
    // makeBounds() takes the top first and the left third, so y comes before x; the other two
    // sides stay unset. A second call replaces `anchor` and adds another screen.
    void anchorAt(int x, int y) {
        auto screenView = std::make_shared<::ui::view::ViewContainer>(ui_test::fixedLayout(320, 480), nullptr);
        anchor = ui_test::probe(40, 40);
        anchor->layoutParams()->margin = ::ui::geom::makeBounds(y, ::ui::layout::Layout::MARGIN_NONE, x,
                                                                ::ui::layout::Layout::MARGIN_NONE);
        screenView->addView(anchor);
        engine().addContentViewAt(screenView);
        frames(2);
    }
    // Needs anchorAt() to have run. The panel is returned after the transition, so its position
    // and scale are final.
    platform::DisplayObjectPtr openAt(int side) {
        menu->showContent(*anchor, side);
        frames(2);
        advance(1000);
        return menu->contentContainer->renderedView();
    }

    std::shared_ptr<IconMenu> menu;
    std::shared_ptr<ui_test::ProbeView> content;
    std::shared_ptr<ui_test::ProbeView> anchor;
};

TEST_F(IconMenuTest, AnchoredRightTheRightEdgesMeet) {
    anchorAt(280, 100);
    auto panel = openAt(IconMenu::ANCHOR_RIGHT);
    ASSERT_TRUE(panel);
    // The anchor ends at 280 + 40 = 320, so a panel 100 wide has to start at 220.
    EXPECT_EQ(panel->x(), 320 - 100);
    EXPECT_EQ(panel->y(), 100);
}

TEST_F(IconMenuTest, AnchoredLeftTheLeftEdgesMeet) {
    anchorAt(30, 100);
    auto panel = openAt(IconMenu::ANCHOR_LEFT);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->x(), 30);
    EXPECT_EQ(panel->y(), 100);
}

TEST_F(IconMenuTest, NearTheBottomItOpensUpwards) {
    anchorAt(30, 440);
    auto panel = openAt(IconMenu::ANCHOR_LEFT);
    ASSERT_TRUE(panel);
    // Opened downwards, the panel would end at 440 + 60 = 500, below the screen. The anchor ends
    // at 440 + 40 = 480, so the panel starts at 420.
    EXPECT_EQ(panel->y(), 480 - 60);  // its bottom on the anchor's bottom
    // One pixel less and it still fits below the anchor's top.
    menu->dismiss();
    advance(1000);
    anchorAt(30, 420);
    panel = openAt(IconMenu::ANCHOR_LEFT);
    // 420 + 60 = 480: ending exactly on the screen's edge still counts as fitting.
    EXPECT_EQ(panel->y(), 420);
}

TEST_F(IconMenuTest, ShowsAgainAfterEachDismissalAndEndsAtFullSize) {
    anchorAt(30, 100);
    // The second pass uses the same menu and content, so it fails if the first dismissal disposed
    // them or left the scale or the alpha changed.
    for (int i = 0; i < 2; ++i) {
        auto panel = openAt(IconMenu::ANCHOR_LEFT);
        ASSERT_TRUE(panel);
        EXPECT_FALSE(menu->isTransitioning());
        EXPECT_DOUBLE_EQ(panel->scaleX(), 1);
        EXPECT_DOUBLE_EQ(panel->alpha(), 1);
        EXPECT_TRUE(content->renderedView()->visible());
        menu->closeButton->clicked()->emit(menu->closeButton.get());
        advance(1000);
        EXPECT_TRUE(menu->isDismissed());
        EXPECT_EQ(menu->parent(), nullptr);
    }
}

}  // namespace
}  // namespace mobile::ui::components
