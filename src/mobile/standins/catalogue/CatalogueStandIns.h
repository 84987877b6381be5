#pragma once

namespace platform {
class CommandMap;
class Injector;
}  // namespace platform

// The product catalogue until it lands: the product choice screen, which
// continues with nothing or goes back; what the home screen uses of it (a
// new BestSellersController and ProductListManager per injection, and the
// ProductItemView row of its results); and the one shared template-text
// renderer that the designer's factory gives every text holder (here the
// designer's default renderer on the platform's text fields; the
// catalogue's mapping replaces it with its device renderer).
namespace mobile::standins::catalogue {
void mapStandIns(platform::Injector& injector, platform::CommandMap& commands);
}
