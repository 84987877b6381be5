#pragma once

#include <optional>

#include "platform/display/Geometry.h"
#include "ui/geom/Point.h"

namespace ui::layout {

// Where an arrow from one rectangle to another leaves the first and meets the
// second: an elbow from an edge middle of the source to an edge middle of the
// destination, or a straight arrow across the middle of their overlap.
class ArrowLayoutUtil {
public:
    ArrowLayoutUtil() = delete;

    struct Coordinates {
        geom::Point from;
        geom::Point to;
        // Absent for straight arrows, which count as false.
        std::optional<bool> verticalFirst;
    };

    // Both rectangles in one coordinate space. None when they overlap both ways.
    static std::optional<Coordinates> getDestCoord(const platform::Rectangle& source, const platform::Rectangle& dest);
};

}  // namespace ui::layout
