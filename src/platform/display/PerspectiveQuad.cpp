#include "platform/display/PerspectiveQuad.h"

#include <algorithm>
#include <cmath>

#include "platform/display/BitmapData.h"

namespace platform {

namespace {

// The homography mapping the unit square onto the quad (Heckbert).
bool squareToQuad(const std::array<Point, 4>& q, Homography& out) {
    double x0 = q[0].x, y0 = q[0].y, x1 = q[1].x, y1 = q[1].y;
    double x2 = q[2].x, y2 = q[2].y, x3 = q[3].x, y3 = q[3].y;
    double sx = x0 - x1 + x2 - x3, sy = y0 - y1 + y2 - y3;
    double a, b, c, d, e, f, g, h;
    if (std::abs(sx) < 1e-12 && std::abs(sy) < 1e-12) {
        a = x1 - x0;
        b = x2 - x1;
        c = x0;
        d = y1 - y0;
        e = y2 - y1;
        f = y0;
        g = h = 0;
    } else {
        double dx1 = x1 - x2, dx2 = x3 - x2, dy1 = y1 - y2, dy2 = y3 - y2;
        double den = dx1 * dy2 - dx2 * dy1;
        if (std::abs(den) < 1e-12) return false;
        g = (sx * dy2 - dx2 * sy) / den;
        h = (dx1 * sy - sx * dy1) / den;
        a = x1 - x0 + g * x1;
        b = x3 - x0 + h * x3;
        c = x0;
        d = y1 - y0 + g * y1;
        e = y3 - y0 + h * y3;
        f = y0;
    }
    // (u, v) -> ((a u + b v + c) / w, (d u + e v + f) / w), w = g u + h v + 1
    out.m = {a, b, c, d, e, f, g, h, 1};
    return true;
}

// Bilinear blend of four premultiplied pixels; fx, fy in 0..256. Channels
// 0 and 2, then 1 and 3, are weighed together in two 16-bit lanes of one word
// (each lane's products stay below 2^16 before the last step, done wide).
inline uint32_t lerpPixel(uint32_t p00, uint32_t p10, uint32_t p01, uint32_t p11, unsigned fx, unsigned fy) {
    uint32_t out = 0;
    for (int sh = 0; sh < 16; sh += 8) {
        const uint32_t m = 0x00FF00FFu << sh;
        const uint32_t c00 = (p00 & m) >> sh, c10 = (p10 & m) >> sh, c01 = (p01 & m) >> sh, c11 = (p11 & m) >> sh;
        // top and bottom rows: per lane at most 255 * 256
        const uint64_t top = uint64_t(c00) * (256 - fx) + uint64_t(c10) * fx;
        const uint64_t bot = uint64_t(c01) * (256 - fx) + uint64_t(c11) * fx;
        // spread the lanes 32 bits apart for the second weighing
        const uint64_t topW = (top & 0xFFFF) | ((top >> 16) << 32), botW = (bot & 0xFFFF) | ((bot >> 16) << 32);
        const uint64_t v = (topW * (256 - fy) + botW * fy + (uint64_t(32768) | (uint64_t(32768) << 32))) >> 16;
        out |= (uint32_t(v & 0xFF) | (uint32_t((v >> 32) & 0xFF) << 16)) << sh;
    }
    return out;
}

// A premultiplied pixel over another.
inline uint32_t over(uint32_t s, uint32_t d) {
    uint32_t sa = s >> 24, out = 0;
    for (int sh = 0; sh < 32; sh += 8) {
        uint32_t dc = (d >> sh) & 0xFF, sc = (s >> sh) & 0xFF;
        uint32_t v = sc + (dc * (255 - sa) + 127) / 255;
        out |= std::min(v, 255u) << sh;
    }
    return out;
}

inline int floorToInt(double v) {
    int i = static_cast<int>(v);
    return v < i ? i - 1 : i;
}

// Narrows [lo, hi] to the x where a * x + b >= 0.
inline void keepWhereNotNegative(double a, double b, double& lo, double& hi) {
    if (a == 0) {
        if (b < 0) hi = lo - 1;
        return;
    }
    double x = -b / a;
    if (a > 0) lo = std::max(lo, x);
    else hi = std::min(hi, x);
}

}  // namespace

bool Homography::fromRectToQuad(const Rectangle& from, const std::array<Point, 4>& quad, Homography& out) {
    if (!(from.width > 0) || !(from.height > 0)) return false;
    Homography sq;
    if (!squareToQuad(quad, sq)) return false;
    // rect -> unit square
    Homography norm;
    norm.m = {1 / from.width, 0, -from.x / from.width, 0, 1 / from.height, -from.y / from.height, 0, 0, 1};
    out = norm.then(sq);
    return true;
}

Homography Homography::fromMatrix(const Matrix& a) {
    Homography h;
    h.m = {a.a, a.c, a.tx, a.b, a.d, a.ty, 0, 0, 1};
    return h;
}

Point Homography::apply(const Point& p) const {
    double w = m[6] * p.x + m[7] * p.y + m[8];
    double x = m[0] * p.x + m[1] * p.y + m[2];
    double y = m[3] * p.x + m[4] * p.y + m[5];
    if (w == 1) return {x, y};
    return {x / w, y / w};
}

bool Homography::invert(Homography& out) const {
    const auto& a = m;
    double c00 = a[4] * a[8] - a[5] * a[7];
    double c01 = a[5] * a[6] - a[3] * a[8];
    double c02 = a[3] * a[7] - a[4] * a[6];
    double det = a[0] * c00 + a[1] * c01 + a[2] * c02;
    if (std::abs(det) < 1e-300 || !std::isfinite(det)) return false;
    double inv = 1 / det;
    out.m = {c00 * inv,
             (a[2] * a[7] - a[1] * a[8]) * inv,
             (a[1] * a[5] - a[2] * a[4]) * inv,
             c01 * inv,
             (a[0] * a[8] - a[2] * a[6]) * inv,
             (a[2] * a[3] - a[0] * a[5]) * inv,
             c02 * inv,
             (a[1] * a[6] - a[0] * a[7]) * inv,
             (a[0] * a[4] - a[1] * a[3]) * inv};
    if (a[6] == 0 && a[7] == 0) {
        out.m[6] = out.m[7] = 0;
        // keep affine inverses exact in their last row
        double w = out.m[8];
        if (w != 1 && w != 0)
            for (auto& v : out.m) v /= w;
    }
    return true;
}

Homography Homography::then(const Homography& t) const {
    Homography r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i * 3 + j] = t.m[i * 3] * m[j] + t.m[i * 3 + 1] * m[3 + j] + t.m[i * 3 + 2] * m[6 + j];
    return r;
}

