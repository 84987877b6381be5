#pragma once

#include <functional>
#include <string>
#include <vector>

#include "mobile/controller/startup/events/StartupEvent.h"
#include "platform/framework/CommandMap.h"

namespace mobile::controller::startup {

// Where start-up finds the module lists of the composition: the mapping
// commands of the core modules and of the sub-modules, in the order they run.
// The modules lie above start-up (navigation, the screens, the app shell),
// so they are reached only through this registration: the top module
// installs its two list makers once per process, and at "mapping" of every
// context (those made by a reset included) SetupModulesCommand asks each for
// a new list and maps every entry, in list order, as a one-shot command of
// "startCoreModulesMapping" respectively "startSubModulesMapping". Without
// lists installed no module maps itself.
//
//   ApplicationModules::install({&ApplicationModule::getCoreModules, &ApplicationModule::getSubModules});
//   ApplicationModules::Module::of<DoNavMappingCommand>("DoNavMappingCommand");  // one entry
class ApplicationModules {
public:
    // One module's mapping command, by its class name.
    struct Module {
        std::string name;
        // Maps the command once on the phase (a one-shot mapping).
        std::function<void(platform::CommandMap&, const std::string& phase)> mapOnce;
        // Whether that mapping is there (it goes when the phase runs it).
        std::function<bool(const platform::CommandMap&, const std::string& phase)> isMapped;

        template <class C>
        static Module of(std::string name) {
            return {std::move(name),
                    [](platform::CommandMap& map, const std::string& phase) {
                        map.mapEvent<C, events::StartupEvent>(phase, true);
                    },
                    [](const platform::CommandMap& map, const std::string& phase) {
                        return map.hasEventCommand<C, events::StartupEvent>(phase);
                    }};
        }
    };
    using List = std::vector<Module>;
    struct Lists {
        std::function<List()> core;
        std::function<List()> sub;
    };

    static void install(Lists lists) { installed() = std::move(lists); }
    static Lists& installed() {
        static Lists lists;
        return lists;
    }
    // A new list each call; empty when none is installed.
    static List core() { return installed().core ? installed().core() : List{}; }
    static List sub() { return installed().sub ? installed().sub() : List{}; }
};

}  // namespace mobile::controller::startup
