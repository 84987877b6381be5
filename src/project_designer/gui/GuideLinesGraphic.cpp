/*
 * Strokes solid and dashed rectangles and lines. Both rectangle methods first move the outline by
 * half a stroke; the dashed one then adds four separate lines to the same drawing.
 */
#include "project_designer/gui/GuideLinesGraphic.h"

#include <algorithm>
#include <cmath>

namespace project_designer::gui {

platform::Rectangle GuideLinesGraphic::correctedRect(const platform::Rectangle& rect, const LineStyle& style,
                                                     bool isInnerRect) {
    // With thickness 2, a 100 x 50 rectangle at (0, 0) becomes 98 x 48 at (1, 1) when inner and
    // 102 x 52 at (-1, -1) when outer.
    const double d = isInnerRect ? -style.thickness : style.thickness;
    return {rect.x - d / 2, rect.y - d / 2, rect.width + d, rect.height + d};
}

void GuideLinesGraphic::drawRect(const platform::Rectangle& rect, const LineStyle& style, bool isInnerRect,
                                 bool clear) {
    if (clear) graphics().clear();
    const auto r = correctedRect(rect, style, isInnerRect);
    auto& g = graphics();
    g.lineStyle(style.thickness, static_cast<uint32_t>(style.color));
    g.drawRect(r.x, r.y, r.width, r.height);
}

void GuideLinesGraphic::drawDashedRect(const platform::Rectangle& rect, const LineStyle& style, bool isInnerRect,
                                       bool clear) {
    const auto r = correctedRect(rect, style, isInnerRect);
    if (clear) graphics().clear();
    // Each side starts its own dashes, so the pattern does not run on round corners.
    drawDashedLine(r.x, r.y, r.width, true, style);
    drawDashedLine(r.x, r.y + r.height, r.width, true, style);
    drawDashedLine(r.x, r.y, r.height, false, style);
    drawDashedLine(r.x + r.width, r.y, r.height, false, style);
}

void GuideLinesGraphic::drawDashedLine(double x, double y, double size, bool isHorizontal, const LineStyle& style) {
    auto& g = graphics();
    g.moveTo(x, y);
    if (style.secondColor >= 0) {
        g.lineStyle(style.thickness, static_cast<uint32_t>(style.secondColor));
        if (isHorizontal) g.lineTo(x + size, y);
        else g.lineTo(x, y + size);
        // Back to the start, or the dashes laid over the solid line would begin at its far end.
        g.moveTo(x, y);
    }
    g.lineStyle(style.thickness, static_cast<uint32_t>(style.color));
    const double end = isHorizontal ? x + size : y + size;
    const double dash = style.dashSize > 0 ? style.dashSize : 5;
    // Size 90 with dash 20 gives 5 steps, raised to 6: dashes at 0-20, 40-60 and 80-90, the last
    // cut short by the clamp to end; the sixth step only moves the pen.
    long n = static_cast<long>(std::ceil(size / dash));
    if (n % 2 != 0) ++n;
    double at = isHorizontal ? x : y;
    for (long i = 0; i < n; ++i) {
        at = std::min(at + dash, end);
        const double px = isHorizontal ? at : x;
        const double py = isHorizontal ? y : at;
        if (i % 2 == 0) g.lineTo(px, py);
        else g.moveTo(px, py);
    }
}

}  // namespace project_designer::gui
