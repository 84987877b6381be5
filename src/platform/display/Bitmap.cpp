#include "platform/display/Bitmap.h"

#include <cairo.h>
#include <algorithm>
#include <cmath>

#include "platform/display/BitmapData.h"
#include "platform/display/CairoGuards.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/PixelOps.h"
#include "platform/display/Renderer.h"
#include "platform/display/SmoothDownscale.h"
#include "platform/display/Stage.h"

namespace platform {

namespace {

size_t keptBytes = 0;

// Larger pictures are drawn directly (a photo panned far beyond its frame).
constexpr double kMaxScaledPixels = 4e6;

// A bitmap drawn at more than this share of its pixels' area filters little:
// keeping it saves little.
constexpr double kMaxKeptScale = 0.9;

// A faded bitmap is painted with its alpha: the same pixels as painting it
// into a group and that group with the alpha, without the group.
void paint(cairo_t* cr, double alpha) {
    if (alpha >= 1)
        cairo_paint(cr);
    else
        cairo_paint_with_alpha(cr, alpha);
}

void drawPixels(cairo_t* cr, cairo_surface_t* pixels, double w, double h, bool smooth, double alpha = 1) {
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_clip(cr);
    // Unscaled at whole pixels, smoothed or not, the pixels are copied.
    if (alpha < 1 && pixelops::paintWithAlpha(cr, pixels, 0, 0, alpha)) return;
    cairo_pattern_t* p = smooth ? createSmoothPattern(cr, pixels) : cairo_pattern_create_for_surface(pixels);
    cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(p, smooth ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    cairo_set_source(cr, p);
    paint(cr, alpha);
    cairo_pattern_destroy(p);
}

// Whether the clip is whole device pixels (so drawing a kept picture
// through it covers exactly what drawing the bitmap through it would).
bool clipIsPixelAligned(cairo_t* cr) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    cairo_identity_matrix(cr);
    cairo_rectangle_list_t* rects = cairo_copy_clip_rectangle_list(cr);
    cairo_set_matrix(cr, &m);
    const bool aligned = rects->status == CAIRO_STATUS_SUCCESS;
    cairo_rectangle_list_destroy(rects);
    return aligned;
}

// The fade the renderer leaves to the bitmap: the alpha of a colour
// transform that only fades (any other transform it applies itself to what
// the bitmap draws).
double alphaOf(const RenderContext& ctx) {
    const ColorTransform& ct = ctx.colorTransform;
    return ct.isAlphaOnly() ? std::clamp(ct.alphaMultiplier, 0.0, 1.0) : 1.0;
}

}  // namespace

// The bitmap as drawn at `place` (the device transform moved to stage
// coordinates: xx, yx, xy, yy, x0, y0), covering stage pixels from (x, y).
struct Bitmap::ScaledPicture {
    CairoSurfacePtr surface;
    Place place{};
    int x = 0, y = 0;
    size_t bytes = 0;
    ~ScaledPicture() { keptBytes -= bytes; }

