#pragma once

namespace platform {
class CommandMap;
class Injector;
}  // namespace platform

// The media services until they land: embedded graphics from the graphic
// library, and a device-image transfer with an empty queue.
namespace mobile::standins::media {
void mapStandIns(platform::Injector& injector, platform::CommandMap& commands);
}
