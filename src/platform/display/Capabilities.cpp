/*
 * Keeps one set of screen, version and debugger values for the whole process, created with the
 * headless defaults at first use and shared by the getters and setters below.
 */
#include "platform/display/Capabilities.h"

#include <cmath>

namespace platform {

namespace {

struct State {
    double dpi = Capabilities::kDefaultDPI;
    double resolutionX = Capabilities::kDefaultResolutionX;
    double resolutionY = Capabilities::kDefaultResolutionY;
    std::string version = Capabilities::defaultVersion();
    bool debugger = false;
};

State& state() {
    static State s;
    return s;
}

// Refuses NaN and infinity as well as zero and negative numbers.
bool positive(double v) { return std::isfinite(v) && v > 0; }

}  // namespace

double Capabilities::screenDPI() { return state().dpi; }
double Capabilities::screenResolutionX() { return state().resolutionX; }
double Capabilities::screenResolutionY() { return state().resolutionY; }
const std::string& Capabilities::version() { return state().version; }
bool Capabilities::isDebugger() { return state().debugger; }

void Capabilities::setScreen(double dpi, double resolutionX, double resolutionY) {
    State& s = state();
    // Each value is judged alone: setScreen(0, 2560, 1440) keeps the density held and takes both
    // resolutions.
    if (positive(dpi)) s.dpi = dpi;
    if (positive(resolutionX)) s.resolutionX = resolutionX;
    if (positive(resolutionY)) s.resolutionY = resolutionY;
}

void Capabilities::setVersion(std::string version) { state().version = std::move(version); }
void Capabilities::setDebugger(bool debugger) { state().debugger = debugger; }
// The string object itself stays in place, so a reference got earlier from version() remains valid
// and reads the default text afterwards.
void Capabilities::reset() { state() = State{}; }

std::string Capabilities::defaultVersion() {
#if defined(__ANDROID__)
    return "AND 1,0,0,0";
#elif defined(__APPLE__)
    return "MAC 1,0,0,0";
#elif defined(__linux__)
    return "LIN 1,0,0,0";
#elif defined(_WIN32)
    return "WIN 1,0,0,0";
#else
    return "LIN 1,0,0,0";
#endif
}

}  // namespace platform
