#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "mobile/ane/ExtensionContextInterface.h"

namespace mobile::ane::analytics {

// What the two analytics facades share: the user's opt-out flag (off at
// first) and the rule that nothing reaches the native side before the
// facade's first initialisation, which carries the user's consent. Calls
// made earlier wait here in order; the initialisation sends them after the
// native "init", reports only when it does not opt out (else they are
// dropped), the few calls that are no reports (debugging, timing) always.
// A later initialisation only updates the flag. While opted out, reports
// stay on this side; the native side hears of each change of the flag once.
class ConsentGatedFacade : public ExtensionContextInterface {
public:
    // At most this many calls wait for the initialisation; later ones are
    // dropped, so a platform that never answers cannot grow the list forever.
    static constexpr std::size_t MAX_HELD_CALLS = 1000;

    void updateOptOutTracking(bool optOut);
    bool isOptedOut() const { return optOut_; }
    bool isInitialised() const { return initialised_; }

protected:
    using ExtensionContextInterface::ExtensionContextInterface;

    // The first initialisation: sets the flag, calls the native "init" with
    // `initArgs`, then sends what waited. Answers false when it was not the first.
    bool initialiseOnce(bool optOut, const NativeArgs& initArgs);
    // A report: dropped while opted out.
    void report(const std::string& functionName, NativeArgs args);
    // A call that reaches the native side even while opted out.
    void send(const std::string& functionName, NativeArgs args);

private:
    struct Held {
        std::string functionName;
        NativeArgs args;
        bool isReport;
    };
    void hold(const std::string& functionName, NativeArgs args, bool isReport);

    bool initialised_ = false;
    bool optOut_ = false;
    std::vector<Held> held_;
};

}  // namespace mobile::ane::analytics
