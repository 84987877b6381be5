#pragma once

namespace platform {
class CommandMap;
class Injector;
}

// The cart and upload control until they land: the cart and upload
// screens, each continuing with nothing or going back, and the saved cart
// items' read-back (none), announced after start-up.
namespace mobile::standins::cart {
void mapStandIns(platform::Injector& injector, platform::CommandMap& commands);
}
