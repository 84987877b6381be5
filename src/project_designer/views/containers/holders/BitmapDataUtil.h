#pragma once

#include <memory>

#include "platform/display/BitmapData.h"
#include "platform/display/Geometry.h"

namespace project_designer::views::containers::holders {

// Cutting and scaling pixel buffers, each time disposing of the buffer it
// replaces. A change of less than 2 pixels on both axes keeps the source and
// copies nothing.
class BitmapDataUtil {
public:
    // The source, or a copy of the rectangle (clipped to the source, and
    // changed in place to the rectangle used) with the source disposed.
    static platform::BitmapDataPtr crop(const platform::BitmapDataPtr& source, platform::Rectangle& rect);
    // The source, or a copy scaled to fit maxWidth x maxHeight (exactly that
    // without keepAspectRatio), smoothed at medium quality, with the source
    // disposed. Without scaleUp a source smaller than the box stays.
    static platform::BitmapDataPtr scale(const platform::BitmapDataPtr& source, double maxWidth, double maxHeight,
                                         bool keepAspectRatio = true, bool scaleUp = true);
};

}  // namespace project_designer::views::containers::holders
