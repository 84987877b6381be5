#pragma once

namespace platform {
class CommandMap;
class Injector;
}

namespace mobile::module::product::controller::designers {

// The designers' part of the product module's mapping, made once per
// context after the stand-ins (a later mapping of a screen name replaces
// the stand-in): their views, their screens and the picture sort and page
// arrangement commands, which stay mapped for the context's life.
void mapDesigners(platform::Injector& injector, platform::CommandMap& commands);

}  // namespace mobile::module::product::controller::designers
