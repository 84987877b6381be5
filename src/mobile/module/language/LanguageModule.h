#pragma once

namespace platform {
class Injector;
}

// The language module's registration: the list's view classes for the
// inflater (once per run) and LanguagesListController under its name, where
// the language flow shows it. The module list's mapServices calls it.
namespace mobile::module::language {
void mapScreens(platform::Injector& injector);
}
