#include "platform/display/Bitmap.h"

#include <cairo.h>
#include <algorithm>

#include "platform/display/BitmapData.h"

namespace platform {

Bitmap::Bitmap(std::shared_ptr<BitmapData> data, PixelSnapping snapping, bool smoothing)
    : snapping_(snapping), smoothing_(smoothing) {
    setBitmapData(std::move(data));
}

Bitmap::~Bitmap() = default;

void Bitmap::setBitmapData(std::shared_ptr<BitmapData> data) {
    if (data == data_) return;
    invalidateContent();
    changed_.disconnect();
    data_ = std::move(data);
    if (data_) changed_ = data_->changed().connect([this] { invalidateContent(); });
}

void Bitmap::setSmoothing(bool v) {
    if (smoothing_ == v) return;
    invalidateContent();
    smoothing_ = v;
}

void Bitmap::drawContent(cairo_t* cr, const RenderContext& ctx) const {
    if (!data_ || data_->disposed()) return;
    double w = data_->width(), h = data_->height();
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    if (ctx.maskMode) {
        cairo_set_source_rgba(cr, 0, 0, 0, 1);
        cairo_fill(cr);
        cairo_restore(cr);
        return;
    }
    cairo_clip(cr);
    cairo_pattern_t* p = cairo_pattern_create_for_surface(data_->surface());
    cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
    bool smooth = smoothing_ && ctx.quality != StageQuality::Low;
    cairo_pattern_set_filter(p, smooth ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

Rectangle Bitmap::contentBounds(bool) const {
    if (!data_ || data_->disposed()) return {};
    return {0, 0, double(data_->width()), double(data_->height())};
}

bool Bitmap::hitTestContent(const Point& local) const { return contentBounds(true).containsPoint(local); }

size_t Bitmap::memorySize() const { return DisplayObject::memorySize(); }

}  // namespace platform
