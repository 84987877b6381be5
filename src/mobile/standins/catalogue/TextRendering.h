#pragma once

// What the designer needs of the catalogue's template-text rendering until
// that module lands: the one shared renderer that the application's designer
// factory gives every text holder. Here it is the designer's default
// renderer (the platform's text fields); the catalogue's mapping replaces
// this folder and binding with its device renderer.

namespace platform {
class CommandMap;
class Injector;
}

namespace mobile::standins::catalogue {

// Binds ISVGTextRenderer to one shared default SVGTextRenderer.
void mapStandIns(platform::Injector& injector, platform::CommandMap& commands);

}  // namespace mobile::standins::catalogue
