#include "platform/display/Renderer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "platform/display/CairoGuards.h"
#include "platform/display/DisplayMath.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/PerspectiveQuad.h"
#include "platform/display/PixelOps.h"
#include "platform/display/RendererState.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"

namespace platform {

using namespace rendering;

namespace {

using displaymath::hasExtent;
using pixelops::operatorOf;

// The device scale of an affine transform's linear part, and whether drawing
// upright at that scale leaves only a move or turn (nothing enlarged).
double uprightScale(const Matrix& m) { return std::sqrt(std::abs(m.determinant())); }

bool onlyTurns(const Matrix& m, double s) {
    const double a = m.a / s, b = m.b / s, c = m.c / s, d = m.d / s;
    const double t = a * a + b * b + c * c + d * d, det = a * d - b * c;
    const double largest = (t + std::sqrt(std::max(0.0, t * t - 4 * det * det))) / 2;
    return largest <= 1 + 1e-6;
}

// Larger subtrees are drawn as ever (a long list sliding under its mask).
constexpr double kMaxMovingPixels = 2e6;

// The rectangle `cr`'s path (in device space) outlines when it is one
// rectangle along the pixel axes (a page's mask), or none.
std::optional<Rectangle> pathRectangle(cairo_t* cr) {
    cairo_path_t* path = cairo_copy_path_flat(cr);
    std::vector<Point> corners;
    bool ok = path->status == CAIRO_STATUS_SUCCESS, closed = false;
    for (int i = 0; ok && i < path->num_data; i += path->data[i].header.length) {
        const cairo_path_data_t& d = path->data[i];
        const Point p = d.header.type == CAIRO_PATH_CLOSE_PATH ? Point() : Point(path->data[i + 1].point.x, path->data[i + 1].point.y);
        if (closed) {
            // cairo starts the next part where the closed one began
            ok = d.header.type == CAIRO_PATH_MOVE_TO && !corners.empty() && p == corners.front();
        } else if (d.header.type == CAIRO_PATH_MOVE_TO) {
            ok = corners.empty();
            corners.push_back(p);
        } else if (d.header.type == CAIRO_PATH_LINE_TO) {
            corners.push_back(p);
        } else {
            closed = true;
        }
    }
    cairo_path_destroy(path);
    if (ok && corners.size() == 5 && corners.back() == corners.front()) corners.pop_back();
    if (!ok || corners.size() != 4) return std::nullopt;
    for (size_t i = 0; i < 4; ++i) {
        const Point& a = corners[i];
        const Point& b = corners[(i + 1) % 4];
        const Point& c = corners[(i + 2) % 4];
        // sides along the axes, turning at every corner
        const bool alongX = a.y == b.y && a.x != b.x, alongY = a.x == b.x && a.y != b.y;
        if (!(alongX || alongY) || (alongX ? !(b.x == c.x && b.y != c.y) : !(b.y == c.y && b.x != c.x))) return std::nullopt;
    }
    const double x0 = std::min(corners[0].x, corners[2].x), x1 = std::max(corners[0].x, corners[2].x);
    const double y0 = std::min(corners[0].y, corners[2].y), y1 = std::max(corners[0].y, corners[2].y);
    if (!std::isfinite(x0 + x1 + y0 + y1)) return std::nullopt;
    return Rectangle(x0, y0, x1 - x0, y1 - y0);
}

}  // namespace

void Renderer::drawGroup(const DisplayObject& o, const Homography& toDev, const ColorTransform& ct,
                         const Rectangle& bounds, State& st, bool) {
    auto mg = filterMargins(o.filters_);
    Rectangle reach = {st.clip.x - mg[2], st.clip.y - mg[3], st.clip.width + mg[0] + mg[2],
                       st.clip.height + mg[1] + mg[3]};
    Rectangle area = bounds.intersection(reach).roundedOut();
    if (area.isEmpty() || area.width > kMaxOffscreen || area.height > kMaxOffscreen) {
        area = area.intersection(st.clip.roundedOut());
        if (area.isEmpty()) return;
    }
    // Nothing of a masked group shows outside its mask's bounds (a turning
    // page's face while the fold hides most of it): what lies there is not
    // drawn. A filter would reach in from there, so not with filters.
    if (o.mask_ && o.filters_.empty()) {
        const Homography maskToDev = displaymath::relative(*o.mask_, st.space).then(st.spaceToDev);
        area = area.intersection(deviceBounds(*o.mask_, maskToDev, true)).roundedOut();
        if (area.isEmpty()) return;
    }
    // Of damage in several places (the strips around an outline, a graphic
    // moving elsewhere), the buffer holds and draws those parts only: no
    // more of it is laid on the stage. A filter reads around what it
    // changes, so not with filters.
    std::vector<Rectangle> damaged;  // in the buffer
    if (st.regions && st.regions->size() > 1 && o.filters_.empty()) {
        Rectangle around;
        for (const auto& r : *st.regions) {
            const Rectangle part = r.intersection(area);
            if (part.isEmpty()) continue;
            damaged.push_back(part);
            around = around.unionWith(part);
        }
        if (damaged.empty()) return;
        area = around;
        for (auto& part : damaged) part.offset(-area.x, -area.y);
        if (damaged.size() == 1) damaged.clear();
    }
    if (drawMovingGroup(o, toDev, ct, area, st)) {
        st.clearTarget = false;
        return;
    }
    if (st.clearTarget && drawOntoClearTarget(o, toDev, ct, area, st)) return;
    st.clearTarget = false;
    // Where the buffer is laid on the stage, when not the whole area: the
    // damaged parts, less what a turned object drawn later lays opaque
    // pixels over (an opened card's inside panel under the front turning
    // over it), which need not be in the buffer. Only these parts are
    // cleared: every drawing into the buffer reads and writes a pixel by
    // itself, so what lies elsewhere in it changes nothing there.
    std::vector<Rectangle> parts;  // on the stage
    for (auto part : damaged) {
        part.offset(area.x, area.y);
        parts.push_back(part);
    }
    if (st.occluders && !st.maskMode && o.filters_.empty()) {
        std::vector<Rectangle> shown;
        for (const auto& part : parts.empty() ? std::vector<Rectangle>{area} : parts)
            for (const auto& shows : shownParts(part, st)) shown.push_back(shows);
        if (!shown.empty()) parts.swap(shown);
        if (parts.size() == 1 && parts[0] == area) parts.clear();
    }
    std::vector<Rectangle> cleared = parts;  // in the buffer
    for (auto& part : cleared) part.offset(-area.x, -area.y);
    int w = int(area.width), h = int(area.height);
    State sub = st.offscreen(w, h, scratch_.get(), parts.empty() ? nullptr : &cleared);
    CairoSurfacePtr group(sub.surface);
    cairo_surface_t* gs = group.get();
    CairoContextPtr groupContext(sub.cr);
    if (!damaged.empty()) {
        for (const auto& part : damaged) cairo_rectangle(sub.cr, part.x, part.y, part.width, part.height);
        cairo_clip(sub.cr);
        sub.regions = &damaged;
    }
    sub.placeAt(st, area);
    // The buffer lands where it is drawn: what a turned object drawn later
    // covers need not be drawn in it (unless a filter spreads it).
    if (o.filters_.empty() && !st.maskMode) sub.occluders = st.occluders;
    drawPlain(o, affineOf(shifted(toDev, -area.x, -area.y)), ColorTransform(), sub, false);
    groupContext.reset();
    cairo_surface_flush(gs);

    uint8_t* data = cairo_image_surface_get_data(gs);
    int stride = cairo_image_surface_get_stride(gs);
    for (auto& f : o.filters_) f->apply(data, w, h, stride);
    double alpha = 1;
    if (st.maskMode) {
        // shapes of a mask count whatever their colour
    } else if (ct.isAlphaOnly()) {
        alpha = std::clamp(ct.alphaMultiplier, 0.0, 1.0);
    } else {
        pixelops::applyColorTransform(data, w, h, stride, ct);
    }
    cairo_surface_mark_dirty(gs);

    cairo_t* cr = st.cr;
    CairoSavedState saved(cr);
    cairo_identity_matrix(cr);
    const bool alphaMask = o.mask_ && o.cacheAsBitmap() && o.mask_->cacheAsBitmap();
    const bool clipped = o.mask_ && clipToMask(*o.mask_, alphaMask, area, st);
    CairoSurfacePtr mask;
    if (o.mask_ && !clipped) mask.reset(renderMask(*o.mask_, alphaMask, area, st));
    cairo_surface_t* ms = mask.get();
    cairo_set_operator(cr, operatorOf(o.blendMode()));
    const bool throughMask = ms || (clipped && alpha < 1);
    if (throughMask && alpha < 1) {
        ColorTransform a;
        a.alphaMultiplier = alpha;
        pixelops::applyColorTransform(gs, a);
    }
    const auto lay = [&] {
        cairo_set_source_surface(cr, gs, area.x, area.y);
        if (ms)
            cairo_mask_surface(cr, ms, area.x, area.y);
        else if (throughMask)
            cairo_paint(cr);
        else
            cairo_paint_with_alpha(cr, alpha);
    };
    if (parts.empty()) {
        lay();
        return;
    }
    // Through one rectangle at a time, as drawPlain draws what shows.
    for (const auto& part : parts) {
        CairoSavedState limited(cr);
        cairo_rectangle(cr, part.x, part.y, part.width, part.height);
        cairo_clip(cr);
        lay();
    }
}

bool Renderer::drawMovingGroup(const DisplayObject& o, const Homography& toDev, const ColorTransform& ct,
                               const Rectangle& area, State& st) {
    if (!st.stage || !st.keepScaledBitmaps || st.maskMode || st.recordSlow || !o.mask_ || !o.filters_.empty() ||
        o.blendMode() != BlendMode::Normal || !ct.isIdentity() || o.scrollRect() || !toDev.isAffine() ||
        hasExtent(o.contentBounds(true)))
        return false;
    MovingGroup& g = scratch_->movingGroups[o.serial_];
    const bool moved = g.lastRender != 0 && g.lastToDev != toDev.m;
    const Matrix m = affineOf(toDev), last = affineOf(Homography{g.lastToDev});
    g.lastToDev = toDev.m;
    g.lastRender = scratch_->renders;
    // Moved since its last draw at the same size, by a move or turn only.
    const double s = uprightScale(m);
    if (!moved || !(s >= 0.05 && s <= 4) || std::abs(uprightScale(last) - s) > 1e-9 || !onlyTurns(m, s)) {
        g.picture.reset();
        return false;
    }
    const FlatPicture* kept = g.picture.get();
    if (!kept || kept->version != o.descendantChanges_ || std::abs(kept->scale - s) > 1e-9 ||
        !drawsAlike(kept->quality, st.quality)) {
        g.picture.reset();
        const Rectangle lb = computeDeviceBounds(o, Homography(), false);
        if (lb.isEmpty() || lb.width * s * lb.height * s > kMaxMovingPixels) return false;
        // Counted before drawing: a change made while drawing draws it again.
        const uint64_t version = o.descendantChanges_;
        g.picture = std::make_shared<FlatPicture>(drawFlat(o, lb, s, ColorTransform(), false, st, true));
        g.picture->version = version;
        kept = g.picture.get();
    }
    // Device to picture: the object's local space from the device, then the
    // picture's place in it.
    Matrix deviceToPicture = m.inverted();
    deviceToPicture.concat(Matrix(kept->scale, 0, 0, kept->scale, -kept->bounds.x * kept->scale,
                                  -kept->bounds.y * kept->scale));
    cairo_t* cr = st.cr;
    CairoSavedState saved(cr);
    cairo_identity_matrix(cr);
    // The picture turned onto a buffer of the area by the display's own warp
    // (pixman's general resampling of a turned picture costs several times
    // as much), then laid through the mask.
    const int aw = int(area.width), ah = int(area.height);
    cairo_surface_t* picture = kept->surface.get();
    const Rectangle pictureRect{0, 0, double(cairo_image_surface_get_width(picture)),
                                double(cairo_image_surface_get_height(picture))};
    const Homography pictureToArea =
        shifted(Homography::fromMatrix(deviceToPicture.inverted()), -area.x, -area.y);
    const bool smooth = st.quality != StageQuality::Low;
    // Through the mask's buffer, also for a mask a clip could stand for:
    // cairo lays a picture through a clip that is not pixel aligned by way
    // of a clip mask of its own, cleared every time.
    CairoSurfacePtr mask(renderMask(*o.mask_, o.cacheAsBitmap() && o.mask_->cacheAsBitmap(), area, st));
    // Where the clip is pixel rectangles on the image being drawn (nearly
    // always), the picture is turned and laid through the mask in one pass,
    // row by row: the same pixels as turning it onto a buffer of the area
    // first, without the buffer, and only where the mask shows it (a face
    // folded under hides most of its picture).
    cairo_rectangle_list_t* rects = cairo_get_group_target(cr) == st.surface &&
                                            cairo_surface_get_type(st.surface) == CAIRO_SURFACE_TYPE_IMAGE &&
                                            cairo_image_surface_get_format(st.surface) == CAIRO_FORMAT_ARGB32 &&
                                            cairo_get_operator(cr) == CAIRO_OPERATOR_OVER
                                        ? cairo_copy_clip_rectangle_list(cr)
                                        : nullptr;
    if (rects && rects->status == CAIRO_STATUS_SUCCESS) {
        const int ax = int(area.x), ay = int(area.y);
        for (int i = 0; i < rects->num_rectangles; ++i) {
            const auto& r = rects->rectangles[i];
            Rectangle part = area.intersection({r.x, r.y, r.width, r.height});
            if (part.isEmpty()) continue;
            part.offset(-area.x, -area.y);
            drawSurfaceWarpedThroughMask(st.surface, ax, ay, part, picture, pictureRect, pictureToArea, mask.get(),
                                         smooth);
        }
        cairo_rectangle_list_destroy(rects);
    } else {
        if (rects) cairo_rectangle_list_destroy(rects);
        CairoSurfacePtr turned(scratch_->surface(aw, ah));
        drawSurfaceWarped(turned.get(), {0, 0, double(aw), double(ah)}, picture, pictureRect, pictureToArea, 1,
                          smooth);
        cairo_surface_mark_dirty(turned.get());
        cairo_set_source_surface(cr, turned.get(), area.x, area.y);
        cairo_mask_surface(cr, mask.get(), area.x, area.y);
    }
    // Where it stops it is drawn as ever: the next render draws this area again.
    Rectangle again = area;
    again.offset(st.stageOffset.x, st.stageOffset.y);
    st.stage->invalidateRect(again);
    return true;
}

bool Renderer::addMaskOutline(const DisplayObject& mask, bool alphaMask, State& st) {
    const auto* shape = dynamic_cast<const Shape*>(&mask);
    if (alphaMask || !shape || !mask.filters_.empty() || mask.mask_ || mask.scrollRect() ||
        mask.blendMode() != BlendMode::Normal)
        return false;
    const Homography toDev = displaymath::relative(mask, st.space).then(st.spaceToDev);
    if (!toDev.isAffine()) return false;
    const Matrix m = affineOf(toDev);
    if (!invertible(m)) return false;
    cairo_t* cr = st.cr;
    const cairo_matrix_t cm = {m.a, m.b, m.c, m.d, m.tx, m.ty};
    cairo_set_matrix(cr, &cm);
    const bool added = shape->graphics().addMaskOutline(cr);
    cairo_identity_matrix(cr);
    if (added) cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    return added;
}

bool Renderer::clipToMask(const DisplayObject& mask, bool alphaMask, const Rectangle& area, State& st) {
    if (!addMaskOutline(mask, alphaMask, st)) return false;
    cairo_t* cr = st.cr;
    cairo_clip(cr);
    cairo_rectangle(cr, area.x, area.y, area.width, area.height);
    cairo_clip(cr);
    return true;
}

cairo_surface_t* Renderer::renderMask(const DisplayObject& mask, bool alphaMask, const Rectangle& area, State& st) {
    State sub = st.offscreen(int(area.width), int(area.height), scratch_.get());
    cairo_surface_t* ms = sub.surface;
    cairo_t* mcr = sub.cr;
    sub.spaceToDev = shifted(st.spaceToDev, -area.x, -area.y);
    sub.maskMode = !alphaMask;
    sub.record = false;
    sub.rootKind = RootKind::Mask;
    Homography toDev = displaymath::relative(mask, st.space).then(sub.spaceToDev);
    drawNode(mask, toDev, ColorTransform(), sub, true);
    cairo_destroy(mcr);
    cairo_surface_flush(ms);
    return ms;
}

bool Renderer::drawOntoClearTarget(const DisplayObject& o, const Homography& toDev, const ColorTransform& ct,
                                   const Rectangle& area, State& st) {
    if (st.maskMode || st.occluders || !o.mask_ || !o.filters_.empty() || o.blendMode() != BlendMode::Normal ||
        !ct.isIdentity() || cairo_surface_get_type(st.surface) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(st.surface) != CAIRO_FORMAT_ARGB32 || cairo_get_group_target(st.cr) != st.surface)
        return false;
    const int tw = cairo_image_surface_get_width(st.surface), th = cairo_image_surface_get_height(st.surface);
    if (area.x < 0 || area.y < 0 || area.right() > tw || area.bottom() > th) return false;
    cairo_t* cr = st.cr;
    CairoSavedState saved(cr);
    cairo_identity_matrix(cr);
    // Only where the clip lets the whole area through, as it would the
    // buffer laid there.
    cairo_rectangle_list_t* rects = cairo_copy_clip_rectangle_list(cr);
    bool open = rects->status == CAIRO_STATUS_SUCCESS && rects->num_rectangles == 1;
    if (open) {
        const auto& r = rects->rectangles[0];
        open = Rectangle(r.x, r.y, r.width, r.height).containsRect(area);
    }
    cairo_rectangle_list_destroy(rects);
    const bool alphaMask = o.cacheAsBitmap() && o.mask_->cacheAsBitmap();
    if (!open || !addMaskOutline(*o.mask_, alphaMask, st)) return false;
    const std::optional<Rectangle> outline = pathRectangle(cr);
    cairo_new_path(cr);
    if (!outline) return false;
    // The pixels wholly inside the outline keep all of themselves: only the
    // rest of the area is cut to it afterwards.
    const double ix0 = std::ceil(outline->x), iy0 = std::ceil(outline->y), ix1 = std::floor(outline->right()),
                 iy1 = std::floor(outline->bottom());
    std::vector<Rectangle> edges;
    if (ix0 < ix1 && iy0 < iy1)
        displaymath::appendWithout(area, Rectangle(ix0, iy0, ix1 - ix0, iy1 - iy0), edges);
    else
        edges.push_back(area);
    // The buffer the group would be drawn into is the surface's own pixels
    // of the area, clear as a new buffer is: drawn the same way, through the
    // same transforms, they come out the same.
    const int w = int(area.width), h = int(area.height), stride = cairo_image_surface_get_stride(st.surface);
    cairo_surface_flush(st.surface);
    uint8_t* pixels = cairo_image_surface_get_data(st.surface) + size_t(area.y) * stride + size_t(area.x) * 4;
    State sub = st;
    sub.surface = cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, w, h, stride);
    CairoSurfacePtr here(sub.surface);
    CairoContextPtr hereContext(cairo_create(sub.surface));
    sub.cr = hereContext.get();
    setQuality(sub.cr, st.quality);
    sub.clip = {0, 0, double(w), double(h)};
    sub.regions = nullptr;
    sub.placeAt(st, area);
    sub.clearTarget = true;
    drawPlain(o, affineOf(shifted(toDev, -area.x, -area.y)), ColorTransform(), sub, false);
    hereContext.reset();
    cairo_surface_flush(sub.surface);
    here.reset();
    cairo_surface_mark_dirty(st.surface);
    // Laid through the outline onto clear pixels, each keeps the share of it
    // the outline covers, and what lies outside goes.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    for (const auto& edge : edges) {
        if (edge.isEmpty()) continue;
        CairoSavedState limited(cr);
        cairo_rectangle(cr, edge.x, edge.y, edge.width, edge.height);
        cairo_clip(cr);
        addMaskOutline(*o.mask_, alphaMask, st);
        cairo_fill(cr);
    }
    st.clearTarget = false;
    return true;
}

}  // namespace platform
