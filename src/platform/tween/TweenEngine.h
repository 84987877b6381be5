#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/FrameLoop.h"
#include "platform/core/NumericProperties.h"
#include "platform/core/Signal.h"
#include "platform/tween/Ease.h"
#include "platform/tween/PropertyTarget.h"
#include "platform/tween/TweenVars.h"

namespace platform {

class Animation;
class Tween;
class Timeline;
using TweenPtr = std::shared_ptr<Tween>;
using TimelinePtr = std::shared_ptr<Timeline>;

// The tweening engine: advances every tween, delayed call and timeline on the
// frame event of its frame loop, with time read from platform::Clock (so a
// VirtualClock and FrameLoop::advance drive it in tests). Animations made with
// "useFrames" count frames instead of seconds.
//
// The default easing is a quadratic ease-out. The default overwrite mode is
// "auto": when a tween starts it takes over the properties it shares with tweens
// of the same target that are running; a tween left with no properties is
// killed. "all" kills every other tween of the target at creation.
class TweenEngine {
public:
    explicit TweenEngine(FrameLoop& loop);
    ~TweenEngine();
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    // The engine on FrameLoop::main().
    static TweenEngine& main();

    FrameLoop& loop() const { return loop_; }

    TweenPtr to(NumericProperties& target, double duration, const TweenVars& vars);
    TweenPtr to(std::shared_ptr<NumericProperties> target, double duration, const TweenVars& vars);
    TweenPtr from(NumericProperties& target, double duration, const TweenVars& vars);
    TweenPtr from(std::shared_ptr<NumericProperties> target, double duration, const TweenVars& vars);
    TweenPtr set(NumericProperties& target, const TweenVars& vars);
    // A tween without target or properties: waits `duration` (after its delay)
    // and calls its callbacks.
    TweenPtr wait(double duration, const TweenVars& vars);
    TweenPtr delayedCall(double delay, TweenCallback fn, TweenParams params = {}, bool useFrames = false);
    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, TweenCallback>)
    TweenPtr delayedCall(double delay, F fn, TweenParams params = {}, bool useFrames = false) {
        return delayedCall(delay, tweenCallback(std::move(fn)), std::move(params), useFrames);
    }
    TimelinePtr timeline(const TweenVars& vars = {});

    // Kills every tween of the target (in timelines too); with `complete`
    // each jumps to its end first, with its callbacks.
    template <class T>
    void killTweensOf(const T* target, bool complete = false) {
        killTweensOfKey(tweenKey(target), complete);
    }
    // Stops tweening the named properties of the target.
    template <class T>
    void killPropertiesOf(const T* target, const std::vector<std::string>& properties) {
        killPropertiesOfKey(tweenKey(target), properties);
    }
    template <class T>
    bool isTweening(const T* target) const {
        return isTweeningKey(tweenKey(target));
    }
    // The tweens of the target that are not killed (completed ones a holder
    // keeps included).
    template <class T>
    std::vector<TweenPtr> getTweensOf(const T* target) const {
        return tweensOfKey(tweenKey(target));
    }

    void killTweensOfKey(const void* key, bool complete = false);
    void killPropertiesOfKey(const void* key, const std::vector<std::string>& properties);
    bool isTweeningKey(const void* key) const;
    // Whether anything is on its way somewhere: a tween of some target's
    // place, size or turn ("x", "y", "width", "scaleX", "rotation", ...)
    // running, or due to run at the next frame (made without a delay). Fades
    // and other values leave everything where it is (a blinking mark blinks
    // for as long as it shows); nor do delayed calls, waits, or a tween still
    // in its delay count.
    bool isMovingAnything() const;
    std::vector<TweenPtr> tweensOfKey(const void* key) const;
    // Kills every animation at the root (and so everything it holds).
    void killAll(bool complete = false);

    const Easing& defaultEase() const { return defaultEase_; }
    void setDefaultEase(Easing ease);

    // The root's time: clock seconds, or the engine's frame count.
    double rootTime(bool frames) const;
    // Runs one step of every animation (the frame listener calls it).
    void tick();

    // The key a target is filed under.
    static const void* keyOf(const NumericProperties* target);

private:
    friend class Animation;
    friend class Tween;
    friend class Timeline;

    TweenPtr make(NumericProperties* target, std::shared_ptr<NumericProperties> owned, double duration,
                  const TweenVars& vars, bool from);
    // to()/from() on a shared target: a PropertyTarget is kept alive by the
    // tween; any other target is watched, the tween ending when it goes.
    TweenPtr makeShared(std::shared_ptr<NumericProperties> target, double duration, const TweenVars& vars,
                        bool from);
    void attachToRoot(const std::shared_ptr<Animation>& a);
    void detachFromRoot(Animation* a);
    void registerTween(const std::shared_ptr<Tween>& t);
    void unregisterTween(const Tween* t);
    std::vector<std::shared_ptr<Tween>> liveTweens(const void* key) const;
    void renderRoot(std::vector<std::shared_ptr<Animation>>& list, double time);

    FrameLoop& loop_;
    ScopedConnection frameConnection_;
    Easing defaultEase_;
    double frames_ = 0;
    std::vector<std::shared_ptr<Animation>> timeRoot_;
    std::vector<std::shared_ptr<Animation>> frameRoot_;
    mutable std::unordered_map<const void*, std::vector<std::weak_ptr<Tween>>> registry_;
};

}  // namespace platform
