#pragma once

#include <string>

namespace platform {

// The browser engine behind the desktop web view is a module of its own (a
// shared library beside the program), so that a start that shows no page
// never loads the engine's libraries: loading WebKitGTK and its GTK stack
// costs a process about 100 ms before its first line.
//
// loadEngineModule loads the module named `fileName` (beside the program, or
// in ../lib/brisola_mobile/ of an installed one) where a display may be
// found (DISPLAY or WAYLAND_DISPLAY is set; GTK finds none without) and
// calls its entry, which makes the engine view the platform's web view.
// Without a display, or when the module cannot be loaded, the web view stays
// the empty desktop page and the first WebView::create warns once that pages
// cannot be shown, with the reason. Call it early, before other threads read
// the environment (the engine sets what its processes read). True when the
// engine was installed.
bool loadEngineModule(const std::string& fileName);

// The name of the module's entry: `extern "C" void brisola_install_engine()`.
inline constexpr const char* kEngineModuleEntry = "brisola_install_engine";

}  // namespace platform
