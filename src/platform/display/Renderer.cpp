#include "platform/display/Renderer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/CairoGuards.h"
#include "platform/display/DisplayMath.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/PixelOps.h"
#include "platform/display/RendererState.h"
#include "platform/display/Stage.h"

namespace platform {

using namespace rendering;

namespace {

using displaymath::hasExtent;

// A bitmap paints itself with the alpha of a transform that only fades it
// (Bitmap::drawContent): the same pixels as the group that would otherwise
// be painted with that alpha, without drawing the group (a lifted photo
// following the finger at half alpha).
bool paintsItsOwnFade(const DisplayObject& o, const ColorTransform& ct) {
    return ct.isAlphaOnly() && dynamic_cast<const Bitmap*>(&o) != nullptr;
}

double deviceScaleOf(const Matrix& m) {
    return std::sqrt(std::abs(m.determinant()));
}

// The group of a faded object's own drawing covers no more than that drawing
// (a faded graphic dragged across a larger damaged area).
void clipToFadedContent(const DisplayObject& o, const Matrix& m, cairo_t* cr) {
    const Rectangle reach = m.transformRect(o.contentBounds(true)).roundedOut();
    const cairo_matrix_t cm = {m.a, m.b, m.c, m.d, m.tx, m.ty};
    cairo_identity_matrix(cr);
    cairo_rectangle(cr, reach.x - 1, reach.y - 1, reach.width + 2, reach.height + 2);
    cairo_set_matrix(cr, &cm);
    cairo_clip(cr);
}

}  // namespace

Renderer::Renderer() : scratch_(std::make_shared<ScratchBuffers>()) {}

// The kept groups' pictures are loans of the scratch buffers that hold them:
// let them go first, or the buffers would keep themselves.
Renderer::~Renderer() { scratch_->movingGroups.clear(); }

// --- drawing

void Renderer::renderStage(Stage& stage, cairo_surface_t* surface, const std::vector<Rectangle>& regions,
                           const std::vector<std::shared_ptr<DisplayObject>>& turned) {
    if (regions.empty()) return;
    CairoContextPtr context(cairo_create(surface));
    cairo_t* cr = context.get();
    setQuality(cr, stage.quality());
    Rectangle extents;
    for (auto& r : regions) {
        cairo_rectangle(cr, r.x, r.y, r.width, r.height);
        extents = extents.unionWith(r);
    }
    cairo_clip(cr);

    State st;
    st.cr = cr;
    st.surface = surface;
    st.clip = extents;
    st.regions = &regions;
    st.quality = stage.quality();
    st.space = &stage;
    st.record = true;
    st.keepScaledBitmaps = stage.keepsScaledBitmaps();
    st.stage = &stage;
    std::vector<Occluder> occluders;
    if (!turned.empty()) {
        st.occluders = &occluders;
        findOccluders(turned, st);
        if (occluders.empty()) st.occluders = nullptr;
    }
    // The stage's colour, but for what the turned objects found cover.
    uint32_t c = stage.color();
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0);
    if (st.occluders) {
        for (const auto& part : shownParts(extents.roundedOut(), st))
            cairo_rectangle(cr, part.x, part.y, part.width, part.height);
        cairo_fill(cr);
    } else {
        cairo_paint(cr);
    }
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    drawChildren(stage, nullptr, ColorTransform(), st);
    st.occluders = nullptr;
    const DisplayObject& overlay = *stage.overlayPtr();
    if (!overlay.maskOwner_)
        drawNode(overlay, overlay.is3D() ? displaymath::toTop(overlay) : parentTransformOf(overlay), ColorTransform(),
                 st);
    context.reset();
    cairo_surface_flush(surface);
    scratch_->endRender();
}

void Renderer::renderSubtree(const DisplayObject& source, cairo_t* cr, cairo_surface_t* surface,
                             const Matrix& matrix, const ColorTransform& ct, const Rectangle& clip,
                             StageQuality quality) {
    State st;
    st.cr = cr;
    st.surface = surface;
    st.clip = clip;
    st.quality = quality;
    st.space = &source;
    st.spaceToDev = Homography::fromMatrix(matrix);
    st.rootKind = RootKind::Subtree;
    setQuality(cr, quality);
    drawNode(source, st.spaceToDev, ct, st, true);
}

