/*
 * Gates calls to a native context on one initialisation. report and send both go through hold
 * until initialiseOnce has run; after it they call straight through, report only without an
 * opt-out.
 */
#include "mobile/ane/analytics/ConsentGatedFacade.h"

namespace mobile::ane::analytics {

void ConsentGatedFacade::updateOptOutTracking(bool optOut) {
    // Before the initialisation the flag is the initialisation's to set.
    if (!initialised_ || optOut == optOut_) return;
    optOut_ = optOut;
    call("updateOptOutTracking", optOut);
}

bool ConsentGatedFacade::initialiseOnce(bool optOut, const NativeArgs& initArgs) {
    if (initialised_) return false;
    // Set before any native call, so a call made from within one goes out directly instead of
    // joining the held list.
    initialised_ = true;
    optOut_ = optOut;
    auto held = std::move(held_);
    held_.clear();
    callNative("init", initArgs);
    // With opt-out true and a held track and timeEvent, only timeEvent is sent.
    for (auto& call : held)
        if (!call.isReport || !optOut_) callNative(call.functionName, call.args);
    return true;
}

void ConsentGatedFacade::report(const std::string& functionName, NativeArgs args) {
    if (!initialised_) return hold(functionName, std::move(args), true);
    if (!optOut_) callNative(functionName, args);
}

void ConsentGatedFacade::send(const std::string& functionName, NativeArgs args) {
    if (!initialised_) return hold(functionName, std::move(args), false);
    callNative(functionName, args);
}

void ConsentGatedFacade::hold(const std::string& functionName, NativeArgs args, bool isReport) {
    if (held_.size() < MAX_HELD_CALLS) held_.push_back({functionName, std::move(args), isReport});
}

}  // namespace mobile::ane::analytics
