#include "platform/display/Renderer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "platform/display/CairoGuards.h"
#include "platform/display/DisplayMath.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/PixelOps.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"

namespace platform {

namespace {

constexpr int kMaxOffscreen = 8192;

using displaymath::accumulate;
using displaymath::hasExtent;
using pixelops::operatorOf;

Matrix affineOf(const Homography& h) { return Matrix(h.m[0], h.m[3], h.m[1], h.m[4], h.m[2], h.m[5]); }

Homography shifted(const Homography& h, double dx, double dy) {
    Homography t;
    t.m = {1, 0, dx, 0, 1, dy, 0, 0, 1};
    return h.then(t);
}

std::array<int, 4> filterMargins(const FilterList& filters) {
    std::array<int, 4> m{0, 0, 0, 0};
    for (auto& f : filters) {
        auto fm = f->margins();
        for (int i = 0; i < 4; ++i) m[i] += fm[i];
    }
    return m;
}

void setQuality(cairo_t* cr, StageQuality q) {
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

double deviceScaleOf(const Matrix& m) {
    return std::sqrt(std::abs(m.determinant()));
}

}  // namespace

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

    // Whether it serves for `wanted` resolution: a little coarser or up to
    // half again finer is kept.
    bool fits(uint64_t v, const Rectangle& b, double wanted, const ColorTransform& ct, StageQuality q,
              bool mask) const {
        return v == version && b == bounds && scale >= wanted * 0.9 && scale <= wanted * 1.5 &&
               ct == colorTransform && drawsAlike(q, quality) && mask == maskMode;
    }
};

// A masked group's subtree drawn upright in its own space, kept while the
// group only moves or turns from frame to frame and nothing below it changes
// (a turning page's face): such a frame resamples the picture through the
// mask instead of drawing the subtree again. Where it stops it is drawn as
// ever.
struct MovingGroup {
    std::array<double, 9> lastToDev{};  // the transform of its last draw
    std::shared_ptr<FlatPicture> picture;
    uint64_t lastRender = 0;  // the stage render that last drew it
};

// The pixels of the offscreen buffers that groups and masks draw into,
// kept for the next ones: a frame of a page turn draws a few of them, and
// fresh buffers of that size come from the system one page fault at a time.
// A surface made here gives its pixels back when cairo lets it go; they are
// cleared before they serve again, so a surface is as clear as a new one.
class ScratchBuffers : public std::enable_shared_from_this<ScratchBuffers> {
public:
    // The masked groups drawn lately, by their objects' creation serials,
    // and the count of stage renders.
    std::unordered_map<uint64_t, MovingGroup> movingGroups;
    uint64_t renders = 1;

    // After a stage render: forgets the groups not drawn for a while.
    void endRender() {
        ++renders;
        for (auto it = movingGroups.begin(); it != movingGroups.end();)
            it = renders - it->second.lastRender > kForgetGroupsAfter ? movingGroups.erase(it) : std::next(it);
    }

    cairo_surface_t* surface(int w, int h) {
        const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, w);
        const size_t bytes = size_t(stride) * size_t(std::max(h, 1));
        if (stride <= 0 || bytes > kMaxKeptBytes) return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        Buffer buffer;
        auto best = spare_.end();
        for (auto it = spare_.begin(); it != spare_.end(); ++it)
            if (it->capacity >= bytes && (best == spare_.end() || it->capacity < best->capacity)) best = it;
        if (best != spare_.end()) {
            buffer = std::move(*best);
            spare_.erase(best);
            keptBytes_ -= buffer.capacity;
            std::memset(buffer.pixels.get(), 0, bytes);
        } else {
            // Rounded up, so that a buffer a few pixels larger (the next
            // frame's, one pixel wider and one lower) finds it fits.
            const size_t capacity = std::min(roundedUp(bytes), kMaxKeptBytes);
            buffer.pixels.reset(static_cast<uint8_t*>(std::calloc(capacity, 1)));
            if (!buffer.pixels) return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
            buffer.capacity = capacity;
        }
        uint8_t* data = buffer.pixels.get();
        cairo_surface_t* s = cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, w, h, stride);
        auto* loan = new Loan{shared_from_this(), std::move(buffer)};
        if (cairo_surface_set_user_data(s, &kLoanKey, loan, &Loan::giveBack) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(s);
            delete loan;
            return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        }
        return s;
    }

