#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace util::system {

// What kind of screen the application runs on: density, resolution, size
// class (phone or tablet), a size-dependent interface scale, and conversions
// between points, millimetres and pixels. Static state for the whole run.
//
// Density and resolution come from the runtime facts (setRuntimeFacts, read
// at first use); the size class and the interface scale are worked out on
// first request and cached. Rounding to the nearest integer takes halves
// upwards (2.5 gives 3, -2.5 gives -2).
class DeviceScreen {
public:
    DeviceScreen() = delete;

    static constexpr uint32_t SIZE_UNDEFINED = 0;
    static constexpr uint32_t SIZE_PHONE = 1;
    static constexpr uint32_t SIZE_TABLET = 2;
    // The fallback density and the reference density of pixelsToDPIScaledPixels.
    static constexpr double baseDPI = 326;

    // What the runtime reports about the screen. A density that is not a
    // number above 0 counts as not reported (baseDPI is used). The product
    // name matters on iOS only (an iPad is a tablet).
    struct RuntimeFacts {
        double dpi = std::numeric_limits<double>::quiet_NaN();
        double resolutionX = 0;
        double resolutionY = 0;
        std::string productName;
    };
    // Takes new runtime facts and starts over as at first use: dpi and ppi
    // from the density, the resolution, and the size class and interface
    // scale forgotten (the extremities are kept). The application entry calls
    // it before anything asks for the screen.
    static void setRuntimeFacts(const RuntimeFacts& facts);

    static double dpi();
    static double ppi();
    static double resolutionX();
    static double resolutionY();

    static uint32_t size();
    static bool isPhoneSize() { return size() == SIZE_PHONE; }
    static bool isTabletSize() { return size() == SIZE_TABLET; }
    static double uiScale();

    // Stores the screen-size extremities (inches) and forgets the interface scale.
    static void setScreenSizeExtremities(double smallInches, double largeInches);
    // ppi = factor x dpi; the size class and the interface scale stay.
    static void scale(double factor);
    // Behaves as a device of this density and resolution; size class and
    // interface scale are worked out again.
    static void simulateDevice(double dpi, double resolutionX, double resolutionY);

    static double pointsToPixels(int pt);
    static double pixelsToPoints(int pixels);
    static double mmToPixels(double mm, bool ceilRound = false);
    static double mmRangeToPixels(double mmMin, double mmMax, bool ceilRound = false);
    static double pixelRangeToPixels(double pixelsMin, double pixelsMax, bool ceilRound = false);
    static double pixelsToMm(int pixels);
    // A length in pixels at 326 per inch turned into pixels at the current ppi.
    static double pixelsToDPIScaledPixels(double pixels, bool ceilRound = false);

    // Halves upwards.
    static double roundNearest(double value) { return std::floor(value + 0.5); }
};

}  // namespace util::system
