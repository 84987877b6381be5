#pragma once

#include <memory>

#include "mobile/module/transition/effects/IEffect.h"
#include "platform/core/Lifetime.h"
#include "platform/tween/Ease.h"
#include "platform/tween/PropertyTarget.h"
#include "platform/tween/Tween.h"

namespace mobile::module::transition::effects {

// The base of the effects: a delay, then a tween of the progress from 0 to
// 1 over the duration (0.1 s when the animation is skipped), eased by the
// effect's easing unless a subclass eases by itself. Hooks, in the order
// they run: onPrepare (at prepare), onStart (once the delay has passed),
// onInterpolate (every tween step, progress 0..1) and onComplete, whose
// base clears the flags, gives back the animation lock and calls the
// callback once.
//
// From execute to the end the UI engine's animation lock is held, keyed by
// the effect. A run whose subject went away (subjectAlive() false at a
// step), that is cancelled, or whose effect is destroyed ends without
// calling back: onCancel puts the displays back, the lock is given back.
// Misuse throws std::logic_error: "Cannot call prepare while prepared",
// "Cannot execute prepare while executing".
class Effect : public IEffect {
public:
    Effect(double delay, double duration, platform::Easing easing);
    // Ends a run quietly (each subclass's destructor does so as well, so
    // that its own onCancel runs).
    ~Effect() override;
    Effect(const Effect&) = delete;
    Effect& operator=(const Effect&) = delete;

    bool isPrepared() const override { return prepared_; }
    bool isExecuting() const override { return executing_; }
    bool isDelayRunning() const override { return delayRunning_; }

    void prepare(const ContainerPtr& container, const DisplayPtr& oldDisplay, bool reverse) override;
    void execute(const ContainerPtr& container, const DisplayPtr& oldDisplay, const DisplayPtr& newDisplay,
                 bool reverse, std::function<void()> onComplete = {}, bool skipAnimation = false) override;
    // Ends a prepared or running effect without calling back.
    void cancel();

    double delay() const { return delay_; }
    double duration() const { return duration_; }
    // The tweened progress, 0..1 (eased unless the subclass eases itself).
    double progress() const { return progress_; }
    // 1, or -1 for a reversed run.
    int direction() const { return direction_; }

protected:
    virtual void onPrepare(const ContainerPtr& container, const DisplayPtr& oldDisplay, bool reverse);
    virtual void onStart() {}
    virtual void onInterpolate(double progress) { (void)progress; }
    virtual void onComplete();
    virtual void onCancel() {}
    // False once what the run works on is gone; the run then ends quietly.
    virtual bool subjectAlive() const { return true; }

    // Off: the tween runs linearly and the subclass applies the easing.
    void setAutoEase(bool value) { autoEase_ = value; }
    const platform::Easing& easing() const { return easing_; }

private:
    void start(bool skipAnimation);
    void step();
    void finish();
    void stopTweens();
    void releaseLock();

    double delay_;
    double duration_;
    platform::Easing easing_;
    std::function<void()> onComplete_;
    int direction_ = 1;
    bool prepared_ = false;
    bool executing_ = false;
    bool delayRunning_ = false;
    bool autoEase_ = true;
    bool locked_ = false;
    double progress_ = 0;
    std::shared_ptr<platform::PropertyTarget> progressTarget_;
    platform::TweenPtr delayCall_;
    platform::TweenPtr tween_;
    platform::Lifetime life_;
};

}  // namespace mobile::module::transition::effects
