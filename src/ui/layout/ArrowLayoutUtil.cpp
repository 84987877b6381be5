/*
 * Picks an arrow's end points by testing where the destination lies: right first, then left, then
 * straight below or above. Diagonal placements give an elbow, the others a straight line. The
 * order matters, because the last tests assume the rectangles share a horizontal stretch.
 */
#include "ui/layout/ArrowLayoutUtil.h"

#include <algorithm>
#include <cmath>

namespace ui::layout {

namespace {
using platform::Rectangle;

// Truncates toward zero, so 10.5 becomes 10 and -10.5 becomes -10.
geom::Point point(double x, double y) {
    return {static_cast<int>(std::trunc(x)), static_cast<int>(std::trunc(y))};
}
geom::Point bottomMiddle(const Rectangle& r) { return point(r.left() + r.width / 2, r.bottom()); }
geom::Point leftMiddle(const Rectangle& r) { return point(r.left(), r.top() + r.height / 2); }
geom::Point rightMiddle(const Rectangle& r) { return point(r.right(), r.top() + r.height / 2); }

ArrowLayoutUtil::Coordinates straightHorizontal(const Rectangle& s, const Rectangle& d) {
    const double top = std::max(s.top(), d.top());
    const double my = top + (std::min(s.bottom(), d.bottom()) - top) / 2;
    if (d.left() >= s.right()) return {point(s.right(), my), point(d.left(), my), std::nullopt};
    return {point(s.left(), my), point(d.right(), my), std::nullopt};
}
}  // namespace

std::optional<ArrowLayoutUtil::Coordinates> ArrowLayoutUtil::getDestCoord(const Rectangle& s, const Rectangle& d) {
    // A quarter of the smaller side is the overlap still tolerated for an elbow: widths 100 and 40
    // give 10, so an overlap of 9 passes and 10 does not.
    const double tw = 0.25 * std::min(s.width, d.width);
    const double th = 0.25 * std::min(s.height, d.height);
    if (d.left() - s.right() > -tw) {
        if (d.top() - s.bottom() > -th) return Coordinates{bottomMiddle(s), leftMiddle(d), true};
        if (s.top() >= d.bottom()) return Coordinates{rightMiddle(s), bottomMiddle(d), false};
        return straightHorizontal(s, d);
    }
    if (s.left() >= d.right()) {
        if (d.top() - s.bottom() > -th) return Coordinates{bottomMiddle(s), rightMiddle(d), true};
        if (s.top() - d.bottom() > -th) return Coordinates{leftMiddle(s), bottomMiddle(d), false};
        return straightHorizontal(s, d);
    }
    // The line runs down the middle of the shared stretch: spans 0 to 100 and 60 to 140 give 80.
    const double left = std::max(s.left(), d.left());
    const double mx = left + (std::min(s.right(), d.right()) - left) / 2;
    if (d.top() >= s.bottom()) return Coordinates{point(mx, s.bottom()), point(mx, d.top()), std::nullopt};
    if (s.top() >= d.bottom()) return Coordinates{point(mx, s.top()), point(mx, d.bottom()), std::nullopt};
    return std::nullopt;
}

}  // namespace ui::layout
