#pragma once

#include <vector>

#include "mobile/controller/startup/ApplicationModule.h"

namespace mobile::module {

// The one place that says which modules the application is made of and in
// which order they map themselves: the top of the system, which the
// executable and the application-level tests hand to the application. Each
// entry is one module's mapping command (Do<Module>MappingCommand); every
// build maps every module, and a module that does not apply to the build,
// mode or retailer decides so in its own command. Start-up maps each entry
// once per context, on its phase, so the order below is the order in which
// they run:
//
// - the 14 core modules on "startCoreModulesMapping", analytics first and the
//   debug overlay last;
// - the 18 sub-modules on "startSubModulesMapping", once the splash is up (in
//   a generic build only after a retailer was chosen), the Talgrove edition
//   last, so that its replacements of earlier mappings are the ones that hold.
//
// A module whose subsystem is not built yet keeps its place under its name
// (a command that maps nothing). mapServices binds, in this order, the media
// services, the account module's data commands (20), which the data sources
// ask through an interface of their own, and the stand-ins of
// the later subsystems (src/mobile/standins/): the app shell's own (22),
// retailer selection (21), account (20), photo sources (16), catalogue (14),
// designers (15), cart (18) and checkout (19); then the app shell's own screens, the splash
// and the home, which have no mapping command in the lists and must be
// registered before start-up shows the splash. The modules map themselves
// after all of them, so a module's mappings replace a stand-in's.
class ApplicationModule final : public controller::startup::ApplicationModule {
public:
    std::vector<ModuleCommand> getCoreModules() const override;
    // Also, the first time in the process: the application module's class
    // load (DoAppMappingCommand::classLoaded).
    std::vector<ModuleCommand> getSubModules() const override;
    void mapServices(platform::Injector& injector, platform::CommandMap& commands) const override;
};

}  // namespace mobile::module
