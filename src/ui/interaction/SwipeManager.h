#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Signal.h"
#include "platform/core/Trackable.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Geometry.h"
#include "platform/tween/Tween.h"
#include "ui/interaction/Scrollable.h"
#include "util/EnterFrameBeacon.h"

namespace ui::interaction {

class SwipeManager;
using SwipeManagerPtr = std::shared_ptr<SwipeManager>;

// The touch scroller of a scrolling display. It turns pointer drags on the
// scrollable's container into scrolling along one axis (vertical when the
// scrollable has a vertical range, else horizontal): a drag threshold before
// scrolling starts, velocity smoothing while the finger moves, a fling with
// exponential deceleration after the release, snapping to the scrollable's
// step, a limited over-scroll past either end with a bounce back, an optional
// cap on the maximum, a fading indicator bar, a fast-scrolling flag, animated
// and immediate programmatic scrolling, and scrollUpdated on every change.
//
// While scrolling it clears the active pointer tracker (a pressed button is
// released without a click), stops pointer input to the container's children
// and holds a fast animation lock on the engine. Both per-frame steps work
// from elapsed milliseconds, so a motion is the same at any frame rate.
//
// Held by std::shared_ptr (the display owns it; views may keep it too).
class SwipeManager final : public std::enable_shared_from_this<SwipeManager>, public platform::Trackable {
public:
    // The time constant of the fling's deceleration (ms).
    static constexpr double DECELERATION_TIME_CONSTANT = 325;
    // The share of the visible length one notch of a desktop mouse wheel scrolls.
    static constexpr double WHEEL_STEP_SHARE = 0.15;

    // Sets the drag threshold (pixels) and the friction factor (clamped into
    // [0, 1]). The application calls it once, with the threshold only.
    static void setup(int scrollThreshold, double frictionFactor = 0.85);
    static int scrollThreshold() { return scrollThreshold_; }
    static double frictionFactor() { return frictionFactor_; }

    // Builds the shared indicator images from `indicator` (drawn at its own
    // size), or from the default bar (10 x 100, black at alpha 0.5) when
    // null, and stores the margin. Replaces the images of an earlier call.
    static void setIndicator(const platform::DisplayObject* indicator, int indicatorMargin);
    static const platform::BitmapDataPtr& verticalIndicatorImage() { return verticalImage_; }
    static const platform::BitmapDataPtr& horizontalIndicatorImage() { return horizontalImage_; }
    static int indicatorMargin() { return indicatorMargin_; }

    SwipeManager();
    ~SwipeManager() override;
    SwipeManager(const SwipeManager&) = delete;
    SwipeManager& operator=(const SwipeManager&) = delete;

    // Attaches to a scrollable and listens for presses on its container (the
    // listener does not keep the manager alive).
    void init(ScrollablePtr scrollable);
    // Re-reads the limits after the scrollable changed, keeping the content
    // where it was as far as the new limits allow, and dispatches once. A
    // motion without a finger ends; a finger's drag goes on within the new
    // limits (it ends when nothing is left to scroll along its axis).
    void refresh();

    // Ignored while a scroll is in progress or when the manager cannot scroll.
    void scrollTo(int position, bool dispatchUpdated, bool animate = false);
    void scrollByDistance(int distance, bool dispatchUpdated = false);
    // Caps the maximum position; a value below 0 removes the cap.
    void limitScroll(int maxPosition);
    // Caps the maximum position at any value, one below 0 included (scroll
    // pickers, whose range starts before 0). A cap at or below the minimum
    // leaves nothing to scroll.
    void limitScrollAt(int maxPosition);
    void removeScrollLimit() { limitScroll(-1); }
    // Ends a motion at once when one is in progress and the manager is not disabled.
    void stop();

    bool disabled() const { return disabled_; }
    // True ends any motion at once (clamped back into the limits).
    void setDisabled(bool value);
    bool isIndicatorAlwaysVisible() const { return indicatorAlwaysVisible_; }
    void setIndicatorAlwaysVisible(bool value);

