#pragma once

namespace platform {
class CommandMap;
class Injector;
}  // namespace platform

// The app shell's screens until they land: the splash (frameless, nothing
// to answer), the least home (the screen frame with a button per main
// category of the stock, continuing with its Maincat), and the settings and
// language screens. The module list (mobile::module::ApplicationModule)
// calls mapStandIns.
namespace mobile::standins::shell {
void mapStandIns(platform::Injector& injector, platform::CommandMap& commands);
}
