#pragma once

#include <vector>

#include "platform/core/EventDispatcher.h"
#include "platform/framework/Context.h"

namespace mobile {

// The composition of the whole system over one root view. Started at once
// (its root view is on the stage already): it maps the start-up chain and
// dispatches "mapping". Each phase is logged at INFO by its event name, so
// a run's output shows how far start-up got. Shutdown does nothing of its
// own; the software reset tears down.
class BrisolaMobileContext : public platform::Context {
public:
    static constexpr const char* TAG = "BrisolaMobileContext";
    using Context::Context;

    void startup() override;

private:
    void logPhases();
    void mapStartupCommands();

    std::vector<platform::Subscription> phaseLog_;
};

}  // namespace mobile
