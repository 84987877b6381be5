/*
 * Turns a stage area into a column count, a thumbnail edge and the final frame.
 */
#include "mobile/module/selectMedia/NativeImageSelectionConfig.h"

namespace mobile::module::selectMedia {

void NativeImageSelectionConfig::layOut(int areaX, int areaY, int areaWidth, int areaHeight) {
    x = areaX;
    y = areaY;
    width = areaWidth;
    height = areaHeight;
    const int usable = width - 2 * margin;
    // Width 800, margin 10, spacing 5, smallest edge 150: 785 / 155 gives 5 columns, edge 152.
    if (imagesPerRow == 0) imagesPerRow = minThumbSize > 0 ? (usable + imagesSpacing) / (minThumbSize + imagesSpacing) : 3;
    if (imagesPerRow < 1) imagesPerRow = 1;
    thumbSize = (usable - (imagesPerRow - 1) * imagesSpacing) / imagesPerRow;
    margin -= 1;
    x -= offsetX;
    y -= offsetY;
    width += offsetX;
    height += offsetY;
}

}  // namespace mobile::module::selectMedia
