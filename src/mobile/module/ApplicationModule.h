#pragma once

#include "mobile/controller/startup/ApplicationModules.h"

namespace mobile::module {

// The one place that says which modules the application is made of and in
// which order they map themselves. Each entry is one module's mapping
// command (Do<Module>MappingCommand); every build maps every module, and a
// module that does not apply to the build, mode or retailer decides so in
// its own command. Start-up maps each entry once per context, on its phase
// (ApplicationModules), so the order below is the order in which they run:
//
// - the 14 core modules on "startCoreModulesMapping", analytics first and the
//   debug overlay last;
// - the 18 sub-modules on "startSubModulesMapping", once the splash is up (in
//   a generic build only after a retailer was chosen), the Talgrove edition
//   last, so that its replacements of earlier mappings are the ones that hold.
//
// A module whose subsystem is not built yet keeps its place under its name;
// where a stand-in of that subsystem exists (src/mobile/standins/), the
// stand-in's registration runs in the place of the subsystem's first such
// module.
class ApplicationModule {
public:
    using Module = controller::startup::ApplicationModules::Module;
    using List = controller::startup::ApplicationModules::List;

    // A new list on each call.
    static List getCoreModules();
    static List getSubModules();

    // Makes these the lists start-up runs, for every context of the process.
    static void install();
};

}  // namespace mobile::module
