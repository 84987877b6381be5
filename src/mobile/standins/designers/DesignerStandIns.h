#pragma once

namespace platform {
class CommandMap;
class Injector;
}  // namespace platform

// The product designers (subsystem 15) until they land: the card and
// calendar designers (add to cart, or back).
namespace mobile::standins::designers {
void mapStandIns(platform::Injector& injector, platform::CommandMap& commands);
}
