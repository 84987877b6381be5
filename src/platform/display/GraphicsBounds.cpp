/*
 * Works out how far a recorded drawing reaches, whether an outline leaves a free inside, and
 * whether a point hits it. Bounds are computed from segment ends and curve extremes, while hit
 * tests pass fills and strokes to Cairo and test triangles by hand. bounds() and hollow() compute
 * on first request and store the result in Impl, although they are const, until Graphics::impl()
 * drops it. Fill paths and strokes of fewer than two segments hold nothing drawn and are skipped.
 */
#include "platform/display/Graphics.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/display/GraphicsState.h"

namespace platform {

using namespace graphicsdata;

namespace {

// `has` is needed because a single point gives a rectangle of zero size, which isEmpty() could not
// tell from no point at all. Points (10, 5) and (4, 9) give {4, 5, 6, 4}.
void extend(Rectangle& r, bool& has, double x, double y) {
    if (!has) {
        r = {x, y, 0, 0};
        has = true;
        return;
    }
    double l = std::min(r.x, x), t = std::min(r.y, y);
    double rr = std::max(r.right(), x), b = std::max(r.bottom(), y);
    r = {l, t, rr - l, b - t};
}

// Extremes of a Bezier component for t in (0, 1).
void quadExtrema(double a, double b, double c, std::vector<double>& ts) {
    // The derivative is zero at t = (a - b) / den: for 0, 10, 0 that is -10 / -20 = 0.5. With den
    // = 0 the component changes at a constant rate, so its extremes are the ends.
    double den = a - 2 * b + c;
    if (den != 0) {
        double t = (a - b) / den;
        if (t > 0 && t < 1) ts.push_back(t);
    }
}

void cubicExtrema(double a, double b, double c, double d, std::vector<double>& ts) {
    // derivative: 3[(b-a)(1-t)^2 + 2(c-b)t(1-t) + (d-c)t^2]
    double qa = (b - a) - 2 * (c - b) + (d - c);
    // With qa and qc, these are the coefficients of qa*t^2 + qb*t + qc, the derivative without its
    // factor 3.
    double qb = 2 * ((c - b) - (b - a));
    double qc = b - a;
    // Dividing by a qa near zero would be useless, so the derivative is solved as a straight line:
    // 0, 10, 10, 0 gives qa = 0, qb = -20, qc = 10 and t = 0.5.
    if (std::abs(qa) < 1e-12) {
        if (qb != 0) {
            double t = -qc / qb;
            if (t > 0 && t < 1) ts.push_back(t);
        }
        return;
    }
    double disc = qb * qb - 4 * qa * qc;
    // No real root means the component never turns, so the ends are enough.
    if (disc < 0) return;
    double sq = std::sqrt(disc);
    for (double t : {(-qb + sq) / (2 * qa), (-qb - sq) / (2 * qa)})
        if (t > 0 && t < 1) ts.push_back(t);
}

void segBounds(const Point& from, const Seg& s, Rectangle& r, bool& has) {
    switch (s.type) {
        case SegType::Move:
        case SegType::Line:
            extend(r, has, from.x, from.y);
            extend(r, has, s.p1.x, s.p1.y);
            break;
        case SegType::Quad: {
            extend(r, has, from.x, from.y);
            extend(r, has, s.p2.x, s.p2.y);
            std::vector<double> ts;
            quadExtrema(from.x, s.p1.x, s.p2.x, ts);
            quadExtrema(from.y, s.p1.y, s.p2.y, ts);
            // x and y extremes share one list. Each t yields a point on the curve, so the box
            // stays tight: from (0, 0) by control (5, 10) to (10, 0) it is 5 high, not 10.
            for (double t : ts) {
                double u = 1 - t;
                extend(r, has, u * u * from.x + 2 * u * t * s.p1.x + t * t * s.p2.x,
                       u * u * from.y + 2 * u * t * s.p1.y + t * t * s.p2.y);
            }
            break;
        }
        case SegType::Cubic: {
            extend(r, has, from.x, from.y);
            extend(r, has, s.p3.x, s.p3.y);
            std::vector<double> ts;
            cubicExtrema(from.x, s.p1.x, s.p2.x, s.p3.x, ts);
            cubicExtrema(from.y, s.p1.y, s.p2.y, s.p3.y, ts);
            for (double t : ts) {
                double u = 1 - t;
                double x = u * u * u * from.x + 3 * u * u * t * s.p1.x + 3 * u * t * t * s.p2.x +
                           t * t * t * s.p3.x;
                double y = u * u * u * from.y + 3 * u * u * t * s.p1.y + 3 * u * t * t * s.p2.y +
                           t * t * t * s.p3.y;
                extend(r, has, x, y);
            }
            break;
        }
    }
}

// With skipMoves a Move only sets the pen; its point counts once a segment is drawn from it.
void pathBounds(const std::vector<Seg>& segs, bool skipMoves, Rectangle& r, bool& has) {
    Point pen;
    for (auto& s : segs) {
        if (s.type == SegType::Move) {
            if (!skipMoves) segBounds(pen, s, r, has);
            pen = s.p1;
            continue;
        }
        segBounds(pen, s, r, has);
        pen = s.end();
    }
}

// One context per thread, kept for reuse. The 1 x 1 surface is enough because Cairo's in-fill and
// in-stroke tests are not limited by its size.
cairo_t* scratch() {
    thread_local cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    thread_local cairo_t* cr = cairo_create(s);
    return cr;
}

// Is (x, y) inside one of the mesh's triangles (edges included)?
bool meshCovers(const Mesh& mesh, double x, double y) {
    // The sign tells on which side of the line a-b the point lies.
    auto side = [](const Point& a, const Point& b, double px, double py) {
        return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
    };
    for (size_t t = 0; t < mesh.triangles(); ++t) {
        const Point a = mesh.vertex(mesh.indices[3 * t]), b = mesh.vertex(mesh.indices[3 * t + 1]),
                    c = mesh.vertex(mesh.indices[3 * t + 2]);
        const double d1 = side(a, b, x, y), d2 = side(b, c, x, y), d3 = side(c, a, x, y);
        const bool negative = d1 < 0 || d2 < 0 || d3 < 0, positive = d1 > 0 || d2 > 0 || d3 > 0;
        // Inside means no mix of signs, whichever way the triangle winds; zeros are on an edge. A
        // triangle with all corners in one place gives zeros everywhere and would match every
        // point, so it is left out.
        if (!(negative && positive) && (a.x != b.x || a.y != b.y || a.x != c.x || a.y != c.y)) return true;
    }
    return false;
}

}  // namespace

Rectangle Graphics::bounds(bool withStrokes) const {
    if (!impl_) return Rectangle();
    // Slot 1 is with strokes, slot 0 without. An unset optional means not yet computed, so an
    // empty result is cached too.
    std::optional<Rectangle>& cached = impl_->boundsCache[withStrokes ? 1 : 0];
    if (!cached) cached = computeBounds(withStrokes);
    return *cached;
}

Rectangle Graphics::computeBounds(bool withStrokes) const {
    Rectangle r;
    bool has = false;
    for (auto& g : impl_->groups) {
        if (g.mesh && g.fill.kind != FillStyle::None) {
            // Goes through the indices, so vertices that no triangle uses do not count.
            for (int i : g.mesh->indices) {
                const Point p = g.mesh->vertex(i);
                extend(r, has, p.x, p.y);
            }
        }
        if (g.fill.kind != FillStyle::None && g.fillPath.size() > 1) {
            // What is drawn counts (a move inside a fill only bridges
            // parts of one outline).
            pathBounds(g.fillPath, true, r, has);
        }
        for (auto& s : g.strokes) {
            if (s.segs.size() < 2) continue;
            Rectangle sr;
            bool sh = false;
            pathBounds(s.segs, true, sr, sh);
            if (!sh) continue;
            // Half the width lies on each side: a line from (0, 0) to (10, 0) of thickness 4 gives
            // {-2, -2, 14, 4}.
            if (withStrokes && !strokeInDeviceUnits(s.style)) sr.inflate(s.style.thickness / 2, s.style.thickness / 2);
            if (!has) {
                r = sr;
                has = true;
            } else {
                extend(r, has, sr.x, sr.y);
                extend(r, has, sr.right(), sr.bottom());
            }
        }
    }
    return has ? r : Rectangle();
}

Rectangle Graphics::hollow() const {
    if (!impl_) return Rectangle();
    if (!impl_->hollowCache) impl_->hollowCache = computeHollow();
    return *impl_->hollowCache;
}

Rectangle Graphics::computeHollow() const {
    // The boxes the strokes reach: a horizontal or vertical line's stroke,
    // with round, square or mitred joints between such lines and round or
    // square caps, lies within the line's box grown by half its width.
    std::vector<Rectangle> reach;
    for (auto& g : impl_->groups) {
        if (g.mesh) return Rectangle();
        if (g.fill.kind != FillStyle::None && g.fillPath.size() > 1) return Rectangle();
        for (auto& s : g.strokes) {
            if (s.segs.size() < 2) continue;
            if (strokeInDeviceUnits(s.style)) return Rectangle();
            const double half = s.style.thickness / 2;
            Point pen;
            for (auto& seg : s.segs) {
                if (seg.type == SegType::Move) {
                    pen = seg.p1;
                    continue;
                }
                // A segment where both x and y change is slanted, and its box would cover far more
                // than its stroke, so the whole answer is given up.
                if (seg.type != SegType::Line || (seg.p1.x != pen.x && seg.p1.y != pen.y)) return Rectangle();
                Rectangle box(std::min(pen.x, seg.p1.x), std::min(pen.y, seg.p1.y), std::abs(seg.p1.x - pen.x),
                              std::abs(seg.p1.y - pen.y));
                box.inflate(half, half);
                reach.push_back(box);
                pen = seg.p1;
            }
        }
    }
    if (reach.empty()) return Rectangle();
    // From the outline's bounds, each box cut off along the side that keeps
    // the most.
    Rectangle inside = computeBounds(true);
    // `inside` only shrinks, so once cut clear of a box it stays clear. An outline of 100 x 60 at
    // the origin, 2 thick, starts as {-1, -1, 102, 62} and ends as {1, 1, 98, 58}.
    for (const Rectangle& box : reach) {
        if (!inside.intersects(box)) continue;
        const double l = inside.x, t = inside.y, r = inside.right(), b = inside.bottom();
        // What is left to the right of the box, to its left, below it and above it; a strip
        // outside `inside` has no positive size and is passed over.
        const Rectangle cuts[] = {{box.right(), t, r - box.right(), b - t},
                                  {l, t, box.x - l, b - t},
                                  {l, box.bottom(), r - l, b - box.bottom()},
                                  {l, t, r - l, box.y - t}};
        Rectangle best;
        for (const Rectangle& c : cuts)
            if (!c.isEmpty() && (best.isEmpty() || c.width * c.height > best.width * best.height)) best = c;
        inside = best;
        if (inside.isEmpty()) return Rectangle();
    }
    return inside;
}

bool Graphics::hitTest(double x, double y) const {
    if (!impl_) return false;
    cairo_t* cr = scratch();
    cairo_save(cr);
    // Keeps path coordinates equal to local ones, so x and y can be tested as given.
    cairo_identity_matrix(cr);
    bool hit = false;
    for (auto& g : impl_->groups) {
        if (g.mesh && g.fill.kind != FillStyle::None && meshCovers(*g.mesh, x, y)) {
            hit = true;
            break;
        }
        if (g.fill.kind != FillStyle::None && g.fillPath.size() > 1) {
            buildFillPath(cr, g.fillPath);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            if (cairo_in_fill(cr, x, y)) {
                hit = true;
                break;
            }
        }
        for (auto& s : g.strokes) {
            if (s.segs.size() < 2) continue;
            buildStrokePath(cr, s.segs);
            applyLineStyle(cr, s.style);
            // Set after applyLineStyle() so that this width stands: a hairline of thickness 0 is
            // tested as if 1 wide.
            cairo_set_line_width(cr, std::max(1.0, s.style.thickness));
            if (cairo_in_stroke(cr, x, y)) {
                hit = true;
                break;
            }
        }
        if (hit) break;
    }
    // Cairo's save and restore do not cover the path, so it is emptied by hand before the shared
    // context is used again. The loops break rather than return to get here.
    cairo_new_path(cr);
    cairo_restore(cr);
    return hit;
}

}  // namespace platform
