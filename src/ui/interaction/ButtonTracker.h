#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Signal.h"
#include "platform/core/Trackable.h"
#include "platform/display/Geometry.h"
#include "platform/display/Sprite.h"

namespace ui::controls {
class BaseControl;
}
namespace ui::view {
class View;
}

namespace ui::interaction {

class ButtonTracker;
using ButtonTrackerPtr = std::shared_ptr<ButtonTracker>;

// Turns pointer input on a control's rendered sprite into presses, clicks,
// auto-repeated clicks and swipe gestures. Only one tracker of the whole
// application is active (pressed) at a time; clearActiveTracker releases it
// without a click (scrolling and screen transitions do so).
//
// A tracker can have child trackers (controls inside the control): a press is
// offered to them first and taken by the first whose target's bounding box
// holds the press point.
class ButtonTracker final : public std::enable_shared_from_this<ButtonTracker>, public platform::Trackable {
public:
    // Gestures are checked every 400 ms while pressed and once at the release.
    static constexpr double GESTURE_CHECK_INTERVAL = 400;

    using ControlSignal = platform::Signal<controls::BaseControl*>;
    using GestureSignal = platform::Signal<controls::BaseControl*, const std::vector<std::string>&>;

    explicit ButtonTracker(controls::BaseControl& control);
    ~ButtonTracker() override;
    ButtonTracker(const ButtonTracker&) = delete;
    ButtonTracker& operator=(const ButtonTracker&) = delete;

    // Releases the active tracker, if any, without a click.
    static void clearActiveTracker();
    // Without an active tracker false; without a container true; else whether
    // the container's rendered display is or contains the active target.
    static bool hasActiveTracker(const view::View* container = nullptr);
    static ButtonTracker* activeTracker() { return active_; }

    // Called with the control after each click; made on first use.
    ControlSignal& clicked() { return clicked_.get(); }
    bool hasClickedSignal() const { return clicked_.created(); }
    // Called with the control and the names of the gestures that fired.
    GestureSignal& gesturesExecuted() { return gesturesExecuted_.get(); }
    // True only while a release without click is being handled.
    bool isClearingTracker() const { return isClearingTracker_; }

    bool autoRepeatClick = false;
    int clickDelay = 0;
    int minClickDelay = 0;

    void addChild(const ButtonTrackerPtr& childTracker);
    // Adds a gesture name (each once, in the order enabled).
    void enableGesture(const std::string& gesture);
    const std::vector<std::string>& enabledGestures() const { return gestures_; }
    // Ends a running repetition of this control without a further click.
    void stopClickAutoRepeat();
    // Applies the disabled style again when the style state and the disabled
    // bit disagree.
    void validateDisabledStyle();
    // Chooses the control's style state after a bit changed.
    void onControlStateChanged(int updatedState);
    // The control's rendered sprite (or none on disposal).
    void updateInteractionTarget(const std::shared_ptr<platform::Sprite>& target);
    const std::shared_ptr<platform::Sprite>& target() const { return target_; }
    controls::BaseControl& control() const { return *control_; }
    // A press is being held.
    bool isPressed() const { return pressActive_; }

    void dispose();

private:
    enum class ReleaseKind { PointerUp, RollOut, Clear };

    void onTargetPress(platform::Event& event);
    bool handlePress(const platform::Point& stagePoint, ButtonTracker* parent);
    void release(ReleaseKind kind, std::optional<platform::Point> stagePoint = std::nullopt);
    void checkGestures(const platform::Point& local);
    void onGestureTimer();
    void removeTargetListeners();

    static ButtonTracker* active_;

    controls::BaseControl* control_;
    std::shared_ptr<platform::Sprite> target_;
    std::vector<std::weak_ptr<ButtonTracker>> children_;
    ButtonTracker* parent_ = nullptr;

    platform::LazySignal<controls::BaseControl*> clicked_;
    platform::LazySignal<controls::BaseControl*, const std::vector<std::string>&> gesturesExecuted_;
    bool isClearingTracker_ = false;
    bool pressActive_ = false;

    platform::Subscription pressListener_;
    platform::Subscription upListener_;
    platform::Subscription rollOutListener_;

    std::vector<std::string> gestures_;
    std::unique_ptr<platform::Timer> gestureTimer_;
    platform::ScopedConnection gestureTick_;
    platform::Point lastTouch_;
};

}  // namespace ui::interaction
