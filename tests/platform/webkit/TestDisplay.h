#pragma once

#include <string>

namespace webkit_tests {

// An X display for the engine's tests: a fresh Xvfb of this process (on the
// free display number it picks; it ends with the process), or the session's
// DISPLAY where Xvfb is not installed. Empty when there is one; otherwise why
// there is none, for the skip message. Call before GTK is started.
const std::string& missingDisplay();

}  // namespace webkit_tests
