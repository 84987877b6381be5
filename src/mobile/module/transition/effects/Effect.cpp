/*
 * Runs one timed animation at a time as a small state machine. prepare() and execute() set the
 * flags, a delayed call leads to start(), and the tween it creates drives step() and then
 * finish(). Each of these three checks subjectAlive() first and turns to cancel() when it is
 * false. The tween callbacks hold a lifetime token, so a late one does nothing once the effect is
 * gone.
 */
#include "mobile/module/transition/effects/Effect.h"

#include <stdexcept>
#include <utility>

#include "ui/UIEngine.h"

namespace mobile::module::transition::effects {

namespace {
// A skipped animation still takes this long, so the change is seen.
constexpr double SKIPPED_DURATION = 0.1;
}  // namespace

Effect::Effect(double delay, double duration, platform::Easing easing)
    : delay_(delay), duration_(duration), easing_(easing ? std::move(easing) : platform::Easing(platform::Ease::linear)) {
    // The tween reads and writes progress_ through this adapter, so step() finds the new value
    // already stored.
    progressTarget_ = platform::PropertyTarget::single([this] { return progress_; },
                                                       [this](double v) { progress_ = v; });
}

Effect::~Effect() { cancel(); }

void Effect::prepare(const ContainerPtr& container, const DisplayPtr& oldDisplay, bool reverse) {
    if (prepared_) throw std::logic_error("Cannot call prepare while prepared");
    prepared_ = true;
    onPrepare(container, oldDisplay, reverse);
}

void Effect::onPrepare(const ContainerPtr&, const DisplayPtr&, bool) {}

void Effect::execute(const ContainerPtr&, const DisplayPtr&, const DisplayPtr&, bool reverse,
                     std::function<void()> onComplete, bool skipAnimation) {
    if (executing_) throw std::logic_error("Cannot execute prepare while executing");
    executing_ = true;
    stopTweens();
    onComplete_ = std::move(onComplete);
    // The tween runs from the current value to 1, so a value left by an earlier run must be
    // cleared first.
    progress_ = 0;
    direction_ = reverse ? -1 : 1;
    delayRunning_ = true;
    ::ui::UIEngine::sharedEngine().lockForAnimation(this);
    locked_ = true;
    auto alive = life_.tracker();
    delayCall_ = platform::Tween::delayedCall(delay_, [this, alive, skipAnimation] {
        if (!alive.expired()) start(skipAnimation);
    });
}

void Effect::start(bool skipAnimation) {
    delayCall_.reset();
    delayRunning_ = false;
    if (!subjectAlive()) {
        cancel();
        return;
    }
    // Runs before the tween exists, so a subclass has its pictures ready before the first step.
    onStart();
    auto alive = life_.tracker();
    platform::TweenVars vars{{"value", 1},
                             {"ease", autoEase_ ? easing_ : platform::Easing(platform::Ease::linear)},
                             {"overwrite", "none"},
                             {"onUpdate", [this, alive] {
                                  if (!alive.expired()) step();
                              }},
                             {"onComplete", [this, alive] {
                                  if (!alive.expired()) finish();
                              }}};
    tween_ = platform::Tween::to(progressTarget_, skipAnimation ? SKIPPED_DURATION : duration_, vars);
}

void Effect::step() {
    if (!subjectAlive()) {
        cancel();
        return;
    }
    onInterpolate(progress_);
}

// The subject is checked once more, as it can vanish after the last step; the run then ends
// without the callback.
void Effect::finish() {
    tween_.reset();
    if (!subjectAlive()) {
        cancel();
        return;
    }
    onComplete();
}

void Effect::onComplete() {
    prepared_ = false;
    executing_ = false;
    releaseLock();
    // The flags and the lock are already cleared, so the callback may prepare and execute this
    // effect again. It is moved to a local first, so a new run's callback is not overwritten.
    // Nothing touches the members after the call.
    auto callback = std::move(onComplete_);
    onComplete_ = nullptr;
    if (callback) callback();
}

void Effect::cancel() {
    // Makes repeated calls harmless, which the chain of destructors relies on: each calls
    // cancel(), and only the first finds a run to end.
    if (!prepared_ && !executing_) return;
    stopTweens();
    onCancel();
    prepared_ = false;
    executing_ = false;
    delayRunning_ = false;
    onComplete_ = nullptr;
    releaseLock();
}

void Effect::stopTweens() {
    // The local keeps the tween alive through its own kill, even when cancel() is reached from
    // that tween's callback.
    if (auto call = std::move(delayCall_)) call->kill();
    if (auto tween = std::move(tween_)) tween->kill();
    delayCall_.reset();
    tween_.reset();
}

void Effect::releaseLock() {
    // locked_ pairs each unlock with one lock, so cancelling an effect that was only prepared does
    // not unlock anything.
    if (!locked_) return;
    locked_ = false;
    ::ui::UIEngine::sharedEngine().unlockAnimation(this);
}

}  // namespace mobile::module::transition::effects
