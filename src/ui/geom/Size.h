/*
 * Holds an integer width and height, zero by default and not checked for negatives, compared
 * exactly and printed like Size(320x480).
 */
#pragma once

#include <string>

namespace ui::geom {

// An integer size in pixels.
struct Size {
    int width = 0;
    int height = 0;

    Size() = default;
    Size(int w, int h) : width(w), height(h) {}

    bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    std::string toString() const {
        return "Size(" + std::to_string(width) + "x" + std::to_string(height) + ")";
    }
};

}  // namespace ui::geom
