#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

namespace platform {

// A point or a vector in some coordinate space (y points down).
struct Point {
    double x = 0;
    double y = 0;

    Point() = default;
    Point(double px, double py) : x(px), y(py) {}

    double length() const { return std::hypot(x, y); }
    Point add(const Point& o) const { return {x + o.x, y + o.y}; }
    Point subtract(const Point& o) const { return {x - o.x, y - o.y}; }
    // Scales the vector to `len` (a zero vector stays zero).
    void normalize(double len);
    void offset(double dx, double dy) {
        x += dx;
        y += dy;
    }
    bool equals(const Point& o) const { return x == o.x && y == o.y; }
    bool operator==(const Point& o) const { return equals(o); }

    static double distance(const Point& a, const Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }
    // `f` = 1 gives a, 0 gives b (the runtime's order).
    static Point interpolate(const Point& a, const Point& b, double f);
    // From polar coordinates; the angle is in radians.
    static Point polar(double len, double angle) { return {len * std::cos(angle), len * std::sin(angle)}; }

    std::string toString() const;
};

// An axis-aligned rectangle. A rectangle with a width or height of 0 or less is
// empty; unions ignore empty rectangles.
struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    Rectangle() = default;
    Rectangle(double rx, double ry, double w, double h) : x(rx), y(ry), width(w), height(h) {}

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    Point topLeft() const { return {x, y}; }
    Point bottomRight() const { return {x + width, y + height}; }
    Point size() const { return {width, height}; }

    bool isEmpty() const { return !(width > 0) || !(height > 0); }
    void setEmpty() { x = y = width = height = 0; }
    // Inside when left <= px < right and top <= py < bottom.
    bool contains(double px, double py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
    bool containsPoint(const Point& p) const { return contains(p.x, p.y); }
    bool containsRect(const Rectangle& r) const;
    bool intersects(const Rectangle& r) const;
    Rectangle intersection(const Rectangle& r) const;
    Rectangle unionWith(const Rectangle& r) const;
    void offset(double dx, double dy) {
        x += dx;
        y += dy;
    }
    void inflate(double dx, double dy) {
        x -= dx;
        y -= dy;
        width += 2 * dx;
        height += 2 * dy;
    }
    bool equals(const Rectangle& r) const {
        return x == r.x && y == r.y && width == r.width && height == r.height;
    }
    bool operator==(const Rectangle& r) const { return equals(r); }

    // The smallest rectangle of whole pixels that holds this one.
    Rectangle roundedOut() const;
    // The smallest rectangle that holds the four points (the corners of a
    // transformed rectangle).
    static Rectangle enclosing(const std::array<Point, 4>& corners);

    std::string toString() const;
};

// A 2-D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
// concat(m) appends m, so the result applies this matrix first, then m.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Matrix() = default;
    Matrix(double ma, double mb, double mc, double md, double mtx, double mty)
        : a(ma), b(mb), c(mc), d(md), tx(mtx), ty(mty) {}

    void identity() { *this = Matrix(); }
    bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
    void translate(double dx, double dy) {
        tx += dx;
        ty += dy;
    }
    void scale(double sx, double sy);
    // Appends a rotation by `angle` radians (clockwise on screen).
    void rotate(double angle);
    // Appends `m`: the result maps p to m(this(p)).
    void concat(const Matrix& m);
    // Inverts in place; a singular matrix becomes the zero scale at its offset
    // negated, as the runtime does.
    void invert();
    Matrix inverted() const {
        Matrix m = *this;
        m.invert();
        return m;
    }
    double determinant() const { return a * d - b * c; }

    // scale, then rotate (radians), then translate.
    void createBox(double sx, double sy, double rotation = 0, double dx = 0, double dy = 0);
    // The matrix for a gradient fill spanning the given box.
    void createGradientBox(double width, double height, double rotation = 0, double dx = 0,
                           double dy = 0);

    Point transformPoint(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Point deltaTransformPoint(const Point& p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
    // The bounding box of the transformed rectangle.
    Rectangle transformRect(const Rectangle& r) const;

    bool equals(const Matrix& m) const {
        return a == m.a && b == m.b && c == m.c && d == m.d && tx == m.tx && ty == m.ty;
    }
    bool operator==(const Matrix& m) const { return equals(m); }

    // this then m.
    static Matrix multiply(const Matrix& first, const Matrix& then);

    std::string toString() const;
};

// Per-channel multipliers and offsets applied to every pixel colour:
// c' = c * multiplier + offset (offsets in 0..255 units), clamped.
struct ColorTransform {
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

    ColorTransform() = default;
    ColorTransform(double rm, double gm, double bm, double am, double ro = 0, double go = 0,
                   double bo = 0, double ao = 0)
        : redMultiplier(rm), greenMultiplier(gm), blueMultiplier(bm), alphaMultiplier(am),
          redOffset(ro), greenOffset(go), blueOffset(bo), alphaOffset(ao) {}

    // The colour as 0xRRGGBB from the offsets.
    uint32_t color() const;
    // Turns every pixel into this colour keeping its alpha: the colour
    // multipliers become 0 and the offsets the colour's channels.
    void setColor(uint32_t rgb);

    // Appends `second`: the result applies this transform, then `second`.
    void concat(const ColorTransform& second);

    bool isIdentity() const;
    // True when only the alpha multiplier differs from identity.
    bool isAlphaOnly() const;

    bool operator==(const ColorTransform& o) const;

    std::string toString() const;
};

// The scene's perspective for display objects turned in 3-D (rotationX,
// rotationY, z). The centre is in the coordinates of the object that holds the
// projection; a field of view of 55 degrees is the runtime's default.
struct PerspectiveProjection {
    double fieldOfView = 55;  // degrees, between 0 and 180 (exclusive)
    Point projectionCenter;
    bool centerSet = false;  // false: the centre of the stage

    PerspectiveProjection() = default;
    PerspectiveProjection(double fov, Point center)
        : fieldOfView(fov), projectionCenter(center), centerSet(true) {}

    // The distance of the eye from the picture plane for a stage `width` wide.
    double focalLength(double width) const;
    bool operator==(const PerspectiveProjection& o) const {
        return fieldOfView == o.fieldOfView && projectionCenter == o.projectionCenter &&
               centerSet == o.centerSet;
    }
};

}  // namespace platform
