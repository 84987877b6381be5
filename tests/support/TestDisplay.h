#pragma once

#include <string>

namespace test_support {

// An X display for the tests that need one (the web engine's, the program's
// window): a fresh Xvfb of this process (on the free display number it
// picks; it ends with the process), or the session's DISPLAY where Xvfb is
// not installed; DISPLAY names it. Empty when there is one; otherwise why
// there is none, for the skip message. Call before GTK is started.
const std::string& missingDisplay();

}  // namespace test_support
