#pragma once

namespace platform {
class CommandMap;
class Injector;
}  // namespace platform

// The app shell's screens until they land: the settings and language
// screens. The module list (mobile::module::ApplicationModule) calls
// mapStandIns.
namespace mobile::standins::shell {
void mapStandIns(platform::Injector& injector, platform::CommandMap& commands);
}
