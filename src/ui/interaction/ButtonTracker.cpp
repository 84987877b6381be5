/*
 * Follows a press on a control's sprite from mouse down to release and turns it into pressed
 * state, clicks, repeated clicks and swipes. A mouse down enters handlePress, which offers the
 * point to child trackers, then makes this tracker the active one and subscribes to mouse up and
 * roll-out. Both of these lead to release, as do clearActiveTracker, a change of target and
 * dispose. The active pointer is shared by all trackers, and a tracker must be owned by a
 * shared_ptr because release calls shared_from_this.
 */
#include "ui/interaction/ButtonTracker.h"

#include <algorithm>

#include "platform/display/MouseEvent.h"
#include "ui/UIEngine.h"
#include "ui/controls/BaseControl.h"
#include "ui/interaction/ButtonClickRepeater.h"
#include "ui/interaction/Gesture.h"
#include "util/system/DeviceScreen.h"

namespace ui::interaction {

using controls::ControlState;

ButtonTracker* ButtonTracker::active_ = nullptr;

// The function-local static connects once, when the first tracker is built, however many follow.
ButtonTracker::ButtonTracker(controls::BaseControl& control) : control_(&control) {
    // A screen transition releases the active press without a click.
    static platform::ScopedConnection transitionWatch =
        UIEngine::sharedEngine().pointerTrackingCancelled().connect([] { clearActiveTracker(); });
}

// Clearing the pointer keeps it from dangling. A full release is impossible here, since
// shared_from_this throws once destruction has begun.
ButtonTracker::~ButtonTracker() {
    if (active_ == this) active_ = nullptr;
}

void ButtonTracker::clearActiveTracker() {
    if (active_) active_->release(ReleaseKind::Clear);
}

bool ButtonTracker::hasActiveTracker(const view::View* container) {
    if (!active_) return false;
    if (!container) return true;
    auto rendered = container->renderedView();
    if (!rendered || !active_->target_) return false;
    if (rendered.get() == active_->target_.get()) return true;
    if (auto* c = dynamic_cast<platform::DisplayObjectContainer*>(rendered.get()))
        return c->contains(active_->target_.get());
    return false;
}

void ButtonTracker::addChild(const ButtonTrackerPtr& childTracker) {
    if (!childTracker || childTracker.get() == this) return;
    // Children are held weakly, so the parent does not keep them alive. Expired entries stay in
    // the list until dispose, and handlePress skips them.
    for (auto& c : children_)
        if (c.lock() == childTracker) return;
    children_.push_back(childTracker);
}

void ButtonTracker::enableGesture(const std::string& gesture) {
    if (std::find(gestures_.begin(), gestures_.end(), gesture) == gestures_.end()) gestures_.push_back(gesture);
}

void ButtonTracker::stopClickAutoRepeat() {
    auto& repeater = ButtonClickRepeater::repeater();
    // The repeater is shared, so it is stopped only while it works for this control.
    if (repeater.isRepeating(control_)) repeater.finish(false);
}

// --- style state --------------------------------------------------------------

void ButtonTracker::onControlStateChanged(int updatedState) {
    controls::BaseControl& c = *control_;
    switch (updatedState) {
        case ControlState::PRESSED:
            // The selected look survives a press, because pressed changes are ignored while the
            // control is selected.
            if (c.selected()) return;
            c.setState(c.pressed() ? "pressed" : "");
            break;
        case ControlState::DISABLED:
            if (target_) target_->setMouseEnabled(!c.disabled());
            // Disabled wins over selected: a selected control shows "disabled" and goes back to
            // "selected" once enabled.
            c.setState(c.disabled() ? "disabled" : c.selected() ? "selected" : "");
            break;
        case ControlState::SELECTED: c.setState(c.selected() ? "selected" : ""); break;
        default: break;  // focus is shown by subclasses
    }
}

void ButtonTracker::validateDisabledStyle() {
    const bool shownDisabled = control_->currentState() == "disabled";
    if (control_->disabled() != shownDisabled) onControlStateChanged(ControlState::DISABLED);
}

// --- target -------------------------------------------------------------------

void ButtonTracker::updateInteractionTarget(const std::shared_ptr<platform::Sprite>& target) {
    if (target == target_) return;
    if (target_) {
        // A held press cannot carry over to another sprite, so it ends without a click before the
        // target changes.
        if (pressActive_ || active_ == this) release(ReleaseKind::Clear);
        pressListener_.cancel();
    }
    target_ = target;
    if (target_) {
        // Nested sprites are closed to the mouse so that the press arrives at the target as a
        // whole; handlePress reopens them while a child holds the press.
        target_->setMouseChildren(false);
        target_->setMouseEnabled(!control_->disabled());
        pressListener_ = target_->subscribe(
            platform::MouseEvent::MOUSE_DOWN, [this](platform::Event& e) { onTargetPress(e); }, 0, tracker());
    }
}

// The press listener is left alone, since it must outlast each press and goes only with the
// target.
void ButtonTracker::removeTargetListeners() {
    upListener_.cancel();
    rollOutListener_.cancel();
}

// --- press and release --------------------------------------------------------

void ButtonTracker::onTargetPress(platform::Event& event) {
    auto* mouse = dynamic_cast<platform::MouseEvent*>(&event);
    if (!mouse) return;
    handlePress(mouse->stagePoint(), nullptr);
}

bool ButtonTracker::handlePress(const platform::Point& stagePoint, ButtonTracker* parent) {
    // Looping over a copy keeps the iteration valid if a press handler adds or clears children.
    // Each child asks its own children first, so the innermost tracker that accepts takes the
    // press.
    for (auto& weakChild : std::vector<std::weak_ptr<ButtonTracker>>(children_)) {
        auto child = weakChild.lock();
        if (child && child->handlePress(stagePoint, this)) return true;
    }
    if (!target_) return false;
    if (parent) {
        // Only an offered press needs this test, as one from the target's own event has already
        // landed on it. A disabled child declines, which leaves the press to the next sibling or
        // the parent.
        if (control_->disabled() || !target_->hitTestPoint(stagePoint.x, stagePoint.y, false)) return false;
        parent_ = parent;
        // The child's sprite needs mouse events of its own for the up and roll-out listeners
        // below; release closes the parent again.
        if (parent->target_) parent->target_->setMouseChildren(true);
    }
    if (pressActive_) removeTargetListeners();
    active_ = this;
    pressActive_ = true;
    control_->setPressed(true);
    if (!target_) return true;  // the press handler disposed the control
    upListener_ = target_->subscribe(
        platform::MouseEvent::MOUSE_UP,
        [this](platform::Event& e) {
            auto* m = dynamic_cast<platform::MouseEvent*>(&e);
            release(ReleaseKind::PointerUp, m ? std::optional<platform::Point>(m->stagePoint()) : std::nullopt);
        },
        0, tracker());
    rollOutListener_ = target_->subscribe(
        platform::MouseEvent::ROLL_OUT,
        [this](platform::Event& e) {
            auto* m = dynamic_cast<platform::MouseEvent*>(&e);
            release(ReleaseKind::RollOut, m ? std::optional<platform::Point>(m->stagePoint()) : std::nullopt);
        },
        0, tracker());
    // Without a created click signal the repeater gets null and ticks without emitting.
    if (autoRepeatClick)
        ButtonClickRepeater::repeater().start(clickDelay, minClickDelay, control_,
                                              clicked_.created() ? &clicked_.get() : nullptr);
    if (!gestures_.empty()) {
        // The press point, in the target's coordinates, is the reference for the first gesture
        // check.
        lastTouch_ = target_->globalToLocal(stagePoint);
        if (!gestureTimer_) {
            gestureTimer_ = std::make_unique<platform::Timer>(GESTURE_CHECK_INTERVAL);
            gestureTick_ = gestureTimer_->tick.connect([this] { onGestureTimer(); });
        }
        gestureTimer_->reset();
        gestureTimer_->start();
    }
    return true;
}

void ButtonTracker::release(ReleaseKind kind, std::optional<platform::Point> stagePoint) {
    if (parent_) {
        if (parent_->target_) parent_->target_->setMouseChildren(false);
        parent_ = nullptr;
    }
    removeTargetListeners();
    if (gestureTimer_) gestureTimer_->reset();
    // The press state is cleared before any callback runs, so a clearActiveTracker or dispose
    // called from one finds no press to release again.
    if (active_ == this) active_ = nullptr;
    pressActive_ = false;

    // The control may be disposed by a callback below; keep what is needed.
    auto keepAlive = shared_from_this();
    // Handlers run by this release see the flag set for a roll-out as well as for a clear.
    isClearingTracker_ = kind != ReleaseKind::PointerUp;
    if (control_->pressed()) {
        control_->setPressed(false);
        auto& repeater = ButtonClickRepeater::repeater();
        if (autoRepeatClick) {
            // A pointer up at 200 ms comes before the first repeated click, so finish gives that
            // click now. At 600 ms the click at 500 ms was already given and none is added.
            if (repeater.isRepeating(control_)) repeater.finish(kind == ReleaseKind::PointerUp);
        } else if (kind == ReleaseKind::PointerUp && clicked_.created()) {
            clicked_.get().emit(control_);
        }
        // The click handler may have disposed the tracker, hence the target test. Swipes are
        // checked after the click, so one pointer up can give both.
        if (!gestures_.empty() && kind != ReleaseKind::Clear && target_) {
            const platform::Point local = stagePoint ? target_->globalToLocal(*stagePoint)
                                                     : platform::Point{target_->mouseX(), target_->mouseY()};
            checkGestures(local);
        }
    }
    isClearingTracker_ = false;
}

// --- gestures -----------------------------------------------------------------

void ButtonTracker::onGestureTimer() {
    if (!target_ || !pressActive_) return;
    checkGestures({target_->mouseX(), target_->mouseY()});
}

void ButtonTracker::checkGestures(const platform::Point& local) {
    const double dx = local.x - lastTouch_.x;
    const double dy = local.y - lastTouch_.y;
    // Movement counts from the previous check, not from the press. With a threshold of 20 pixels,
    // moving 15 between checks never fires, while moving 25 does.
    lastTouch_ = local;
    if (!gesturesExecuted_.created()) return;
    const double threshold = util::system::DeviceScreen::mmToPixels(2);
    std::vector<std::string> fired;
    // The axes are tested independently: with a threshold of 20, a move of -30, -30 fires both
    // left and up if enabled, reported in one emit.
    for (const auto& g : gestures_) {
        if ((g == Gesture::SWIPE_LEFT && dx <= -threshold) || (g == Gesture::SWIPE_RIGHT && dx >= threshold) ||
            (g == Gesture::SWIPE_UP && dy <= -threshold) || (g == Gesture::SWIPE_DOWN && dy >= threshold))
            fired.push_back(g);
    }
    if (!fired.empty()) gesturesExecuted_.get().emit(control_, fired);
}

// --- disposal -----------------------------------------------------------------

void ButtonTracker::dispose() {
    // Dropping the target first ends a held press, and the null target makes handlePress refuse
    // further ones.
    updateInteractionTarget(nullptr);
    // Catches a press held without a target, for which the call above returns early.
    if (pressActive_ || active_ == this) release(ReleaseKind::Clear);
    stopClickAutoRepeat();
    clicked_.dispose();
    gesturesExecuted_.dispose();
    gestureTick_.disconnect();
    gestureTimer_.reset();
    children_.clear();
    expireTracker();
}

}  // namespace ui::interaction