    // The scroll coordinate along the axis, truncated; 0 when it cannot scroll.
    int scrollPosition() const;
    // (position - minimum) / (maximum - minimum); 0 when it cannot scroll.
    double scrollPercentage() const { return scrollPercentage_; }
    bool canScroll() const { return canScroll_; }
    // A drag past the threshold, a fling, a bounce or an animated scroll.
    bool isScrolling() const { return isScrolling_; }
    // The last steps were large.
    bool isFastScrolling() const { return isFastScrolling_; }
    // Dispatched with the manager; made on first use.
    platform::Signal<SwipeManager*>& scrollUpdated() { return scrollUpdated_.get(); }

    // The container's bounds in the coordinates of `targetCoordinateSpace`
    // (null: the container's own), or none before init.
    std::optional<platform::Rectangle> getVisibleBounds(const platform::DisplayObject* targetCoordinateSpace) const;

    void dispose();

    // --- state for the toolkit and tests -----------------------------------
    const ScrollablePtr& scrollable() const { return scrollable_; }
    bool isVertical() const { return vertical_; }
    double minimum() const { return minimum_; }
    double maximum() const { return maximum_; }
    double overScroll() const { return overScroll_; }
    // The cap, or none.
    std::optional<int> scrollLimit() const { return scrollLimit_; }
    // The exact scroll coordinate along the axis.
    double currentPosition() const;
    double velocity() const { return velocity_; }
    double flingTarget() const { return targetPosition_; }
    bool isTrackingPress() const { return pressTracked_; }
    const std::shared_ptr<platform::Bitmap>& indicator() const { return indicator_; }
    double indicatorSize() const { return indicatorSize_; }

private:
    void onPress(platform::Event& event);
    void onWheel(platform::Event& event);
    void onRelease();
    void onSwipe(platform::Event& event);
    bool dragStep();
    bool decelerationStep();
    void endMotion(bool force = false, bool continueScrolling = false, bool refresh = false);
    void stopTrackingPress();
    // Lets go of the finger's press and any drag it made, without a fling.
    void endDrag();
    void startScrolling();
    void applyLimit(std::optional<int> limit);

    double pointerCoordinate() const;
    void moveScroll(double position);
    void updateFastScrolling(double step);
    void dispatchUpdated();

    void showIndicator();
    void placeIndicator(bool dispatch);
    void hideIndicatorNow();
    void fadeIndicatorOut();
    void stopIndicatorFade();
    platform::TweenPtr tweenScrollTo(double position, double seconds);

    static void ensureIndicatorImages();

    static int scrollThreshold_;
    static double frictionFactor_;
    static platform::BitmapDataPtr verticalImage_;
    static platform::BitmapDataPtr horizontalImage_;
    static int indicatorMargin_;

    ScrollablePtr scrollable_;
    bool canScroll_ = false;
    bool vertical_ = true;
    double minimum_ = 0;
    double maximum_ = 0;
    double overScroll_ = 0;
    std::optional<int> scrollLimit_;
    double scrollPercentage_ = 0;
    bool isScrolling_ = false;
    bool isFastScrolling_ = false;
    bool disabled_ = false;
    bool indicatorAlwaysVisible_ = false;

    // The press being tracked.
    bool pressTracked_ = false;
    std::weak_ptr<platform::DisplayObject> stage_;
    platform::Subscription pressListener_;
    platform::Subscription wheelListener_;
    platform::Subscription rollOutListener_;
    platform::Subscription stageUpListener_;
    platform::Subscription stageSwipeListener_;

    int64_t time_ = 0;
    double reference_ = 0;
    double firstReference_ = 0;
    double velocity_ = 0;
    bool swipeDetected_ = false;
    double amplitude_ = 0;
    double targetPosition_ = 0;

    platform::TweenPtr bounceTween_;
    platform::TweenPtr fadeTween_;
    std::shared_ptr<platform::Bitmap> indicator_;
    double indicatorSize_ = 0;

    platform::LazySignal<SwipeManager*> scrollUpdated_;
    util::BeaconListener dragListener_;
    util::BeaconListener decelerationListener_;
};

}  // namespace ui::interaction
