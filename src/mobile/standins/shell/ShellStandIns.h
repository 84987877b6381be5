#pragma once

namespace platform {
class CommandMap;
class Injector;
}  // namespace platform

// The settings' social-accounts section until the photo sources' accounts
// land: a one-text screen. The module list (mobile::module::ApplicationModule) calls
// mapStandIns.
namespace mobile::standins::shell {
void mapStandIns(platform::Injector& injector, platform::CommandMap& commands);
}
