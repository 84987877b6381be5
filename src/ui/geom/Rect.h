#pragma once

#include <string>

#include "ui/geom/Point.h"
#include "ui/geom/Size.h"

namespace ui::geom {

// An integer rectangle: origin and size. A view's frame is a Rect, its origin
// in the parent's content.
struct Rect {
    Point origin;
    Size size;

    Rect() = default;
    Rect(int x, int y, int width, int height) : origin(x, y), size(width, height) {}
    Rect(Point o, Size s) : origin(o), size(s) {}

    int x() const { return origin.x; }
    int y() const { return origin.y; }
    int width() const { return size.width; }
    int height() const { return size.height; }

    bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
    std::string toString() const { return "Rect(" + origin.toString() + "," + size.toString() + ")"; }
};

}  // namespace ui::geom
