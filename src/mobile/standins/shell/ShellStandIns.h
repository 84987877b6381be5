#pragma once

namespace platform {
class CommandMap;
class Injector;
}  // namespace platform

// The app shell's screens and services until they land: the splash
// (frameless, nothing to answer), the least home (the screen frame with a
// button per main category of the stock, continuing with its Maincat), the
// settings and language screens, and deep links and analytics as log lines.
// The module list beside it (ShellModules) calls mapStandIns.
namespace mobile::standins::shell {
void mapStandIns(platform::Injector& injector, platform::CommandMap& commands);
}
