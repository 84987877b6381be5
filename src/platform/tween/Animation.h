#pragma once

#include <memory>

#include "platform/tween/TweenVars.h"

namespace platform {

class Timeline;
class TweenEngine;

// The common part of tweens and timelines: a span of time (seconds, or frames
// with "useFrames") that starts after a delay on its parent (a timeline, or the
// engine's root that follows the clock), with a playhead, pausing, progress
// jumps, killing and the start, update, completion and kill callbacks.
//
// The engine advances every animation on the frame event of its frame loop.
class Animation : public std::enable_shared_from_this<Animation> {
public:
    virtual ~Animation();
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;

    // Own length, without the delay.
    double duration() const { return duration_; }
    double delay() const { return delay_; }
    bool useFrames() const { return useFrames_; }

    // The playhead in own time, from 0 to duration (0 before the start).
    double time() const { return time_ < 0 ? 0 : time_; }
    // 0 to 1. A zero-length animation is at 1 once it has run.
    double progress() const;
    // Jumps to a point between 0 and 1 and renders there; a running animation
    // goes on from that point. Reaching 1 completes it, with its callbacks unless
    // suppressed.
    void setProgress(double progress, bool suppressEvents = false);

    void pause();
    // Goes on from where it was paused.
    void resume();
    void play() { resume(); }
    // Back to the start (after the delay too when asked) and playing.
    void restart(bool includeDelay = false);

    bool paused() const { return paused_; }
    // Rendered at least once at or after its start.
    bool started() const { return time_ >= 0; }
    bool completed() const { return completed_; }
    bool killed() const { return killed_; }
    // Started, neither complete nor paused nor killed.
    bool isActive() const { return started() && !completed_ && !paused_ && !killed_; }

    // Stops it for good: it is never rendered again and no completion follows.
    // The "onKill" callback is told.
    virtual void kill();

    // The timeline holding it, or none at the engine's root.
    Timeline* timeline() const { return parent_; }
    // Where own time 0 falls in the parent's time (delay included).
    double startTime() const { return startTime_; }
    TweenEngine& engine() const { return engine_; }

    void setOnStart(TweenCallback fn, TweenParams params = {});
    void setOnUpdate(TweenCallback fn, TweenParams params = {});
    void setOnComplete(TweenCallback fn, TweenParams params = {});
    void setOnKill(TweenCallback fn);

protected:
    Animation(TweenEngine& engine, double duration, const TweenVars& vars);

    // Renders the content at own time `t` (0..duration); `previous` is the
    // time rendered before (-1 when not started).
    virtual void renderContent(double t, double previous, bool suppressEvents, bool force) = 0;
    // The playhead went back before the start, from `previous`.
    virtual void rewindContent(double previous) = 0;
    virtual void onKilled() {}

    // Renders at own time `t`, which may lie before the start (negative) or
    // beyond the end; fires the callbacks.
    void renderAt(double t, bool suppressEvents, bool force);
    double parentTime() const;
    void ensureScheduled();
    void setDuration(double d);

    TweenEngine& engine_;
    Timeline* parent_ = nullptr;
    bool inRoot_ = false;
    double duration_ = 0;
    double delay_ = 0;
    bool useFrames_ = false;
    double startTime_ = 0;
    double time_ = -1;
    bool paused_ = false;
    double pausedAt_ = 0;
    bool completed_ = false;
    bool killed_ = false;
    bool startFired_ = false;

private:
    struct Callback {
        TweenCallback fn;
        TweenParams params;
        explicit operator bool() const { return static_cast<bool>(fn); }
    };
    void fire(const Callback& cb);

    Callback onStart_, onUpdate_, onComplete_;
    TweenCallback onKill_;

    friend class Timeline;
    friend class TweenEngine;
};

using AnimationPtr = std::shared_ptr<Animation>;

}  // namespace platform