private:
    struct FreePixels {
        void operator()(uint8_t* p) const { std::free(p); }
    };
    struct Buffer {
        std::unique_ptr<uint8_t, FreePixels> pixels;
        size_t capacity = 0;
    };
    // Held by a surface's user data until cairo finishes the surface.
    struct Loan {
        std::shared_ptr<ScratchBuffers> owner;
        Buffer buffer;
        static void giveBack(void* p) {
            std::unique_ptr<Loan> loan(static_cast<Loan*>(p));
            loan->owner->keep(std::move(loan->buffer));
        }
    };
    static constexpr size_t kMaxKeptBytes = size_t(48) << 20;
    static constexpr size_t kMaxKept = 8;
    static constexpr uint64_t kForgetGroupsAfter = 60;
    static inline const cairo_user_data_key_t kLoanKey{};

    // Whole steps of a sixteenth of the size's power of two, at least 64 KiB.
    static size_t roundedUp(size_t bytes) {
        const size_t step = std::max(size_t(64) << 10, std::bit_floor(bytes) / 16);
        return (bytes + step - 1) / step * step;
    }

    void keep(Buffer buffer) {
        if (spare_.size() >= kMaxKept || keptBytes_ + buffer.capacity > kMaxKeptBytes) return;
        keptBytes_ += buffer.capacity;
        spare_.push_back(std::move(buffer));
    }

    std::vector<Buffer> spare_;
    size_t keptBytes_ = 0;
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

    // A copy that draws into a new, clear w x h offscreen surface (the whole
    // surface its clip); from `scratch` when given (see ScratchBuffers). The
    // caller sets where its space lands and destroys the returned cr and
    // surface.
    State offscreen(int w, int h, ScratchBuffers* scratch = nullptr) const {
        State sub = *this;
        sub.surface = scratch ? scratch->surface(w, h) : cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        sub.cr = cairo_create(sub.surface);
        setQuality(sub.cr, quality);
        sub.clip = {0, 0, double(w), double(h)};
        sub.regions = nullptr;
        return sub;
    }
};

// Asked of every object of every frame: kept inline.
inline bool Renderer::outsideDamage(const Rectangle& b, const State& st) {
    if (!overlaps(b, st.clip)) return true;
    // One region is the clip itself.
    if (!st.regions || st.regions->size() == 1) return false;
    for (auto& r : *st.regions)
        if (overlaps(r, b)) return false;
    return true;
}

Renderer::Renderer() : scratch_(std::make_shared<ScratchBuffers>()) {}

Renderer::~Renderer() = default;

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

// --- drawing

void Renderer::renderStage(Stage& stage, cairo_surface_t* surface, const std::vector<Rectangle>& regions) {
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
    uint32_t c = stage.color();
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);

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
    drawChildren(stage, nullptr, ColorTransform(), st);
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
        if (st.recordSlow) {
            target.lastDeviceBounds_ = stageBounds(o);
        } else {
            Rectangle sb = b.intersection(st.scrollClip);
            if (sb.isEmpty()) sb = Rectangle();
            sb.offset(st.stageOffset.x, st.stageOffset.y);
            target.lastDeviceBounds_ = sb;
        }
    }
    if (outsideDamage(b, st)) return b;
    ColorTransform ct = parentCt;
    if (ownEffects) {
        ct = o.colorTransform();
        ct.concat(parentCt);
    }
    if (!st.maskMode && ct.alphaMultiplier <= 0 && ct.alphaOffset <= 0 && o.blendMode() != BlendMode::Erase) return b;
    if (!toDev.isAffine()) {
        draw3D(o, toDev, ct, b, st);
        return b;
    }
    if (o.flatPicture_) o.flatPicture_.reset();  // no longer turned
    bool group = ownEffects && (!o.filters_.empty() || o.mask_ || o.blendMode() != BlendMode::Normal);
    if (group)
        drawGroup(o, toDev, ct, b, st, isRoot);
    else
        drawPlain(o, affineOf(toDev), ct, st, !ownEffects);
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
            RenderContext ctx;
            ctx.quality = st.quality;
            ctx.maskMode = st.maskMode;
            ctx.colorTransform = st.maskMode ? ColorTransform() : ct;
            ctx.deviceScale = deviceScaleOf(m);
            // Not inside a 3-D object's flat picture, which is kept as a whole.
            ctx.keepScaledBitmaps = st.keepScaledBitmaps;
            ctx.deviceOrigin = st.stageOffset;
            if (st.maskMode || o.appliesColorTransform() || ct.isIdentity()) {
                o.drawContent(cr, ctx);
            } else if (ct.isAlphaOnly()) {
                ctx.colorTransform = ColorTransform();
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
    if (drawMovingGroup(o, toDev, ct, area, st)) return;
    int w = int(area.width), h = int(area.height);
    State sub = st.offscreen(w, h, scratch_.get());
    CairoSurfacePtr group(sub.surface);
    cairo_surface_t* gs = group.get();
    CairoContextPtr groupContext(sub.cr);
    sub.spaceToDev = shifted(st.spaceToDev, -area.x, -area.y);
    sub.stageOffset = {st.stageOffset.x + area.x, st.stageOffset.y + area.y};
    sub.scrollClip.offset(-area.x, -area.y);
    sub.rootKind = RootKind::None;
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
    if (ms || (clipped && alpha < 1)) {
        if (alpha < 1) {
            ColorTransform a;
            a.alphaMultiplier = alpha;
            pixelops::applyColorTransform(gs, a);
        }
        cairo_set_source_surface(cr, gs, area.x, area.y);
        if (ms)
            cairo_mask_surface(cr, ms, area.x, area.y);
        else
            cairo_paint(cr);
    } else {
        cairo_set_source_surface(cr, gs, area.x, area.y);
        cairo_paint_with_alpha(cr, alpha);
    }
}

