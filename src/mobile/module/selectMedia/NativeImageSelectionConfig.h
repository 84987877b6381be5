#pragma once

#include "mobile/ane/ui/ImageSelectionConfig.h"

namespace mobile::module::selectMedia {

// The native photo grid's record, sized from the style sheet's blocks
// ("ImageSelectionConfig", then "ImageSelectionConfigPortrait" or
// "...Landscape"), with a smallest thumbnail edge for tablets.
class NativeImageSelectionConfig : public ane::ui::ImageSelectionConfig {
public:
    int minThumbSize = 0;  // pixels, 0 = not set

    // Takes the grid area's stage frame and sizes the thumbnails on it: the
    // row count from the smallest edge when none is styled (3 without
    // either), the edge from the area's width; the native side gets one
    // pixel less margin, and a frame reaching left and up by the offsets.
    void layOut(int areaX, int areaY, int areaWidth, int areaHeight);
};

}  // namespace mobile::module::selectMedia
