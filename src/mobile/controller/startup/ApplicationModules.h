#pragma once

#include <functional>
#include <vector>

namespace platform {
class CommandMap;
}

namespace mobile::controller::startup {

// The module list of the composition: the mapping commands of the core
// modules and of the sub-modules, in the order start-up runs them
// (MapCoreModulesCommand, MapSubModulesCommand). The modules above
// start-up (navigation, the screens of later subsystems) are reached only
// through it: the program and the application-level tests install the
// list of the top module once per process, and every context, those made
// by a reset included, runs it. Without one installed the core modules map
// nothing.
//
//   ApplicationModules::install({{mapUIModule, mapNavModule}, {}});
class ApplicationModules {
public:
    using Module = std::function<void(platform::CommandMap&)>;
    struct List {
        std::vector<Module> core;
        std::vector<Module> sub;
    };

    static void install(List list) { installed() = std::move(list); }
    static List& installed() {
        static List list;
        return list;
    }
};

}  // namespace mobile::controller::startup
