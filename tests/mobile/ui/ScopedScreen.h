#pragma once

#include <limits>

#include "util/system/DeviceScreen.h"

namespace mobile::ui::test {

// Makes the run behave as a screen of `ppi` pixels per inch with a diagonal
// of `inches` (a 3:4 screen), with the reference sizes `small` and `large`;
// restores the plain desktop facts afterwards. At 254 ppi a millimetre is
// exactly 10 pixels.
class ScopedScreen {
public:
    explicit ScopedScreen(double inches, double small = 4, double large = 5, double ppi = 254) {
        using ::util::system::DeviceScreen;
        DeviceScreen::simulateDevice(ppi, 0.6 * inches * ppi, 0.8 * inches * ppi);
        DeviceScreen::setScreenSizeExtremities(small, large);
    }
    ~ScopedScreen() {
        using ::util::system::DeviceScreen;
        const double nan = std::numeric_limits<double>::quiet_NaN();
        DeviceScreen::setScreenSizeExtremities(nan, nan);
        DeviceScreen::setRuntimeFacts({});
    }
    ScopedScreen(const ScopedScreen&) = delete;
    ScopedScreen& operator=(const ScopedScreen&) = delete;
};

}  // namespace mobile::ui::test
