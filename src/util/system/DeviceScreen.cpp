/*
 * Holds the screen's density and resolution in one static state and derives the device class, the
 * UI scale and unit conversions from it. Class and scale are worked out on first request and kept;
 * SIZE_UNDEFINED and NaN mark them as not yet known. New facts or a simulated device clear both,
 * so later calls compute them again.
 */
#include "util/system/DeviceScreen.h"

#include <algorithm>
#include <cctype>

#include "util/system/Platform.h"

namespace util::system {

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double TABLET_DIAGONAL_INCHES = 6.7;

// dpi is the density of the device, while ppi is the one conversions use and the one scale()
// changes.
struct State {
    bool initialised = false;
    DeviceScreen::RuntimeFacts facts;
    double dpi = DeviceScreen::baseDPI;
    double ppi = DeviceScreen::baseDPI;
    double resolutionX = 0;
    double resolutionY = 0;
    uint32_t size = DeviceScreen::SIZE_UNDEFINED;
    double uiScale = NaN;
    double smallInches = NaN;
    double largeInches = NaN;
};

State& rawState() {
    static State s;
    return s;
}

// A density that is not finite or not above zero falls back to baseDPI, since ppi is used as a
// divisor. An earlier scale() is undone, but the size extremities are kept.
void applyFacts(State& s) {
    const double reported = s.facts.dpi;
    s.dpi = (std::isfinite(reported) && reported > 0) ? reported : DeviceScreen::baseDPI;
    s.ppi = s.dpi;
    s.resolutionX = s.facts.resolutionX;
    s.resolutionY = s.facts.resolutionY;
    s.size = DeviceScreen::SIZE_UNDEFINED;
    s.uiScale = NaN;
    s.initialised = true;
}

// Applies the default facts on first use, so getters work before setRuntimeFacts was called.
State& state() {
    State& s = rawState();
    if (!s.initialised) applyFacts(s);
    return s;
}

// For example, 1200 by 1600 pixels at 320 ppi is 2000 / 320 = 6.25 inches, below the tablet limit.
double diagonalInches(const State& s) {
    return std::sqrt(s.resolutionX * s.resolutionX + s.resolutionY * s.resolutionY) / s.ppi;
}

bool containsIpad(const std::string& productName) {
    std::string lower(productName);
    // The unsigned char parameter matters: tolower is undefined for negative values other than
    // EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("ipad") != std::string::npos;
}

double rounded(double value, bool ceilRound) {
    return ceilRound ? std::ceil(value) : DeviceScreen::roundNearest(value);
}

}  // namespace

void DeviceScreen::setRuntimeFacts(const RuntimeFacts& facts) {
    State& s = rawState();
    s.facts = facts;
    applyFacts(s);
}

double DeviceScreen::dpi() { return state().dpi; }
double DeviceScreen::ppi() { return state().ppi; }
double DeviceScreen::resolutionX() { return state().resolutionX; }
double DeviceScreen::resolutionY() { return state().resolutionY; }

uint32_t DeviceScreen::size() {
    State& s = state();
    if (s.size == SIZE_UNDEFINED) {
        // On iOS the product name decides; elsewhere the screen diagonal does.
        if (Platform::current() == Platform::IOS)
            s.size = containsIpad(s.facts.productName) ? SIZE_TABLET : SIZE_PHONE;
        else
            s.size = diagonalInches(s) >= TABLET_DIAGONAL_INCHES ? SIZE_TABLET : SIZE_PHONE;
    }
    return s.size;
}

double DeviceScreen::uiScale() {
    State& s = state();
    if (std::isnan(s.uiScale)) {
        if (std::isnan(s.smallInches) || std::isnan(s.largeInches)) {
            s.uiScale = 1;
        } else {
            const double d = diagonalInches(s);
            // Linear from 1 at the small extremity to 2 at the large one, with no upper limit: for
            // 4 and 10 inches, 7 gives 1.5 and 13 gives 2.5.
            s.uiScale = d < s.smallInches ? 1 : 1 + (d - s.smallInches) / (s.largeInches - s.smallInches);
        }
    }
    return s.uiScale;
}

// The two sizes must differ, as their difference is a divisor in uiScale().
void DeviceScreen::setScreenSizeExtremities(double smallInches, double largeInches) {
    State& s = state();
    s.smallInches = smallInches;
    s.largeInches = largeInches;
    s.uiScale = NaN;
}

void DeviceScreen::scale(double factor) {
    State& s = state();
    // Starts from dpi, so calls do not add up: at 160 dpi, scale(2) called twice still gives 320.
    s.ppi = factor * s.dpi;
}

void DeviceScreen::simulateDevice(double dpi, double resolutionX, double resolutionY) {
    // Going through state() marks the facts as applied; otherwise the next getter would overwrite
    // the simulated values. The product name stays, so on iOS size() still follows it.
    State& s = state();
    s.dpi = dpi;
    s.ppi = dpi;
    s.resolutionX = resolutionX;
    s.resolutionY = resolutionY;
    s.size = SIZE_UNDEFINED;
    s.uiScale = NaN;
}

// A point is 1/72 inch: 12 points at 160 ppi are 26.67 pixels before rounding.
double DeviceScreen::pointsToPixels(int pt) { return roundNearest(pt * state().ppi / 72); }

double DeviceScreen::pixelsToPoints(int pixels) { return roundNearest(pixels * 72 / state().ppi); }

// With 25.4 mm to the inch, 10 mm at 160 ppi are 62.99 pixels, which ceilRound makes 63.
double DeviceScreen::mmToPixels(double mm, bool ceilRound) { return rounded(mm * state().ppi / 25.4, ceilRound); }

double DeviceScreen::mmRangeToPixels(double mmMin, double mmMax, bool ceilRound) {
    const double ppi = state().ppi;
    return pixelRangeToPixels(mmMin * ppi / 25.4, mmMax * ppi / 25.4, ceilRound);
}

double DeviceScreen::pixelRangeToPixels(double pixelsMin, double pixelsMax, bool ceilRound) {
    // UI scale 1 gives the minimum and 2 the maximum: 40 to 60 at scale 1.5 gives 50. Larger
    // scales go beyond the maximum.
    return rounded(pixelsMin + (pixelsMax - pixelsMin) * (uiScale() - 1), ceilRound);
}

double DeviceScreen::pixelsToMm(int pixels) { return 25.4 * pixels / state().ppi; }

double DeviceScreen::pixelsToDPIScaledPixels(double pixels, bool ceilRound) {
    // Treats the pixels as a length at baseDPI and converts that to this screen, so at twice
    // baseDPI 10 pixels become 20.
    return mmToPixels(25.4 * pixels / baseDPI, ceilRound);
}

}  // namespace util::system