Rectangle Renderer::drawNode(const DisplayObject& o, const Homography& toDev, const ColorTransform& parentCt,
                             State& st, bool isRoot) {
    RootKind kind = isRoot ? st.rootKind : RootKind::None;
    if (kind == RootKind::None) {
        if (!o.visible() || o.maskOwner_) return {};
    }
    bool ownEffects = kind != RootKind::Subtree;
    // Most objects of a damaged frame lie outside the damage: find that out
    // first, before working out how they would be drawn.
    Rectangle b = deviceBounds(o, toDev, ownEffects);
    if (st.record && kind == RootKind::None) {
        auto& target = const_cast<DisplayObject&>(o);
        const bool hollow = hasExtent(o.contentHollow());
        if (st.recordSlow) {
            target.lastDeviceBounds_ = stageBounds(o);
            target.lastDeviceHollow_ =
                hollow ? stageHollow(o, displaymath::toTop(o), target.lastDeviceBounds_) : Rectangle();
        } else {
            Rectangle sb = b.intersection(st.scrollClip);
            if (sb.isEmpty()) sb = Rectangle();
            sb.offset(st.stageOffset.x, st.stageOffset.y);
            target.lastDeviceBounds_ = sb;
            target.lastDeviceHollow_ =
                hollow ? stageHollow(o, shifted(toDev, st.stageOffset.x, st.stageOffset.y), sb) : Rectangle();
        }
    }
    if (outsideDamage(b, st)) return b;
    ColorTransform ct = parentCt;
    if (ownEffects) {
        ct = o.colorTransform();
        ct.concat(parentCt);
    }
    if (!st.maskMode && ct.alphaMultiplier <= 0 && ct.alphaOffset <= 0 && o.blendMode() != BlendMode::Erase) return b;
    // A flat transform that folds the object onto a line (a page turned
    // exactly edge-on) shows nothing of it or below it; handed to cairo it
    // would put the context in its error state, and nothing drawn after it
    // in the frame would show (a header wiped where a turn passed).
    if (toDev.isAffine() && !invertible(affineOf(toDev))) return b;
    const auto draw = [&] {
        if (!toDev.isAffine()) {
            draw3D(o, toDev, ct, b, st);
            return;
        }
        if (o.flatPicture_) o.flatPicture_.reset();  // no longer turned
        bool group = ownEffects && (!o.filters_.empty() || o.mask_ || o.blendMode() != BlendMode::Normal);
        if (group)
            drawGroup(o, toDev, ct, b, st, isRoot);
        else
            drawPlain(o, affineOf(toDev), ct, st, !ownEffects);
    };
    if (st.occluders && !st.pastOccluders) {
        // What a turned object drawn later covers is not drawn (an opened
        // card's inside under the face turning over it).
        Rectangle area = b.intersection(st.clip).roundedOut();
        // A masked group draws nothing outside its mask's bounds (see drawGroup).
        if (o.mask_ && o.filters_.empty() && ownEffects) {
            const Homography maskToDev = displaymath::relative(*o.mask_, st.space).then(st.spaceToDev);
            area = area.intersection(deviceBounds(*o.mask_, maskToDev, true)).roundedOut();
        }
        const Rectangle shows = uncovered(o, area, st);
        if (shows.isEmpty()) return b;
        if (!(shows == area)) {
            CairoSavedState saved(st.cr);
            cairo_identity_matrix(st.cr);
            cairo_rectangle(st.cr, shows.x, shows.y, shows.width, shows.height);
            cairo_clip(st.cr);
            const Rectangle savedClip = st.clip;
            st.clip = shows;
            st.pastOccluders = true;
            draw();
            st.pastOccluders = false;
            st.clip = savedClip;
            return b;
        }
    }
    draw();
    return b;
}

// Most children of a damaged frame lie outside the damage. Where the
// children's places are known from the last frame (see ChildBoxes) those are
// passed over without reading them. Only passes that record where objects
// land use the boxes: skipping a child leaves its recorded place as it was,
// which is right only when that place was recorded the same way.
void Renderer::drawChildren(const DisplayObjectContainer& c, const Homography* parent, const ColorTransform& ct,
                            State& st) {
    const auto& children = c.children();
    if (children.empty()) return;  // most sprites only draw
    ChildBoxes* boxes = nullptr;
    if (st.record && !st.recordSlow) {
        boxes = &c.childBoxes_;
        boxes->begin(parent ? parent->m : Homography().m, st.stageOffset, children.size());
    }
    for (size_t i = 0; i < children.size(); ++i) {
        const DisplayObject& child = *children[i];
        if (boxes) {
            const Rectangle* known = boxes->box(i, &child);
            if (known && outsideDamage(*known, st)) continue;
        }
        Rectangle b;
        bool flat = !child.is3D();
        if (!child.maskOwner_ && child.visible()) {
            Homography h;
            if (!flat)
                h = parent ? displaymath::relative(child, st.space).then(st.spaceToDev) : displaymath::toTop(child);
            else
                h = parent ? parentTransformOf(child).then(*parent) : parentTransformOf(child);
            b = drawNode(child, h, ct, st);
        }
        if (boxes) boxes->store(i, &child, b, flat);
    }
    if (boxes) boxes->end();
}

