#pragma once

namespace platform {
class Injector;
}

// The splash module's registration: the splash screen's view classes for
// the inflater (once per run) and SplashScreenController under its name,
// where the splash flow pushes it. The module list's mapServices calls it,
// before start-up shows the splash.
namespace mobile::module::splash {
void mapScreens(platform::Injector& injector);
}
