#pragma once

namespace platform {
class Injector;
}

namespace mobile::module::settings {

// Maps the settings module's screens (the module list calls it after the
// stand-ins, whose screens of the same names these replace).
void mapScreens(platform::Injector& injector);
// Registers the module's views with the inflater's classes (once per run).
void defineViews();

}  // namespace mobile::module::settings
