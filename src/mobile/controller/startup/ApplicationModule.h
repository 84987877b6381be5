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
// the system implements it (the app shell's module list,
// mobile::module::ApplicationModule) and the executable hands it to the
// application, so that the start-up reaches the screens' modules without
// including them.
//
// - SetupModulesCommand ("mapping") maps each listed command once on
//   "startCoreModulesMapping" or "startSubModulesMapping" (StartupEvent), in
//   list order; they run when MapCoreModulesCommand and MapSubModulesCommand
//   dispatch those phases. The lists are asked for anew in every context.
// - mapServices runs last in MapServicesCommand ("mapping"): it binds what
//   later subsystems provide before their modules map themselves (the
//   services of modules the lower subsystems call through interfaces of
//   their own, and the screens that no mapping command maps). A later
//   binding of a type or name replaces an earlier one, so a module's own
//   mapping holds (a test's composition maps stand-ins this way).
class ApplicationModule {
public:
    // One module's mapping command, by its class name: mapOnce maps it,
    // one-shot, on a phase; isMapped tells whether that mapping is still
    // there (running the phase takes it away).
    struct ModuleCommand {
        const char* name;
        void (*mapOnce)(platform::CommandMap& commands, const std::string& phase);
        bool (*isMapped)(const platform::CommandMap& commands, const std::string& phase);
    };
    template <class C>
    static ModuleCommand command(const char* name) {
        return {name,
                [](platform::CommandMap& commands, const std::string& phase) {
                    commands.mapEvent<C, events::StartupEvent>(phase, true);
                },
                [](const platform::CommandMap& commands, const std::string& phase) {
                    return commands.hasEventCommand<C, events::StartupEvent>(phase);
                }};
    }

    virtual ~ApplicationModule() = default;
    virtual std::vector<ModuleCommand> getCoreModules() const = 0;
    virtual std::vector<ModuleCommand> getSubModules() const = 0;
    virtual void mapServices(platform::Injector& injector, platform::CommandMap& commands) const = 0;
};

}  // namespace mobile::controller::startup
