#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/NumericProperties.h"
#include "platform/tween/Animation.h"
#include "platform/tween/PropertyTarget.h"
#include "platform/tween/TweenVars.h"

namespace platform {

class Tween;
using TweenPtr = std::shared_ptr<Tween>;

// A tween of named numeric properties of one target, from their values when it
// starts (after its delay) to the given ones, or, as a "from" tween, from the
// given values back to the current ones (rendered at once at the given values).
// Tweens without a target and without properties are waits and delayed calls.
//
// Made through TweenEngine (or the static shortcuts below, which use the main
// engine). A target given by reference must outlive its tweens, or have them
// killed first; a target that is Trackable, or given as a shared_ptr, is
// watched, and its tweens end quietly (only "onKill" is told) once it is gone.
class Tween final : public Animation {
public:
    // Shortcuts on TweenEngine::main().
    static TweenPtr to(NumericProperties& target, double duration, const TweenVars& vars);
    static TweenPtr to(std::shared_ptr<NumericProperties> target, double duration, const TweenVars& vars);
    static TweenPtr from(NumericProperties& target, double duration, const TweenVars& vars);
    static TweenPtr from(std::shared_ptr<NumericProperties> target, double duration, const TweenVars& vars);
    // Sets the values at once (a zero-length tween rendered immediately).
    static TweenPtr set(NumericProperties& target, const TweenVars& vars);
    // Calls `fn` with `params` after `delay` seconds (frames with useFrames).
    static TweenPtr delayedCall(double delay, TweenCallback fn, TweenParams params = {},
                                bool useFrames = false);
    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, TweenCallback>)
    static TweenPtr delayedCall(double delay, F fn, TweenParams params = {}, bool useFrames = false) {
        return delayedCall(delay, tweenCallback(std::move(fn)), std::move(params), useFrames);
    }
    template <class T>
    static void killTweensOf(const T* target, bool complete = false);
    template <class T>
    static void killPropertiesOf(const T* target, const std::vector<std::string>& properties);
    template <class T>
    static bool isTweening(const T* target);
    template <class T>
    static std::vector<TweenPtr> getTweensOf(const T* target);

    // The target, or none for waits and delayed calls (and once a watched
    // target is gone).
    NumericProperties* target() const;
    // The key this tween is filed under (see tweenKey).
    const void* targetKey() const { return key_; }
    bool isFrom() const { return from_; }
    // Names of the properties still tweened (in the order given).
    std::vector<std::string> propertyNames() const;
    bool hasProperty(const std::string& name) const;
    // The values given at creation.
    const TweenVars& vars() const { return vars_; }

    // Stops tweening the named properties; with none left the tween is killed.
    void kill(const std::vector<std::string>& properties);
    void kill() override { Animation::kill(); }

    enum class Overwrite { None = 0, All = 1, Auto = 2 };

private:
    friend class TweenEngine;
    struct Prop {
        std::string name;     // as given ("autoAlpha" included)
        std::string setName;  // the property written ("alpha" for "autoAlpha")
        bool relative = false;
        double amount = 0;  // absolute target, or the relative change
        double begin = 0;
        double end = 0;
    };
    struct Passkey {};

public:
    Tween(Passkey, TweenEngine& engine, NumericProperties* target, std::shared_ptr<NumericProperties> owned,
          double duration, const TweenVars& vars, bool from);
    ~Tween() override;

private:
    void renderContent(double t, double previous, bool suppressEvents, bool force) override;
    void rewindContent(double previous) override;
    void onKilled() override;
    void init();
    void apply(double ratio);
    bool targetGone() const;
    void takeOverFrom(Tween& other);

    NumericProperties* target_ = nullptr;
    std::shared_ptr<NumericProperties> owned_;
    std::weak_ptr<void> guard_;
    bool guarded_ = false;
    const void* key_ = nullptr;
    TweenVars vars_;
    Easing ease_;
    std::vector<Prop> props_;
    bool from_ = false;
    bool initted_ = false;
    Overwrite overwrite_ = Overwrite::Auto;
    TweenCallback onOverwrite_;
    bool visibleProp_ = false;
    bool immediate_ = false;
    uint64_t order_ = 0;  // creation order
};

}  // namespace platform

#include "platform/tween/TweenEngine.h"

namespace platform {

template <class T>
void Tween::killTweensOf(const T* target, bool complete) {
    TweenEngine::main().killTweensOf(target, complete);
}
template <class T>
void Tween::killPropertiesOf(const T* target, const std::vector<std::string>& properties) {
    TweenEngine::main().killPropertiesOf(target, properties);
}
template <class T>
bool Tween::isTweening(const T* target) {
    return TweenEngine::main().isTweening(target);
}
template <class T>
std::vector<TweenPtr> Tween::getTweensOf(const T* target) {
    return TweenEngine::main().getTweensOf(target);
}

}  // namespace platform
