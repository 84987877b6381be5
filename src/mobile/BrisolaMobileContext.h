#pragma once

#include <memory>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "platform/framework/Context.h"

namespace mobile::controller::startup {
class ApplicationModule;
}

namespace mobile {

// The composition of the whole system over one root view. Started at once
// (its root view is on the stage already): it maps the start-up chain and
// dispatches "mapping". Each phase is logged at INFO by its event name, so
// a run's output shows how far start-up got. Shutdown does nothing of its
// own; the software reset tears down. The module list, when given, is bound
// as ApplicationModule before anything is mapped: through it the chain
// reaches the modules and stand-ins of later subsystems.
class BrisolaMobileContext : public platform::Context {
public:
    static constexpr const char* TAG = "BrisolaMobileContext";
    explicit BrisolaMobileContext(platform::ViewPtr contextView = nullptr,
                                  std::shared_ptr<const controller::startup::ApplicationModule> modules = nullptr);

    void startup() override;

private:
    void logPhases();
    void mapStartupCommands();

    std::shared_ptr<const controller::startup::ApplicationModule> modules_;
    std::vector<platform::Subscription> phaseLog_;
};

}  // namespace mobile
