#include "platform/display/Renderer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <unordered_map>

#ifdef __linux__
#include <sys/mman.h>
#endif

#include "platform/display/Bitmap.h"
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

    // With `parts` (whole pixels inside the surface), only those are
    // cleared: the caller draws and reads nothing else of it (none, when
    // it clears what it uses itself).
    cairo_surface_t* surface(int w, int h, const std::vector<Rectangle>* parts = nullptr) {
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
            if (!parts) std::memset(buffer.pixels.get(), 0, bytes);
        } else {
            // Rounded up, so that a buffer a few pixels larger (the next
            // frame's, one pixel wider and one lower) finds it fits.
            size_t capacity = std::min(roundedUp(bytes), kMaxKeptBytes);
            buffer.pixels.reset(fresh(capacity, parts ? 0 : bytes));
            if (!buffer.pixels) return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
            buffer.capacity = capacity;
        }
        if (parts)
            for (const auto& part : *parts) {
                const int x0 = std::clamp(int(part.x), 0, w), x1 = std::clamp(int(part.right()), 0, w);
                const int y0 = std::clamp(int(part.y), 0, h), y1 = std::clamp(int(part.bottom()), 0, h);
                for (int y = y0; x1 > x0 && y < y1; ++y)
                    std::memset(buffer.pixels.get() + size_t(y) * size_t(stride) + size_t(x0) * 4, 0,
                                size_t(x1 - x0) * 4);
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

    // New pixels for `capacity` bytes (it may grow), the first `clear` of
    // them cleared. A buffer of a few megabytes (a card face's picture, the
    // group of a page) asks the system for pages of 2 MiB where it has them:
    // fetched one small page at a time, the first frame that draws it
    // spends more on taking its pages than on drawing.
    static uint8_t* fresh(size_t& capacity, size_t clear) {
#ifdef __linux__
        constexpr size_t kLargePage = size_t(2) << 20;
        if (capacity >= kLargePage) {
            const size_t large = (capacity + kLargePage - 1) / kLargePage * kLargePage;
            if (void* p = std::aligned_alloc(kLargePage, large)) {
                madvise(p, large, MADV_HUGEPAGE);
                capacity = large;
                if (clear) std::memset(p, 0, clear);
                return static_cast<uint8_t*>(p);
            }
        }
#endif
        (void)clear;
        return static_cast<uint8_t*>(std::calloc(capacity, 1));
    }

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
        setQuality(sub.cr, quality);
        sub.clip = {0, 0, double(w), double(h)};
        sub.regions = nullptr;
        sub.occluders = nullptr;
        sub.clearTarget = false;
        return sub;
    }

    // A state drawing for `parent` into pixels that land on `area` of its
    // surface (a group's buffer, the surface's own pixels of the area).
    void placeAt(const State& parent, const Rectangle& area) {
        spaceToDev = shifted(parent.spaceToDev, -area.x, -area.y);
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
    if (!overlaps(b, st.clip)) return true;
    // One region is the clip itself.
    if (!st.regions || st.regions->size() == 1) return false;
    for (auto& r : *st.regions)
        if (overlaps(r, b)) return false;
    return true;
}

Renderer::Renderer() : scratch_(std::make_shared<ScratchBuffers>()) {}

// The kept groups' pictures are loans of the scratch buffers that hold them:
// let them go first, or the buffers would keep themselves.
Renderer::~Renderer() { scratch_->movingGroups.clear(); }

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
    const double det = m.determinant();
    if (!std::isfinite(det) || std::abs(det) < 1e-12 || !std::isfinite(m.tx) || !std::isfinite(m.ty)) return false;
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

namespace {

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
