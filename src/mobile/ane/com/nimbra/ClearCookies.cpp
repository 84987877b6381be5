/*
 * Sends cookie commands to a native context that is created once, by the first command, and kept
 * until resetForTesting. callCookies is the common path: it gets the context, makes the call and
 * turns a missing context or a std::exception into an empty value, so callers cannot tell the two
 * apart.
 */
#include "mobile/ane/com/nimbra/ClearCookies.h"

#include <memory>

#include "mobile/ane/CorvaneExtension.h"

namespace mobile::ane::com::nimbra {

namespace {
struct State {
    bool tried = false;
    std::shared_ptr<platform::NativeContext> context;
};
State& state() {
    static State s;
    return s;
}

platform::NativeContext* context() {
    State& s = state();
    if (!s.tried) {
        // Marked before the attempt, so a failed or throwing creation is not tried again.
        s.tried = true;
        s.context = CorvaneExtension::createContext(mobile_native, ClearCookies::CONTEXT_TYPE);
        if (s.context) {
            try {
                // A std::exception here leaves the context in place; later commands still go to
                // it.
                s.context->call("initNativeCode", {});
            } catch (const std::exception&) {
            }
        }
    }
    return s.context.get();
}

platform::NativeValue callCookies(const std::string& fn, const platform::NativeArgs& args) {
    try {
        auto* c = context();
        if (!c) return platform::NativeValue();
        return c->call(fn, args);
    } catch (const std::exception&) {
        return platform::NativeValue();
    }
}
}  // namespace

bool ClearCookies::isSupported() {
    auto v = callCookies("isSupported", {});
    return v.isBoolean() ? v.asBool() : v.toBoolean();
}

void ClearCookies::clearAll() { callCookies("clearAll", {}); }

void ClearCookies::clearByDomain(const std::string& domain) {
    callCookies("clearByDomain", {platform::NativeValue(domain)});
}

void ClearCookies::setAcceptCookies(bool accept) {
    callCookies("setAcceptCookies", {platform::NativeValue(accept)});
}

void ClearCookies::resetForTesting() {
    State& s = state();
    if (s.context) s.context->dispose();
    s.context.reset();
    // Clearing this as well lets the next command create a new context.
    s.tried = false;
}

}  // namespace mobile::ane::com::nimbra
