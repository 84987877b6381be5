#pragma once

namespace platform {
class Injector;
}

// The media services until they land: embedded graphics from the graphic
// library, and a device-image transfer with an empty queue.
namespace mobile::standins::media {
void mapStandIns(platform::Injector& injector);
}
