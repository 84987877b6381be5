/*
 * Builds transforms by walking the parent links upwards from an object, with 2-D matrices while
 * the chain is flat and with 4x4 matrices and a perspective projection once an object on it is
 * 3-D. A point passes through the scroll shift first, then the object's own transform, then its
 * parent's. toTop does the whole walk, relative joins two such walks by inverting one, and mapRect
 * turns the result into a bounding box. The remaining helpers join and cut rectangles.
 */
#include "platform/display/DisplayMath.h"

#include <algorithm>
#include <cmath>

#include "platform/display/DisplayObject.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"

namespace platform::displaymath {

namespace {
constexpr double kDeg = M_PI / 180.0;

Mat4 rotX(double deg) {
    double c = std::cos(deg * kDeg), s = std::sin(deg * kDeg);
    Mat4 r;
    r.m = {1, 0, 0, 0, 0, c, -s, 0, 0, s, c, 0, 0, 0, 0, 1};
    return r;
}
Mat4 rotY(double deg) {
    double c = std::cos(deg * kDeg), s = std::sin(deg * kDeg);
    Mat4 r;
    r.m = {c, 0, s, 0, 0, 1, 0, 0, -s, 0, c, 0, 0, 0, 0, 1};
    return r;
}
Mat4 rotZ(double deg) {
    double c = std::cos(deg * kDeg), s = std::sin(deg * kDeg);
    Mat4 r;
    r.m = {c, -s, 0, 0, s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    return r;
}
Mat4 translate(double x, double y, double z) {
    Mat4 r;
    r.m[3] = x;
    r.m[7] = y;
    r.m[11] = z;
    return r;
}
Mat4 scale(double x, double y, double z) {
    Mat4 r;
    r.m[0] = x;
    r.m[5] = y;
    r.m[10] = z;
    return r;
}

// The projection holder for a chain: the nearest ancestor above every 3-D
// object of the chain that has a projection, else the top; null when a 3-D
// object is itself the top (the projection then sits above everything).
const DisplayObject* projectionHolder(const DisplayObject& o) {
    // The chain must hold a 3-D object, because highest3D is dereferenced below; toTop makes sure
    // of it with chainHas3D.
    const DisplayObject* highest3D = nullptr;
    for (const DisplayObject* p = &o; p; p = p->parent())
        if (p->is3D()) highest3D = p;
    const DisplayObject* last = nullptr;
    for (const DisplayObject* p = highest3D->parent(); p; p = p->parent()) {
        if (p->perspectiveProjection()) return p;
        last = p;
    }
    return last;
}
}  // namespace

Mat4 Mat4::fromMatrix(const Matrix& a) {
    Mat4 r;
    // The rows act on column vectors, so c stands beside a: x' = a*x + c*y + tx and y' = b*x + d*y
    // + ty, while z passes through unchanged.
    r.m = {a.a, a.c, 0, a.tx, a.b, a.d, 0, a.ty, 0, 0, 1, 0, 0, 0, 0, 1};
    return r;
}

Mat4 Mat4::then(const Mat4& t) const {
    Mat4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double s = 0;
            // The later transform stands on the left of the product. scale(2, 1,
            // 1).then(translate(10, 0, 0)) takes x = 3 to 16; the other order would give 26.
            for (int k = 0; k < 4; ++k) s += t.m[i * 4 + k] * m[k * 4 + j];
            r.m[i * 4 + j] = s;
        }
    return r;
}

Mat4 localToParent3D(const DisplayObject& o) {
    Mat4 r;
    if (auto& sr = o.scrollRect()) r = translate(-sr->x, -sr->y, 0);
    if (!o.is3D()) return r.then(Mat4::fromMatrix(o.matrix()));
    // A 3-D object is composed from its separate properties instead of matrix(). The order
    // matters: scale, turn about x, y and z, and move last, so that the turns happen about the
    // object's own origin.
    return r.then(scale(o.scaleX(), o.scaleY(), o.scaleZ()))
        .then(rotX(o.rotationX()))
        .then(rotY(o.rotationY()))
        .then(rotZ(o.rotation()))
        .then(translate(o.x(), o.y(), o.z()));
}

bool chainHas3D(const DisplayObject* from, const DisplayObject* stop) {
    for (const DisplayObject* p = from; p && p != stop; p = p->parent())
        if (p->is3D()) return true;
    return false;
}

const DisplayObject* top(const DisplayObject& o) {
    const DisplayObject* t = &o;
    while (t->parent()) t = t->parent();
    return t;
}

Homography toTop(const DisplayObject& o) {
    if (!chainHas3D(&o, nullptr)) {
        Matrix m;
        for (const DisplayObject* p = &o; p; p = p->parent()) {
            Matrix l;
            if (auto& sr = p->scrollRect()) l.translate(-sr->x, -sr->y);
            l.concat(p->matrix());
            m.concat(l);
        }
        return Homography::fromMatrix(m);
    }
    const DisplayObject* holder = projectionHolder(o);
    // Below the holder in 3-D.
    Mat4 a;
    // With a null holder the walk runs through the topmost object; otherwise it stops below the
    // holder, whose own transform comes in through holderToTop.
    for (const DisplayObject* p = &o; p && p != holder; p = p->parent()) a = a.then(localToParent3D(*p));
    // The projection in the holder's space.
    double width = 500;
    Point center;
    if (Stage* st = o.stage()) {
        width = st->stageWidth();
    }
    PerspectiveProjection pp;
    if (holder && holder->perspectiveProjection()) pp = *holder->perspectiveProjection();
    // The holder lies above every 3-D object of the chain, so this call takes the 2-D branch and
    // recurses no further.
    Homography holderToTop = holder ? toTop(*holder) : Homography();
    if (pp.centerSet) {
        center = pp.projectionCenter;
    } else if (Stage* st = o.stage()) {
        Homography inv;
        Point c(st->stageWidth() / 2.0, st->stageHeight() / 2.0);
        // A centre that was not set is the middle of the stage, brought into the holder's space
        // because the projection is applied there. If the holder's transform has no inverse, the
        // stage point is used as it is.
        center = holderToTop.invert(inv) ? inv.apply(c) : c;
    } else {
        center = Point(250, 250);
    }
    double f = pp.focalLength(width);
    const auto& m = a.m;
    Homography h;
    // Content lies at z = 0, so the third column of the 4x4 matrix drops out. A point turned to
    // (X, Y, Z) lands at x = (X + center.x * Z / f) / (1 + Z / f), and y likewise. With f = 500,
    // center.x = 250, X = 350 and Z = 500 that is 600 / 2 = 300, halfway to the centre.
    h.m = {m[0] + center.x * m[8] / f, m[1] + center.x * m[9] / f, m[3] + center.x * m[11] / f,
           m[4] + center.y * m[8] / f, m[5] + center.y * m[9] / f, m[7] + center.y * m[11] / f,
           m[8] / f,                   m[9] / f,                   1 + m[11] / f};
    return h.then(holderToTop);
}

Homography relative(const DisplayObject& from, const DisplayObject* to) {
    if (to == &from) return Homography();
    if (!to) return toTop(from);
    // Exact 2-D product when `to` is an ancestor and nothing on the way is 3-D.
    bool ancestor = false;
    for (const DisplayObject* p = from.parent(); p; p = p->parent())
        if (p == to) {
            ancestor = true;
            break;
        }
    if (ancestor && !chainHas3D(&from, to)) {
        Matrix m;
        for (const DisplayObject* p = &from; p != to; p = p->parent()) {
            Matrix l;
            if (auto& sr = p->scrollRect()) l.translate(-sr->x, -sr->y);
            l.concat(p->matrix());
            m.concat(l);
        }
        return Homography::fromMatrix(m);
    }
    Homography a = toTop(from);
    Homography b = toTop(*to);
    Homography inv;
    // When the space of `to` is squashed flat, for instance by a scale of 0, the result stays in
    // the top space.
    if (!b.invert(inv)) return a;
    return a.then(inv);
}

Rectangle mapRect(const Homography& h, const Rectangle& r) {
    if (h.isAffine()) {
        // Matrix takes its values column by column and the homography stores rows, hence the order
        // 0, 3, 1, 4, 2, 5.
        Matrix m(h.m[0], h.m[3], h.m[1], h.m[4], h.m[2], h.m[5]);
        return m.transformRect(r);
    }
    std::array<Point, 4> p = {h.apply({r.x, r.y}), h.apply({r.right(), r.y}), h.apply({r.right(), r.bottom()}),
                              h.apply({r.x, r.bottom()})};
    // A corner whose projection divides by zero has no finite place; the whole rectangle then
    // counts as empty.
    for (auto& q : p)
        if (!std::isfinite(q.x) || !std::isfinite(q.y)) return {};
    return Rectangle::enclosing(p);
}

bool hasExtent(const Rectangle& r) { return r.width >= 0 && r.height >= 0 && (r.width > 0 || r.height > 0); }

void accumulate(Rectangle& out, bool& has, const Rectangle& r) {
    if (!hasExtent(r)) return;
    if (!has) {
        out = r;
        has = true;
        return;
    }
    double l = std::min(out.x, r.x), t = std::min(out.y, r.y);
    double rr = std::max(out.right(), r.right()), b = std::max(out.bottom(), r.bottom());
    out = {l, t, rr - l, b - t};
}

void appendWithout(const Rectangle& r, const Rectangle& hole, std::vector<Rectangle>& out) {
    if (!r.intersects(hole)) {
        out.push_back(r);
        return;
    }
    // The side pieces span only the rows shared with the hole, so no two pieces overlap. For r =
    // (0, 0, 10, 10) and hole = (2, 3, 4, 4), top is 3 and bottom 7, giving (0, 0, 10, 3), (0, 7,
    // 10, 3), (0, 3, 2, 4) and (6, 3, 4, 4).
    const double top = std::max(r.y, hole.y), bottom = std::min(r.bottom(), hole.bottom());
    if (r.y < top) out.push_back({r.x, r.y, r.width, top - r.y});
    if (bottom < r.bottom()) out.push_back({r.x, bottom, r.width, r.bottom() - bottom});
    if (r.x < hole.x) out.push_back({r.x, top, hole.x - r.x, bottom - top});
    if (hole.right() < r.right()) out.push_back({hole.right(), top, r.right() - hole.right(), bottom - top});
}

}  // namespace platform::displaymath
