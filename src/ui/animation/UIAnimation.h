#pragma once

#include <memory>

#include "platform/tween/Tween.h"
#include "platform/tween/TweenVars.h"
#include "ui/view/ViewFwd.h"

namespace ui::animation {

class UIAnimation;
using UIAnimationPtr = std::shared_ptr<UIAnimation>;

// Animates a view or its rendered display with the tweening engine and keeps
// the engine informed: the count of live animations, the animation lock (with
// the animation as the key) and the root's onAnimationsComplete when the last
// one ends.
//
// Values are tween values: names the view has as numeric properties animate
// the view, names every display object has ("x", "alpha", "scaleX", ...)
// animate the rendered display (ignored when there is none), the rest are
// tween options ("delay", "onComplete", "onCompleteParams", "ease", ...).
class UIAnimation : public std::enable_shared_from_this<UIAnimation> {
public:
    static constexpr double TRANSITION_DURATION = 0.35;
    static constexpr double ANIMATION_DURATION = 0.25;

    static UIAnimationPtr animateTo(const view::ViewPtr& view, double duration, const platform::TweenVars& vars,
                                    bool autoLockForAnimation = true);
    static UIAnimationPtr animateFrom(const view::ViewPtr& view, double duration,
                                      const platform::TweenVars& vars, bool autoLockForAnimation = true);
    static platform::TweenPtr delayedCall(double delay, platform::TweenCallback callback,
                                          platform::TweenParams params = {}, bool useFrames = false);
    // Kills the view's animation without calling its completion callback.
    static void killAnimationsOf(view::View& view);

    // engine-internal: any animation alive.
    static bool isAnimating() { return liveAnimations_ > 0; }
    static int liveAnimations() { return liveAnimations_; }

    // Kills both tweens; no completion callback.
    void kill();
    // Jumps to the end, completing with the callback.
    void complete();
    const platform::TweenPtr& tween() const { return primary_; }
    const platform::TweenPtr& secondaryTween() const { return secondary_; }
    bool released() const { return released_; }

    UIAnimation() = default;

private:
    static UIAnimationPtr create(const view::ViewPtr& view, double duration, const platform::TweenVars& vars,
                                 bool autoLock, bool from);
    void release();
    void handleComplete();

    static int liveAnimations_;

    std::weak_ptr<view::View> view_;
    bool hasView_ = false;
    bool autoLockForAnimation_ = false;
    bool released_ = false;
    platform::TweenCallback onComplete_;
    platform::TweenParams onCompleteParams_;
    platform::TweenPtr primary_;
    platform::TweenPtr secondary_;
    // What the tween callbacks hold the animation by; emptied on release.
    std::weak_ptr<std::shared_ptr<UIAnimation>> callbackHold_;
};

}  // namespace ui::animation
