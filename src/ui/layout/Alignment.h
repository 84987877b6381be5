#pragma once

#include "ui/layout/Axis.h"

namespace ui::style {
class Style;
}

namespace ui::layout {

class Layout;

// The content alignment of styles and layouts. Styles and layout files store
// it as a number (a 3 x 3 grid read row by row from 1, 0 in a style meaning
// "the layout's"); code converts with toContentAlign() and asks the helpers
// below instead of comparing numbers. Values outside the grid align to the
// start on both axes, like NONE.
enum class ContentAlign {
    LAYOUT = 0,
    NONE = 1,
    TOP_CENTER = 2,
    TOP_RIGHT = 3,
    CENTER_LEFT = 4,
    CENTER = 5,
    CENTER_RIGHT = 6,
    BOTTOM_LEFT = 7,
    BOTTOM_CENTER = 8,
    BOTTOM_RIGHT = 9,
};

// Where content sits along one axis.
enum class Align { START, CENTER, END };

constexpr ContentAlign toContentAlign(int stored) { return static_cast<ContentAlign>(stored); }
// True for the nine placements (NONE to BOTTOM_RIGHT).
constexpr bool isGridAlign(ContentAlign align) {
    return align >= ContentAlign::NONE && align <= ContentAlign::BOTTOM_RIGHT;
}

Align horizontalAlign(ContentAlign align);
Align verticalAlign(ContentAlign align);
inline Align alignAlong(Axis axis, ContentAlign align) {
    return axis == Axis::VERTICAL ? verticalAlign(align) : horizontalAlign(align);
}

// The offset of content inside free space along one axis (the centre
// truncated to whole pixels in the integer form).
int alignOffset(Align align, int freeSpace);
double alignOffset(Align align, double freeSpace);

// The offset of a box of `width` x `height` placed inside an area of
// `areaWidth` x `areaHeight` by the alignment.
struct AlignedOffset {
    double x = 0;
    double y = 0;
};
AlignedOffset alignWithin(double areaWidth, double areaHeight, double width, double height, ContentAlign align);

// The one rule for which alignment applies: a style's own alignment wins,
// its LAYOUT value (or no style) defers to the layout's.
ContentAlign effectiveContentAlign(const style::Style* style, const Layout& layout);

}  // namespace ui::layout
