/*
 * Forwards the static tween shortcuts to the shared engine, which TweenEngine::main() builds on
 * first use, so these tweens all share its default easing and target registry.
 */
#include "platform/tween/Tween.h"
#include "platform/tween/TweenEngine.h"

namespace platform {

TweenPtr Tween::to(NumericProperties& target, double duration, const TweenVars& vars) {
    return TweenEngine::main().to(target, duration, vars);
}
// Moving hands this reference on to the engine, which decides whether the tween owns the target or
// just watches it; a null pointer throws there.
TweenPtr Tween::to(std::shared_ptr<NumericProperties> target, double duration, const TweenVars& vars) {
    return TweenEngine::main().to(std::move(target), duration, vars);
}
TweenPtr Tween::from(NumericProperties& target, double duration, const TweenVars& vars) {
    return TweenEngine::main().from(target, duration, vars);
}
TweenPtr Tween::from(std::shared_ptr<NumericProperties> target, double duration, const TweenVars& vars) {
    return TweenEngine::main().from(std::move(target), duration, vars);
}
TweenPtr Tween::set(NumericProperties& target, const TweenVars& vars) { return TweenEngine::main().set(target, vars); }
TweenPtr Tween::delayedCall(double delay, TweenCallback fn, TweenParams params, bool useFrames) {
    return TweenEngine::main().delayedCall(delay, std::move(fn), std::move(params), useFrames);
}

}  // namespace platform
