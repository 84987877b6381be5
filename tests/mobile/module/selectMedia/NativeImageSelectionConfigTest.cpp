// The native photo grid's sizes from its styled values and its area.
#include "mobile/module/selectMedia/NativeImageSelectionConfig.h"

#include <gtest/gtest.h>

using mobile::module::selectMedia::NativeImageSelectionConfig;

namespace {

TEST(NativeImageSelectionConfigTest, ThumbnailsAreSizedOnTheAreaAndTheFrameReachesByTheOffsets) {
    struct Case {
        int width, margin, spacing, perRow, minThumb, offsetX, offsetY;
        int rows, edge, nativeMargin, frameX, frameY, frameWidth;
    } cases[] = {
        // a phone in portrait: 3 per row
        {750, 13, 8, 3, 0, 0, 41, 3, 236, 12, 10, 59, 750},
        // a tablet in landscape: the row count from the smallest edge
        {1700, 23, 11, 0, 249, 170, 0, 6, 266, 22, -160, 100, 1870},
        // nothing styled: three per row
        {300, 0, 0, 0, 0, 0, 0, 3, 100, -1, 10, 100, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        NativeImageSelectionConfig config;
        config.margin = c.margin;
        config.imagesSpacing = c.spacing;
        config.imagesPerRow = c.perRow;
        config.minThumbSize = c.minThumb;
        config.offsetX = c.offsetX;
        config.offsetY = c.offsetY;
        config.layOut(10, 100, c.width, 900);
        EXPECT_EQ(config.imagesPerRow, c.rows);
        EXPECT_EQ(config.thumbSize, c.edge);
        EXPECT_EQ(config.margin, c.nativeMargin);
        EXPECT_EQ(config.x, c.frameX);
        EXPECT_EQ(config.y, c.frameY);
        EXPECT_EQ(config.width, c.frameWidth);
        EXPECT_EQ(config.height, 900 + c.offsetY);
    }
}

}  // namespace
