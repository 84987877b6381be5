#pragma once

namespace platform {
class Injector;
}

namespace mobile::module::brisolaair {

// Registers the transfer mode's home and the transfer code, progress and
// completion screens under their class names, with the module's view
// classes; the module list's services call it after the stand-ins.
void mapScreens(platform::Injector& injector);

}  // namespace mobile::module::brisolaair
