#pragma once

#include "ui/geom/Bounds.h"
#include "ui/geom/Size.h"
#include "ui/layout/Layout.h"

namespace ui::layout {

// Layout algorithms that run along a row or a column are written once, in
// main-axis and cross-axis terms: normalise the inputs with these helpers,
// compute, and turn the results back into widths and heights at the end.
enum class Axis { HORIZONTAL, VERTICAL };

constexpr Axis crossAxis(Axis axis) { return axis == Axis::VERTICAL ? Axis::HORIZONTAL : Axis::VERTICAL; }

// A size, a pair of constraints or a position, along and across an axis.
struct AxisSize {
    int main = 0;
    int cross = 0;
};

// Two opposite sides (padding, margins) along one axis: top and bottom for a
// vertical one, left and right for a horizontal one.
struct AxisSpan {
    int start = 0;
    int end = 0;
    int sum() const { return start + end; }
};

// The size-rule fields of a layout along one axis.
struct AxisRule {
    int size = Layout::WRAP_CONTENT;
    int min = Layout::NO_RESTRICTION;
    int max = Layout::NO_RESTRICTION;
};

constexpr int along(Axis axis, int width, int height) { return axis == Axis::VERTICAL ? height : width; }
constexpr int& slotAlong(Axis axis, int& width, int& height) { return axis == Axis::VERTICAL ? height : width; }

inline AxisSize normalize(Axis axis, int width, int height) {
    return {along(axis, width, height), along(crossAxis(axis), width, height)};
}
inline AxisSize normalize(Axis axis, const geom::Size& size) { return normalize(axis, size.width, size.height); }
inline geom::Size denormalize(Axis axis, AxisSize size) {
    return axis == Axis::VERTICAL ? geom::Size(size.cross, size.main) : geom::Size(size.main, size.cross);
}

inline AxisSpan spanAlong(Axis axis, const geom::Bounds& sides) {
    return axis == Axis::VERTICAL ? AxisSpan{sides.top, sides.bottom} : AxisSpan{sides.left, sides.right};
}

inline AxisRule ruleAlong(Axis axis, const Layout& layout) {
    return axis == Axis::VERTICAL ? AxisRule{layout.height, layout.minHeight, layout.maxHeight}
                                  : AxisRule{layout.width, layout.minWidth, layout.maxWidth};
}

}  // namespace ui::layout
