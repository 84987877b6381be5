#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Signal.h"
#include "ui/controls/ControlState.h"
#include "ui/interaction/ButtonTracker.h"
#include "ui/view/AdapterItem.h"
#include "ui/view/ViewContainer.h"

namespace ui::controls {

// The base of every interactive view. Its state bits (ControlState) choose
// the named state of its style ("pressed", "selected", "disabled"), each bit
// change is announced through its signal, and in button mode a ButtonTracker
// turns pointer input into presses, clicks, repeated clicks and gestures.
class BaseControl : public view::ViewContainer {
public:
    using ControlSignal = platform::Signal<BaseControl*>;
    using GestureSignal = interaction::ButtonTracker::GestureSignal;

    BaseControl(layout::LayoutPtr layoutParams, style::StylePtr style, bool enableButtonMode);
    ~BaseControl() override;

    // A free slot for the control's owner (for instance the item a list row shows).
    view::AdapterItem data;

    // Each called with the control after its bit changed; made on first use.
    ControlSignal& pressedChanged() { return pressedChanged_.get(); }
    ControlSignal& focusedChanged() { return focusedChanged_.get(); }
    ControlSignal& selectedChanged() { return selectedChanged_.get(); }
    ControlSignal& disabledChanged() { return disabledChanged_.get(); }

    // The tracker's signals; null for a control without button mode.
    ControlSignal* clicked() { return tracker_ ? &tracker_->clicked() : nullptr; }
    GestureSignal* gesturesExecuted() { return tracker_ ? &tracker_->gesturesExecuted() : nullptr; }

    // The bit set of ControlState values.
    int state() const { return state_; }
    bool pressed() const { return (state_ & ControlState::PRESSED) != 0; }
    void setPressed(bool value) { changeBit(ControlState::PRESSED, value); }
    bool selected() const { return (state_ & ControlState::SELECTED) != 0; }
    void setSelected(bool value) { changeBit(ControlState::SELECTED, value); }
    bool disabled() const { return (state_ & ControlState::DISABLED) != 0; }
    void setDisabled(bool value);
    bool focused() const { return (state_ & ControlState::FOCUSED) != 0; }

    bool hasButtonMode() const { return static_cast<bool>(tracker_); }
    // Any assignment disposes the tracker: the control no longer tracks the
    // pointer and has no clicked signal.
    void setDisabledButtonMode(bool value);
    const interaction::ButtonTrackerPtr& buttonTracker() const { return tracker_; }

    // A control inside this one gets the presses within its bounds (both
    // controls need button mode).
    void enableChildControl(BaseControl& childControl);
    // Repeats clicks while held: the first at 500 ms, then after `delay`,
    // shrinking by 0.8 down to `minDelay` (above 0; else `delay`).
    void enableClickAutoRepeat(int delay, int minDelay = -1);
    void enableGesture(const std::string& gesture);
    void stopClickAutoRepeat();

protected:
    void setFocused(bool value) { changeBit(ControlState::FOCUSED, value); }
    // True while a release without click is handled (read in onStateChanged).
    bool isClearingButtonTracker() const { return tracker_ && tracker_->isClearingTracker(); }
    // Called with the bit that changed, after it changed and before the style
    // state and the signal follow.
    virtual void onStateChanged(int updatedState) { (void)updatedState; }

    void onDisplayChanged(const display::IDisplayPtr& oldDisplay) final;
    display::IDisplayPtr onRender(const display::IDisplayPtr& currentDisplay, bool changedSize) override;
    void onDispose() override;

private:
    friend class interaction::ButtonTracker;

    void changeBit(int bit, bool value);
    void chooseStyleWithoutTracker(int bit);
    void applyMinHitArea();

    int state_ = ControlState::NORMAL;
    interaction::ButtonTrackerPtr tracker_;
    platform::LazySignal<BaseControl*> pressedChanged_;
    platform::LazySignal<BaseControl*> focusedChanged_;
    platform::LazySignal<BaseControl*> selectedChanged_;
    platform::LazySignal<BaseControl*> disabledChanged_;
    // What was drawn for the touch area: the graphics' command count after it
    // and the sprite size it was drawn for.
    size_t hitAreaCommands_ = 0;
    double hitAreaWidth_ = -1;
    double hitAreaHeight_ = -1;
};

using BaseControlPtr = std::shared_ptr<BaseControl>;

}  // namespace ui::controls
