/*
 * Draws a connector line with a chevron head into the sprite's own graphics. update() turns the
 * layout's two points into trimmed offsets, moves the sprite to the start and draws in local
 * coordinates, so a later position() shifts the finished drawing without a redraw. The head
 * follows the last segment's direction, which headDirection() then reports.
 */
#include "ui/display/ArrowDisplay.h"

#include <cmath>
#include <numbers>

namespace ui::display {

platform::DisplayObjectPtr ArrowDisplay::renderedView() const {
    return std::const_pointer_cast<platform::DisplayObject>(
        static_cast<const platform::DisplayObject*>(this)->shared_from_this());
}

void ArrowDisplay::position(int x, int y) {
    setX(x);
    setY(y);
}

void ArrowDisplay::update(const layout::ArrowLayout& layout, const style::ArrowStyle* style) {
    if (!layout.toPoint) return;
    const geom::Point from = layout.fromPoint.value_or(geom::Point());
    const geom::Point& to = *layout.toPoint;
    const int gap = style ? style->gap : 5;
    const int thickness = style ? style->thickness : 3;
    const int color = style ? style->color : 0;
    const int arm = style ? style->arrowSize : 0;

    // Spans of up to two gaps stay untrimmed, so trimming cannot flip their sign. With gap 5, a
    // line from x 0 to 100 gets dx 90 and the sprite moves to x 5, which puts the tip at 95.
    int dx = to.x - from.x;
    int dy = to.y - from.y;
    if (dx > 2 * gap)
        dx -= 2 * gap;
    else if (dx < -2 * gap)
        dx += 2 * gap;
    if (dy > 2 * gap)
        dy -= 2 * gap;
    else if (dy < -2 * gap)
        dy += 2 * gap;

    setX(from.x + (dx >= 0 ? gap : -gap));
    setY(from.y);

    auto& g = graphics();
    g.clear();
    // A style without a colour draws an invisible line.
    g.lineStyle(thickness, color < 0 ? 0 : static_cast<uint32_t>(color), color < 0 ? 0 : 1);
    g.moveTo(0, 0);
    if (layout.verticalFirst) {
        g.lineTo(0, dy);
        g.lineTo(dx, dy);
    } else {
        g.lineTo(dx, 0);
        g.lineTo(dx, dy);
    }

    if (layout.verticalFirst || dy == 0)
        headDirection_ = dx < 0 ? HEAD_LEFT : HEAD_RIGHT;
    else
        headDirection_ = dy < 0 ? HEAD_UP : HEAD_DOWN;
    if (arm <= 0) return;
    // Each barb lies 30 degrees off the shaft: c runs back along it and s sideways, both
    // truncated, so an arrowSize of 10 gives c = 8.
    const double angle = 30 * std::numbers::pi / 180;
    const int c = static_cast<int>(arm * std::cos(angle));
    const int s = static_cast<int>(arm * std::sin(angle));
    switch (headDirection_) {
        case HEAD_UP:
            g.moveTo(dx - s, dy + c);
            g.lineTo(dx, dy);
            g.lineTo(dx + s, dy + c);
            break;
        case HEAD_DOWN:
            g.moveTo(dx - s, dy - c);
            g.lineTo(dx, dy);
            g.lineTo(dx + s, dy - c);
            break;
        case HEAD_LEFT:
            g.moveTo(dx + c, dy - s);
            g.lineTo(dx, dy);
            g.lineTo(dx + c, dy + s);
            break;
        default:
            g.moveTo(dx - c, dy - s);
            g.lineTo(dx, dy);
            g.lineTo(dx - c, dy + s);
            break;
    }
}

}  // namespace ui::display
