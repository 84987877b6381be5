#pragma once

namespace platform {
class CommandMap;
class Injector;
}  // namespace platform

// Stand-ins of the product designers: the book, card, calendar and
// single-view designers (add to cart, or back; the calendar keeps the
// document the flow hands it). The designers' own screens, mapped after
// them, replace them by name; flow tests that leave the designers out walk
// through these.
namespace mobile::standins::designers {
void mapStandIns(platform::Injector& injector, platform::CommandMap& commands);
}
