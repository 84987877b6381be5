/*
 * Cuts a pixel buffer to a rectangle or resamples it to a box, and hands back either the buffer it
 * was given or a new one. Callers must go on with the returned pointer, because the source is
 * disposed once its pixels have been copied.
 */
#include "project_designer/views/containers/holders/BitmapDataUtil.h"

#include <algorithm>
#include <cmath>

namespace project_designer::views::containers::holders {

platform::BitmapDataPtr BitmapDataUtil::crop(const platform::BitmapDataPtr& source, platform::Rectangle& rect) {
    const double sw = source->width(), sh = source->height();
    if (rect.x < 0) rect.x = 0;
    if (rect.y < 0) rect.y = 0;
    // A source 100 wide with x 80 and width 50 leaves a width of 20. A window starting beyond the
    // right edge gets a negative width here and so ends in the size test below.
    if (rect.x + rect.width > sw) rect.width = sw - rect.x;
    if (rect.y + rect.height > sh) rect.height = sh - rect.y;
    if (std::abs(rect.width - sw) < 2 && std::abs(rect.height - sh) < 2) return source;
    // A window that misses the picture altogether has nothing to cut.
    if (rect.width < 1 || rect.height < 1) return source;
    auto copy = std::make_shared<platform::BitmapData>(static_cast<int>(rect.width), static_cast<int>(rect.height),
                                                       source->transparent(), 0);
    copy->copyPixels(*source, rect, platform::Point(0, 0));
    source->dispose();
    return copy;
}

platform::BitmapDataPtr BitmapDataUtil::scale(const platform::BitmapDataPtr& source, double maxWidth, double maxHeight,
                                              bool keepAspectRatio, bool scaleUp) {
    double fx = maxWidth / source->width();
    double fy = maxHeight / source->height();
    // A 400 x 200 source in a 100 x 100 box has factors 0.25 and 0.5; the smaller gives 100 x 50,
    // which stays inside the box.
    if (keepAspectRatio) fx = fy = std::min(fx, fy);
    if (!scaleUp && (fx > 1 || fy > 1)) return source;
    const int w = static_cast<int>(fx * source->width());
    const int h = static_cast<int>(fy * source->height());
    if (std::abs(w - source->width()) < 2 && std::abs(h - source->height()) < 2) return source;
    auto copy = std::make_shared<platform::BitmapData>(w, h, source->transparent(), 0);
    platform::Matrix m;
    m.scale(fx, fy);
    copy->draw(*source, m, std::nullopt, platform::BlendMode::Normal, std::nullopt, true);
    source->dispose();
    return copy;
}

}  // namespace project_designer::views::containers::holders
