#pragma once

#include "platform/display/Geometry.h"
#include "platform/display/Shape.h"
#include "project_designer/gui/LineStyle.h"

namespace project_designer::gui {

// Solid and dashed guide lines and rectangles (card folds and borders, the
// highlight of a holder, the guide of a cover hole). A vector shape without
// children whose drawing accumulates until it is cleared; strokes are opaque,
// of the style's thickness and colour, and scale with the display.
//
// A rectangle is corrected by the thickness so that the stroke, centred on the
// outline, lies just inside it (inner) or just outside it (outer).
class GuideLinesGraphic : public platform::Shape {
public:
    void drawRect(const platform::Rectangle& rect, const LineStyle& style, bool isInnerRect, bool clear = true);
    void drawDashedRect(const platform::Rectangle& rect, const LineStyle& style, bool isInnerRect, bool clear = true);
    // One dashed line from (x, y), size long, to the right or downwards; it
    // starts with a dash and never clears.
    void drawDashedLine(double x, double y, double size, bool isHorizontal, const LineStyle& style);

    static platform::Rectangle correctedRect(const platform::Rectangle& rect, const LineStyle& style, bool isInnerRect);
};

}  // namespace project_designer::gui
