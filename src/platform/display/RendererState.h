#pragma once

// The renderer's own parts that its files share (Renderer.cpp draws the tree,
// RendererCulling.cpp finds where objects land and what covers them,
// RendererGroups.cpp draws groups and masks, RendererWarp.cpp the objects
// turned in 3-D): the drawing state, the pictures kept between frames and
// the small transforms all of them use.

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <cairo.h>

#include "platform/display/CairoGuards.h"
#include "platform/display/DisplayMath.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Renderer.h"
#include "platform/display/ScratchBuffers.h"

namespace platform {

namespace rendering {

inline constexpr int kMaxOffscreen = 8192;

inline Matrix affineOf(const Homography& h) { return Matrix(h.m[0], h.m[3], h.m[1], h.m[4], h.m[2], h.m[5]); }

// Whether cairo can draw through the matrix: finite, and not folding the
// plane onto a line or a point (cairo refuses such a matrix by going into
// its error state, after which the context draws nothing more).
inline bool invertible(const Matrix& m) {
    const double det = m.determinant();
    return std::isfinite(det) && std::abs(det) >= 1e-12 && std::isfinite(m.tx) && std::isfinite(m.ty);
}

inline Homography shifted(const Homography& h, double dx, double dy) {
    Homography t;
    t.m = {1, 0, dx, 0, 1, dy, 0, 0, 1};
    return h.then(t);
}

inline std::array<int, 4> filterMargins(const FilterList& filters) {
    std::array<int, 4> m{0, 0, 0, 0};
    for (auto& f : filters) {
        auto fm = f->margins();
        for (int i = 0; i < 4; ++i) m[i] += fm[i];
    }
    return m;
}

inline void setQuality(cairo_t* cr, StageQuality q) {
    cairo_set_antialias(cr, q == StageQuality::Low ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_DEFAULT);
}

// Rectangle::intersects, here where culling asks it of every object of
// every frame.
inline bool overlaps(const Rectangle& a, const Rectangle& b) {
    if (a.isEmpty() || b.isEmpty()) return false;
    return b.x < a.right() && b.right() > a.x && b.y < a.bottom() && b.bottom() > a.y;
}

// Homography::fromMatrix(o.localToParent()) without the matrix products
// when there is no scroll rectangle (nearly always).
inline Homography parentTransformOf(const DisplayObject& o) {
    if (const auto& sr = o.scrollRect()) {
        Matrix shifted;
        shifted.translate(-sr->x, -sr->y);
        shifted.concat(o.matrix());
        return Homography::fromMatrix(shifted);
    }
    const Matrix& m = o.matrix();
    Homography h;
    h.m = {m.a, m.c, m.tx, m.b, m.d, m.ty, 0, 0, 1};
    return h;
}

}  // namespace rendering

enum class RootKind { None, Mask, Subtree };

// A 3-D object's subtree drawn flat at `scale` (local bounds `bounds` at the
// origin), and what it was drawn for.
struct FlatPicture {
    CairoSurfacePtr surface;
    uint64_t version = 0;  // the object's count of changes below it
    Rectangle bounds;
    double scale = 1;
    ColorTransform colorTransform;
    StageQuality quality = StageQuality::High;
    bool maskMode = false;
    // The part of it found opaque (pixels [x0, x1) x [y0, y1)), looked for
    // when first asked.
    bool opaqueKnown = false;
    int opaqueX0 = 0, opaqueY0 = 0, opaqueX1 = 0, opaqueY1 = 0;

    // Whether it serves for `wanted` resolution: a little coarser or up to
    // half again finer is kept.
    bool fits(uint64_t v, const Rectangle& b, double wanted, const ColorTransform& ct, StageQuality q,
              bool mask) const {
        return v == version && b == bounds && scale >= wanted * 0.9 && scale <= wanted * 1.5 &&
               ct == colorTransform && drawsAlike(q, quality) && mask == maskMode;
    }
};

struct Renderer::State {
    cairo_t* cr = nullptr;
    cairo_surface_t* surface = nullptr;
    Rectangle clip;                                  // device pixels, for culling
    const std::vector<Rectangle>* regions = nullptr; // damaged regions (top level only)
    StageQuality quality = StageQuality::High;
    const DisplayObject* space = nullptr;            // spaceToDev maps its local space
    Homography spaceToDev;
    bool maskMode = false;
    bool record = false;      // store where objects land, for damage tracking
    bool recordSlow = false;  // ... computing it from scratch (inside 3-D drawing)
    Point stageOffset;        // stage = device + offset
    // Device pixels left visible by the enclosing scroll rectangles: where an
    // object is recorded to land, for damage, goes no further.
    Rectangle scrollClip{-1e9, -1e9, 2e9, 2e9};
    RootKind rootKind = RootKind::None;
    bool keepScaledBitmaps = false;  // see RenderContext
    Stage* stage = nullptr;          // the stage rendered (not for subtrees)
    // Turned objects still to be drawn over what is drawn now (top level
    // only), and whether the object being drawn is already limited to
    // where it shows past them.
    std::vector<Occluder>* occluders = nullptr;
    bool pastOccluders = false;
    // Nothing is drawn yet onto the surface (a flat picture being drawn).
    bool clearTarget = false;

    // A copy that draws into a new, clear w x h offscreen surface (the whole
    // surface its clip); from `scratch` when given (see ScratchBuffers). The
    // caller sets where its space lands and destroys the returned cr and
    // surface.
    // With `parts`, only those parts of a scratch buffer are cleared (see
    // ScratchBuffers::surface).
    State offscreen(int w, int h, ScratchBuffers* scratch = nullptr,
                    const std::vector<Rectangle>* parts = nullptr) const {
        State sub = *this;
        sub.surface =
            scratch ? scratch->surface(w, h, parts) : cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        sub.cr = cairo_create(sub.surface);
        rendering::setQuality(sub.cr, quality);
        sub.clip = {0, 0, double(w), double(h)};
        sub.regions = nullptr;
        sub.occluders = nullptr;
        sub.clearTarget = false;
        return sub;
    }

    // A state drawing for `parent` into pixels that land on `area` of its
    // surface (a group's buffer, the surface's own pixels of the area).
    void placeAt(const State& parent, const Rectangle& area) {
        spaceToDev = rendering::shifted(parent.spaceToDev, -area.x, -area.y);
        stageOffset = {parent.stageOffset.x + area.x, parent.stageOffset.y + area.y};
        scrollClip = parent.scrollClip;
        scrollClip.offset(-area.x, -area.y);
        rootKind = RootKind::None;
    }
};

// A turned object of this frame whose picture covers what lies under it
// with opaque pixels, from where it is drawn on.
struct Renderer::Occluder {
    const DisplayObject* object = nullptr;
    std::vector<const DisplayObject*> chain;  // it and its ancestors
    std::shared_ptr<FlatPicture> picture;
    Homography pictureToDev;
    Rectangle bounds;  // device pixels
    bool drawn = false;
    bool quadKnown = false, usable = false;
    std::array<Point, 4> quad;  // where its opaque part lands
    bool blockKnown = false;
    Rectangle block;  // whole pixels inside the quad, when some are
};

// Asked of every object of every frame: kept inline.
inline bool Renderer::outsideDamage(const Rectangle& b, const State& st) {
    if (!rendering::overlaps(b, st.clip)) return true;
    // One region is the clip itself.
    if (!st.regions || st.regions->size() == 1) return false;
    for (auto& r : *st.regions)
        if (rendering::overlaps(r, b)) return false;
    return true;
}

}  // namespace platform
