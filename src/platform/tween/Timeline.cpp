/*
 * Drives child animations from one playhead. insert takes a child from its former place and files
 * it by start time, and renderContent gives it this timeline's time minus that start. The duration
 * is recomputed when children come, go or change length, and passed on to the parents. Callbacks
 * may alter the child list in mid-step, so rendering and killing walk over a copy.
 */
#include "platform/tween/Timeline.h"

#include <algorithm>
#include <stdexcept>

#include "platform/tween/Tween.h"
#include "platform/tween/TweenEngine.h"

namespace platform {

TimelinePtr Timeline::create(const TweenVars& vars) { return TweenEngine::main().timeline(vars); }

Timeline::Timeline(Passkey, TweenEngine& engine, const TweenVars& vars) : Animation(engine, 0, vars) {}

Timeline& Timeline::insert(const AnimationPtr& child, double position) {
    if (!child) throw std::invalid_argument("Timeline::insert needs an animation");
    if (child.get() == this) throw std::logic_error("a timeline cannot hold itself");
    // A cycle of parents would make rendering and updateDuration recurse without end.
    for (Timeline* p = parent_; p; p = p->parent_)
        if (p == child.get()) throw std::logic_error("a timeline cannot hold one of its parents");
    if (child->parent_ == this) {
        std::erase(children_, child);
    } else if (child->parent_) {
        child->parent_->remove(child);
    } else if (child->inRoot_) {
        engine_.detachFromRoot(child.get());
    }
    child->parent_ = this;
    // A paused child keeps its place relative to the new parent.
    child->startTime_ = position + child->delay_;
    if (child->paused_) child->pausedAt_ = childTime();
    // upper_bound files a child after those with the same start, so children at equal positions
    // run in the order they were inserted.
    auto it = std::upper_bound(children_.begin(), children_.end(), child->startTime_,
                               [](double s, const AnimationPtr& c) { return s < c->startTime_; });
    children_.insert(it, child);
    updateDuration();
    return *this;
}

Timeline& Timeline::append(const AnimationPtr& child, double offset) {
    double end = 0;
    // With one child that starts at 1 and lasts 2, an offset of -0.5 gives position 2.5, an
    // overlap. An empty timeline has its end at 0.
    for (auto& c : children_) end = std::max(end, c->startTime_ + c->duration_);
    return insert(child, end + offset);
}

Timeline& Timeline::call(TweenCallback fn, TweenParams params, std::optional<double> position) {
    // A call is a wait of length 0 whose completion runs the function.
    TweenVars vars{{"onComplete", TweenValue(std::move(fn))}, {"onCompleteParams", TweenValue(std::move(params))}};
    auto t = engine_.wait(0, vars);
    if (position)
        insert(t, *position);
    else
        append(t);
    return *this;
}

void Timeline::remove(const AnimationPtr& child) {
    if (!child || child->parent_ != this) return;
    childRemoved(child.get());
}

void Timeline::childRemoved(Animation* child) {
    // Erasing may drop the last reference, and parent_ is still written afterwards.
    auto keep = child->shared_from_this();
    std::erase_if(children_, [&](const AnimationPtr& c) { return c.get() == child; });
    child->parent_ = nullptr;
    updateDuration();
}

void Timeline::clear() {
    auto all = children_;
    for (auto& c : all) c->kill();
    children_.clear();
    updateDuration();
}

void Timeline::updateDuration() {
    double end = 0;
    for (auto& c : children_) end = std::max(end, c->startTime_ + c->duration_);
    setDuration(end);
}

void Timeline::renderContent(double t, double previous, bool suppressEvents, bool force) {
    auto snapshot = children_;
    // Going back, later children are rendered first, so where two tweens share a property the
    // earlier one has the last word.
    bool backwards = previous >= 0 && t < previous;
    auto step = [&](const AnimationPtr& c) {
        // Tested at each step, as an earlier child's callback may have removed, killed or paused
        // this one.
        if (c->parent_ != this || c->killed_ || c->paused_) return;
        double ct = t - c->startTime_;
        // At time 1 a child starting at 3 gets -2: skipped if it never started, rewound if it had.
        if (ct >= 0 || c->time_ >= 0) c->renderAt(ct, suppressEvents, force);
    };
    if (backwards)
        for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) step(*it);
    else
        for (auto& c : snapshot) step(c);
}

void Timeline::rewindContent(double) {
    auto snapshot = children_;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        auto& c = *it;
        if (c->parent_ == this && !c->killed_ && c->time_ >= 0) c->renderAt(-1, true, false);
    }
}

void Timeline::onKilled() {
    auto all = children_;
    for (auto& c : all) c->kill();
    children_.clear();
}

}  // namespace platform
