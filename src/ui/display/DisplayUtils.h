#pragma once

#include <memory>
#include <vector>

#include "platform/display/BitmapFilter.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Geometry.h"
#include "platform/display/Graphics.h"
#include "platform/display/Sprite.h"
#include "ui/geom/Bounds.h"
#include "ui/geom/Rect.h"
#include "ui/geom/Size.h"
#include "ui/style/Style.h"

namespace ui::display {

// Static drawing and placement helpers of the displays: background and
// border from a Style, depth shadows, padding and scroll viewport with the
// border taken into account, aspect-ratio cropping, floating placement.
class DisplayUtils {
public:
    DisplayUtils() = delete;

    // Pixels of shadow blur per level of depth (settable; 8 by default).
    static int depthShadowSize;

    // One outer glow (black, alpha 0.2, blur depth x depthShadowSize), or an
    // empty list for depth 0.
    static platform::FilterList getDepthFilters(int depth);
    // Turns the display 90 degrees: x = screenWidth - old y, y = old x.
    static void changeOrientation(platform::DisplayObject& display, int screenWidth);
    // Clears `graphics` and draws the style's background and border for the
    // size; true when something was drawn.
    static bool drawBackground(platform::Graphics& graphics, const geom::Size& size, const style::Style* style,
                               bool forceBackground = false, double borderScale = 1);
    static bool drawBackground(platform::Graphics& graphics, const geom::Size& size,
                               const style::StylePtr& style, bool forceBackground = false,
                               double borderScale = 1) {
        return drawBackground(graphics, size, style.get(), forceBackground, borderScale);
    }
    // Crops the display to the aspect ratio (width / height): a bitmap in its
    // pixels (the same object returned), anything else through a scroll
    // rectangle inside a new sprite.
    static platform::DisplayObjectPtr changeDisplayAspectRatio(const platform::DisplayObjectPtr& display,
                                                               double aspectRatio,
                                                               int contentAlign = style::Style::CONTENT_ALIGN_CENTER,
                                                               double tolerance = 0.05);
    // Moves the scroll viewport's origin past the border and shrinks it along
    // the scrolling axes.
    static void adjustViewArea(platform::Rectangle& viewArea, const style::Style* style, bool scrollHorizontal,
                               bool scrollVertical);
    // The padding with the border added (inner: all of it; centre: half;
    // outer or none: the given record itself).
    static geom::BoundsPtr adjustPadding(const geom::BoundsPtr& padding, const style::Style* style);
    static bool hasBorders(const style::Style* style);
    static bool hasBackground(const style::Style* style);
    // Moves `display` next to `target` at the first preferred position whose
    // rectangle fits `floatBounds` (origin: left and top limits; size: right
    // and bottom limits), else onto the target's top-left corner. Coordinates
    // are those of `mainContainer`. An empty list means the default order.
    static void positionFloatingDisplay(platform::DisplayObject& display, const platform::DisplayObject& target,
                                        const platform::DisplayObject& mainContainer, const geom::Rect& floatBounds,
                                        const std::vector<int>& preferredPositions = {});
};

}  // namespace ui::display