void drawSurfaceWarped(cairo_surface_t* target, const Rectangle& clip, cairo_surface_t* source,
                       const Rectangle& sourceRect, const Homography& h, double alpha, bool smooth) {
    if (!target || !source || alpha <= 0) return;
    Homography inv;
    if (!h.invert(inv)) return;
    int tw = cairo_image_surface_get_width(target), th = cairo_image_surface_get_height(target);
    int sw = cairo_image_surface_get_width(source), sh = cairo_image_surface_get_height(source);
    Rectangle sr = sourceRect.intersection({0, 0, double(sw), double(sh)});
    if (sr.isEmpty()) return;
    // Where the source lands, within the clip and the target.
    std::array<Point, 4> c = {h.apply({sr.x, sr.y}), h.apply({sr.right(), sr.y}),
                              h.apply({sr.right(), sr.bottom()}), h.apply({sr.x, sr.bottom()})};
    // A corner behind the eye (w <= 0) would wrap around: draw nothing.
    for (auto& p : {Point{sr.x, sr.y}, Point{sr.right(), sr.y}, Point{sr.right(), sr.bottom()}, Point{sr.x, sr.bottom()}})
        if (h.m[6] * p.x + h.m[7] * p.y + h.m[8] <= 0) return;
    Rectangle area = Rectangle::enclosing(c).roundedOut().intersection(clip.roundedOut());
    area = area.intersection({0, 0, double(tw), double(th)});
    if (area.isEmpty()) return;
    cairo_surface_flush(target);
    cairo_surface_flush(source);
    uint8_t* td = cairo_image_surface_get_data(target);
    int ts = cairo_image_surface_get_stride(target);
    const uint8_t* sd = cairo_image_surface_get_data(source);
    int ss = cairo_image_surface_get_stride(source);
    unsigned a256 = static_cast<unsigned>(std::clamp(alpha, 0.0, 1.0) * 256 + 0.5);
    int x0 = int(area.x), x1 = int(area.right()), y0 = int(area.y), y1 = int(area.bottom());
    double minX = sr.x, minY = sr.y, maxX = sr.right(), maxY = sr.bottom();
    const int lowU = int(minX), highU = int(maxX) - 1, lowV = int(minY), highV = int(maxY) - 1;
    for (int y = y0; y < y1; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(td + y * ts);
        double py = y + 0.5;
        // Along a row u, v and w are linear in x: the pixel centres that map
        // inside the source lie between two bounds worked out once per row
        // (widened by a pixel; each pixel is still checked).
        const double wx = inv.m[6], w0 = inv.m[7] * py + inv.m[8];
        const double ux = inv.m[0], u0 = inv.m[1] * py + inv.m[2];
        const double vx = inv.m[3], v0 = inv.m[4] * py + inv.m[5];
        double lo = x0 + 0.5, hi = x1 - 0.5;
        keepWhereNotNegative(wx, w0, lo, hi);
        keepWhereNotNegative(ux - minX * wx, u0 - minX * w0, lo, hi);
        keepWhereNotNegative(maxX * wx - ux, maxX * w0 - u0, lo, hi);
        keepWhereNotNegative(vx - minY * wx, v0 - minY * w0, lo, hi);
        keepWhereNotNegative(maxY * wx - vx, maxY * w0 - v0, lo, hi);
        if (!(lo <= hi)) continue;
        const int from = std::max(x0, static_cast<int>(std::floor(lo - 0.5)) - 1);
        const int to = std::min(x1, static_cast<int>(std::ceil(hi - 0.5)) + 2);
        for (int x = from; x < to; ++x) {
            double px = x + 0.5;
            double w = wx * px + w0;
            if (w <= 0) continue;
            const double rw = 1 / w;
            double u = (ux * px + u0) * rw;
            double v = (vx * px + v0) * rw;
            if (u < minX || v < minY || u >= maxX || v >= maxY) continue;
            uint32_t s;
            if (smooth) {
                double fu = u - 0.5, fv = v - 0.5;
                int iu = floorToInt(fu), iv = floorToInt(fv);
                unsigned fx = static_cast<unsigned>((fu - iu) * 256), fy = static_cast<unsigned>((fv - iv) * 256);
                int u0i = iu, u1i = iu + 1, v0i = iv, v1i = iv + 1;
                // Only the outermost source pixels need their neighbours clamped.
                if (iu < lowU || iu >= highU) {
                    u0i = std::clamp(iu, lowU, highU);
                    u1i = std::clamp(iu + 1, lowU, highU);
                }
                if (iv < lowV || iv >= highV) {
                    v0i = std::clamp(iv, lowV, highV);
                    v1i = std::clamp(iv + 1, lowV, highV);
                }
                auto* r0 = reinterpret_cast<const uint32_t*>(sd + v0i * ss);
                auto* r1 = reinterpret_cast<const uint32_t*>(sd + v1i * ss);
                const uint32_t p00 = r0[u0i], p10 = r0[u1i], p01 = r1[u0i], p11 = r1[u1i];
                // Inside an opaque area most neighbourhoods are one colour.
                s = (p00 == p10 && p00 == p01 && p00 == p11) ? p00 : lerpPixel(p00, p10, p01, p11, fx, fy);
            } else {
                s = reinterpret_cast<const uint32_t*>(sd + int(v) * ss)[int(u)];
            }
            if (a256 < 256) {
                uint32_t o = 0;
                for (int sh2 = 0; sh2 < 32; sh2 += 8) o |= ((((s >> sh2) & 0xFF) * a256 >> 8) & 0xFF) << sh2;
                s = o;
            }
            uint32_t sa = s >> 24;
            if (sa == 0) continue;
            if (sa == 255) {
                row[x] = s;
                continue;
            }
            row[x] = over(s, row[x]);
        }
    }
    cairo_surface_mark_dirty(target);
}

