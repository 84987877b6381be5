#include "platform/display/Bitmap.h"

#include <cairo.h>
#include <algorithm>
#include <cmath>

#include "platform/display/BitmapData.h"
#include "platform/display/CairoGuards.h"
#include "platform/display/SmoothDownscale.h"

namespace platform {

namespace {

size_t keptBytes = 0;

// Larger pictures are drawn directly (a photo panned far beyond its frame).
constexpr double kMaxScaledPixels = 4e6;

// A bitmap drawn at more than this share of its pixels' area filters little:
// keeping it saves little.
constexpr double kMaxKeptScale = 0.9;

void drawPixels(cairo_t* cr, cairo_surface_t* pixels, double w, double h, bool smooth) {
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_clip(cr);
    cairo_pattern_t* p = smooth ? createSmoothPattern(cr, pixels) : cairo_pattern_create_for_surface(pixels);
    cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(p, smooth ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    cairo_set_source(cr, p);
    cairo_paint(cr);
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

}  // namespace

// The bitmap as drawn at `place` (the device transform moved to stage
// coordinates), covering stage pixels from (x, y).
struct Bitmap::ScaledPicture {
    CairoSurfacePtr surface;
    std::array<double, 6> place{};
    int x = 0, y = 0;
    size_t bytes = 0;
    ~ScaledPicture() { keptBytes -= bytes; }
};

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
    if (!(smooth && ctx.keepScaledBitmaps && drawKept(cr, ctx))) drawPixels(cr, data_->surface(), w, h, smooth);
    cairo_restore(cr);
}

bool Bitmap::drawKept(cairo_t* cr, const RenderContext& ctx) const {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    const double w = data_->width(), h = data_->height();
    if (!(std::abs(m.xx * m.yy - m.xy * m.yx) <= kMaxKeptScale)) return false;
    if (cairo_get_operator(cr) != CAIRO_OPERATOR_OVER || !clipIsPixelAligned(cr)) return false;
    const std::array<double, 6> place{m.xx, m.yx, m.xy, m.yy, m.x0 + ctx.deviceOrigin.x, m.y0 + ctx.deviceOrigin.y};
    if (!scaled_ || scaled_->place != place) {
        // Kept only for a bitmap seen at rest: first drawn, or drawn twice at one place.
        const bool keep = !scaled_ && (!lastPlace_ || *lastPlace_ == place);
        scaled_.reset();
        lastPlace_ = place;
        if (!keep) return false;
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
        if (keptBytes + bytes > kScaledBudgetBytes) return false;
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
        cairo_set_antialias(pc, cairo_get_antialias(cr));
        cairo_matrix_t at = m;
        at.x0 = place[4] - left;
        at.y0 = place[5] - top;
        cairo_set_matrix(pc, &at);
        drawPixels(pc, data_->surface(), w, h, true);
        pictureContext.reset();
        cairo_surface_flush(picture->surface.get());
        scaled_ = std::move(picture);
    }
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, scaled_->surface.get(), scaled_->x - ctx.deviceOrigin.x,
                             scaled_->y - ctx.deviceOrigin.y);
    cairo_paint(cr);
    return true;
}

Rectangle Bitmap::contentBounds(bool) const {
    if (!data_ || data_->disposed()) return {};
    return {0, 0, double(data_->width()), double(data_->height())};
}

bool Bitmap::hitTestContent(const Point& local) const { return contentBounds(true).containsPoint(local); }

size_t Bitmap::memorySize() const { return DisplayObject::memorySize(); }

}  // namespace platform
