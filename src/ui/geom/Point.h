/*
 * Holds an integer x and y, zero by default, with exact comparison and text such as Point(3,4).
 */
#pragma once

#include <string>

namespace ui::geom {

// An integer point.
struct Point {
    int x = 0;
    int y = 0;

    Point() = default;
    Point(int px, int py) : x(px), y(py) {}

    bool operator==(const Point& o) const { return x == o.x && y == o.y; }
    std::string toString() const { return "Point(" + std::to_string(x) + "," + std::to_string(y) + ")"; }
};

}  // namespace ui::geom
