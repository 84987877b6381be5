#pragma once

// The top of the system until the app shell (subsystem 22) brings its module
// list: the one place that names every module and stand-in. The executable
// and the application-level tests hand it to the application; the real
// module list replaces it and this folder goes.

#include <vector>

#include "mobile/controller/startup/ApplicationModule.h"

namespace mobile::standins::shell {

// The sub-modules: the designer (13). mapServices binds, in this order, the
// media services, the stand-ins of navigation (12), the catalogue's text
// renderer (14), the photo sources (16) and the retailer selection (21), and
// the account (20) and retailer (21) modules' data commands, which the data
// sources ask through interfaces of their own.
class ShellModules : public controller::startup::ApplicationModule {
public:
    std::vector<ModuleCommand> getCoreModules() const override { return {}; }
    std::vector<ModuleCommand> getSubModules() const override;
    void mapServices(platform::Injector& injector, platform::CommandMap& commands) const override;
};

}  // namespace mobile::standins::shell
