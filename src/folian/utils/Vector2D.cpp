/*
 * In-place operations compute both new components before setTo stores them, so a vector may be its
 * own argument; normalize and rotate build on distance.
 */
#include "folian/utils/Vector2D.h"

#include <cmath>
#include <stdexcept>

#include "platform/core/NumberFormat.h"

namespace folian::utils {

const Vector2D Vector2D::ORIGIN{0, 0};

Vector2D& Vector2D::setTo(double newX, double newY) {
    x = newX;
    y = newY;
    return *this;
}

Vector2D& Vector2D::copy(const Vector2D& v) { return setTo(v.x, v.y); }

Vector2D& Vector2D::plusEquals(const Vector2D& v) { return setTo(x + v.x, y + v.y); }

Vector2D& Vector2D::minusEquals(const Vector2D& v) { return setTo(x - v.x, y - v.y); }

Vector2D& Vector2D::multEquals(double f) { return setTo(x * f, y * f); }

Vector2D& Vector2D::divEquals(double f) { return setTo(x / f, y / f); }

// The length is checked first, so a zero vector throws even for f 0. Scaling (3, 4) to 10 divides
// by 5 / 10 and gives (6, 8).
Vector2D& Vector2D::normalize(double f) {
    const double length = magnitude();
    if (length == 0) throw std::invalid_argument("Trying to normalize a vector with zero length.");
    if (f == 0) return setTo(0, 0);
    return divEquals(length / f);
}

// Goes through the polar form about v; a point equal to v has distance 0 and stays there.
Vector2D& Vector2D::rotate(double r, const Vector2D& v) {
    const double d = distance(v);
    const double angle = r + std::atan2(y - v.y, x - v.x);
    return setTo(v.x + d * std::cos(angle), v.y + d * std::sin(angle));
}

Vector2D& Vector2D::interpolate(const Vector2D& v, double f) { return setTo(x + (v.x - x) * f, y + (v.y - y) * f); }

// Dividing by v's squared length makes the result independent of how long v is: (3, 4) onto (2, 0)
// is 1.5 * (2, 0) = (3, 0).
Vector2D Vector2D::project(const Vector2D& v) const { return v.mult((x * v.x + y * v.y) / (v.x * v.x + v.y * v.y)); }

double Vector2D::distance(const Vector2D& v) const { return std::hypot(x - v.x, y - v.y); }

std::string Vector2D::toString() const {
    return "Vector2D[x=" + platform::numberToText(x) + ", y=" + platform::numberToText(y) + "]";
}

}  // namespace folian::utils
