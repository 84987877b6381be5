/*
 * Moves a point along a straight or arched chord; the constructor fixes direction, normal and
 * bulge, so each step only works out the position afresh from the start.
 */
#include "folian/DragPath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace folian {

DragPath::DragPath(const utils::Vector2D& startPosition, const utils::Vector2D& endPosition, const std::string& type,
                   double archFactor, double speed)
    : d(speed), p(startPosition), start_(startPosition) {
    const utils::Vector2D chord = endPosition.minus(startPosition);
    dist_ = chord.magnitude();
    // A path from a point to itself has no direction; it stays where it is.
    direction_ = dist_ > 0 ? chord.div(dist_) : utils::Vector2D{};
    arch_ = type == ARCH_LEFT || type == ARCH_RIGHT;
    normal_ = type == ARCH_LEFT ? direction_.lhn() : direction_.rhn();
    bulge_ = dist_ * 0.5 * archFactor;
}

bool DragPath::step() {
    t += d;
    return place(t);
}

bool DragPath::place(double s) {
    // Clamping returns dist_ itself at the end, so the equality below holds exactly: a chord of 50
    // with d 20 places 20, 40, then 50 and returns true.
    s = std::clamp(s, 0.0, dist_);
    p.copy(start_).plusEquals(direction_.mult(s));
    if (arch_ && dist_ > 0) p.plusEquals(normal_.mult(std::sin(std::numbers::pi * s / dist_) * bulge_));
    return s == dist_;
}

}  // namespace folian
