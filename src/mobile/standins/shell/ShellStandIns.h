#pragma once

namespace platform {
class CommandMap;
}

// The app shell until it lands: the splash (frameless, nothing to answer),
// the least home (the screen frame with a button per main category of the
// stock, continuing with its Maincat), the settings and language screens,
// deep links as a log line, and the module list: the core modules' mapping
// commands in order (the UI module, navigation, then the stand-ins of the
// later subsystems), without analytics.
namespace mobile::standins::shell {

// Installs the module list for every context of the process.
void installModuleList();
void mapStandIns(platform::CommandMap& commands);

}  // namespace mobile::standins::shell
