#include "platform/display/Renderer.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/display/CairoGuards.h"
#include "platform/display/DisplayMath.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/PerspectiveQuad.h"
#include "platform/display/RendererState.h"

namespace platform {

using namespace rendering;

namespace {

using displaymath::hasExtent;

}  // namespace

std::shared_ptr<FlatPicture> Renderer::turnedPicture(const DisplayObject& o, const Homography& toDev,
                                                     const ColorTransform& ct, State& st, bool& keep) {
    Rectangle lb = deviceBounds(o, Homography(), true);
    if (lb.isEmpty()) return nullptr;
    // Resolution of the flat picture: the projection's scale at the centre.
    Point c(lb.x + lb.width / 2, lb.y + lb.height / 2);
    Point p0 = toDev.apply(c), px = toDev.apply({c.x + 1, c.y}), py = toDev.apply({c.x, c.y + 1});
    double s = std::max(Point::distance(p0, px), Point::distance(p0, py));
    if (!std::isfinite(s)) return nullptr;
    s = std::clamp(s, 0.05, 4.0);
    s = std::min(s, double(kMaxOffscreen) / std::max(lb.width, lb.height));
    bool group = !o.filters_.empty() || o.mask_ || o.blendMode() != BlendMode::Normal;
    // A turn changes only the object's own transform: its picture is kept
    // while nothing below it changes and the wanted resolution stays near.
    keep = !group && !o.scrollRect() && !hasExtent(o.contentBounds(true));
    FlatPicture* kept = o.flatPicture_.get();
    if (keep && kept && kept->fits(o.descendantChanges_, lb, s, ct, st.quality, st.maskMode)) return o.flatPicture_;
    // Counted before drawing: a change made while drawing draws it again.
    const uint64_t version = o.descendantChanges_;
    auto picture = std::make_shared<FlatPicture>(drawFlat(o, lb, s, ct, group, st));
    picture->version = version;
    if (keep) o.flatPicture_ = picture;
    else o.flatPicture_.reset();
    return picture;
}

void Renderer::draw3D(const DisplayObject& o, const Homography& toDev, const ColorTransform& ct,
                      const Rectangle& bounds, State& st) {
    // An occluder warps the picture what lies under it was left undrawn for
    // (should something below change while the frame is drawn, the change
    // shows in the next one).
    std::shared_ptr<FlatPicture> picture;
    if (st.occluders)
        for (auto& oc : *st.occluders)
            if (oc.object == &o) {
                oc.drawn = true;
                picture = oc.picture;
            }
    bool keep = false;
    if (!picture) picture = turnedPicture(o, toDev, ct, st, keep);
    if (!picture) return;
    cairo_surface_t* off = picture->surface.get();
    int w = cairo_image_surface_get_width(off), h = cairo_image_surface_get_height(off);
    const Rectangle& lb = picture->bounds;
    Matrix localToOff(picture->scale, 0, 0, picture->scale, -lb.x * picture->scale, -lb.y * picture->scale);
    warpFlat(off, w, h, localToOff, toDev, bounds, st);
}

FlatPicture Renderer::drawFlat(const DisplayObject& o, const Rectangle& lb, double s, const ColorTransform& ct,
                               bool group, State& st, bool keepBitmaps) {
    int w = std::max(1, int(std::ceil(lb.width * s))), h = std::max(1, int(std::ceil(lb.height * s)));
    Matrix localToOff(s, 0, 0, s, -lb.x * s, -lb.y * s);
    // Its pixels come from the scratch buffers and go back when it is let
    // go: a card turning again, or the next panel of a turn, clears pixels
    // already there instead of taking fresh ones from the system page by page.
    State sub = st.offscreen(w, h, scratch_.get());
    FlatPicture picture{CairoSurfacePtr(sub.surface), 0, lb, s, ct, st.quality, st.maskMode};
    CairoContextPtr flatContext(sub.cr);
    sub.space = &o;
    sub.spaceToDev = Homography::fromMatrix(localToOff);
    sub.recordSlow = true;
    sub.keepScaledBitmaps = st.keepScaledBitmaps && keepBitmaps;
    sub.rootKind = RootKind::None;
    sub.clearTarget = true;
    Homography offH = Homography::fromMatrix(localToOff);
    Rectangle ob = deviceBounds(o, offH, true);
    if (group)
        drawGroup(o, offH, ct, ob, sub, false);
    else
        drawPlain(o, localToOff, ct, sub, false);
    flatContext.reset();
    cairo_surface_flush(picture.surface.get());
    return picture;
}

void Renderer::warpFlat(cairo_surface_t* off, int w, int h, const Matrix& localToOff, const Homography& toDev,
                        const Rectangle& bounds, State& st) {
    Rectangle area = bounds.intersection(st.clip).roundedOut();
    if (area.isEmpty()) return;
    st.clearTarget = false;
    Homography offToDev = Homography::fromMatrix(localToOff.inverted()).then(toDev);
    bool smooth = st.quality != StageQuality::Low;
    cairo_t* cr = st.cr;
    CairoSavedState saved(cr);
    cairo_identity_matrix(cr);
    // Where the clip is a set of pixel rectangles on the image being drawn
    // (nearly always), the picture is warped straight onto it.
    cairo_rectangle_list_t* rects = cairo_get_group_target(cr) == st.surface &&
                                            cairo_surface_get_type(st.surface) == CAIRO_SURFACE_TYPE_IMAGE
                                        ? cairo_copy_clip_rectangle_list(cr)
                                        : nullptr;
    if (rects && rects->status == CAIRO_STATUS_SUCCESS) {
        for (int i = 0; i < rects->num_rectangles; ++i) {
            const auto& r = rects->rectangles[i];
            Rectangle part = area.intersection({r.x, r.y, r.width, r.height});
            if (!part.isEmpty())
                drawSurfaceWarped(st.surface, part, off, {0, 0, double(w), double(h)}, offToDev, 1, smooth);
        }
        cairo_rectangle_list_destroy(rects);
        return;
    }
    if (rects) cairo_rectangle_list_destroy(rects);
    int aw = int(area.width), ah = int(area.height);
    CairoSurfacePtr warped(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, aw, ah));
    drawSurfaceWarped(warped.get(), {0, 0, double(aw), double(ah)}, off, {0, 0, double(w), double(h)},
                      shifted(offToDev, -area.x, -area.y), 1, smooth);
    cairo_set_source_surface(cr, warped.get(), area.x, area.y);
    cairo_paint(cr);
}

}  // namespace platform