namespace {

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

}  // namespace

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
    cairo_pattern_t* p = cairo_pattern_create_for_surface(kept->surface.get());
    const cairo_matrix_t pm = {deviceToPicture.a, deviceToPicture.b, deviceToPicture.c,
                               deviceToPicture.d, deviceToPicture.tx, deviceToPicture.ty};
    cairo_pattern_set_matrix(p, &pm);
    cairo_pattern_set_extend(p, CAIRO_EXTEND_NONE);
    cairo_pattern_set_filter(p, st.quality == StageQuality::Low ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
    cairo_set_source(cr, p);
    // Through the mask's buffer, also for a mask a clip could stand for:
    // cairo paints a resampled picture through a clip that is not pixel
    // aligned by way of a clip mask of its own, cleared every time.
    CairoSurfacePtr mask(renderMask(*o.mask_, o.cacheAsBitmap() && o.mask_->cacheAsBitmap(), area, st));
    cairo_mask_surface(cr, mask.get(), area.x, area.y);
    cairo_pattern_destroy(p);
    // Where it stops it is drawn as ever: the next render draws this area again.
    Rectangle again = area;
    again.offset(st.stageOffset.x, st.stageOffset.y);
    st.stage->invalidateRect(again);
    return true;
}

bool Renderer::clipToMask(const DisplayObject& mask, bool alphaMask, const Rectangle& area, State& st) {
    const auto* shape = dynamic_cast<const Shape*>(&mask);
    if (alphaMask || !shape || !mask.filters_.empty() || mask.mask_ || mask.scrollRect() ||
        mask.blendMode() != BlendMode::Normal)
        return false;
    const Homography toDev = displaymath::relative(mask, st.space).then(st.spaceToDev);
    if (!toDev.isAffine()) return false;
    const Matrix m = affineOf(toDev);
    const double det = m.determinant();
    if (!std::isfinite(det) || std::abs(det) < 1e-12 || !std::isfinite(m.tx) || !std::isfinite(m.ty)) return false;
    cairo_t* cr = st.cr;
    const cairo_matrix_t cm = {m.a, m.b, m.c, m.d, m.tx, m.ty};
    cairo_set_matrix(cr, &cm);
    if (!shape->graphics().addMaskOutline(cr)) {
        cairo_identity_matrix(cr);
        return false;
    }
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    cairo_identity_matrix(cr);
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

void Renderer::draw3D(const DisplayObject& o, const Homography& toDev, const ColorTransform& ct,
                      const Rectangle& bounds, State& st) {
    Rectangle lb = deviceBounds(o, Homography(), true);
    if (lb.isEmpty()) return;
    // Resolution of the flat picture: the projection's scale at the centre.
    Point c(lb.x + lb.width / 2, lb.y + lb.height / 2);
    Point p0 = toDev.apply(c), px = toDev.apply({c.x + 1, c.y}), py = toDev.apply({c.x, c.y + 1});
    double s = std::max(Point::distance(p0, px), Point::distance(p0, py));
    if (!std::isfinite(s)) return;
    s = std::clamp(s, 0.05, 4.0);
    s = std::min(s, double(kMaxOffscreen) / std::max(lb.width, lb.height));
    bool group = !o.filters_.empty() || o.mask_ || o.blendMode() != BlendMode::Normal;
    // A turn changes only the object's own transform: its picture is kept
    // while nothing below it changes and the wanted resolution stays near.
    bool keep = !group && !o.scrollRect() && !hasExtent(o.contentBounds(true));
    FlatPicture* kept = o.flatPicture_.get();
    if (!keep || !kept || !kept->fits(o.descendantChanges_, lb, s, ct, st.quality, st.maskMode)) {
        // Counted before drawing: a change made while drawing draws it again.
        const uint64_t version = o.descendantChanges_;
        o.flatPicture_ = std::make_shared<FlatPicture>(drawFlat(o, lb, s, ct, group, st));
        o.flatPicture_->version = version;
        kept = o.flatPicture_.get();
    }
    cairo_surface_t* off = kept->surface.get();
    int w = cairo_image_surface_get_width(off), h = cairo_image_surface_get_height(off);
    Matrix localToOff(kept->scale, 0, 0, kept->scale, -lb.x * kept->scale, -lb.y * kept->scale);
    std::shared_ptr<FlatPicture> hold = o.flatPicture_;
    if (!keep) o.flatPicture_.reset();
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
