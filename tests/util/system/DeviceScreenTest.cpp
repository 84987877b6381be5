/*
 * Checks how screen facts (density, resolution, product name) become a size class, an interface
 * scale and unit conversions. DeviceScreen and Platform keep their state in statics, so the
 * fixture resets it around the tests. Most cases use a density of 100 and a height of 0, which
 * makes the diagonal in inches simply the width divided by 100.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "util/system/DeviceScreen.h"
#include "util/system/Platform.h"

using util::system::DeviceScreen;
using util::system::Platform;

namespace {

// Stands for a density or an extremity that is not known.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

class DeviceScreenTest : public ::testing::Test {
protected:
    void SetUp() override { start(NaN, 0, 0); }
    // The iOS test changes the shared platform, so it is put back here for the tests that follow.
    void TearDown() override {
        Platform::simulatePlatform(Platform::LINUX);
        start(NaN, 0, 0);
    }
    // Also clears the extremities, so a test must set its own after calling this. simulateDevice()
    // leaves them in place.
    static void start(double dpi, double rx, double ry, std::string product = "") {
        DeviceScreen::setRuntimeFacts({dpi, rx, ry, std::move(product)});
        DeviceScreen::setScreenSizeExtremities(NaN, NaN);
    }
};

TEST_F(DeviceScreenTest, MissingOrBadDensityFallsBackTo326) {
    for (double reported : {0.0, -10.0, NaN}) {
        start(reported, 100, 100);
        EXPECT_EQ(DeviceScreen::dpi(), 326) << reported;
        EXPECT_EQ(DeviceScreen::ppi(), 326) << reported;
    }
    start(160, 1080, 1920);
    EXPECT_EQ(DeviceScreen::dpi(), 160);
    EXPECT_EQ(DeviceScreen::resolutionX(), 1080);
    EXPECT_EQ(DeviceScreen::resolutionY(), 1920);
}

// The limit of 6.7 inches itself already counts as a tablet.
TEST_F(DeviceScreenTest, SizeClassFollowsTheDiagonalOffIOS) {
    start(100, 670, 0);  // exactly 6.7 inches
    EXPECT_EQ(DeviceScreen::size(), DeviceScreen::SIZE_TABLET);
    EXPECT_TRUE(DeviceScreen::isTabletSize());
    start(100, 669, 0);  // 6.69 inches
    EXPECT_EQ(DeviceScreen::size(), DeviceScreen::SIZE_PHONE);
    EXPECT_TRUE(DeviceScreen::isPhoneSize());
}

// The name is matched without regard to case, and the diagonal is ignored: about 4 inches gives a
// tablet here, about 28 inches a phone.
TEST_F(DeviceScreenTest, OnIOSAnIpadProductNameMakesATablet) {
    Platform::simulatePlatform(Platform::IOS);
    start(326, 640, 1136, "Simulated iPAD Air");  // small screen, but an iPad
    EXPECT_EQ(DeviceScreen::size(), DeviceScreen::SIZE_TABLET);
    start(100, 2000, 2000, "iPhone14,2");  // large screen, but no iPad
    EXPECT_EQ(DeviceScreen::size(), DeviceScreen::SIZE_PHONE);
}

TEST_F(DeviceScreenTest, InterfaceScaleInterpolatesBetweenTheExtremities) {
    start(100, 450, 0);  // 4.5 inches
    EXPECT_EQ(DeviceScreen::uiScale(), 1);  // not configured yet
    DeviceScreen::setScreenSizeExtremities(4, 5);
    // The scale is 1 at the small extremity and 2 at the large one: 1 + (4.5 - 4) / (5 - 4) = 1.5.
    // The pixel range follows it: 10 + 0.5 * (20 - 10) = 15.
    EXPECT_DOUBLE_EQ(DeviceScreen::uiScale(), 1.5);
    EXPECT_EQ(DeviceScreen::pixelRangeToPixels(10, 20), 15);

    DeviceScreen::simulateDevice(100, 600, 0);  // 6 inches: beyond the large extremity
    // Not capped at the large extremity: 1 + (6 - 4) / 1 = 3. Below the small extremity it stops
    // at 1.
    EXPECT_DOUBLE_EQ(DeviceScreen::uiScale(), 3);
    EXPECT_EQ(DeviceScreen::pixelRangeToPixels(10, 20), 30);

    DeviceScreen::simulateDevice(100, 300, 0);  // below the small extremity
    EXPECT_EQ(DeviceScreen::uiScale(), 1);
    EXPECT_EQ(DeviceScreen::pixelRangeToPixels(10, 20), 10);
}

TEST_F(DeviceScreenTest, ScaleChangesConversionsButNotTheCachedClassOrScale) {
    start(100, 450, 0);
    DeviceScreen::setScreenSizeExtremities(4, 5);
    // Both values are read before scale(), so that there is a result already worked out to survive
    // it. Worked out again at 2.25 inches, the interface scale would be 1.
    ASSERT_EQ(DeviceScreen::size(), DeviceScreen::SIZE_PHONE);
    ASSERT_DOUBLE_EQ(DeviceScreen::uiScale(), 1.5);
    EXPECT_EQ(DeviceScreen::mmToPixels(10), 39);  // 39.37

    DeviceScreen::scale(2);  // halves the diagonal if it were worked out again
    EXPECT_EQ(DeviceScreen::ppi(), 200);
    EXPECT_EQ(DeviceScreen::dpi(), 100);
    EXPECT_EQ(DeviceScreen::mmToPixels(10), 79);  // 78.74
    EXPECT_EQ(DeviceScreen::size(), DeviceScreen::SIZE_PHONE);
    EXPECT_DOUBLE_EQ(DeviceScreen::uiScale(), 1.5);

    DeviceScreen::simulateDevice(100, 1500, 0);  // 15 inches: both worked out again
    EXPECT_EQ(DeviceScreen::size(), DeviceScreen::SIZE_TABLET);
    EXPECT_DOUBLE_EQ(DeviceScreen::uiScale(), 12);
}

TEST_F(DeviceScreenTest, ConversionsRoundHalvesUpwards) {
    start(326, 0, 0);
    EXPECT_EQ(DeviceScreen::mmToPixels(1.5), 19);  // 19.25
    // The flag rounds up instead of to the nearest pixel.
    EXPECT_EQ(DeviceScreen::mmToPixels(1.5, true), 20);
    EXPECT_EQ(DeviceScreen::pixelsToDPIScaledPixels(10), 10);  // same density
    EXPECT_NEAR(DeviceScreen::pixelsToMm(326), 25.4, 1e-12);

    DeviceScreen::simulateDevice(144, 0, 0);
    // A point is 1/72 inch, so at 144 dpi it takes two pixels.
    EXPECT_EQ(DeviceScreen::pointsToPixels(10), 20);
    EXPECT_EQ(DeviceScreen::pixelsToPoints(20), 10);
    EXPECT_EQ(DeviceScreen::pixelsToDPIScaledPixels(163), 72);  // 163 px at 326 dpi = 0.5 in

    DeviceScreen::simulateDevice(72, 0, 0);
    EXPECT_EQ(DeviceScreen::mmToPixels(25.4 * 2.5 / 72), 3);    // 2.5 -> 3
    // Halves go towards positive infinity, unlike std::round, which would give -3 here.
    EXPECT_EQ(DeviceScreen::mmToPixels(-25.4 * 2.5 / 72), -2);  // -2.5 -> -2
    EXPECT_EQ(DeviceScreen::roundNearest(-2.5), -2);
    EXPECT_EQ(DeviceScreen::roundNearest(2.5), 3);
}

}  // namespace
