/*
 * Keeps a control's state bits and passes each change on in a fixed order: subclass hook, style
 * state, signal. The setters go through changeBit(), where the tracker picks the style state if
 * there is one and chooseStyleWithoutTracker() does so otherwise. Rendering also gives low sprites
 * a taller touch area, and disposal drops the signals and the tracker before the base class cleans
 * up.
 */
#include "ui/controls/BaseControl.h"

#include "platform/display/Sprite.h"

namespace ui::controls {

BaseControl::BaseControl(layout::LayoutPtr layoutParams, style::StylePtr style, bool enableButtonMode)
    : ViewContainer(std::move(layoutParams), std::move(style)) {
    if (enableButtonMode) tracker_ = std::make_shared<interaction::ButtonTracker>(*this);
}

BaseControl::~BaseControl() {
    if (tracker_) tracker_->dispose();
}

void BaseControl::setDisabled(bool value) {
    if (value == disabled()) {
        // changeBit() would return early on an unchanged value, so the tracker is asked directly
        // to check its disabled style.
        if (tracker_) tracker_->validateDisabledStyle();
        return;
    }
    changeBit(ControlState::DISABLED, value);
}

void BaseControl::changeBit(int bit, bool value) {
    if (disposed()) return;
    // Repeated values stop here, without hook or signal. With state_ 9 (pressed and selected),
    // changeBit(8, false) leaves 1, and the same call again does nothing.
    if (((state_ & bit) != 0) == value) return;
    if (value)
        state_ |= bit;
    else
        state_ &= ~bit;
    onStateChanged(bit);
    if (tracker_)
        tracker_->onControlStateChanged(bit);
    else
        chooseStyleWithoutTracker(bit);
    switch (bit) {
        case ControlState::PRESSED: pressedChanged_.emit(this); break;
        case ControlState::FOCUSED: focusedChanged_.emit(this); break;
        case ControlState::SELECTED: selectedChanged_.emit(this); break;
        case ControlState::DISABLED: disabledChanged_.emit(this); break;
        default: break;
    }
}

void BaseControl::chooseStyleWithoutTracker(int bit) {
    // A control that is enabled again returns to "selected" if that bit is still set. Without a
    // tracker, pressed and focused changes leave the style state alone.
    if (bit == ControlState::DISABLED) {
        setState(disabled() ? "disabled" : selected() ? "selected" : "");
    } else if (bit == ControlState::SELECTED) {
        setState(selected() ? "selected" : "");
    }
}

void BaseControl::setDisabledButtonMode(bool) {
    if (!tracker_) return;
    tracker_->dispose();
    tracker_.reset();
}

void BaseControl::enableChildControl(BaseControl& childControl) {
    if (tracker_ && childControl.tracker_) tracker_->addChild(childControl.tracker_);
}

void BaseControl::enableClickAutoRepeat(int delay, int minDelay) {
    if (!tracker_) return;
    tracker_->autoRepeatClick = true;
    tracker_->clickDelay = delay;
    tracker_->minClickDelay = minDelay > 0 ? minDelay : delay;
}

void BaseControl::enableGesture(const std::string& gesture) {
    if (tracker_) tracker_->enableGesture(gesture);
}

void BaseControl::stopClickAutoRepeat() {
    if (tracker_) tracker_->stopClickAutoRepeat();
}

void BaseControl::onDisplayChanged(const display::IDisplayPtr& oldDisplay) {
    ViewContainer::onDisplayChanged(oldDisplay);
    // The tracker must listen on the sprite now shown; a display that is not a sprite gives it
    // null.
    if (tracker_) tracker_->updateInteractionTarget(std::dynamic_pointer_cast<platform::Sprite>(renderedView()));
}

display::IDisplayPtr BaseControl::onRender(const display::IDisplayPtr& currentDisplay, bool changedSize) {
    auto result = ViewContainer::onRender(currentDisplay, changedSize);
    if (tracker_) {
        auto sprite = result ? std::dynamic_pointer_cast<platform::Sprite>(result->renderedView()) : nullptr;
        if (sprite) {
            // A background redraw clears the graphics; the touch area is then
            // drawn again (once per drawing, never stacked).
            const int minHitArea = layoutParams()->minHitArea;
            const double h = sprite->height();
            const double w = sprite->width();
            if (h < minHitArea) {
                auto& g = sprite->graphics();
                const bool drawnAlready =
                    g.commandCount() == hitAreaCommands_ && w == hitAreaWidth_ && h == hitAreaHeight_;
                if (!drawnAlready) {
                    g.beginFill(0x000000, 0);
                    // The rectangle is centred on the sprite's height and invisible, its fill
                    // having alpha 0. For a height of 24 and a minHitArea of 40 it starts at y -8
                    // and ends at 32, 8 beyond each edge.
                    g.drawRect(0, (h - minHitArea) / 2, w, minHitArea);
                    g.endFill();
                    hitAreaCommands_ = g.commandCount();
                    hitAreaWidth_ = w;
                    hitAreaHeight_ = h;
                }
            }
        }
    }
    return result;
}

void BaseControl::onDispose() {
    pressedChanged_.dispose();
    focusedChanged_.dispose();
    selectedChanged_.dispose();
    disabledChanged_.dispose();
    if (tracker_) tracker_->dispose();
    tracker_.reset();
    ViewContainer::onDispose();
}

}  // namespace ui::controls
