/*
 * Moves a scrollable's content along one axis from presses, wheel notches and calls, and draws a
 * bar that follows it. refresh() reads the limits first; until it finds a range, input is ignored.
 * A press starts dragStep(), which runs per frame and calls startScrolling() past the threshold;
 * the release hands over to decelerationStep(), and endMotion() settles the content or bounces it
 * back. isScrolling_ marks the whole motion and goes with the engine's animation lock, so a path
 * that clears it also unlocks. Position changes go through moveScroll(), which keeps the
 * percentage in step.
 */
#include "ui/interaction/SwipeManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Clock.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/TransformGestureEvent.h"
#include "platform/tween/Ease.h"
#include "platform/tween/PropertyTarget.h"
#include "ui/UIEngine.h"
#include "ui/interaction/ButtonTracker.h"

namespace ui::interaction {

namespace {
constexpr double ANIMATED_SCROLL_SECONDS = 0.5;
constexpr double INDICATOR_FADE_SECONDS = 0.35;
// Multiplied by (1 - friction) and the release velocity in pixels per millisecond, these give the
// fling's length. At friction 0.8 and 1 px/ms a fling covers about 300 px with a snap step and 500
// px without.
constexpr double SNAP_AMPLITUDE_FACTOR = 1500;
constexpr double AMPLITUDE_FACTOR = 2500;
}  // namespace

int SwipeManager::scrollThreshold_ = 5;
// In force until setup() runs. A setup() call with the threshold alone replaces it with that
// parameter's default, 0.85.
double SwipeManager::frictionFactor_ = 0.8;
platform::BitmapDataPtr SwipeManager::verticalImage_;
platform::BitmapDataPtr SwipeManager::horizontalImage_;
int SwipeManager::indicatorMargin_ = 5;

// --- shared settings ----------------------------------------------------------

void SwipeManager::setup(int scrollThreshold, double frictionFactor) {
    scrollThreshold_ = scrollThreshold;
    // The code uses 1 - friction as a share of the over-scroll, as a fling factor and as the
    // bounce time in seconds, so a value outside 0 to 1 would turn these negative or stretch them.
    frictionFactor_ = std::clamp(frictionFactor, 0.0, 1.0);
}

void SwipeManager::setIndicator(const platform::DisplayObject* indicator, int margin) {
    if (verticalImage_) verticalImage_->dispose();
    if (horizontalImage_) horizontalImage_->dispose();
    verticalImage_.reset();
    horizontalImage_.reset();

    // Declared outside the branch because indicator becomes a raw pointer to this shape, which has
    // to live until the draw below.
    std::shared_ptr<platform::Shape> fallback;
    if (!indicator) {
        fallback = std::make_shared<platform::Shape>();
        fallback->graphics().beginFill(0x000000, 0.5);
        fallback->graphics().drawRect(0, 0, 10, 100);
        fallback->graphics().endFill();
        indicator = fallback.get();
    }
    // Rounding up keeps a fractional edge inside the bitmap, and the lower bound of 1 keeps an
    // empty indicator from asking for a bitmap without pixels.
    const int w = std::max(1, static_cast<int>(std::ceil(indicator->width())));
    const int h = std::max(1, static_cast<int>(std::ceil(indicator->height())));
    verticalImage_ = std::make_shared<platform::BitmapData>(w, h, true, 0);
    verticalImage_->draw(*indicator);
    // A quarter turn counter-clockwise: as wide as the vertical image is high.
    platform::Matrix turn;
    // The turn maps (x, y) to (y, -x), which puts the picture above the origin; moving it down by
    // w brings it back into the bitmap. With a 10 x 100 bar the corner (10, 0) goes to (0, -10)
    // and then to (0, 0).
    turn.rotate(-std::numbers::pi / 2);
    turn.translate(0, w);
    horizontalImage_ = std::make_shared<platform::BitmapData>(h, w, true, 0);
    horizontalImage_->draw(*verticalImage_, turn);
    indicatorMargin_ = margin;
}

void SwipeManager::ensureIndicatorImages() {
    // Testing the vertical image is enough, since setIndicator() replaces both together. The
    // margin is passed back in so that building the default bar does not change it.
    if (!verticalImage_ || verticalImage_->disposed()) setIndicator(nullptr, indicatorMargin_);
}

// --- lifecycle ----------------------------------------------------------------

SwipeManager::SwipeManager()
    : dragListener_([this] { return dragStep(); }), decelerationListener_([this] { return decelerationStep(); }) {}

// The bounce tween's accessors hold a plain pointer to this object, so the tween has to be killed
// before the members go. The engine's lock is released here too if a motion is still running.
SwipeManager::~SwipeManager() {
    if (isScrolling_) UIEngine::sharedEngine().unlockAnimation(this);
    stopTrackingPress();
    if (bounceTween_) bounceTween_->kill();
    if (fadeTween_) fadeTween_->kill();
}

// Only connects the listeners. canScroll_ and the limits stay as they were until refresh() is
// called, and presses and wheel notches are dropped while canScroll_ is false.
void SwipeManager::init(ScrollablePtr scrollable) {
    pressListener_.cancel();
    scrollable_ = std::move(scrollable);
    if (!scrollable_) return;
    pressListener_ = scrollable_->container().subscribe(
        platform::MouseEvent::MOUSE_DOWN, [this](platform::Event& e) { onPress(e); }, 0, tracker());
    wheelListener_ = scrollable_->container().subscribe(
        platform::MouseEvent::MOUSE_WHEEL, [this](platform::Event& e) { onWheel(e); }, 0, tracker());
}

void SwipeManager::dispose() {
    pressListener_.cancel();
    wheelListener_.cancel();
    rollOutListener_.cancel();
    stopTrackingPress();
    dragListener_.stop();
    decelerationListener_.stop();
    if (bounceTween_) bounceTween_->kill();
    bounceTween_.reset();
    stopIndicatorFade();
    // A motion cut short must not leave the engine at the fast frame rate.
    if (isScrolling_) {
        isScrolling_ = false;
        UIEngine::sharedEngine().unlockAnimation(this);
    }
    // Let go only after the listeners, the frame steps and the bounce tween have been stopped,
    // because these work on the scrollable.
    scrollable_.reset();
    scrollUpdated_.dispose();
    expireTracker();
}

// --- reading ------------------------------------------------------------------

double SwipeManager::currentPosition() const {
    if (!scrollable_) return 0;
    return vertical_ ? scrollable_->scrollY() : scrollable_->scrollX();
}

int SwipeManager::scrollPosition() const {
    if (!canScroll_) return 0;
    // The cast cuts toward zero, so 10.7 reads as 10 and -0.7 as 0.
    return static_cast<int>(currentPosition());
}

double SwipeManager::pointerCoordinate() const {
    if (!scrollable_ || !scrollable_->containerAlive()) return 0;
    const auto& c = scrollable_->container();
    return vertical_ ? c.mouseY() : c.mouseX();
}

std::optional<platform::Rectangle> SwipeManager::getVisibleBounds(const platform::DisplayObject* target) const {
    if (!scrollable_ || !scrollable_->containerAlive()) return std::nullopt;
    return scrollable_->container().getBounds(target);
}

// Does not clamp, because a fling may pass either end. The percentage then leaves the range 0 to
// 1: with limits 0 and 200, position 250 gives 1.25. An empty range gives 0 instead of a division
// by zero.
void SwipeManager::moveScroll(double position) {
    if (!scrollable_) return;
    if (vertical_)
        scrollable_->setScrollY(position);
    else
        scrollable_->setScrollX(position);
    const double range = maximum_ - minimum_;
    scrollPercentage_ = range > 0 ? (position - minimum_) / range : 0;
}

void SwipeManager::updateFastScrolling(double step) {
    const double threshold = scrollThreshold_;
    // Two separate thresholds keep the flag from flickering. With a threshold of 5, a step beyond
    // 15 px either way sets it, one under 2.5 px clears it, and a step in between leaves it as it
    // is.
    if (step > 3 * threshold || step < -3 * threshold)
        isFastScrolling_ = true;
    else if (step > -0.5 * threshold && step < 0.5 * threshold)
        isFastScrolling_ = false;
}

void SwipeManager::dispatchUpdated() { scrollUpdated_.emit(this); }

// --- limits -------------------------------------------------------------------

void SwipeManager::refresh() {
    if (!scrollable_) return;
    const double oldMin = minimum_;
    const double oldMax = maximum_;
    const bool wasVertical = vertical_;
    // A finger on the content keeps its drag (the content changed under it:
    // a header came, rows were measured again); the new limits bound its
    // next steps. Without a finger a motion ends here.
    const bool fingerDown = pressTracked_;
    // Has to come before the limits are read: endMotion() returns at once when canScroll_ is
    // false, so a motion would otherwise outlive a range that has just vanished. The refresh flag
    // leaves out its clamping and its dispatch, as both follow below.
    if (!fingerDown) endMotion(true, false, true);

    const Scrollable& s = *scrollable_;
    // The vertical axis wins when both have a range. The test looks at the maximum alone, so the
    // minimum may be negative, but a range that ends at 0 or below counts as none.
    if (s.maxScrollY > 0) {
        canScroll_ = true;
        vertical_ = true;
        minimum_ = s.minScrollY;
        maximum_ = s.maxScrollY;
    } else if (s.maxScrollX > 0) {
        canScroll_ = true;
        vertical_ = false;
        minimum_ = s.minScrollX;
        maximum_ = s.maxScrollX;
    } else {
        canScroll_ = false;
        scrollPercentage_ = 0;
    }

    if (canScroll_) {
        const double extent = scrollable_->containerAlive()
                                  ? (vertical_ ? s.container().height() : s.container().width())
                                  : 0;
        // The shorter of range and visible length counts: at friction 0.8, a range of 1000 in a
        // container 300 high allows about 60 px. It is worked out before the cap, so a cap does
        // not shrink it.
        overScroll_ = (1 - frictionFactor_) * std::min(maximum_ - minimum_, extent);
        if (scrollLimit_ && maximum_ > *scrollLimit_) maximum_ = *scrollLimit_;
        // Past this point canScroll_ being true means that maximum_ is above minimum_, which the
        // clamps elsewhere rely on.
        if (maximum_ <= minimum_) {
            // A cap at or below the minimum leaves no range: the content rests
            // at the minimum and nothing scrolls.
            canScroll_ = false;
            maximum_ = minimum_;
            moveScroll(minimum_);
            scrollPercentage_ = 0;
        }
    }

    // The old position is rebuilt from the percentage and the old limits, because a new view area
    // starts with its origin at the minimum. Half of 0 to 200 is 100: with a new maximum of 400
    // the content stays at 100 and the percentage becomes 0.25, while a new maximum of 80 moves it
    // to 80.
    if (canScroll_ && scrollPercentage_ != 0) {
        const double pct = std::clamp(scrollPercentage_, 0.0, 1.0);
        const double oldPosition = pct * (oldMax - oldMin) + oldMin;
        moveScroll(std::clamp(oldPosition, minimum_, maximum_));
    }

    // Comes before the indicator block because endDrag() hides the bar, which a permanently
    // visible indicator then needs shown again.
    if (fingerDown && (!canScroll_ || vertical_ != wasVertical)) endDrag();

    if (indicatorAlwaysVisible_) {
        if (canScroll_) {
            showIndicator();
            placeIndicator(false);
        } else {
            hideIndicatorNow();
        }
    }
    dispatchUpdated();
}

void SwipeManager::applyLimit(std::optional<int> limit) {
    // An unchanged cap returns early, so repeating a call neither ends a motion nor dispatches, as
    // refresh() would.
    if (limit == scrollLimit_) return;
    scrollLimit_ = limit;
    // A cap may have left no range; re-reading is needed whenever the
    // scrollable itself has one.
    if (scrollable_ && (canScroll_ || scrollable_->maxScrollY > 0 || scrollable_->maxScrollX > 0)) refresh();
}

void SwipeManager::limitScroll(int maxPosition) {
    applyLimit(maxPosition < 0 ? std::nullopt : std::optional<int>(maxPosition));
}

void SwipeManager::limitScrollAt(int maxPosition) { applyLimit(maxPosition); }

// --- switches -----------------------------------------------------------------

void SwipeManager::setDisabled(bool value) {
    disabled_ = value;
    if (value) endMotion(true);
}

void SwipeManager::stop() {
    if (isScrolling_ && !disabled_) endMotion(true);
}

void SwipeManager::setIndicatorAlwaysVisible(bool value) {
    indicatorAlwaysVisible_ = value;
    if (value) {
        if (canScroll_) {
            showIndicator();
            placeIndicator(false);
        }
    } else if (indicator_ && indicator_->visible() && !isScrolling_) {
        hideIndicatorNow();
    }
}

// --- pointer ------------------------------------------------------------------

void SwipeManager::onWheel(platform::Event& event) {
    // The desktop's wheel scrolls the innermost vertical scroller that can
    // still move that way; one at its end leaves the notch to the one around it.
    auto* wheel = dynamic_cast<platform::MouseEvent*>(&event);
    // Each early return leaves the event's propagation untouched, so a surrounding scroller can
    // still handle the notch.
    if (!wheel || wheel->delta() == 0 || !vertical_ || !canScroll_ || disabled_ || isScrolling_ || !scrollable_ ||
        !scrollable_->containerAlive())
        return;
    // A scroller with a snap step (a picker wheel) moves by whole steps.
    const double snap = scrollable_->scrollSnap;
    const double step = snap > 0 ? snap : std::max(1.0, scrollable_->container().height() * WHEEL_STEP_SHARE);
    const double from = currentPosition();
    // A positive delta goes toward the minimum. Snapping counts steps from the minimum: with
    // minimum 10, snap 40 and position 60, a delta of -1 aims at 100, which is 2.25 steps and
    // rounds to 2, giving 90.
    double to = from - wheel->delta() * step;
    if (snap > 0) to = minimum_ + std::round((to - minimum_) / snap) * snap;
    to = std::clamp(to, minimum_, maximum_);
    // At an end the clamp gives the current position back. Returning before stopPropagation() is
    // what passes the notch on.
    if (std::abs(to - from) < 0.5) return;
    event.stopPropagation();
    scrollTo(static_cast<int>(std::lround(to)), true);
}

void SwipeManager::onPress(platform::Event& event) {
    if (!canScroll_ || disabled_ || !scrollable_) return;
    // Catches a running fling, bounce or animated scroll without finishing it: isScrolling_ stays
    // true, so this press drags at once and needs no threshold.
    endMotion(true, true);
    auto& container = scrollable_->container();
    platform::Stage* stage = container.stage();
    if (!stage) return;

    pressTracked_ = true;
    stage_ = stage->weak_from_this();
    // Listening on the stage catches a release that happens outside the container.
    stageUpListener_ = stage->subscribe(
        platform::MouseEvent::MOUSE_UP, [this](platform::Event&) { onRelease(); }, 0, tracker());
    // Leaving the container gives up a press only while it has not become a scroll. A press that
    // caught a motion skips startScrolling(), so it subscribes to swipes here.
    if (!isScrolling_) {
        if (!rollOutListener_)
            rollOutListener_ = container.subscribe(
                platform::MouseEvent::ROLL_OUT, [this](platform::Event&) { onRelease(); }, 0, tracker());
    } else {
        stageSwipeListener_ = stage->subscribe(
            platform::TransformGestureEvent::GESTURE_SWIPE, [this](platform::Event& e) { onSwipe(e); }, 0,
            tracker());
    }

    double coordinate = pointerCoordinate();
    if (auto* mouse = dynamic_cast<platform::MouseEvent*>(&event)) {
        // Taken from the event's own point, in the container's coordinates, so that it compares
        // directly with what pointerCoordinate() returns in later steps.
        const platform::Point local = container.globalToLocal(mouse->stagePoint());
        coordinate = vertical_ ? local.y : local.x;
    }
    // reference_ moves along with each drag step, while firstReference_ stays at the press point
    // to measure the threshold.
    reference_ = firstReference_ = coordinate;
    time_ = platform::getTimer();
    velocity_ = 0;
    swipeDetected_ = false;
    dragListener_.start();
}

// refresh() may already have cleared canScroll_, in which case endMotion() would do nothing; this
// path therefore undoes the drag by itself. It neither clamps nor dispatches, which refresh()
// takes care of.
void SwipeManager::endDrag() {
    stopTrackingPress();
    rollOutListener_.cancel();
    hideIndicatorNow();
    isFastScrolling_ = false;
    if (!isScrolling_) return;
    isScrolling_ = false;
    if (scrollable_ && scrollable_->containerAlive()) scrollable_->container().setMouseChildren(true);
    UIEngine::sharedEngine().unlockAnimation(this);
}

// Leaves the roll-out listener in place; callers that need it gone cancel it themselves.
void SwipeManager::stopTrackingPress() {
    stageUpListener_.cancel();
    stageSwipeListener_.cancel();
    stage_.reset();
    pressTracked_ = false;
    dragListener_.stop();
}

void SwipeManager::onSwipe(platform::Event& event) {
    auto* swipe = dynamic_cast<platform::TransformGestureEvent*>(&event);
    if (!swipe) return;
    const bool verticalSwipe = std::abs(swipe->offsetY()) > std::abs(swipe->offsetX());
    // A swipe across the scroll axis is ignored and the drag keeps its measured velocity.
    if (verticalSwipe != vertical_) return;
    swipeDetected_ = true;
    // Dividing by 1000 brings the value to the per-millisecond scale of velocity_, and the sign
    // comes from the drag so far: 1500 becomes 1.5, or -1.5 when the drag was heading toward the
    // minimum. swipeDetected_ keeps the next drag step from overwriting it.
    velocity_ = swipe->velocity() / 1000 * (velocity_ < 0 ? -1 : 1);
}

void SwipeManager::onRelease() {
    stopTrackingPress();
    // The press never passed the threshold, so there is no fling to start.
    if (!isScrolling_) {
        rollOutListener_.cancel();
        return;
    }
    rollOutListener_.cancel();
    const unsigned snap = scrollable_ ? scrollable_->scrollSnap : 0;
    const double factor = snap ? SNAP_AMPLITUDE_FACTOR : AMPLITUDE_FACTOR;
    const double position = currentPosition();
    amplitude_ = factor * (1 - frictionFactor_) * velocity_;
    targetPosition_ = position + amplitude_;
    // Only a target strictly between the limits is moved to a step. With snap 40 a target of 95
    // becomes 80, and the amplitude is recomputed so that the curve still begins at the current
    // position. A target beyond a limit is left for the bounce to correct.
    if (snap && targetPosition_ > minimum_ && targetPosition_ < maximum_) {
        targetPosition_ = std::floor(targetPosition_ / snap + 0.5) * snap;
        amplitude_ = targetPosition_ - position;
    }
    time_ = platform::getTimer();
    decelerationListener_.start();
}

void SwipeManager::startScrolling() {
    ButtonTracker::clearActiveTracker();
    if (!indicatorAlwaysVisible_) showIndicator();
    isScrolling_ = true;
    if (scrollable_ && scrollable_->containerAlive()) scrollable_->container().setMouseChildren(false);
    UIEngine::sharedEngine().lockForAnimation(this, true);
    // From here on the finger may leave the container without ending the drag; only the release on
    // the stage does.
    rollOutListener_.cancel();
    if (auto stage = stage_.lock()) {
        if (!stageSwipeListener_)
            stageSwipeListener_ = stage->subscribe(
                platform::TransformGestureEvent::GESTURE_SWIPE, [this](platform::Event& e) { onSwipe(e); }, 0,
                tracker());
    }
}

bool SwipeManager::dragStep() {
    const int64_t now = platform::getTimer();
    const double elapsed = static_cast<double>(now - time_);
    // Two steps within one millisecond would divide by zero below. time_ is left alone, so the
    // next step covers the whole interval.
    if (elapsed < 1) return true;
    const double coordinate = pointerCoordinate();
    const double delta = reference_ - coordinate;
    if (swipeDetected_)
        swipeDetected_ = false;
    else
        velocity_ = 0.8 * (delta / elapsed) + 0.2 * velocity_;
    time_ += static_cast<int64_t>(elapsed);
    reference_ = coordinate;

    const double position = currentPosition();
    // A drag stops at the limits; only a fling can run past them.
    const double next = std::clamp(position + velocity_ * elapsed, minimum_, maximum_);
    const double step = next - position;
    const bool standingStill = step > -0.5 && step < 0.5;

    if (!isScrolling_) {
        const double distance = firstReference_ - coordinate;
        const double threshold = scrollThreshold_;
        if ((distance > -threshold && distance < threshold) || standingStill) return true;
        startScrolling();
    }
    if (!standingStill) {
        updateFastScrolling(step);
        moveScroll(next);
        placeIndicator(true);
    } else if (isFastScrolling_) {
        // With no movement there is no moveScroll() and no placeIndicator() to report, so the
        // change of the flag is dispatched on its own.
        isFastScrolling_ = false;
        dispatchUpdated();
    }
    return true;
}

bool SwipeManager::decelerationStep() {
    if (!scrollable_) return false;
    const double elapsed = static_cast<double>(platform::getTimer() - time_);
    // A frame in the very millisecond of the release has nothing to move
    // yet (and would end the fling on the spot).
    if (elapsed < 1) return true;
    // The distance left shrinks exponentially from the full amplitude. With an amplitude of 500,
    // about 184 px remain after 325 ms, and less than 1 px after roughly two seconds, which ends
    // the fling.
    const double offset = -amplitude_ * std::exp(-elapsed / DECELERATION_TIME_CONSTANT);
    double position = targetPosition_ + offset;
    const double d = position - currentPosition();
    const unsigned snap = scrollable_->scrollSnap;
    // Ends at the over-scroll limit, within a pixel of the target, or when a step gets shorter
    // than half a pixel. That last test is skipped with a snap step, since stopping on a slow
    // frame could leave the content short of it.
    const bool ended = position >= maximum_ + overScroll_ || position <= minimum_ - overScroll_ ||
                       (offset > -1 && offset < 1) || (!snap && d > -0.5 && d < 0.5);
    if (ended) {
        if (snap && position > minimum_ && position < maximum_) position = targetPosition_;
        isFastScrolling_ = false;
    } else if (isFastScrolling_) {
        updateFastScrolling(d);
    }
    // The position may lie beyond a limit here; the unforced endMotion() below then starts the
    // bounce back.
    moveScroll(position);
    placeIndicator(true);
    if (ended) {
        decelerationListener_.stop();
        endMotion();
        return false;
    }
    return true;
}

// --- ending a motion ----------------------------------------------------------

void SwipeManager::endMotion(bool force, bool continueScrolling, bool refresh) {
    // An unforced call lets the motion settle, with a bounce if the content is outside the limits.
    // force puts it inside at once, continueScrolling keeps the motion open for a new press, and
    // refresh leaves the position to the caller.
    if (!canScroll_) return;
    if (pressTracked_) stopTrackingPress();
    if (!isScrolling_) {
        if (!indicatorAlwaysVisible_) hideIndicatorNow();
        rollOutListener_.cancel();
        return;
    }
    if (force) {
        // A motion is driven either by this tween, for a bounce or an animated scroll, or by the
        // deceleration step, so stopping the one in use is enough.
        if (bounceTween_)
            bounceTween_->kill();
        else
            decelerationListener_.stop();
    }
    bounceTween_.reset();
    isFastScrolling_ = false;

    if (refresh) {
        decelerationListener_.stop();
        hideIndicatorNow();
    } else {
        const double position = currentPosition();
        const double clamped = std::clamp(position, minimum_, maximum_);
        const bool outside = clamped != position;
        if (force) {
            stopIndicatorFade();
            if (outside) {
                moveScroll(clamped);
                placeIndicator(true);
            }
            if (continueScrolling) {
                // Stopping the fade may have left the bar half transparent, so it is made solid
                // for the drag that follows. The return keeps isScrolling_ and the engine lock in
                // place.
                if (indicator_) indicator_->setAlpha(1);
                return;
            }
            hideIndicatorNow();
        } else if (outside) {
            // Lasts 0.2 seconds at friction 0.8. isScrolling_ stays true until the tween completes
            // and calls endMotion() again, which then finds the content inside the limits and
            // finishes.
            bounceTween_ = tweenScrollTo(clamped, 1 - frictionFactor_);
            return;
        }
        if (!indicatorAlwaysVisible_) fadeIndicatorOut();
    }

    // Cleared before the dispatch, so listeners already see the motion as over and may call
    // scrollTo(), which refuses while it is true.
    isScrolling_ = false;
    if (scrollable_ && scrollable_->containerAlive()) scrollable_->container().setMouseChildren(true);
    UIEngine::sharedEngine().unlockAnimation(this);
    if (!refresh) dispatchUpdated();
}

platform::TweenPtr SwipeManager::tweenScrollTo(double position, double seconds) {
    // Needs a manager owned by a shared_ptr: with an empty weak pointer the completion callback
    // would do nothing and the motion would never end. The weak pointer also keeps the tween,
    // which this object stores, from owning it in return.
    std::weak_ptr<SwipeManager> weak = weak_from_this();
    auto target = platform::PropertyTarget::single(
        [this] { return currentPosition(); }, [this](double v) { moveScroll(v); });
    return platform::Tween::to(std::shared_ptr<platform::NumericProperties>(target), seconds,
                               {{"value", position},
                                {"ease", platform::Ease::quadInOut},
                                {"onUpdate",
                                 [weak] {
                                     if (auto self = weak.lock()) self->placeIndicator(true);
                                 }},
                                {"onComplete", [weak] {
                                     if (auto self = weak.lock()) {
                                         self->bounceTween_.reset();
                                         self->endMotion();
                                     }
                                 }}});
}

// --- programmatic scrolling ---------------------------------------------------

void SwipeManager::scrollTo(int position, bool dispatch, bool animate) {
    if (isScrolling_ || !canScroll_) return;
    const double p = std::clamp(static_cast<double>(position), minimum_, maximum_);
    // The dispatch argument has no effect here, because each update of the tween dispatches
    // through placeIndicator().
    if (animate) {
        UIEngine::sharedEngine().lockForAnimation(this, true);
        isScrolling_ = true;
        showIndicator();
        placeIndicator(false);
        bounceTween_ = tweenScrollTo(p, ANIMATED_SCROLL_SECONDS);
        return;
    }
    moveScroll(p);
    if (p <= minimum_) scrollPercentage_ = 0;
    if (p >= maximum_) scrollPercentage_ = 1;
    if (indicatorAlwaysVisible_) placeIndicator(false);
    if (dispatch) dispatchUpdated();
}

void SwipeManager::scrollByDistance(int distance, bool dispatch) {
    // The current position is truncated before the distance is added: from 10.7, a distance of 5
    // leads to 15.
    scrollTo(static_cast<int>(currentPosition()) + distance, dispatch);
}

// --- indicator ----------------------------------------------------------------

void SwipeManager::showIndicator() {
    if (!scrollable_ || !scrollable_->containerAlive()) return;
    auto& container = scrollable_->container();
    ensureIndicatorImages();
    if (!indicator_) {
        indicator_ = std::make_shared<platform::Bitmap>(vertical_ ? verticalImage_ : horizontalImage_);
        // A new bar starts out transparent so that the fade below can bring it in.
        indicator_->setAlpha(0);
        container.addChild(indicator_);
    } else if (indicator_->parent() != &container) {
        container.addChild(indicator_);
    }
    const auto& image = indicator_->bitmapData();
    if (vertical_) {
        const double imageHeight = image ? image->height() : 0;
        // The bar gets shorter as the maximum grows, but not shorter than its image. In a
        // container 400 high, a maximum of 250 gives 150, a scale of 1.5 for an image 100 high; a
        // maximum of 900 gives 100.
        indicatorSize_ = std::max(container.height() - maximum_, imageHeight);
        const double w = image ? image->width() : 0;
        indicator_->setScaleX(1);
        indicator_->setX(container.width() - w - indicatorMargin_);
        indicator_->setScaleY(imageHeight > 0 ? indicatorSize_ / imageHeight : 1);
    } else {
        const double imageWidth = image ? image->width() : 0;
        indicatorSize_ = std::max(container.width() - maximum_, imageWidth);
        const double h = image ? image->height() : 0;
        indicator_->setScaleY(1);
        indicator_->setY(container.height() - h - indicatorMargin_);
        indicator_->setScaleX(imageWidth > 0 ? indicatorSize_ / imageWidth : 1);
    }
    indicator_->setVisible(true);
    if (indicatorAlwaysVisible_) {
        stopIndicatorFade();
        indicator_->setAlpha(1);
    } else {
        // A fade-out still running would make the bar invisible when it completes, so it is
        // stopped before the new fade begins.
        stopIndicatorFade();
        fadeTween_ = platform::Tween::to(std::shared_ptr<platform::NumericProperties>(indicator_),
                                         INDICATOR_FADE_SECONDS, {{"alpha", 1}});
    }
}

void SwipeManager::placeIndicator(bool dispatch) {
    if (indicator_ && scrollable_ && scrollable_->containerAlive() && maximum_ > minimum_) {
        const auto& container = scrollable_->container();
        const double size = indicatorSize_;
        // Past an end the bar shrinks by the overshoot in proportion to this divisor. A size of
        // 150 with an over-scroll of 60 loses 30 px for 30 px of overshoot, leaving 120. If the
        // over-scroll is the larger value, the bar reaches its minimum of 1 px just at that limit.
        const double divisor = std::max(size, overScroll_);
        const double scroll = currentPosition();
        const double pct = (scroll - minimum_) / (maximum_ - minimum_);
        const auto& image = indicator_->bitmapData();
        const double extent = vertical_ ? container.height() : container.width();
        double length = size;
        double at = 0;
        if (pct < 0) {
            length = std::max(1.0, size - size * (minimum_ - scroll) / divisor);
            at = 0;
        } else if (pct > 1) {
            length = std::max(1.0, size - size * (scroll - maximum_) / divisor);
            // Keeps the far end of the shrinking bar on the container's edge: 400 - 120 puts it at
            // 280.
            at = extent - length;
        } else {
            // The bar travels over the space it does not fill itself: halfway through the range,
            // 0.5 * (400 - 150) gives 125.
            at = pct * (extent - length);
        }
        if (vertical_) {
            const double imageHeight = image ? image->height() : 0;
            indicator_->setScaleY(imageHeight > 0 ? length / imageHeight : 1);
            indicator_->setY(at);
        } else {
            const double imageWidth = image ? image->width() : 0;
            indicator_->setScaleX(imageWidth > 0 ? length / imageWidth : 1);
            indicator_->setX(at);
        }
    }
    // Outside the block above, so listeners hear of a new position even when there is no bar to
    // move.
    if (dispatch) dispatchUpdated();
}

void SwipeManager::stopIndicatorFade() {
    if (fadeTween_) fadeTween_->kill();
    fadeTween_.reset();
}

void SwipeManager::hideIndicatorNow() {
    stopIndicatorFade();
    if (!indicator_) return;
    indicator_->setAlpha(0);
    indicator_->setVisible(false);
}

void SwipeManager::fadeIndicatorOut() {
    if (!indicator_) return;
    stopIndicatorFade();
    std::weak_ptr<platform::Bitmap> weak = indicator_;
    fadeTween_ = platform::Tween::to(std::shared_ptr<platform::NumericProperties>(indicator_),
                                     INDICATOR_FADE_SECONDS, {{"alpha", 0}, {"onComplete", [weak] {
                                                                  // The bar stays visible until the fade has finished.
                                                                  // A fade killed earlier leaves it visible at some
                                                                  // partial alpha, which is why hideIndicatorNow()
                                                                  // sets both properties after stopping the fade.
                                                                  if (auto i = weak.lock()) i->setVisible(false);
                                                              }}});
}

}  // namespace ui::interaction
