#pragma once

#include <memory>

namespace ui::geom {

// Four corner radii in pixels, in the order top left, top right, bottom left,
// bottom right. Shared between styles as CornersPtr (immutable).
struct Corners {
    int topLeft = 0;
    int topRight = 0;
    int bottomLeft = 0;
    int bottomRight = 0;

    Corners() = default;
    Corners(int tl, int tr = 0, int bl = 0, int br = 0)
        : topLeft(tl), topRight(tr), bottomLeft(bl), bottomRight(br) {}

    bool operator==(const Corners& o) const {
        return topLeft == o.topLeft && topRight == o.topRight && bottomLeft == o.bottomLeft &&
               bottomRight == o.bottomRight;
    }
};

using CornersPtr = std::shared_ptr<const Corners>;

inline CornersPtr makeCorners(int tl = 0, int tr = 0, int bl = 0, int br = 0) {
    return std::make_shared<const Corners>(tl, tr, bl, br);
}

}  // namespace ui::geom
