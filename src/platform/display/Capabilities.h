#pragma once

#include <string>

namespace platform {

// What the runtime tells about the machine it runs on: the screen's density
// and resolution, its version string and whether it is a debugging runtime.
// Static state for the whole run.
//
// The version string is a platform code, a blank and the version in the
// runtime's form: "LIN 1,0,0,0" on Linux ("AND", "IOS", "MAC", "WIN" on the
// others). Headless, the screen is a 1920 x 1080 one at 96 dots per inch; a
// window front (StageWindow) reports the real display when it opens. Tests
// and the application's entry may set other values.
class Capabilities {
public:
    Capabilities() = delete;

    // Dots per inch; above 0.
    static double screenDPI();
    // Pixels of the whole screen.
    static double screenResolutionX();
    static double screenResolutionY();
    static const std::string& version();
    static bool isDebugger();

    // A density that is not a number above 0 keeps the one held; so does a
    // resolution that is not above 0.
    static void setScreen(double dpi, double resolutionX, double resolutionY);
    static void setVersion(std::string version);
    static void setDebugger(bool debugger);
    // Back to the headless values.
    static void reset();

    // The version string of this build's runtime ("LIN 1,0,0,0" on Linux).
    static std::string defaultVersion();

    static constexpr double kDefaultDPI = 96;
    static constexpr double kDefaultResolutionX = 1920;
    static constexpr double kDefaultResolutionY = 1080;
};

}  // namespace platform