    // Whether drawing at `p` shows exactly these pixels: the same linear
    // part and a move by whole pixels (dx, dy).
    bool shownExactlyAt(const Place& p, int& dx, int& dy) const {
        for (int i = 0; i < 4; ++i)
            if (p[i] != place[i]) return false;
        const double mx = p[4] - place[4], my = p[5] - place[5];
        const double rx = std::round(mx), ry = std::round(my);
        if (std::abs(mx - rx) > 1e-9 || std::abs(my - ry) > 1e-9 || std::abs(rx) > 1e8 || std::abs(ry) > 1e8)
            return false;
        dx = int(rx), dy = int(ry);
        return true;
    }
};

namespace {

// The linear part taking the kept place's linear part to `p`'s (p · kept⁻¹),
// or none when the kept one cannot be inverted.
std::optional<std::array<double, 4>> remainingLinear(const std::array<double, 6>& kept, const std::array<double, 6>& p) {
    const double det = kept[0] * kept[3] - kept[2] * kept[1];
    if (!(std::abs(det) > 1e-12)) return std::nullopt;
    // kept⁻¹ = [yy, -xy; -yx, xx] / det, columns as cairo holds them.
    const double ixx = kept[3] / det, iyx = -kept[1] / det, ixy = -kept[2] / det, iyy = kept[0] / det;
    return std::array<double, 4>{p[0] * ixx + p[2] * iyx, p[1] * ixx + p[3] * iyx, p[0] * ixy + p[2] * iyy,
                                 p[1] * ixy + p[3] * iyy};
}

// Whether a linear map enlarges anything (its larger singular value above one).
bool enlarges(const std::array<double, 4>& a) {
    const double t = a[0] * a[0] + a[1] * a[1] + a[2] * a[2] + a[3] * a[3];
    const double d = a[0] * a[3] - a[2] * a[1];
    const double largest = (t + std::sqrt(std::max(0.0, t * t - 4 * d * d))) / 2;
    return !(largest <= 1 + 1e-6);
}

// The place's linear part without its turn (or mirroring): the symmetric
// part of its polar decomposition, sqrt(LᵀL). A place and the same place
// turned have the same upright part.
std::array<double, 6> upright(const std::array<double, 6>& p) {
    // LᵀL, with L = [xx xy; yx yy].
    const double a = p[0] * p[0] + p[1] * p[1], b = p[0] * p[2] + p[1] * p[3], c = p[2] * p[2] + p[3] * p[3];
    const double root = std::sqrt(std::max(0.0, a * c - b * b));
    const double norm = std::sqrt(a + c + 2 * root);
    if (!(norm > 0)) return p;
    return {(a + root) / norm, b / norm, b / norm, (c + root) / norm, p[4], p[5]};
}

// Whether two places are one, up to the rounding of a place worked out
// through an offscreen buffer's origin (a group drawn into a buffer that
// lies elsewhere in another frame).
bool samePlace(const std::array<double, 6>& p, const std::array<double, 6>& q) {
    for (int i = 0; i < 6; ++i)
        if (!(std::abs(p[i] - q[i]) <= 1e-9)) return false;
    return true;
}

bool sameSize(const std::array<double, 6>& p, const std::array<double, 6>& q) {
    const auto u = upright(p), v = upright(q);
    for (int i = 0; i < 4; ++i)
        if (std::abs(u[i] - v[i]) > 1e-9) return false;
    return true;
}

}  // namespace

size_t Bitmap::scaledBytes() { return keptBytes; }

Bitmap::Bitmap(std::shared_ptr<BitmapData> data, PixelSnapping snapping, bool smoothing)
    : snapping_(snapping), smoothing_(smoothing) {
    setBitmapData(std::move(data));
}

Bitmap::~Bitmap() = default;

void Bitmap::setBitmapData(std::shared_ptr<BitmapData> data) {
    if (data == data_) return;
    invalidateContent();
    forgetScaledPicture();
    changed_.disconnect();
    data_ = std::move(data);
    if (data_)
        changed_ = data_->changed().connect([this] {
            invalidateContent();
            forgetScaledPicture();
        });
}

void Bitmap::setSmoothing(bool v) {
    if (smoothing_ == v) return;
    invalidateContent();
    forgetScaledPicture();
    smoothing_ = v;
}

void Bitmap::forgetScaledPicture() {
    scaled_.reset();
    lastPlace_.reset();
}

void Bitmap::drawContent(cairo_t* cr, const RenderContext& ctx) const {
    if (!data_ || data_->disposed()) return;
    double w = data_->width(), h = data_->height();
    cairo_save(cr);
    if (ctx.maskMode) {
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_set_source_rgba(cr, 0, 0, 0, 1);
        cairo_fill(cr);
        cairo_restore(cr);
        return;
    }
    cairo_new_path(cr);
    bool smooth = smoothing_ && ctx.quality != StageQuality::Low;
    if (!(smooth && ctx.keepScaledBitmaps && drawKept(cr, ctx)))
        drawPixels(cr, data_->surface(), w, h, smooth, alphaOf(ctx));
    cairo_restore(cr);
}

bool Bitmap::makePicture(const Place& place, cairo_antialias_t antialias) const {
    const double w = data_->width(), h = data_->height();
    double x0 = place[4], y0 = place[5], x1 = x0, y1 = y0;
    for (auto [u, v] : {std::pair{w, 0.0}, {0.0, h}, {w, h}}) {
        const double x = place[0] * u + place[2] * v + place[4], y = place[1] * u + place[3] * v + place[5];
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    if (!std::isfinite(x0 + x1 + y0 + y1)) return false;
    const double left = std::floor(x0), top = std::floor(y0);
    const double pw = std::ceil(x1) - left, ph = std::ceil(y1) - top;
    if (pw < 1 || ph < 1 || pw * ph > kMaxScaledPixels) return false;
    const size_t bytes = size_t(pw) * size_t(ph) * 4;
    // It replaces the picture kept so far.
    if (keptBytes - (scaled_ ? scaled_->bytes : 0) + bytes > kScaledBudgetBytes) return false;
    auto picture = std::make_unique<ScaledPicture>();
    picture->surface.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(pw), int(ph)));
    if (cairo_surface_status(picture->surface.get()) != CAIRO_STATUS_SUCCESS) return false;
    picture->place = place;
    picture->x = int(left);
    picture->y = int(top);
    picture->bytes = bytes;
    keptBytes += bytes;
    CairoContextPtr pictureContext(cairo_create(picture->surface.get()));
    cairo_t* pc = pictureContext.get();
    cairo_set_antialias(pc, antialias);
    cairo_matrix_t at = {place[0], place[1], place[2], place[3], place[4] - left, place[5] - top};
    cairo_set_matrix(pc, &at);
    drawPixels(pc, data_->surface(), w, h, true);
    pictureContext.reset();
    cairo_surface_flush(picture->surface.get());
    scaled_ = std::move(picture);
    return true;
}

