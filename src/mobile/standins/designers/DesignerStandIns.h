#pragma once

namespace platform {
class CommandMap;
class Injector;
}  // namespace platform

// The product designers (subsystem 15) until they land: the book, card,
// calendar and single-view designers (add to cart, or back), the calendar's
// start-date screen (which sets the new calendar's start to the coming
// January).
namespace mobile::standins::designers {
void mapStandIns(platform::Injector& injector, platform::CommandMap& commands);
}
