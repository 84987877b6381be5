#pragma once

// The top of the system until the app shell (subsystem 22) brings its module
// list: the one place that names every module and stand-in. The executable
// and the application-level tests hand it to the application; the real
// module list replaces it and this folder goes.

#include <vector>

#include "mobile/controller/startup/ApplicationModule.h"

namespace mobile::standins::shell {

// The core modules are the UI module (DoUIMappingCommand), then navigation
// (DoNavMappingCommand); the sub-modules: the designer (13,
// DoDesignMappingCommand). mapServices binds, in this order, the media
// services, the account (20) and retailer (21) modules' data commands,
// which the data sources ask through interfaces of their own, and the
// stand-ins of the later subsystems: the app shell's own (22), retailer
// selection (21), account (20), photo sources (16), media (17), catalogue
// (14, with the designer's shared text renderer) and cart (18). A module's
// mapping command runs after them, so its mappings replace a stand-in's.
class ShellModules : public controller::startup::ApplicationModule {
public:
    std::vector<ModuleCommand> getCoreModules() const override;
    std::vector<ModuleCommand> getSubModules() const override;
    void mapServices(platform::Injector& injector, platform::CommandMap& commands) const override;
};

}  // namespace mobile::standins::shell
