/*
 * Checks that the product icon size stays 200 by 260 for both a small and a large screen
 * resolution.
 */
#include <gtest/gtest.h>

#include "mobile/util/system/ImageSizeCalculator.h"
#include "util/system/DeviceScreen.h"

using mobile::util::system::ImageSizeCalculator;

namespace {

TEST(ImageSizeCalculatorTest, ProductIconsAre200By260OnPhonesAndTablets) {
    using ::util::system::DeviceScreen;
    for (double resolution : {800.0, 4000.0}) {
        DeviceScreen::setRuntimeFacts({326, resolution, 0, ""});
        auto size = ImageSizeCalculator::productIconSize();
        ASSERT_TRUE(size);
        EXPECT_EQ(size->width(), 200);
        EXPECT_EQ(size->height(), 260);
    }
    // The facts are static and would outlast this test, so they are put back to default values for
    // later ones.
    DeviceScreen::setRuntimeFacts({});
}

}  // namespace
