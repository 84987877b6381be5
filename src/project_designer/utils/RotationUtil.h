#pragma once

#include <optional>

#include "platform/display/Geometry.h"

namespace project_designer::utils {

// Rotation of points and rectangles. Angles are in degrees, clockwise with the
// y axis down; an element turns about its own top-left corner.
struct RotationUtil {
    static constexpr double PI = 3.141592653589793;

    static double convertDegreeToRadian(double degrees) { return degrees * PI / 180; }

    // The centre of a w x h rectangle whose top-left corner (x, y) is the pivot
    // of its rotation.
    static platform::Point getCenter(double x, double y, double w, double h, double rotation);

    // The new top-left corner of an object (its x, y, width and height as they
    // are) turned from rotationFrom to rotationTo about its centre.
    static platform::Point getNextPosition(const platform::Rectangle& object, double rotationFrom,
                                           double rotationTo);

    // The axis-aligned bounds of rect turned by `rotation` about `rotateAround`
    // (its own top-left corner when none is given). Rotations strictly between
    // -1 and 1 degree count as none: the result is rect itself.
    static platform::Rectangle getBounds(const platform::Rectangle& rect, double rotation,
                                         std::optional<platform::Point> rotateAround = std::nullopt);

    // The point turned by `angle` about `around` (the origin when none is given).
    static platform::Point getRotatedPoint(const platform::Point& point, double angle,
                                           std::optional<platform::Point> around = std::nullopt);
};

}  // namespace project_designer::utils
