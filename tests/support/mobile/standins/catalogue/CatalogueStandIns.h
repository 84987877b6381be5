#pragma once

namespace platform {
class CommandMap;
class Injector;
}  // namespace platform

// For compositions without the SVG module (the design binding's tests): the
// designer's default renderer on the platform's text fields as the one
// shared template-text renderer that the designer's factory gives every text
// holder.
namespace mobile::standins::catalogue {
void mapStandIns(platform::Injector& injector, platform::CommandMap& commands);
}
