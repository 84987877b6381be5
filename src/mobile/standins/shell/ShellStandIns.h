#pragma once

namespace platform {
class CommandMap;
}

// The rest of the app shell until it lands: the settings and language
// screens, deep links and analytics as log lines, and the module list: the
// core modules' mapping commands in order (the UI module, navigation, then
// the shell's screens (the splash and home modules' registrations) and the
// stand-ins of the later subsystems), without analytics.
namespace mobile::standins::shell {

// Installs the module list for every context of the process.
void installModuleList();
void mapStandIns(platform::CommandMap& commands);

}  // namespace mobile::standins::shell
