#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/tween/Animation.h"

namespace platform {

class Timeline;
using TimelinePtr = std::shared_ptr<Timeline>;

// A sequence of tweens, calls and other timelines on one playhead. Children sit
// at positions in the timeline's own time (their delays added); the timeline
// lasts until its last child ends and completes after it. At each step the
// children are rendered in the order of their positions, so their callbacks
// fire as the playhead crosses them; a jump (setProgress(1)) runs each child to
// its end, one after the other in that order.
//
// Options are those of a tween that apply to timelines: "delay", "paused",
// "useFrames", "onStart", "onUpdate", "onComplete" with their parameters, "onKill".
class Timeline final : public Animation {
public:
    // On the main engine.
    static TimelinePtr create(const TweenVars& vars = {});

    // Puts an animation at `position` (own time of this timeline; the
    // animation's delay is added). It leaves its former parent.
    Timeline& insert(const AnimationPtr& child, double position = 0);
    // Puts an animation at the current end, plus `offset`.
    Timeline& append(const AnimationPtr& child, double offset = 0);
    // A call at `position` (at the end when none is given).
    Timeline& call(TweenCallback fn, TweenParams params = {}, std::optional<double> position = std::nullopt);
    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, TweenCallback>)
    Timeline& call(F fn, TweenParams params = {}, std::optional<double> position = std::nullopt) {
        return call(tweenCallback(std::move(fn)), std::move(params), position);
    }
    // Takes a child out (it is not killed).
    void remove(const AnimationPtr& child);
    // Kills every child.
    void clear();

    std::vector<AnimationPtr> children() const { return children_; }

    struct Passkey {};
    Timeline(Passkey, TweenEngine& engine, const TweenVars& vars);

private:
    friend class Animation;
    void renderContent(double t, double previous, bool suppressEvents, bool force) override;
    void rewindContent(double previous) override;
    void onKilled() override;
    void childRemoved(Animation* child);
    void updateDuration();
    double childTime() const { return time_ < 0 ? 0 : time_; }

    std::vector<AnimationPtr> children_;
};

}  // namespace platform