bool Bitmap::prepareScaledPicture() {
    if (scaled_ || !smoothing_ || !data_ || data_->disposed()) return false;
    const Stage* s = stage();
    if (!s || !s->keepsScaledBitmaps() || s->quality() == StageQuality::Low) return false;
    // Inside a 3-D turn the flat picture of the turned object is kept whole instead.
    for (const DisplayObject* o = this; o; o = o->parent())
        if (o->is3D()) return false;
    const Matrix m = concatenatedMatrix();
    if (!(std::abs(m.a * m.d - m.c * m.b) <= kMaxKeptScale)) return false;
    return makePicture({m.a, m.b, m.c, m.d, m.tx, m.ty}, CAIRO_ANTIALIAS_DEFAULT);  // the stage's, not low
}

int Bitmap::prepareScaledPictures(DisplayObject& root) {
    int made = 0;
    if (auto* bitmap = dynamic_cast<Bitmap*>(&root)) made += bitmap->prepareScaledPicture() ? 1 : 0;
    if (root.isContainer()) {
        auto& container = static_cast<DisplayObjectContainer&>(root);
        for (int i = 0; i < container.numChildren(); ++i) {
            const auto child = container.getChildAt(i);
            if (child && child->visible()) made += prepareScaledPictures(*child);
        }
    }
    return made;
}

