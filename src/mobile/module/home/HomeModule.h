#pragma once

namespace platform {
class Injector;
}

// The home module's registration: the home screen's view classes for the
// inflater (once per run) and HomeScreenController under its name, where
// the home flow pushes it. The module list's mapServices calls it.
namespace mobile::module::home {
void mapScreens(platform::Injector& injector);
}
