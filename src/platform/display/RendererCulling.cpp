#include "platform/display/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/display/DisplayMath.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/RendererState.h"
#include "platform/display/Stage.h"

namespace platform {

using namespace rendering;

namespace {

using displaymath::accumulate;
using displaymath::hasExtent;

// The largest part of a picture found opaque, grown from its centre along
// its middle row and column and then checked whole; false when there is none.
bool findOpaquePart(FlatPicture& p) {
    if (!p.opaqueKnown) {
        p.opaqueKnown = true;
        cairo_surface_t* s = p.surface.get();
        cairo_surface_flush(s);
        const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        const int stride = cairo_image_surface_get_stride(s);
        const uint8_t* data = cairo_image_surface_get_data(s);
        if (!data || w < 3 || h < 3) return false;
        auto at = [&](int x, int y) { return reinterpret_cast<const uint32_t*>(data + size_t(y) * stride)[x]; };
        auto opaque = [&](int x, int y) { return (at(x, y) >> 24) == 0xFF; };
        const int cx = w / 2, cy = h / 2;
        if (!opaque(cx, cy)) return false;
        int x0 = cx, x1 = cx + 1, y0 = cy, y1 = cy + 1;
        while (x0 > 0 && opaque(x0 - 1, cy)) --x0;
        while (x1 < w && opaque(x1, cy)) ++x1;
        while (y0 > 0 && opaque(cx, y0 - 1)) --y0;
        while (y1 < h && opaque(cx, y1)) ++y1;
        // Two pixels a word, several words at once: a card face's picture
        // is over a million pixels, checked in the frame its turn starts.
        for (int y = y0; y < y1; ++y) {
            const uint8_t* row = data + size_t(y) * stride + size_t(x0) * 4;
            const int n = x1 - x0;
            uint64_t all[4] = {~uint64_t(0), ~uint64_t(0), ~uint64_t(0), ~uint64_t(0)};
            int x = 0;
            for (; x + 8 <= n; x += 8)
                for (int k = 0; k < 4; ++k) {
                    uint64_t two;
                    std::memcpy(&two, row + size_t(x + 2 * k) * 4, 8);
                    all[k] &= two;
                }
            uint64_t both = all[0] & all[1] & all[2] & all[3];
            uint32_t one = uint32_t(both) & uint32_t(both >> 32);
            for (; x < n; ++x) {
                uint32_t p;
                std::memcpy(&p, row + size_t(x) * 4, 4);
                one &= p;
            }
            if ((one >> 24) != 0xFF) return false;
        }
        p.opaqueX0 = x0, p.opaqueY0 = y0, p.opaqueX1 = x1, p.opaqueY1 = y1;
    }
    return p.opaqueX1 > p.opaqueX0;
}

// Whether a point lies inside a convex quad (corners in order), clear of its edges.
bool insideQuad(const std::array<Point, 4>& q, double x, double y) {
    double area = 0;
    for (int i = 0; i < 4; ++i) area += q[i].x * q[(i + 1) % 4].y - q[(i + 1) % 4].x * q[i].y;
    const double sign = area > 0 ? 1 : -1;
    for (int i = 0; i < 4; ++i) {
        const Point& a = q[i];
        const Point& b = q[(i + 1) % 4];
        if (!(sign * ((b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x)) > 0)) return false;
    }
    return true;
}

// Whether the quad covers the centres of all pixels of [x0, x1) x [y0, y1).
bool coversPixels(const std::array<Point, 4>& q, int x0, int y0, int x1, int y1) {
    if (x0 >= x1 || y0 >= y1) return true;
    return insideQuad(q, x0 + 0.5, y0 + 0.5) && insideQuad(q, x1 - 0.5, y0 + 0.5) &&
           insideQuad(q, x1 - 0.5, y1 - 0.5) && insideQuad(q, x0 + 0.5, y1 - 0.5);
}

// The pixels of `area` (whole pixels) whose centres the quad may leave
// uncovered: the quad is convex, so what it covers of each side's stretch
// is cut off.
Rectangle withoutCovered(const Rectangle& area, const std::array<Point, 4>& q) {
    const int x0 = int(area.x), y0 = int(area.y), x1 = int(area.right()), y1 = int(area.bottom());
    if (coversPixels(q, x0, y0, x1, y1)) return {};
    // The largest stretch from one side that is covered: [from, cut).
    auto cut = [&](int lo, int hi, auto covered) {
        while (hi - lo > 1) {
            const int mid = lo + (hi - lo) / 2;
            if (covered(mid)) lo = mid;
            else hi = mid;
        }
        return lo;
    };
    const int left = cut(x0, x1, [&](int c) { return coversPixels(q, x0, y0, c, y1); });
    const int right = x1 - cut(0, x1 - x0, [&](int n) { return coversPixels(q, x1 - n, y0, x1, y1); });
    const int top = cut(y0, y1, [&](int c) { return coversPixels(q, x0, y0, x1, c); });
    const int bottom = y1 - cut(0, y1 - y0, [&](int n) { return coversPixels(q, x0, y1 - n, x1, y1); });
    if (left >= right || top >= bottom) return {};
    return {double(left), double(top), double(right - left), double(bottom - top)};
}

// A block of whole pixels whose centres all lie inside a convex quad: those
// between its corners' middle coordinates along each axis (nearly all of a
// card's face, turned or not), or none when the quad's turn leaves some of
// them outside.
Rectangle blockInside(const std::array<Point, 4>& q) {
    std::array<double, 4> xs{}, ys{};
    for (int i = 0; i < 4; ++i) {
        xs[i] = std::clamp(q[i].x, -1e7, 1e7);
        ys[i] = std::clamp(q[i].y, -1e7, 1e7);
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    // Pixel i's centre i + 0.5 lies strictly between a and b for i from
    // floor(a - 0.5) + 1 up to, not including, ceil(b - 0.5).
    const int x0 = int(std::floor(xs[1] - 0.5)) + 1, x1 = int(std::ceil(xs[2] - 0.5));
    const int y0 = int(std::floor(ys[1] - 0.5)) + 1, y1 = int(std::ceil(ys[2] - 0.5));
    if (x0 >= x1 || y0 >= y1 || !coversPixels(q, x0, y0, x1, y1)) return {};
    return {double(x0), double(y0), double(x1 - x0), double(y1 - y0)};
}

}  // namespace

// --- bounds

Rectangle Renderer::deviceBounds(const DisplayObject& o, const Homography& toDev, bool ownEffects) {
    // Every frame asks again for objects that have not changed; the answer
    // is kept until the subtree changes or it is asked under another transform.
    if (!ownEffects) return computeDeviceBounds(o, toDev, false);
    if (!o.boundsCached_ || o.boundsKey_ != toDev.m) {
        o.boundsValue_ = computeDeviceBounds(o, toDev, true);
        o.boundsKey_ = toDev.m;
        o.boundsCached_ = true;
    }
    return o.boundsValue_;
}

Rectangle Renderer::computeDeviceBounds(const DisplayObject& o, const Homography& toDev, bool ownEffects) {
    Rectangle r;
    bool has = false;
    Rectangle own = o.contentBounds(true);
    if (hasExtent(own)) accumulate(r, has, displaymath::mapRect(toDev, own));
    if (o.isContainer()) {
        for (auto& child : static_cast<const DisplayObjectContainer&>(o).children()) {
            if (!child->visible() || child->maskOwner_) continue;
            Homography ch = child->is3D() ? displaymath::relative(*child, &o).then(toDev)
                                          : parentTransformOf(*child).then(toDev);
            accumulate(r, has, deviceBounds(*child, ch, true));
        }
    }
    if (!has) return {};
    if (ownEffects) {
        if (auto& sr = o.scrollRect()) {
            r = r.intersection(displaymath::mapRect(toDev, *sr));
            if (r.isEmpty()) return {};
        }
        if (!o.filters_.empty()) {
            auto m = filterMargins(o.filters_);
            r = {r.x - m[0], r.y - m[1], r.width + m[0] + m[2], r.height + m[1] + m[3]};
        }
    }
    r = r.roundedOut();
    r.inflate(1, 1);
    return r;
}

Rectangle Renderer::stageBounds(const DisplayObject& o) {
    Stage* st = o.stage();
    if (!st || &o == st) return {};
    for (const DisplayObject* p = &o; p && p != st; p = p->parent()) {
        if (!p->visible() || p->maskOwner_) return {};
        if (!p->parent() && p != st->overlayPtr().get()) return {};
    }
    Rectangle r = deviceBounds(o, displaymath::toTop(o), true);
    // Nothing shows outside an enclosing scroll rectangle (a photo panned
    // inside its frame): what lies there needs no redrawing.
    for (const DisplayObject* p = o.parent(); p && p != st && !r.isEmpty(); p = p->parent()) {
        if (auto& sr = p->scrollRect()) {
            Rectangle clip = displaymath::mapRect(displaymath::toTop(*p), *sr).roundedOut();
            clip.inflate(1, 1);
            r = r.intersection(clip);
        }
    }
    return r.isEmpty() ? Rectangle() : r;
}

Rectangle Renderer::stageHollow(const DisplayObject& o, const Homography& toStage, const Rectangle& bounds) {
    if (bounds.isEmpty() || !o.filters_.empty() || !toStage.isAffine()) return {};
    if (o.isContainer() && !static_cast<const DisplayObjectContainer&>(o).children().empty()) return {};
    const Rectangle local = o.contentHollow();
    if (!hasExtent(local)) return {};
    // Upright or turned by quarters: the hollow maps onto a rectangle.
    const auto& m = toStage.m;
    if (!((m[1] == 0 && m[3] == 0) || (m[0] == 0 && m[4] == 0))) return {};
    // A filter above would spread the drawing around into it.
    for (const DisplayObject* p = o.parent(); p; p = p->parent())
        if (!p->filters_.empty() || p->is3D()) return {};
    const Rectangle r = displaymath::mapRect(toStage, local);
    const double x0 = std::ceil(r.x) + 1, y0 = std::ceil(r.y) + 1;
    const double x1 = std::floor(r.right()) - 1, y1 = std::floor(r.bottom()) - 1;
    if (!(x1 > x0 && y1 > y0)) return {};
    return Rectangle(x0, y0, x1 - x0, y1 - y0).intersection(bounds);
}

// --- what the turned objects cover

void Renderer::findOccluders(const std::vector<std::shared_ptr<DisplayObject>>& turned, State& st) {
    for (const auto& t : turned) {
        const DisplayObject& o = *t;
        // Drawn flat with its own effects in its picture, warped opaque
        // straight onto the stage: nothing above it fades, masks, clips or
        // turns it.
        if (o.stage() != st.stage || !o.is3D() || !o.visible() || o.maskOwner_ || !o.filters_.empty() || o.mask_ ||
            o.blendMode() != BlendMode::Normal || o.scrollRect() || hasExtent(o.contentBounds(true)) ||
            !o.colorTransform().isIdentity())
            continue;
        Occluder oc;
        oc.object = &o;
        oc.chain.push_back(&o);
        bool plain = true;
        for (const DisplayObject* p = o.parent(); p && plain; p = p->parent()) {
            oc.chain.push_back(p);
            if (p == st.stage) break;
            plain = p->visible() && !p->maskOwner_ && !p->mask_ && p->filters_.empty() &&
                    p->blendMode() == BlendMode::Normal && !p->scrollRect() && !p->is3D() &&
                    p->colorTransform().isIdentity();
        }
        if (!plain || oc.chain.back() != st.stage) continue;
        // As drawChildren works it out.
        const Homography toDev = o.parent() == st.stage
                                     ? displaymath::toTop(o)
                                     : displaymath::relative(o, st.space).then(st.spaceToDev);
        oc.bounds = deviceBounds(o, toDev, true);
        if (outsideDamage(oc.bounds, st)) continue;
        bool keep = false;
        oc.picture = turnedPicture(o, toDev, ColorTransform(), st, keep);
        if (!oc.picture || !keep) continue;
        const Rectangle& lb = oc.picture->bounds;
        const double s = oc.picture->scale;
        oc.pictureToDev = Homography::fromMatrix(Matrix(s, 0, 0, s, -lb.x * s, -lb.y * s).inverted()).then(toDev);
        st.occluders->push_back(std::move(oc));
    }
}

bool Renderer::opaqueQuad(Occluder& oc) {
    if (!oc.quadKnown) {
        oc.quadKnown = true;
        FlatPicture& p = *oc.picture;
        const Homography& h = oc.pictureToDev;
        const double w = cairo_image_surface_get_width(p.surface.get()),
                     ht = cairo_image_surface_get_height(p.surface.get());
        // The warp draws nothing with a corner behind the eye.
        Homography inverse;
        bool drawable = h.invert(inverse);
        for (auto [x, y] : {std::pair{0.0, 0.0}, {w, 0.0}, {w, ht}, {0.0, ht}})
            drawable = drawable && h.m[6] * x + h.m[7] * y + h.m[8] > 0;
        if (drawable && findOpaquePart(p)) {
            // A sample between pixel centres of the opaque part blends
            // opaque pixels only.
            constexpr double kClear = 0.05;
            const double x0 = p.opaqueX0 + 0.5 + kClear, y0 = p.opaqueY0 + 0.5 + kClear,
                         x1 = p.opaqueX1 - 0.5 - kClear, y1 = p.opaqueY1 - 0.5 - kClear;
            if (x0 < x1 && y0 < y1) {
                oc.quad = {h.apply({x0, y0}), h.apply({x1, y0}), h.apply({x1, y1}), h.apply({x0, y1})};
                oc.usable = true;
            }
        }
    }
    return oc.usable;
}

Rectangle Renderer::uncovered(const DisplayObject& o, Rectangle area, State& st) {
    // In stage pixels (inside a group's buffer the device is shifted).
    area.offset(st.stageOffset.x, st.stageOffset.y);
    for (auto& oc : *st.occluders) {
        if (area.isEmpty()) break;
        if (oc.drawn || !overlaps(oc.bounds, area)) continue;
        if (std::find(oc.chain.begin(), oc.chain.end(), &o) != oc.chain.end()) continue;
        if (opaqueQuad(oc)) area = withoutCovered(area, oc.quad);
    }
    if (!area.isEmpty()) area.offset(-st.stageOffset.x, -st.stageOffset.y);
    return area;
}

std::vector<Rectangle> Renderer::shownParts(const Rectangle& area, State& st) {
    std::vector<Rectangle> parts, rest;
    if (area.isEmpty()) return parts;
    // In stage pixels, as the occluders' quads.
    Rectangle first = area;
    first.offset(st.stageOffset.x, st.stageOffset.y);
    parts.push_back(first);
    for (auto& oc : *st.occluders) {
        if (oc.drawn || !overlaps(oc.bounds, first) || !opaqueQuad(oc)) continue;
        if (!oc.blockKnown) {
            oc.blockKnown = true;
            oc.block = blockInside(oc.quad);
        }
        if (oc.block.isEmpty()) continue;
        rest.clear();
        for (const auto& part : parts) displaymath::appendWithout(part, oc.block, rest);
        parts.swap(rest);
        if (parts.empty()) break;
    }
    for (auto& part : parts) part.offset(-st.stageOffset.x, -st.stageOffset.y);
    return parts;
}

}  // namespace platform