void drawSurfaceOnQuad(cairo_surface_t* target, const Rectangle& clip, cairo_surface_t* source,
                       const Rectangle& sourceRect, const std::array<Point, 4>& corners, double alpha,
                       bool smooth) {
    Homography h;
    if (!Homography::fromRectToQuad(sourceRect, corners, h)) return;
    drawSurfaceWarped(target, clip, source, sourceRect, h, alpha, smooth);
}

void drawBitmapOnQuad(BitmapData& target, const BitmapData& source, const std::array<Point, 4>& corners,
                      bool smooth, double alpha) {
    if (target.disposed() || source.disposed()) return;
    drawSurfaceOnQuad(target.surface(), target.rect(), source.surface(), source.rect(), corners, alpha, smooth);
    if (!target.transparent()) {
        // an opaque bitmap stays opaque
        BitmapData& t = target;
        cairo_surface_flush(t.surface());
        uint8_t* d = cairo_image_surface_get_data(t.surface());
        int stride = cairo_image_surface_get_stride(t.surface());
        for (int y = 0; y < t.height(); ++y) {
            auto* row = reinterpret_cast<uint32_t*>(d + y * stride);
            for (int x = 0; x < t.width(); ++x) row[x] |= 0xFF000000u;
        }
        cairo_surface_mark_dirty(t.surface());
    }
    target.markChanged();
}

}  // namespace platform
