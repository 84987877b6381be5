#pragma once

#include <string>
#include <type_traits>

namespace folian::utils {

// The two-dimensional vector of the page-flip book: corner positions, drag
// references, targets, directions and normals. Screen coordinates with y
// pointing down, so a positive rotation turns clockwise on the screen.
//
// In-place operations change the vector and return it, for chaining; the
// others leave it unchanged. A missing vector argument is the origin.
class Vector2D {
public:
    double x = 0;
    double y = 0;

    // The vector (0, 0), shared; no operation changes it.
    static const Vector2D ORIGIN;

    Vector2D(double initX = 0, double initY = 0) : x(initX), y(initY) {}

    Vector2D& setTo(double newX = 0, double newY = 0);
    Vector2D& copy(const Vector2D& v = ORIGIN);
    Vector2D& plusEquals(const Vector2D& v = ORIGIN);
    Vector2D& minusEquals(const Vector2D& v = ORIGIN);
    Vector2D& multEquals(double f = 1);
    Vector2D& divEquals(double f = 1);
    // Scales to the length f (negative reverses, 0 gives (0, 0)); throws
    // std::invalid_argument "Trying to normalize a vector with zero length."
    // for a vector of length 0, leaving it unchanged.
    Vector2D& normalize(double f = 1);
    // Turns the point about v by r radians, keeping its distance from v.
    Vector2D& rotate(double r, const Vector2D& v = ORIGIN);
    // Moves the fraction f of the way towards v.
    Vector2D& interpolate(const Vector2D& v = ORIGIN, double f = 0.5);

    Vector2D clone() const { return *this; }
    Vector2D plus(const Vector2D& v = ORIGIN) const { return {x + v.x, y + v.y}; }
    Vector2D minus(const Vector2D& v = ORIGIN) const { return {x - v.x, y - v.y}; }
    Vector2D mult(double f = 1) const { return {x * f, y * f}; }
    Vector2D div(double f = 1) const { return {x / f, y / f}; }
    // The projection onto v (components are not numbers for v = (0, 0)).
    Vector2D project(const Vector2D& v) const;
    // Right-hand normal (-y, x); left-hand normal (y, -x).
    Vector2D rhn() const { return {-y, x}; }
    Vector2D lhn() const { return {y, -x}; }

    double dot(const Vector2D& v = ORIGIN) const { return x * v.x + y * v.y; }
    double cross(const Vector2D& v = ORIGIN) const { return x * v.y - y * v.x; }
    // The distance to v (the length without v).
    double distance(const Vector2D& v = ORIGIN) const;
    double magnitude() const { return distance(); }
    // Normalizes to the length (throws as normalize for a zero vector).
    void setMagnitude(double length) { normalize(length); }

    // The greatest (least) x and y among v and the further vectors.
    template <class... A>
    static Vector2D max(const Vector2D& v, const A&... more) {
        Vector2D r = v;
        (r.takeIf(more, true), ...);
        return r;
    }
    template <class... A>
    static Vector2D min(const Vector2D& v, const A&... more) {
        Vector2D r = v;
        (r.takeIf(more, false), ...);
        return r;
    }

    // "Vector2D[x=3, y=4]".
    std::string toString() const;

    bool operator==(const Vector2D& o) const { return x == o.x && y == o.y; }

private:
    // Arguments that are not vectors are ignored.
    template <class T>
    void takeIf(const T& candidate, bool greatest) {
        if constexpr (std::is_same_v<T, Vector2D>) {
            x = greatest ? (candidate.x > x ? candidate.x : x) : (candidate.x < x ? candidate.x : x);
            y = greatest ? (candidate.y > y ? candidate.y : y) : (candidate.y < y ? candidate.y : y);
        }
    }
};

}  // namespace folian::utils
