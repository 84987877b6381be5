/*
 * These tests press, drag and release a simulated pointer on real controls and check the resulting
 * state bits, style states, clicks and gestures. A control in button mode owns a tracker that
 * turns pointer events into the pressed bit. That bit picks the style state and is announced
 * through signals, and a normal release then sends the click. At most the one active press is
 * tracked for the whole program, so a test that leaves one open would disturb the next. Repeated
 * clicks and gesture periods run on the test clock, which moves only with advance() or frames().
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/UITestSupport.h"
#include "ui/controls/BaseControl.h"
#include "ui/controls/ControlState.h"
#include "ui/interaction/ButtonClickRepeater.h"
#include "ui/interaction/ButtonTracker.h"
#include "ui/interaction/Gesture.h"
#include "util/system/DeviceScreen.h"

using ui::controls::BaseControl;
using ui::controls::ControlState;
using ui::interaction::ButtonClickRepeater;
using ui::interaction::ButtonTracker;
using ui::interaction::Gesture;
using ui::style::Style;

namespace {

// A control that records the bits it was told about and whether the
// release that cleared its press was a cleared one.
class RecordingControl : public BaseControl {
public:
    using BaseControl::BaseControl;
    // One entry for each notification, in the order received, so a repeated bit shows up as a
    // duplicate.
    std::vector<int> changes;
    // One entry for each press that ended: false after an ordinary release, true when the press
    // was cancelled, as by rolling out.
    std::vector<bool> clearingWhenUnpressed;
    void focus(bool v) { setFocused(v); }

protected:
    void onStateChanged(int bit) override {
        changes.push_back(bit);
        // The clearing flag has to be read here, inside the notification, because it describes the
        // release that is happening right now.
        if (bit == ControlState::PRESSED && !pressed()) clearingWhenUnpressed.push_back(isClearingButtonTracker());
    }
};

// Gives each state its own background. There is no "focused" entry, as the base control does not
// show focus through its style.
std::shared_ptr<Style> stateStyle() {
    auto s = std::make_shared<Style>();
    s->backgroundColor = 0x336699;
    s->addState("pressed", {{"backgroundColor", 0x111111}});
    s->addState("selected", {{"backgroundColor", 0x222222}});
    s->addState("disabled", {{"backgroundColor", 0x333333}});
    return s;
}

class ControlTest : public ui_test::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        startEngine(320, 480);
    }
    // The active tracker is static and outlives a test's control, so it is cleared first, while
    // the engine still exists.
    void TearDown() override {
        ButtonTracker::clearActiveTracker();
        UITest::TearDown();
    }

    // A 100 x 50 control in button mode, shown at the root's top left.
    std::shared_ptr<RecordingControl> shown(bool buttonMode = true, int w = 100, int h = 50) {
        auto c = std::make_shared<RecordingControl>(ui_test::fixedLayout(w, h), stateStyle(), buttonMode);
        engine().addContentViewAt(c);
        return c;
    }
    // Needs a control that has been rendered, since the bounds come from its display.
    platform::Rectangle stageBounds(const ui::view::View& v) { return v.renderedView()->getBounds(stage.get()); }
    // A point inside the control (in stage coordinates).
    platform::Point inside(const ui::view::View& v, double fx = 0.5, double fy = 0.5) {
        // fx and fy are fractions of the bounds: 0.9 and 0.9 on a 200 by 100 control at the origin
        // give the point (180, 90).
        auto b = stageBounds(v);
        return {b.x + b.width * fx, b.y + b.height * fy};
    }
    void press(const platform::Point& p) { stage->pointerDown(p.x, p.y); }
    void up(const platform::Point& p) { stage->pointerUp(p.x, p.y); }
};

// The cast gives null for a view without a Sprite as its display, so the tests call this only for
// controls already shown.
std::shared_ptr<platform::Sprite> sprite(const ui::view::View& v) {
    return std::dynamic_pointer_cast<platform::Sprite>(v.renderedView());
}

int countOf(const std::vector<int>& v, int bit) {
    int n = 0;
    // Each comparison adds 1 or 0.
    for (int b : v) n += b == bit;
    return n;
}

}  // namespace

TEST_F(ControlTest, StateBitsChooseTheStyleStateAndAnnounceThemselves) {
    auto c = shown();
    int pressed = 0, selected = 0, disabled = 0, focused = 0;
    c->pressedChanged().connect([&](BaseControl*) { ++pressed; });
    c->selectedChanged().connect([&](BaseControl*) { ++selected; });
    c->disabledChanged().connect([&](BaseControl*) { ++disabled; });
    c->focusedChanged().connect([&](BaseControl*) { ++focused; });

    c->setPressed(true);
    EXPECT_EQ(c->currentState(), "pressed");
    EXPECT_EQ(c->state(), ControlState::PRESSED);
    c->setPressed(true);  // unchanged: nothing
    EXPECT_EQ(pressed, 1);
    c->setPressed(false);
    EXPECT_EQ(c->currentState(), "");

    c->setSelected(true);
    EXPECT_EQ(c->currentState(), "selected");
    c->setPressed(true);  // a selected control keeps its state while pressed
    EXPECT_EQ(c->currentState(), "selected");
    c->setPressed(false);
    EXPECT_EQ(c->currentState(), "selected");

    // Disabling outranks selection in the choice of style but leaves the selected bit set, which
    // is why enabling the control again brings "selected" back.
    c->setDisabled(true);
    EXPECT_EQ(c->currentState(), "disabled");
    EXPECT_FALSE(sprite(*c)->mouseEnabled());
    c->setDisabled(false);
    EXPECT_EQ(c->currentState(), "selected");
    EXPECT_TRUE(sprite(*c)->mouseEnabled());

    c->focus(true);
    EXPECT_TRUE(c->focused());
    EXPECT_EQ(c->currentState(), "selected");  // focus is the subclasses' to show
    // Two presses, each set and released, make four changes; the repeated setPressed(true) adds
    // none.
    EXPECT_EQ(pressed, 4);
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(disabled, 2);
    EXPECT_EQ(focused, 1);
    EXPECT_EQ(c->state(), ControlState::SELECTED | ControlState::FOCUSED);
}

TEST_F(ControlTest, ReassigningDisabledRestoresTheDisabledStyle) {
    auto c = shown();
    c->setDisabled(true);
    // Changes the style state behind the control's back, while the disabled bit stays set.
    c->setState("pressed");
    // The bit does not change, so nothing is announced, yet the style state is chosen again. The
    // single recorded DISABLED entry proves the first half.
    c->setDisabled(true);
    EXPECT_EQ(c->currentState(), "disabled");
    EXPECT_EQ(countOf(c->changes, ControlState::DISABLED), 1);
}

TEST_F(ControlTest, WithoutButtonModeOnlySelectionAndDisablingChangeTheStyle) {
    auto c = shown(false);
    // Both signals belong to the tracker, which a control without button mode does not have, so
    // callers must be ready for null.
    EXPECT_EQ(c->clicked(), nullptr);
    EXPECT_EQ(c->gesturesExecuted(), nullptr);
    c->setPressed(true);
    EXPECT_EQ(c->currentState(), "");
    c->setSelected(true);
    EXPECT_EQ(c->currentState(), "selected");
    c->setDisabled(true);
    EXPECT_EQ(c->currentState(), "disabled");
    // Operations that need a tracker do nothing.
    c->enableClickAutoRepeat(100);
    c->enableGesture(Gesture::SWIPE_LEFT);
    c->stopClickAutoRepeat();
}

TEST_F(ControlTest, DisabledButtonModeDropsTheTracker) {
    auto c = shown();
    ASSERT_NE(c->clicked(), nullptr);
    // Pointers to the signals fetched before this call must not be used after it, because
    // clicked() is null from here on.
    c->setDisabledButtonMode(true);
    EXPECT_EQ(c->clicked(), nullptr);
    EXPECT_FALSE(c->hasButtonMode());
    press(inside(*c));
    EXPECT_FALSE(c->pressed());
    up(inside(*c));
}

TEST_F(ControlTest, PressAndReleaseOnTheControlClicks) {
    auto c = shown();
    int clicks = 0;
    c->clicked()->connect([&](BaseControl* who) {
        EXPECT_EQ(who, c.get());
        ++clicks;
    });
    press(inside(*c));
    EXPECT_TRUE(c->pressed());
    EXPECT_TRUE(ButtonTracker::hasActiveTracker());
    // Asking with a view tells whether the press belongs to it or to something below it: true for
    // the control and for the root above it, false for the sibling added next.
    EXPECT_TRUE(ButtonTracker::hasActiveTracker(c.get()));
    EXPECT_TRUE(ButtonTracker::hasActiveTracker(engine().root()));
    auto elsewhere = ui_test::probe(10, 10);
    engine().addContentViewAt(elsewhere);
    EXPECT_FALSE(ButtonTracker::hasActiveTracker(elsewhere.get()));
    up(inside(*c));
    EXPECT_FALSE(c->pressed());
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(ButtonTracker::hasActiveTracker());
    // An ordinary release unpresses exactly once and is not marked as a clearing one.
    ASSERT_EQ(c->clearingWhenUnpressed.size(), 1u);
    EXPECT_FALSE(c->clearingWhenUnpressed[0]);
}

TEST_F(ControlTest, LeavingOrClearingUnpressesWithoutAClick) {
    auto c = shown();
    int clicks = 0;
    c->clicked()->connect([&](BaseControl*) { ++clicks; });

    press(inside(*c));
    // The point is off the 100 by 50 control but still on the 320 by 480 stage.
    stage->pointerMove(300, 400);  // rolls out
    EXPECT_FALSE(c->pressed());
    up({300, 400});

    press(inside(*c));
    ButtonTracker::clearActiveTracker();
    EXPECT_FALSE(c->pressed());
    up(inside(*c));

    press(inside(*c));
    // The test object serves as the lock's owner, and the same owner has to unlock it.
    engine().lockForTransition(this);  // a screen transition starts
    EXPECT_FALSE(c->pressed());
    engine().unlockTransition(this);
    // The pointer comes up over the control, but its press is already gone, so no click may
    // follow.
    up(inside(*c));

    EXPECT_EQ(clicks, 0);
    // Three ways to lose a press, by rolling out, by clearing and by a transition, each leave one
    // entry.
    ASSERT_EQ(c->clearingWhenUnpressed.size(), 3u);
    for (bool clearing : c->clearingWhenUnpressed) EXPECT_TRUE(clearing);
}

TEST_F(ControlTest, OnlyCallbacksConnectedBeforeTheReleaseHearTheClick) {
    auto c = shown();
    press(inside(*c));
    int clicks = 0;
    // Connecting after the press is early enough, because the click is sent only at the release.
    c->clicked()->connect([&](BaseControl*) { ++clicks; });
    up(inside(*c));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlTest, PressInsideAChildControlPressesOnlyTheChild) {
    auto parent = std::make_shared<RecordingControl>(ui_test::fixedLayout(200, 100), stateStyle(), true);
    auto child = std::make_shared<RecordingControl>(ui_test::fixedLayout(50, 50), stateStyle(), true);
    parent->addView(child);
    // The parent has to be told about a control nested inside it, so that a press there goes to
    // the child alone.
    parent->enableChildControl(*child);
    engine().addContentViewAt(parent);
    int parentClicks = 0, childClicks = 0;
    parent->clicked()->connect([&](BaseControl*) { ++parentClicks; });
    child->clicked()->connect([&](BaseControl*) { ++childClicks; });

    press(inside(*child));
    EXPECT_TRUE(child->pressed());
    EXPECT_FALSE(parent->pressed());
    up(inside(*child));
    EXPECT_EQ(childClicks, 1);
    EXPECT_EQ(parentClicks, 0);
    // The parent's sprite keeps mouseChildren off even with a child control enabled, and the
    // child's press above worked all the same.
    EXPECT_FALSE(sprite(*parent)->mouseChildren());

    // With the child covering only the top left 50 by 50, this point at (180, 90) belongs to the
    // parent alone.
    const auto outside = inside(*parent, 0.9, 0.9);
    press(outside);
    EXPECT_TRUE(parent->pressed());
    EXPECT_FALSE(child->pressed());
    up(outside);
    EXPECT_EQ(parentClicks, 1);
    EXPECT_EQ(childClicks, 1);
}

TEST_F(ControlTest, SmallControlsKeepATouchAreaOfTheMinimumHitHeight) {
    auto layout = ui_test::fixedLayout(100, 10);
    layout->minHitArea = 40;
    auto c = std::make_shared<RecordingControl>(layout, stateStyle(), true);
    engine().addContentViewAt(c);
    auto b = stageBounds(*c);
    // The touch area adds 30 px to the 10 px control, 15 on each side, so it runs from -15 to 25.
    EXPECT_NEAR(b.height, 40, 1e-9);
    EXPECT_NEAR(b.y, -15, 1e-9);  // centred on the 10 px control at y 0
    press({50, 19});  // within minHitArea / 2 of the vertical centre (5)
    EXPECT_TRUE(c->pressed());
    up({50, 19});
    // Drawn once, however often the control is rendered.
    const size_t commands = std::dynamic_pointer_cast<platform::Sprite>(c->renderedView())->graphics().commandCount();
    // The touch area is part of the display's drawing, so drawing it again on each render would
    // make the command count grow.
    c->invalidateDisplay();
    frames(2);
    EXPECT_EQ(std::dynamic_pointer_cast<platform::Sprite>(c->renderedView())->graphics().commandCount(), commands);
}

TEST_F(ControlTest, ClickRepeatStartsAt500MsAndAcceleratesToTheMinimum) {
    auto c = shown();
    c->enableClickAutoRepeat(800, 250);
    std::vector<double> at;
    c->clicked()->connect([&](BaseControl*) { at.push_back(clock.now()); });
    const double t0 = clock.now();
    press(inside(*c));
    advance(4000);
    up(inside(*c));
    // The first repeat waits a fixed 500 ms and the next the given 800. After that each gap is 0.8
    // times the last: 640, 512 and so on to 262.144. The following step would be about 209.7, so
    // the minimum of 250 takes over. The nine gaps add up to about 3951 ms and fit into the 4000
    // held.
    const std::vector<double> gaps = {500, 800, 640, 512, 409.6, 327.68, 262.144, 250, 250};
    ASSERT_GE(at.size(), gaps.size());
    double previous = t0;
    for (size_t i = 0; i < gaps.size(); ++i) {
        EXPECT_NEAR(at[i] - previous, gaps[i], 1e-6) << "click " << i;
        previous = at[i];
    }
    const size_t held = at.size();
    advance(1000);
    EXPECT_EQ(at.size(), held);  // releasing adds no click and stops
}

TEST_F(ControlTest, AutoRepeatTapGivesOneClickAndAHoldNoneAtRelease) {
    auto c = shown();
    c->enableClickAutoRepeat(800);
    int clicks = 0;
    c->clicked()->connect([&](BaseControl*) { ++clicks; });
    press(inside(*c));
    // Released before the first repeat at 500 ms, the press still owes its one click, which the
    // release delivers.
    advance(100);
    up(inside(*c));
    EXPECT_EQ(clicks, 1);

    clicks = 0;
    press(inside(*c));
    // The click at 500 ms is the only one, as the next would come at 1300. The release adds none,
    // because the hold has already clicked.
    advance(1000);
    up(inside(*c));
    EXPECT_EQ(clicks, 1);

    // A cleared press gives none, not even the pending first click.
    clicks = 0;
    press(inside(*c));
    advance(100);
    ButtonTracker::clearActiveTracker();
    advance(1000);
    EXPECT_EQ(clicks, 0);
    up(inside(*c));
}

TEST_F(ControlTest, TheRepeaterIsShared) {
    // The inner catch checks the message and then throws again, because EXPECT_THROW has to see
    // the exception itself.
    EXPECT_THROW(
        {
            try {
                ButtonClickRepeater second;
            } catch (const std::logic_error& e) {
                EXPECT_STREQ(e.what(), "Use ButtonClickRepeater.repeater");
                throw;
            }
        },
        std::logic_error);
    EXPECT_EQ(&ButtonClickRepeater::repeater(), &ButtonClickRepeater::repeater());
}

TEST_F(ControlTest, GesturesCompareTheMovementOfEach400MsPeriod) {
    auto c = shown(true, 300, 200);
    c->enableGesture(Gesture::SWIPE_RIGHT);
    c->enableGesture(Gesture::SWIPE_UP);
    c->enableGesture(Gesture::SWIPE_RIGHT);  // once only
    std::vector<std::vector<std::string>> fired;
    c->gesturesExecuted()->connect([&](BaseControl*, const std::vector<std::string>& g) { fired.push_back(g); });
    // The threshold is a physical distance, so its size in pixels depends on the screen.
    const double mm2 = util::system::DeviceScreen::mmToPixels(2);

    // Starting at the lower left leaves room to move right and up without leaving the control,
    // which would end the press.
    const platform::Point start = inside(*c, 0.2, 0.8);
    press(start);
    stage->pointerMove(start.x + mm2, start.y);  // exactly 2 mm within one period
    advance(400);
    ASSERT_EQ(fired.size(), 1u);
    // The list holds a single entry although SWIPE_RIGHT was enabled twice.
    EXPECT_EQ(fired[0], std::vector<std::string>{Gesture::SWIPE_RIGHT});
    up({start.x + mm2, start.y});

    fired.clear();
    press(start);
    // The same 2 mm in total, but split over two periods of 1 mm each. Movement is not carried
    // from one period to the next, so neither reaches the threshold.
    stage->pointerMove(start.x + mm2 / 2, start.y);
    advance(400);
    stage->pointerMove(start.x + mm2, start.y);
    advance(400);
    up({start.x + mm2, start.y});
    EXPECT_TRUE(fired.empty());

    // Both directions of one period fire together, in the order enabled.
    press(start);
    stage->pointerMove(start.x + mm2, start.y - mm2);
    advance(400);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0], (std::vector<std::string>{Gesture::SWIPE_RIGHT, Gesture::SWIPE_UP}));
    up({start.x + mm2, start.y - mm2});
}

TEST_F(ControlTest, SwipeEndingOnTheControlAlsoClicksOneLeavingItOnlyGestures) {
    auto c = shown(true, 300, 200);
    c->enableGesture(Gesture::SWIPE_LEFT);
    int clicks = 0;
    int gestures = 0;
    c->clicked()->connect([&](BaseControl*) { ++clicks; });
    c->gesturesExecuted()->connect([&](BaseControl*, const std::vector<std::string>&) { ++gestures; });
    const double mm3 = util::system::DeviceScreen::mmToPixels(3);
    const platform::Point start = inside(*c, 0.8, 0.5);

    press(start);
    stage->pointerMove(start.x - mm3, start.y);
    // No time has passed since the press, so the 400 ms check has not run. The release makes the
    // check itself before the press ends, and the pointer is still on the control, so a click
    // follows as well.
    up({start.x - mm3, start.y});  // checked at the release
    EXPECT_EQ(gestures, 1);
    EXPECT_EQ(clicks, 1);

    press(start);
    // Rolling out also checks the movement so far, but it cancels the press, so the click count
    // stays at 1.
    stage->pointerMove(-50, start.y);  // out of the control: roll-out
    EXPECT_EQ(gestures, 2);
    up({-50, start.y});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlTest, DisposalReleasesAnActivePressAndEmptiesTheSignals) {
    auto c = shown();
    int clicks = 0;
    c->clicked()->connect([&](BaseControl*) { ++clicks; });
    c->enableClickAutoRepeat(300);
    press(inside(*c));
    // Disposing of a held control must both drop the active tracker and stop the repeater, which
    // would otherwise click at 500 ms.
    c->dispose();
    EXPECT_FALSE(ButtonTracker::hasActiveTracker());
    advance(2000);
    EXPECT_EQ(clicks, 0);
    // Plain coordinates are used because inside() needs the display of a control that is still
    // alive.
    up({10, 10});
}

TEST_F(ControlTest, TheChosenStyleStateReachesTheControlsChildViews) {
    // A label inside a button with a "disabled" look of its own.
    auto labelStyle = std::make_shared<Style>();
    labelStyle->color = 0x000000;
    labelStyle->addState("disabled", {{"color", 0x999999}});
    auto label = std::make_shared<ui_test::ProbeView>(ui_test::fixedLayout(80, 20), labelStyle);
    auto c = shown();
    c->addView(label);
    // The label joined after the control was first shown, so it needs a frame of its own before
    // its state is checked.
    frames(1);
    // The control hands its chosen state down to its child views, and each child looks it up in
    // its own style: the label turns 0x999999 without being a control itself.
    c->setDisabled(true);
    EXPECT_EQ(label->currentState(), "disabled");
    ASSERT_TRUE(label->style());
    EXPECT_EQ(label->style()->color, 0x999999);
    c->setDisabled(false);
    EXPECT_EQ(label->currentState(), "");
    EXPECT_EQ(label->style()->color, 0x000000);

    // A press reaches it too (it has no pressed look: it keeps its base style).
    press(inside(*c));
    EXPECT_EQ(label->currentState(), "pressed");
    EXPECT_EQ(label->style()->color, 0x000000);
    up(inside(*c));
    EXPECT_EQ(label->currentState(), "");
}
