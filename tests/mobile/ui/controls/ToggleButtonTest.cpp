/*
 * Taps toggle and radio buttons on a test stage and checks their selection, the view that
 * represents it and the order of their signals. shown() builds either type with both state views
 * and connects handlers that append to one shared log, so the order across different signals can
 * be compared. Touches need rendered bounds, so shown() runs frames before it returns.
 */
#include "mobile/ui/controls/ToggleButton.h"

#include <gtest/gtest.h>

#include "ui/UITestSupport.h"
#include "ui/interaction/ButtonTracker.h"

namespace mobile::ui::controls {
namespace {

using ::ui::controls::BaseControl;

class ToggleButtonTest : public ui_test::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        startEngine(320, 480);
    }
    // Drops a press still being tracked, so that a test which ended between down and up leaves
    // nothing for the next one.
    void TearDown() override {
        ::ui::interaction::ButtonTracker::clearActiveTracker();
        UITest::TearDown();
    }
    // A 100 x 50 toggle with its selectedView and defaultView, shown and initialised.
    template <class T>
    std::shared_ptr<T> shown() {
        // A drawn background, so that the toggle takes touches.
        auto style = std::make_shared<::ui::style::Style>();
        style->backgroundColor = 0x336699;
        auto toggle = std::make_shared<T>(ui_test::fixedLayout(100, 50), style);
        // Both state views are assigned and added before init(), and neither has a style, so just
        // the toggle itself is drawn.
        toggle->selectedView = std::make_shared<::ui::view::View>(ui_test::fixedLayout(10, 10), nullptr);
        toggle->addView(toggle->selectedView);
        toggle->defaultView = std::make_shared<::ui::view::View>(ui_test::fixedLayout(10, 10), nullptr);
        toggle->addView(toggle->defaultView);
        toggle->init();
        engine().addContentViewAt(toggle);
        frames(2);
        // Connected last, so the log starts empty for the test. pressedChanged reports the press
        // and its end alike.
        toggle->pressedChanged().connect([this](BaseControl*) { log.push_back("pressed"); });
        toggle->selectedChanged().connect([this](BaseControl*) { log.push_back("selected"); });
        toggle->clicked()->connect([this](BaseControl*) { log.push_back("clicked"); });
        return toggle;
    }
    // The middle of the toggle on the stage.
    platform::Point middle(const ::ui::view::View& v) {
        auto b = v.renderedView()->getBounds(stage.get());
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    void tap(const ::ui::view::View& v) {
        auto p = middle(v);
        stage->pointerDown(p.x, p.y);
        stage->pointerUp(p.x, p.y);
    }
    std::vector<std::string> log;
};

TEST_F(ToggleButtonTest, ATapFlipsTheSelectionBeforePressedAndClicked) {
    auto toggle = shown<ToggleButton>();
    EXPECT_FALSE(toggle->selectedView->visible());
    tap(*toggle);
    EXPECT_TRUE(toggle->selected());
    EXPECT_TRUE(toggle->selectedView->visible());
    // The first "pressed" is the finger going down. The other three come at the release, where
    // selected() has already flipped when the handlers for the release and the click run.
    EXPECT_EQ(log, (std::vector<std::string>{"pressed", "selected", "pressed", "clicked"}));
    tap(*toggle);
    EXPECT_FALSE(toggle->selected());
    EXPECT_FALSE(toggle->selectedView->visible());
}

// The style's "disabled" state replaces "selected", so the two views
// tell the selection apart also while disabled.
TEST_F(ToggleButtonTest, TheSelectedOrTheDefaultViewShowsAlsoWhileDisabled) {
    auto toggle = shown<ToggleButton>();
    const struct {
        bool selected;
        // The last case follows {true, true}, so its setSelected(false) runs while the toggle is
        // still disabled; the views have to follow even then.
        bool disabled;
    } cases[] = {{false, false}, {true, false}, {true, true}, {false, true}};
    for (const auto& c : cases) {
        // The cases share the same two expectations, so the trace names the one that failed.
        SCOPED_TRACE(std::string(c.selected ? "selected" : "not selected") + (c.disabled ? ", disabled" : ""));
        toggle->setSelected(c.selected);
        toggle->setDisabled(c.disabled);
        EXPECT_EQ(toggle->selectedView->visible(), c.selected);
        EXPECT_EQ(toggle->defaultView->visible(), !c.selected);
    }
    // The loop ends with the toggle disabled and not selected, so a tap that got through would
    // show as selected.
    tap(*toggle);
    EXPECT_FALSE(toggle->selected()) << "a disabled toggle takes no tap";
}

TEST_F(ToggleButtonTest, AFingerLeavingTheToggleChangesNothing) {
    auto toggle = shown<ToggleButton>();
    auto p = middle(*toggle);
    stage->pointerDown(p.x, p.y);
    // The move leaves the toggle with the finger still down. The log gets one "pressed" for the
    // press and one for its end, but neither "selected" nor "clicked".
    stage->pointerMove(250, 400);
    stage->pointerUp(250, 400);
    EXPECT_FALSE(toggle->selected());
    EXPECT_EQ(log, (std::vector<std::string>{"pressed", "pressed"}));
}

TEST_F(ToggleButtonTest, ARadioButtonStaysSelectedWhenTapped) {
    auto radio = shown<RadioButton>();
    // Two taps, because a plain toggle would be back to unselected after the second.
    tap(*radio);
    tap(*radio);
    EXPECT_TRUE(radio->selected());
    radio->setSelected(false);  // code may deselect it
    EXPECT_FALSE(radio->selectedView->visible());
}

}  // namespace
}  // namespace mobile::ui::controls
