/*
 * Does the arithmetic for points, rectangles, 2-D matrices, colour transforms and perspective.
 * Matrices and colour transforms combine in the same order: the object's own effect comes first,
 * then the argument's. Rectangle operations treat empty rectangles as covering nothing, and bounds
 * pass through a matrix by way of their four corners.
 */
#include "platform/display/Geometry.h"

#include <algorithm>
#include <cstdio>

namespace platform {

namespace {
// %g keeps six significant digits, so 1234567 prints as 1.23457e+06; the text is not exact enough
// to restore a value.
std::string num(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}
// Clamps, then drops the fraction: 300 gives 255, -5 gives 0 and 254.9 gives 254.
int channel(double v) {
    return static_cast<int>(std::clamp(v, 0.0, 255.0));
}
}  // namespace

void Point::normalize(double len) {
    double l = length();
    // A zero vector has no direction and stays as it is. Otherwise (3, 4) with len 10 becomes (6,
    // 8).
    if (l == 0) return;
    x = x / l * len;
    y = y / l * len;
}

Point Point::interpolate(const Point& a, const Point& b, double f) {
    // f = 1 gives a and f = 0 gives b: from b.x = 2 to a.x = 10, f = 0.25 gives 4.
    return {b.x + (a.x - b.x) * f, b.y + (a.y - b.y) * f};
}

std::string Point::toString() const { return "(x=" + num(x) + ", y=" + num(y) + ")"; }

bool Rectangle::containsRect(const Rectangle& r) const {
    if (r.isEmpty()) return false;
    return r.x >= x && r.y >= y && r.right() <= right() && r.bottom() <= bottom();
}

bool Rectangle::intersects(const Rectangle& r) const {
    if (isEmpty() || r.isEmpty()) return false;
    // Strict comparisons, so rectangles that only share an edge do not intersect and
    // intersection() never returns a zero-width strip for them.
    return r.x < right() && r.right() > x && r.y < bottom() && r.bottom() > y;
}

Rectangle Rectangle::intersection(const Rectangle& r) const {
    if (!intersects(r)) return {};
    double l = std::max(x, r.x), t = std::max(y, r.y);
    double rr = std::min(right(), r.right()), b = std::min(bottom(), r.bottom());
    return {l, t, rr - l, b - t};
}

Rectangle Rectangle::unionWith(const Rectangle& r) const {
    // An empty rectangle is skipped, position included; otherwise its x and y would stretch the
    // result.
    if (isEmpty()) return r;
    if (r.isEmpty()) return *this;
    double l = std::min(x, r.x), t = std::min(y, r.y);
    double rr = std::max(right(), r.right()), b = std::max(bottom(), r.bottom());
    return {l, t, rr - l, b - t};
}

Rectangle Rectangle::roundedOut() const {
    // Rounds the edges, not the size: x = 1.2 and width 2.5 end at 3.7, which gives 1 to 4, width
    // 3.
    double l = std::floor(x), t = std::floor(y);
    double rr = std::ceil(right()), b = std::ceil(bottom());
    return {l, t, rr - l, b - t};
}

std::string Rectangle::toString() const {
    return "(x=" + num(x) + ", y=" + num(y) + ", w=" + num(width) + ", h=" + num(height) + ")";
}

// Scales the result of the existing transform, so the translation grows too: tx = 10 with sx = 2
// becomes 20.
void Matrix::scale(double sx, double sy) {
    a *= sx;
    b *= sy;
    c *= sx;
    d *= sy;
    tx *= sx;
    ty *= sy;
}

void Matrix::rotate(double angle) {
    double cs = std::cos(angle), sn = std::sin(angle);
    // The angle is in radians. The turn is appended, so it also swings the translation about the
    // parent's origin.
    concat(Matrix(cs, sn, -sn, cs, 0, 0));
}

// Applies m1 first, then m2, so swapping them generally changes the result. It builds a new
// matrix, which lets concat() overwrite its own operand.
Matrix Matrix::multiply(const Matrix& m1, const Matrix& m2) {
    return Matrix(m1.a * m2.a + m1.b * m2.c, m1.a * m2.b + m1.b * m2.d, m1.c * m2.a + m1.d * m2.c,
                  m1.c * m2.b + m1.d * m2.d, m1.tx * m2.a + m1.ty * m2.c + m2.tx,
                  m1.tx * m2.b + m1.ty * m2.d + m2.ty);
}

void Matrix::concat(const Matrix& m) { *this = multiply(*this, m); }

void Matrix::invert() {
    double det = determinant();
    // A matrix that flattens the plane has no inverse; the result sends every point to (-tx, -ty),
    // so a round trip does not restore points.
    if (det == 0) {
        a = b = c = d = 0;
        tx = -tx;
        ty = -ty;
        return;
    }
    // The linear part comes first because the new translation is the old one passed through it,
    // negated: scale 2 with tx = 10 gives scale 0.5 with tx = -5.
    Matrix r(d / det, -b / det, -c / det, a / det, 0, 0);
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    *this = r;
}

// Equals rotating first and scaling afterwards, so unequal scales skew a turned box. Whatever the
// matrix held is overwritten.
void Matrix::createBox(double sx, double sy, double rotation, double dx, double dy) {
    double cs = std::cos(rotation), sn = std::sin(rotation);
    a = cs * sx;
    b = sn * sy;
    c = -sn * sx;
    d = cs * sy;
    tx = dx;
    ty = dy;
}

void Matrix::createGradientBox(double width, double height, double rotation, double dx, double dy) {
    // Unrotated, with width 200 and dx 10, x from -819.2 to 819.2 lands on 10 to 210, and the
    // origin on the centre, 110.
    createBox(width / 1638.4, height / 1638.4, rotation, dx + width / 2, dy + height / 2);
}

Rectangle Rectangle::enclosing(const std::array<Point, 4>& corners) {
    double l = corners[0].x, t = corners[0].y, r = corners[0].x, b = corners[0].y;
    for (auto& p : corners) {
        l = std::min(l, p.x);
        t = std::min(t, p.y);
        r = std::max(r, p.x);
        b = std::max(b, p.y);
    }
    return {l, t, r - l, b - t};
}

Rectangle Matrix::transformRect(const Rectangle& r) const {
    // A turn can make any corner the outermost, so all four are mapped. The box may exceed the
    // shape: a 10 by 10 square turned 45 degrees needs about 14.14 each way.
    return Rectangle::enclosing({transformPoint({r.x, r.y}), transformPoint({r.right(), r.y}),
                                 transformPoint({r.right(), r.bottom()}), transformPoint({r.x, r.bottom()})});
}

std::string Matrix::toString() const {
    return "(a=" + num(a) + ", b=" + num(b) + ", c=" + num(c) + ", d=" + num(d) + ", tx=" + num(tx) +
           ", ty=" + num(ty) + ")";
}

uint32_t ColorTransform::color() const {
    return (uint32_t(channel(redOffset)) << 16) | (uint32_t(channel(greenOffset)) << 8) |
           uint32_t(channel(blueOffset));
}

void ColorTransform::setColor(uint32_t rgb) {
    // Zero multipliers discard the source colour, leaving the offsets as a flat tint; alpha is
    // untouched.
    redMultiplier = greenMultiplier = blueMultiplier = 0;
    redOffset = (rgb >> 16) & 0xFF;
    greenOffset = (rgb >> 8) & 0xFF;
    blueOffset = rgb & 0xFF;
}

void ColorTransform::concat(const ColorTransform& s) {
    // this first, then s: c'' = (c*m1 + o1)*m2 + o2
    redOffset = redOffset * s.redMultiplier + s.redOffset;
    // Offsets are updated before multipliers so that concatenating a transform with itself still
    // reads the old multipliers. Multiplier 0.5 and offset 10, then 2 and 5, give 1 and 25: 100
    // becomes 125 either way.
    greenOffset = greenOffset * s.greenMultiplier + s.greenOffset;
    blueOffset = blueOffset * s.blueMultiplier + s.blueOffset;
    alphaOffset = alphaOffset * s.alphaMultiplier + s.alphaOffset;
    redMultiplier *= s.redMultiplier;
    greenMultiplier *= s.greenMultiplier;
    blueMultiplier *= s.blueMultiplier;
    alphaMultiplier *= s.alphaMultiplier;
}

bool ColorTransform::isIdentity() const { return *this == ColorTransform(); }

bool ColorTransform::isAlphaOnly() const {
    // alphaMultiplier is left out on purpose of the test: whatever its value, the colours stay
    // unchanged.
    return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 && redOffset == 0 &&
           greenOffset == 0 && blueOffset == 0 && alphaOffset == 0;
}

bool ColorTransform::operator==(const ColorTransform& o) const {
    return redMultiplier == o.redMultiplier && greenMultiplier == o.greenMultiplier &&
           blueMultiplier == o.blueMultiplier && alphaMultiplier == o.alphaMultiplier &&
           redOffset == o.redOffset && greenOffset == o.greenOffset && blueOffset == o.blueOffset &&
           alphaOffset == o.alphaOffset;
}

std::string ColorTransform::toString() const {
    return "(redMultiplier=" + num(redMultiplier) + ", greenMultiplier=" + num(greenMultiplier) +
           ", blueMultiplier=" + num(blueMultiplier) + ", alphaMultiplier=" + num(alphaMultiplier) +
           ", redOffset=" + num(redOffset) + ", greenOffset=" + num(greenOffset) +
           ", blueOffset=" + num(blueOffset) + ", alphaOffset=" + num(alphaOffset) + ")";
}

double PerspectiveProjection::focalLength(double width) const {
    // The clamp keeps the tangent away from 0 and from its pole at 90 degrees. A width of 500 and
    // a 90 degree field give 250 / tan(45°) = 250.
    double fov = std::clamp(fieldOfView, 0.01, 179.99) * M_PI / 180.0;
    return (width / 2) / std::tan(fov / 2);
}

}  // namespace platform
