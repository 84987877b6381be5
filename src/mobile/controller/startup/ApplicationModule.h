#pragma once

#include <string>
#include <vector>

#include "mobile/controller/startup/events/StartupEvent.h"
#include "platform/framework/CommandMap.h"

namespace platform {
class Injector;
}

namespace mobile::controller::startup {

// The module list of the app shell as the start-up reads it: the mapping
// commands of the core modules and of the sub-modules, in order. The top of
// the system implements it (the module list of the app shell; until that
// lands, the shell stand-in) and the executable hands it to the application,
// so that the start-up reaches the screens' modules without including them.
//
// - SetupModulesCommand ("mapping") maps each listed command once on
//   "startCoreModulesMapping" or "startSubModulesMapping" (StartupEvent), in
//   list order; they run when MapCoreModulesCommand and MapSubModulesCommand
//   dispatch those phases.
// - mapServices runs last in MapServicesCommand ("mapping"): it binds what
//   later subsystems provide before their modules map themselves (their
//   stand-ins, and the services of modules the lower subsystems call through
//   interfaces of their own). A later binding of a type or name replaces an
//   earlier one, so a module's own mapping replaces a stand-in.
class ApplicationModule {
public:
    // Maps one module's mapping command, one-shot, on a phase.
    using ModuleCommand = void (*)(platform::CommandMap& commands, const std::string& phase);
    template <class C>
    static void command(platform::CommandMap& commands, const std::string& phase) {
        commands.mapEvent<C, events::StartupEvent>(phase, true);
    }

    virtual ~ApplicationModule() = default;
    virtual std::vector<ModuleCommand> getCoreModules() const = 0;
    virtual std::vector<ModuleCommand> getSubModules() const = 0;
    virtual void mapServices(platform::Injector& injector, platform::CommandMap& commands) const = 0;
};

}  // namespace mobile::controller::startup
