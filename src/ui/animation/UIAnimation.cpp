/*
 * Runs up to two tweens for one view, one on the view's own properties and one on its rendered
 * display, and ends them as a unit. create() sorts the values, registers the animation with the
 * view, the live count and, if asked, the engine's lock, and then starts the tweens. Completion
 * and kill both pass through release(), which undoes that registration once and breaks the
 * ownership cycle between tweens and animation. The completion callback runs after release(), so
 * it may start a new animation on the same view.
 */
#include "ui/animation/UIAnimation.h"

#include "platform/display/Shape.h"
#include "platform/tween/TweenEngine.h"
#include "ui/UIEngine.h"

namespace ui::animation {

int UIAnimation::liveAnimations_ = 0;

namespace {

// The object whose property names tell which values belong to a display.
const platform::DisplayObject& referenceDisplay() {
    static const std::shared_ptr<platform::Shape> shape = std::make_shared<platform::Shape>();
    return *shape;
}

// Holds the animation for the tween callbacks until it is released, so the
// tween and the animation do not keep each other alive afterwards.
using Box = std::shared_ptr<std::shared_ptr<UIAnimation>>;

}  // namespace

UIAnimationPtr UIAnimation::animateTo(const view::ViewPtr& view, double duration, const platform::TweenVars& vars,
                                      bool autoLockForAnimation) {
    return create(view, duration, vars, autoLockForAnimation, false);
}

UIAnimationPtr UIAnimation::animateFrom(const view::ViewPtr& view, double duration, const platform::TweenVars& vars,
                                        bool autoLockForAnimation) {
    return create(view, duration, vars, autoLockForAnimation, true);
}

platform::TweenPtr UIAnimation::delayedCall(double delay, platform::TweenCallback callback, platform::TweenParams params,
                                            bool useFrames) {
    return platform::TweenEngine::main().delayedCall(delay, std::move(callback), std::move(params), useFrames);
}

void UIAnimation::killAnimationsOf(view::View& view) {
    // The local copy keeps the animation alive while release() clears view.animation.
    if (auto running = view.animation) running->kill();
}

UIAnimationPtr UIAnimation::create(const view::ViewPtr& view, double duration, const platform::TweenVars& vars,
                                   bool autoLock, bool from) {
    if (!view) throw std::invalid_argument("UIAnimation needs a view");
    platform::DisplayObjectPtr displayObject = view->renderedView();
    if (view->animation) {
        auto previous = view->animation;
        // The old animation ends before the new one is counted. If it was the last live one, the
        // root gets onAnimationsComplete in between.
        previous->kill();
    }

    // Sort the values into the view's, the display's and the options.
    platform::TweenVars viewSet;
    platform::TweenVars displaySet;
    platform::TweenVars options;
    // The target of the first matching value becomes primary and receives the options and the
    // completion handler. If a display-only name is met first and a view property second, primary
    // is 2 and the view's tween is the secondary one.
    int primary = 0;  // 1 view, 2 display
    for (const auto& [name, value] : vars) {
        // Held back from the tweens because handleComplete() calls the callback itself, after the
        // release.
        if (name == "onComplete" || name == "onCompleteParams") continue;
        // The view is asked first, so a name that both targets know animates the view.
        if (!platform::TweenVars::isOption(name) && view->hasNumericProperty(name)) {
            viewSet.set(name, value);
            if (!primary) primary = 1;
        } else if (!platform::TweenVars::isOption(name) && referenceDisplay().hasNumericProperty(name)) {
            if (displayObject) {
                displaySet.set(name, value);
                if (!primary) primary = 2;
            }
        } else {
            options.set(name, value);
        }
    }

    auto animation = std::make_shared<UIAnimation>();
    animation->view_ = view;
    animation->hasView_ = true;
    animation->autoLockForAnimation_ = autoLock;
    if (const auto* cb = vars.find("onComplete")) animation->onComplete_ = cb->callback();
    if (const auto* params = vars.find("onCompleteParams")) animation->onCompleteParams_ = params->params();

    // The animation owns the tweens, and their callbacks own this box, which owns the animation.
    // release() breaks the ring by emptying the box, so the animation itself refers to it only
    // weakly.
    Box box = std::make_shared<std::shared_ptr<UIAnimation>>(animation);
    animation->callbackHold_ = box;
    platform::TweenCallback onComplete = [box](const platform::TweenParams&) {
        if (auto a = *box) a->handleComplete();
    };
    // An overwritten tween counts as killed: the whole animation ends, the other tween included,
    // and the completion callback is not called.
    platform::TweenCallback onKilled = [box](const platform::TweenParams&) {
        if (auto a = *box) a->kill();
    };
    auto withHandlers = [&](platform::TweenVars set, bool isPrimary) {
        if (isPrimary) set.set("onComplete", onComplete);
        set.set("onKill", onKilled);
        set.set("onOverwrite", onKilled);
        return set;
    };

    auto& tweens = platform::TweenEngine::main();
    // Count, view link and lock are set before a tween starts, since a starting tween can already
    // end the animation and release() then has to find all three in place.
    ++liveAnimations_;
    view->animation = animation;
    if (autoLock) UIEngine::sharedEngine().lockForAnimation(animation.get());

    if (primary == 0) {
        // Nothing to animate: a plain wait of the duration after the delay.
        platform::TweenVars waitVars;
        if (const auto* delay = options.find("delay")) waitVars.set("delay", *delay);
        if (const auto* frames = options.find("useFrames")) waitVars.set("useFrames", *frames);
        waitVars.set("onComplete", onComplete);
        animation->primary_ = tweens.wait(duration, waitVars);
        return animation;
    }

    platform::TweenVars& primarySet = primary == 1 ? viewSet : displaySet;
    platform::TweenVars& secondarySet = primary == 1 ? displaySet : viewSet;
    for (const auto& [name, value] : options) primarySet.set(name, value);
    if (!secondarySet.empty()) {
        if (const auto* delay = options.find("delay")) secondarySet.set("delay", *delay);
    }

    auto start = [&](platform::TweenVars set, bool isPrimary, int target) -> platform::TweenPtr {
        set = withHandlers(std::move(set), isPrimary);
        if (target == 1) {
            std::shared_ptr<platform::NumericProperties> t = view;
            return from ? tweens.from(t, duration, set) : tweens.to(t, duration, set);
        }
        std::shared_ptr<platform::NumericProperties> t = displayObject;
        return from ? tweens.from(t, duration, set) : tweens.to(t, duration, set);
    };
    if (!secondarySet.empty()) animation->secondary_ = start(secondarySet, false, primary == 1 ? 2 : 1);
    // Starting the secondary tween may have released the animation through onKill or onOverwrite.
    // A primary tween started after that would run with an emptied box and end nothing.
    if (!animation->released_) animation->primary_ = start(primarySet, true, primary);
    return animation;
}

void UIAnimation::release() {
    if (released_) return;
    released_ = true;
    // The box and the view may hold the last references, and both are dropped below, so this one
    // keeps the object alive to the end of the method.
    UIAnimationPtr self = shared_from_this();
    // The tweens' callbacks let go of the animation, which holds the tweens.
    if (auto hold = callbackHold_.lock()) *hold = nullptr;
    auto v = view_.lock();
    // The view is cleared only if it still points here, so that a newer animation stays
    // registered.
    if (v && v->animation.get() == this) v->animation.reset();
    secondary_.reset();
    --liveAnimations_;
    auto& engine = UIEngine::sharedEngine();
    if (autoLockForAnimation_) engine.unlockAnimation(this);
    // The root hears of the end only after the count has dropped and the lock is gone, so
    // isAnimating() is already false in its handler.
    if (liveAnimations_ == 0 && engine.root()) engine.root()->onAnimationsComplete();
}

void UIAnimation::kill() {
    if (released_) return;
    UIAnimationPtr self = shared_from_this();
    auto secondary = secondary_;
    auto primary = primary_;
    // Releasing first empties the box, so the onKill handlers fired by the kills below find no
    // animation to call back. It also resets secondary_, hence the copies above.
    release();
    if (secondary && !secondary->killed() && !secondary->completed()) secondary->kill();
    if (primary && !primary->killed() && !primary->completed()) primary->kill();
}

void UIAnimation::complete() {
    if (released_) return;
    UIAnimationPtr self = shared_from_this();
    // The secondary goes to its end first, because finishing the primary leads to
    // handleComplete(), whose release() drops secondary_.
    if (secondary_ && !secondary_->completed()) secondary_->setProgress(1, true);
    if (primary_ && !primary_->completed())
        primary_->setProgress(1);
    else
        handleComplete();
}

void UIAnimation::handleComplete() {
    if (released_) return;
    UIAnimationPtr self = shared_from_this();
    release();
    if (onComplete_) {
        // Moved out before the call, so the callback runs once and whatever it captured is freed
        // when it returns.
        auto callback = std::move(onComplete_);
        onComplete_ = nullptr;
        callback(onCompleteParams_);
    }
}

}  // namespace ui::animation