bool Bitmap::drawKept(cairo_t* cr, const RenderContext& ctx) const {
    const double alpha = alphaOf(ctx);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    if (!(std::abs(m.xx * m.yy - m.xy * m.yx) <= kMaxKeptScale)) return false;
    if (cairo_get_operator(cr) != CAIRO_OPERATOR_OVER) return false;
    const Place place{m.xx, m.yx, m.xy, m.yy, m.x0 + ctx.deviceOrigin.x, m.y0 + ctx.deviceOrigin.y};
    const bool aligned = clipIsPixelAligned(cr);
    const std::optional<Place> last = lastPlace_;
    lastPlace_ = place;

    const auto paintExactly = [&](int dx, int dy) {
        cairo_identity_matrix(cr);
        const double x = scaled_->x + dx - ctx.deviceOrigin.x, y = scaled_->y + dy - ctx.deviceOrigin.y;
        if (alpha < 1 && pixelops::paintWithAlpha(cr, scaled_->surface.get(), x, y, alpha)) return true;
        cairo_set_source_surface(cr, scaled_->surface.get(), x, y);
        paint(cr, alpha);
        return true;
    };
    // At rest (at the kept place, or moved by whole pixels), through a clip
    // of whole pixels: the kept pixels themselves.
    int dx = 0, dy = 0;
    if (scaled_ && scaled_->shownExactlyAt(place, dx, dy)) {
        if (!aligned) return false;
        return paintExactly(dx, dy);
    }
    // Seen at rest (first drawn, or drawn twice at one place): filtered whole
    // there, so that what rests shows the same pixels however it got there;
    // through a clip that is not whole pixels (a holder on a page resting at
    // a fraction of a pixel) drawn directly, filtered there too. Never the
    // picture of another place resampled: a later frame that redraws only a
    // part of it (an icon over the photo) would lay the pixels filtered here
    // beside that picture's.
    if (!last ? !scaled_ : samePlace(*last, place))
        return aligned && makePicture(place, cairo_get_antialias(cr)) && paintExactly(0, 0);

    // Moving (drawn elsewhere last, or first drawn from a picture made
    // elsewhere): the kept picture serves while the bitmap only moves, turns
    // or shrinks from it; one that moves at one size keeps a picture upright.
    std::optional<std::array<double, 4>> a;
    if (scaled_) a = remainingLinear(scaled_->place, place);
    if (scaled_ && (!a || enlarges(*a))) {
        scaled_.reset();
        a.reset();
    }
    if (!scaled_ && last && sameSize(*last, place) &&
        makePicture(upright(place), cairo_get_antialias(cr)))
        a = remainingLinear(scaled_->place, place);
    if (!scaled_ || !a) return false;
    // A picture point q lies where the bitmap point u = kept⁻¹ (q + (x, y) - t0)
    // lies now: A q + A ((x, y) - t0) + t, on the device less its origin.
    const Place& k = scaled_->place;
    const double ox = scaled_->x - k[4], oy = scaled_->y - k[5];
    cairo_matrix_t pm = {(*a)[0], (*a)[1], (*a)[2], (*a)[3],
                         (*a)[0] * ox + (*a)[2] * oy + place[4] - ctx.deviceOrigin.x,
                         (*a)[1] * ox + (*a)[3] * oy + place[5] - ctx.deviceOrigin.y};
    cairo_set_matrix(cr, &pm);
    cairo_pattern_t* p = cairo_pattern_create_for_surface(scaled_->surface.get());
    cairo_pattern_set_extend(p, CAIRO_EXTEND_NONE);
    cairo_pattern_set_filter(p, CAIRO_FILTER_GOOD);
    cairo_set_source(cr, p);
    paint(cr, alpha);
    cairo_pattern_destroy(p);
    // Where it stops it is drawn once more: drawn twice at one place, it is
    // filtered there. So is a first draw from a picture made elsewhere (one
    // prepared while hidden, before its container came to rest): nothing
    // else would draw it again where it rests.
    if (Stage* s = stage()) s->invalidateRect(Renderer::stageBounds(*this));
    return true;
}

Rectangle Bitmap::contentBounds(bool) const {
    if (!data_ || data_->disposed()) return {};
    return {0, 0, double(data_->width()), double(data_->height())};
}

bool Bitmap::hitTestContent(const Point& local) const { return contentBounds(true).containsPoint(local); }

size_t Bitmap::memorySize() const { return DisplayObject::memorySize(); }

}  // namespace platform
