#pragma once

#include "mobile/model/app/AppInvocationState.h"
#include "platform/framework/Injector.h"

namespace mobile::controller::stock::sync {

// Runs `fn` on the object bound for T; a module that is not bound is not
// there, and its step is skipped.
template <class T, class F>
void ifBound(platform::Injector& injector, F&& fn) {
    if (auto object = injector.tryGet<T>()) fn(*object);
}

inline bool isStartupComplete(platform::Injector& injector) {
    auto state = injector.tryGet<model::app::AppInvocationState>();
    return state && state->isStartupComplete();
}

}  // namespace mobile::controller::stock::sync
