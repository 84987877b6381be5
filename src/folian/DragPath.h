#pragma once

#include <string>

#include "folian/utils/Vector2D.h"

namespace folian {

// The path along which a turning sheet's corner travels: a straight line or
// an arch from start to end, advanced by a fixed step per frame. `t` is the
// distance travelled along the chord; the position is worked out for t held
// within 0 and the chord's length, and the end is reached when that held
// distance is the length (a path of length 0 ends at its first step).
//
// The arch bulges along the chord's left-hand ("arch_left") or right-hand
// ("arch_right") normal by sin(pi * s / length) * length * 0.5 * archFactor.
class DragPath {
public:
    static constexpr const char* LINEAR = "linear";
    static constexpr const char* ARCH_LEFT = "arch_left";
    static constexpr const char* ARCH_RIGHT = "arch_right";

    DragPath(const utils::Vector2D& startPosition, const utils::Vector2D& endPosition,
             const std::string& type = LINEAR, double archFactor = 1, double speed = 20);

    // The current position itself (callers copy it).
    utils::Vector2D& getPosition() { return p; }
    // Adds d to t and places p; true once the end is reached.
    bool step();

    double d;
    double t = 0;
    utils::Vector2D p;

private:
    bool place(double s);

    utils::Vector2D start_;
    utils::Vector2D direction_;
    utils::Vector2D normal_;
    double dist_;
    double bulge_;
    bool arch_;
};

}  // namespace folian
