#pragma once

namespace platform {
class CommandMap;
class Injector;
}  // namespace platform

// What the product catalogue leaves to others: the one shared template-text renderer that the designer's
// factory gives every text holder, the designer's default renderer on the
// platform's text fields (the SVG module's mapping replaces it with the
// catalogue's renderer, which draws once a designer prepares it).
namespace mobile::standins::catalogue {
void mapStandIns(platform::Injector& injector, platform::CommandMap& commands);
}