void Renderer::drawPlain(const DisplayObject& o, const Matrix& m, const ColorTransform& ct, State& st,
                         bool skipOwnEffects) {
    cairo_t* cr = st.cr;
    CairoSavedState saved(cr);
    cairo_matrix_t cm = {m.a, m.b, m.c, m.d, m.tx, m.ty};
    cairo_set_matrix(cr, &cm);
    Rectangle savedClip = st.clip;
    Rectangle savedScrollClip = st.scrollClip;
    if (!skipOwnEffects) {
        if (auto& sr = o.scrollRect()) {
            cairo_rectangle(cr, sr->x, sr->y, sr->width, sr->height);
            cairo_clip(cr);
            Rectangle visible = m.transformRect(*sr).roundedOut();
            st.clip = st.clip.intersection(visible);
            visible.inflate(1, 1);
            st.scrollClip = st.scrollClip.intersection(visible);
        }
    }
    if (!st.clip.isEmpty()) {
        Rectangle own = o.contentBounds(true);
        if (hasExtent(own)) {
            // Drawn before the turned objects of the frame that will cover it
            // with opaque pixels (the stage's backdrop, or the container a
            // card turns in): not drawn where they will.
            std::vector<Rectangle> parts;
            bool whole = true;
            if (st.occluders) {
                Rectangle reach = m.transformRect(own).roundedOut();
                reach.inflate(1, 1);
                reach = reach.intersection(st.clip.roundedOut());
                if (!reach.isEmpty()) {
                    parts = shownParts(reach, st);
                    whole = parts.size() == 1 && parts[0] == reach;
                }
            }
            if (whole) {
                drawOwnContent(o, m, ct, st);
            } else {
                // Through one rectangle at a time: cairo rounds an edge's
                // coverage alike through any one rectangle, not through
                // several at once. A bitmap is drawn once, through the one
                // around them all (it keeps track of where it was drawn
                // last, also when nothing of it shows).
                std::vector<Rectangle> one;
                if (parts.size() > 1 && dynamic_cast<const Bitmap*>(&o)) {
                    Rectangle around = parts[0];
                    for (const auto& part : parts) around = around.unionWith(part);
                    one.push_back(around);
                } else if (parts.empty()) {
                    one.push_back({});
                }
                for (const auto& part : one.empty() ? parts : one) {
                    CairoSavedState limited(cr);
                    cairo_identity_matrix(cr);
                    cairo_rectangle(cr, part.x, part.y, part.width, part.height);
                    cairo_clip(cr);
                    cairo_set_matrix(cr, &cm);
                    drawOwnContent(o, m, ct, st);
                }
                // The children stay within a faded drawing's reach, as when
                // it is drawn whole.
                if (!st.maskMode && !o.appliesColorTransform() && !ct.isIdentity() && ct.isAlphaOnly())
                    clipToFadedContent(o, m, cr);
            }
            cairo_new_path(cr);
        }
        if (o.isContainer()) {
            Homography parent = Homography::fromMatrix(m);
            drawChildren(static_cast<const DisplayObjectContainer&>(o), &parent, ct, st);
        }
    }
    st.clip = savedClip;
    st.scrollClip = savedScrollClip;
}

void Renderer::drawOwnContent(const DisplayObject& o, const Matrix& m, const ColorTransform& ct, State& st) {
    cairo_t* cr = st.cr;
    st.clearTarget = false;
    RenderContext ctx;
    ctx.quality = st.quality;
    ctx.maskMode = st.maskMode;
    ctx.colorTransform = st.maskMode ? ColorTransform() : ct;
    ctx.deviceScale = deviceScaleOf(m);
    // Not inside a 3-D object's flat picture, which is kept as a whole.
    ctx.keepScaledBitmaps = st.keepScaledBitmaps;
    ctx.deviceOrigin = st.stageOffset;
    if (st.maskMode || o.appliesColorTransform() || ct.isIdentity() || paintsItsOwnFade(o, ct)) {
        o.drawContent(cr, ctx);
    } else if (ct.isAlphaOnly()) {
        ctx.colorTransform = ColorTransform();
        clipToFadedContent(o, m, cr);
        cairo_push_group(cr);
        o.drawContent(cr, ctx);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, std::clamp(ct.alphaMultiplier, 0.0, 1.0));
    } else {
        ctx.colorTransform = ColorTransform();
        cairo_push_group(cr);
        o.drawContent(cr, ctx);
        pixelops::paintGroupRecoloured(cr, ct);
    }
}

}  // namespace platform
