/*
 * Keeps an animation's playhead and turns a time on its parent into rendering and callbacks. Own
 * time is the parent's time minus startTime_, so pausing and jumping work by shifting that start
 * or the pause stamp. renderAt moves the playhead, calls the subclass's renderContent or
 * rewindContent, then fires the callbacks. A time_ of -1 means not started.
 */
#include "platform/tween/Animation.h"

#include <algorithm>
#include <stdexcept>

#include "platform/tween/Timeline.h"
#include "platform/tween/TweenEngine.h"

namespace platform {

Animation::Animation(TweenEngine& engine, double duration, const TweenVars& vars) : engine_(engine) {
    // Written as a negated comparison so that NaN is refused along with negative lengths.
    if (!(duration >= 0)) throw std::invalid_argument("tween duration must not be negative");
    duration_ = duration;
    for (auto& [name, value] : vars) {
        if (name == "delay") {
            delay_ = std::max(0.0, value.number());
        } else if (name == "useFrames") {
            useFrames_ = value.boolean();
        } else if (name == "paused") {
            paused_ = value.boolean();
        } else if (name == "onStart") {
            onStart_.fn = value.callback();
        } else if (name == "onStartParams") {
            onStart_.params = value.params();
        } else if (name == "onUpdate") {
            onUpdate_.fn = value.callback();
        } else if (name == "onUpdateParams") {
            onUpdate_.params = value.params();
        } else if (name == "onComplete") {
            onComplete_.fn = value.callback();
        } else if (name == "onCompleteParams") {
            onComplete_.params = value.params();
        } else if (name == "onKill") {
            onKill_ = value.callback();
        }
    }
    // With a delay of 2 at root time 100 the start is 102. A paused animation is also stamped 100,
    // so resuming at 130 moves the start to 132.
    startTime_ = engine_.rootTime(useFrames_) + delay_;
    if (paused_) pausedAt_ = engine_.rootTime(useFrames_);
}

Animation::~Animation() = default;

double Animation::progress() const {
    if (duration_ > 0) return time() / duration_;
    return completed_ ? 1 : 0;
}

double Animation::parentTime() const {
    if (parent_) return parent_->childTime();
    return engine_.rootTime(useFrames_);
}

void Animation::ensureScheduled() {
    if (!parent_ && !inRoot_ && !killed_ && !completed_) engine_.attachToRoot(shared_from_this());
}

void Animation::setDuration(double d) {
    duration_ = d;
    // A child's new length may change its timeline's, so the change climbs through all the
    // parents.
    if (parent_) parent_->updateDuration();
}

void Animation::fire(const Callback& cb) {
    if (cb.fn) {
        // Copies: the callback may replace or drop its own holder.
        auto fn = cb.fn;
        auto params = cb.params;
        fn(params);
    }
}

void Animation::renderAt(double t, bool suppressEvents, bool force) {
    if (killed_) return;
    auto self = shared_from_this();  // callbacks may drop the last holder
    if (t < 0) {
        // Skipped when time_ is already -1, so the content is rewound once per crossing. Clearing
        // the flags lets start and completion fire again.
        if (time_ >= 0) {
            double previous = time_;
            time_ = -1;
            completed_ = false;
            startFired_ = false;
            rewindContent(previous);
        }
        return;
    }
    // Clock times are large numbers of seconds: a playhead within a nanosecond
    // of the end is at the end.
    double tt = t >= duration_ - 1e-9 ? duration_ : t;
    // The same spot is not rendered twice unless forced, so a finished animation stays quiet at
    // its end.
    if (tt == time_ && !force) return;
    double previous = time_;
    time_ = tt;
    renderContent(tt, previous, suppressEvents, force);
    if (killed_) return;
    if (!suppressEvents) {
        if (!startFired_) {
            startFired_ = true;
            fire(onStart_);
            if (killed_) return;
        }
        fire(onUpdate_);
        if (killed_) return;
    }
    // Reads time_ and not tt, because a callback may have moved the playhead. completed_ is set
    // before onComplete runs, so a restart made inside that callback is not undone.
    if (time_ >= duration_ && !completed_) {
        completed_ = true;
        if (!suppressEvents) fire(onComplete_);
    }
}

void Animation::setProgress(double p, bool suppressEvents) {
    if (killed_) return;
    p = std::clamp(p, 0.0, 1.0);
    double t = p * duration_;
    // With duration 4 and p 0.25, t is 1 and the start lands 1 before the parent's time. A paused
    // animation moves its stamp instead, keeping pausedAt_ - startTime_ equal to t, from which
    // resume derives the start.
    if (!paused_) startTime_ = parentTime() - t;
    else pausedAt_ = startTime_ + t;
    if (t < time_) completed_ = false;
    renderAt(t, suppressEvents, false);
    ensureScheduled();
}

void Animation::pause() {
    if (paused_ || killed_) return;
    paused_ = true;
    pausedAt_ = parentTime();
}

void Animation::resume() {
    if (!paused_ || killed_) return;
    paused_ = false;
    startTime_ += parentTime() - pausedAt_;
    ensureScheduled();
}

void Animation::restart(bool includeDelay) {
    if (killed_) return;
    paused_ = false;
    completed_ = false;
    startTime_ = parentTime() + (includeDelay ? delay_ : 0);
    if (time_ >= 0) {
        double previous = time_;
        time_ = -1;
        startFired_ = false;
        rewindContent(previous);
    }
    startFired_ = false;
    if (!includeDelay) renderAt(0, true, true);
    startFired_ = false;
    ensureScheduled();
}

void Animation::kill() {
    if (killed_) return;
    // Raised first, so that a nested kill returns at once. The self pointer is needed because the
    // parent or the root may hold the last reference.
    killed_ = true;
    auto self = shared_from_this();
    if (parent_) parent_->childRemoved(this);
    if (inRoot_) engine_.detachFromRoot(this);
    onKilled();
    if (onKill_) {
        auto fn = onKill_;
        fn({});
    }
}

void Animation::setOnStart(TweenCallback fn, TweenParams params) { onStart_ = {std::move(fn), std::move(params)}; }
void Animation::setOnUpdate(TweenCallback fn, TweenParams params) {
    onUpdate_ = {std::move(fn), std::move(params)};
}
void Animation::setOnComplete(TweenCallback fn, TweenParams params) {
    onComplete_ = {std::move(fn), std::move(params)};
}
void Animation::setOnKill(TweenCallback fn) { onKill_ = std::move(fn); }

}  // namespace platform
