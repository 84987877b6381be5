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
// mapServices binds, in this order, the media services, the photo sources'
// services and faces, the account module's data commands (20), which the
// data sources ask through an interface of their own, the layout
// organisers, the designers' screens and the page-editing views, the
// checkout screens, then the app shell's own screens (the splash, the home,
// the language list, the settings) and those of the in-store and transfer
// modes and of the photo selection, which have no mapping command in the
// lists and must be registered before start-up shows the splash. The
// modules map themselves after all of them, so a module's own mapping of a
// name holds.
class ApplicationModule final : public controller::startup::ApplicationModule {
public:
    std::vector<ModuleCommand> getCoreModules() const override;
    // Also, the first time in the process: the application module's class
    // load (DoAppMappingCommand::classLoaded).
    std::vector<ModuleCommand> getSubModules() const override;
    void mapServices(platform::Injector& injector, platform::CommandMap& commands) const override;
};

}  // namespace mobile::module
