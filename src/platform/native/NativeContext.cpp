/*
 * Calls pass a disposed check before they reach the derived class's invoke, while statuses travel
 * the other way, through the frame loop to the listeners. The disposed flag is shared between
 * threads under the mutex. The argument helpers settle missing and nullish values first, so
 * conversion only sees real ones.
 */
#include "platform/native/NativeContext.h"

#include "platform/core/CheckedNumber.h"
#include "platform/core/FrameLoop.h"

namespace platform {

NativeValue NativeContextBase::call(const std::string& function, const NativeArgs& args) {
    if (disposed()) return Value();
    return invoke(function, args);
}

NativeValue NativeContextBase::invoke(const std::string&, const NativeArgs&) { return Value(); }

void NativeContextBase::dispose() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (disposed_) return;
        disposed_ = true;
    }
    // The lock is gone by now because disposed() takes the same non-recursive mutex: a release()
    // that asks for it would otherwise deadlock.
    release();
    status().disconnectAll();
}

bool NativeContextBase::disposed() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return disposed_;
}

void NativeContextBase::postStatus(const std::string& level, const std::string& code) {
    // A weak pointer lets the context die while a status is still queued; the status is then
    // dropped.
    std::weak_ptr<NativeContextBase> weak = weak_from_this();
    FrameLoop::main().post([weak, level, code] {
        if (auto self = weak.lock()) self->emitStatus(level, code);
    });
}

NativeValue arg(const NativeArgs& args, size_t i) { return i < args.size() ? args[i] : Value(); }

std::string argText(const NativeArgs& args, size_t i, const std::string& fallback) {
    Value v = arg(args, i);
    if (v.isNullish()) return fallback;
    return v.toString();
}

double argNumber(const NativeArgs& args, size_t i, double fallback) {
    Value v = arg(args, i);
    if (v.isNullish()) return fallback;
    double d = v.toNumber();
    // NaN is the one number unequal to itself, so an argument that converts to NaN gives the
    // fallback.
    return d == d ? d : fallback;
}

int argInt(const NativeArgs& args, size_t i, int fallback) {
    return integerOr<int>(argNumber(args, i, fallback), fallback, "NativeContext", "argument " + std::to_string(i));
}

bool argBool(const NativeArgs& args, size_t i, bool fallback) {
    Value v = arg(args, i);
    if (v.isNullish()) return fallback;
    return v.toBoolean();
}

}  // namespace platform
