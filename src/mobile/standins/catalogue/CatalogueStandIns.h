#pragma once

namespace platform {
class CommandMap;
class Injector;
}  // namespace platform

// The product catalogue's screens until it lands: the product choice,
// which continues with nothing or goes back.
namespace mobile::standins::catalogue {
void mapStandIns(platform::Injector& injector, platform::CommandMap& commands);
}
