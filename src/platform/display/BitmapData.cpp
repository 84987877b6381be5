/*
 * Holds a bitmap's pixels in a cairo ARGB32 image surface and offers reading, drawing, copying and
 * filtering on them. Colours go in and out as straight ARGB but are stored premultiplied by alpha,
 * so pixel access converts while block copies and filters work on the stored form. Code that
 * touches memory directly flushes cairo first, and the editing methods finish in markChanged,
 * which tells cairo and the listeners. An opaque bitmap keeps the same format with its alpha held
 * at 255. After dispose the object lives on without a surface, and requireValid makes most
 * operations throw.
 */
#include "platform/display/BitmapData.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "platform/display/DisplayObject.h"
#include "platform/display/PixelOps.h"
#include "platform/display/Renderer.h"

namespace platform {

namespace {

// The product is taken in 64 bits, so two large sides cannot overflow int before the comparison
// with kMaxPixels.
void checkSize(int w, int h) {
    if (w < 1 || h < 1 || w > BitmapData::kMaxSide || h > BitmapData::kMaxSide ||
        int64_t(w) * h > BitmapData::kMaxPixels)
        throw std::invalid_argument("Invalid BitmapData size " + std::to_string(w) + " x " + std::to_string(h) + ".");
}

struct IntRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
};

// Fractions are cut, as the runtime does.
IntRect toInt(const Rectangle& r) {
    // Cutting goes towards zero, and position and size are cut separately: x 1.9 with width 2.9
    // gives columns 1 and 2. The limit of 1e9 keeps x + w at 2e9 or less, which still fits an int
    // in clipTo. NaN and infinity become 0, so an infinite width yields an empty rectangle.
    auto cut = [](double v) { return std::isfinite(v) ? int(std::clamp(v, -1e9, 1e9)) : 0; };
    return {cut(r.x), cut(r.y), cut(r.width), cut(r.height)};
}

// Width or height comes out negative when nothing overlaps: x 8, w 4 against a bitmap 5 wide gives
// x0 8, x1 5 and w -3. Callers have to test for that before using the size as a count.
IntRect clipTo(IntRect r, int w, int h) {
    int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
    int x1 = std::min(r.x + r.w, w), y1 = std::min(r.y + r.h, h);
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

BitmapData::BitmapData(int width, int height, bool transparent, uint32_t fillColor)
    : width_(width), height_(height), transparent_(transparent) {
    checkSize(width, height);
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
        // The destructor does not run when a constructor throws, so the surface is released here.
        cairo_surface_destroy(surface_);
        surface_ = nullptr;
        throw std::runtime_error("Out of memory for a bitmap.");
    }
    // Opaque bitmaps ignore the alpha of the fill: 0x00123456 is stored as 0xFF123456.
    uint32_t fill = transparent ? fillColor : (fillColor | 0xFF000000u);
    uint32_t p = pixelops::premultiply(fill);
    // Cairo hands out new image surfaces cleared to zero, so a fully transparent fill needs no
    // pass over the pixels.
    if (p != 0) {
        uint8_t* d = cairo_image_surface_get_data(surface_);
        int stride = cairo_image_surface_get_stride(surface_);
        for (int y = 0; y < height; ++y) std::fill_n(reinterpret_cast<uint32_t*>(d + y * stride), width, p);
        cairo_surface_mark_dirty(surface_);
    }
}

// Takes over the caller's reference to the surface without adding one; the destructor or dispose
// releases it. When this throws, the reference still belongs to the caller. The pixels are used as
// they are, so with `transparent` false they are expected to have alpha 255 already.
BitmapData::BitmapData(cairo_surface_t* surface, bool transparent) : transparent_(transparent) {
    if (!surface || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32)
        throw std::invalid_argument("A bitmap needs an ARGB32 image surface.");
    surface_ = surface;
    width_ = cairo_image_surface_get_width(surface);
    height_ = cairo_image_surface_get_height(surface);
}

BitmapData::~BitmapData() {
    if (surface_) cairo_surface_destroy(surface_);
}

void BitmapData::requireValid() const {
    if (!surface_) throw std::logic_error("Invalid BitmapData.");
}

// The stride is in bytes, so the offset is added before the cast to pixels. Neither the surface
// nor `y` is checked: callers need a valid bitmap, a row within it, and a cairo flush beforehand.
uint32_t* BitmapData::row(int y) const {
    return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface_) +
                                       y * cairo_image_surface_get_stride(surface_));
}

// Frees the pixels at once, even while others still share this object. The size is zeroed before
// the signal, so listeners already see the disposed state; a second call does nothing and does not
// signal again.
void BitmapData::dispose() {
    if (!surface_) return;
    cairo_surface_destroy(surface_);
    surface_ = nullptr;
    width_ = height_ = 0;
    changed_.emit();
}

std::shared_ptr<BitmapData> BitmapData::clone() const {
    requireValid();
    // Every pixel is copied over, so the new bitmap is not filled first.
    auto c = std::make_shared<BitmapData>(width_, height_, true, 0);
    // Set before copyPixels, which reads it to decide whether alpha is forced to 255. Constructing
    // with `transparent` false instead would turn the 0 fill into 0xFF000000 and cost a pass over
    // the pixels.
    c->transparent_ = transparent_;
    c->copyPixels(*this, rect(), {0, 0});
    return c;
}

// Counterpart of the flush made before direct writes: cairo must be told that the memory changed,
// or it may go on using what it cached. The dirty mark comes first because a listener may draw
// from the surface straight away.
void BitmapData::markChanged() {
    if (surface_) cairo_surface_mark_dirty(surface_);
    changed_.emit();
}

uint32_t BitmapData::getPixel(int x, int y) const { return getPixel32(x, y) & 0xFFFFFF; }

// Outside the bitmap the result is 0, the same as for a fully transparent pixel. Since the stored
// form is premultiplied with 8 bits a channel, a colour set at low alpha may read back slightly
// different.
uint32_t BitmapData::getPixel32(int x, int y) const {
    requireValid();
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    cairo_surface_flush(surface_);
    return pixelops::unpremultiply(row(y)[x]);
}

// Keeps the alpha of the pixel: writing 0x00FF00 over 0x80FF0000 gives 0x8000FF00. On a fully
// transparent pixel the new colour is lost, because premultiplying by 0 leaves nothing of it.
void BitmapData::setPixel(int x, int y, uint32_t rgb) {
    requireValid();
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint32_t a = getPixel32(x, y) >> 24;
    setPixel32(x, y, (a << 24) | (rgb & 0xFFFFFF));
}

// Signals a change for each pixel set, so larger areas are cheaper through fillRect, which signals
// once.
void BitmapData::setPixel32(int x, int y, uint32_t argb) {
    requireValid();
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    if (!transparent_) argb |= 0xFF000000u;
    cairo_surface_flush(surface_);
    row(y)[x] = pixelops::premultiply(argb);
    markChanged();
}

// Replaces the pixels rather than blending over them, so a transparent colour clears the area on a
// transparent bitmap.
void BitmapData::fillRect(const Rectangle& r, uint32_t argb) {
    requireValid();
    IntRect ir = clipTo(toInt(r), width_, height_);
    if (ir.empty()) return;
    if (!transparent_) argb |= 0xFF000000u;
    uint32_t p = pixelops::premultiply(argb);
    cairo_surface_flush(surface_);
    for (int y = ir.y; y < ir.y + ir.h; ++y) std::fill_n(row(y) + ir.x, ir.w, p);
    markChanged();
}

// Renders a display object and what is below it into the pixels. The clip is set in bitmap pixels,
// independent of `matrix`, which is handed to the renderer instead.
void BitmapData::draw(const DisplayObject& source, const std::optional<Matrix>& matrix,
                      const std::optional<ColorTransform>& ct, BlendMode blendMode,
                      const std::optional<Rectangle>& clipRect, bool, StageQuality quality) {
    requireValid();
    Rectangle clip = rect();
    if (clipRect) clip = clip.intersection(*clipRect);
    if (clip.isEmpty()) return;
    cairo_t* cr = cairo_create(surface_);
    cairo_rectangle(cr, clip.x, clip.y, clip.width, clip.height);
    cairo_clip(cr);
    Renderer renderer;
    Matrix m = matrix.value_or(Matrix());
    ColorTransform c = ct.value_or(ColorTransform());
    if (blendMode == BlendMode::Normal || blendMode == BlendMode::Layer) {
        renderer.renderSubtree(source, cr, surface_, m, c, clip, quality);
    } else {
        // Other blend modes apply to the finished picture as a whole. The subtree is first drawn
        // into an offscreen group, then composited once with the operator; otherwise overlapping
        // children would blend with each other too.
        cairo_push_group(cr);
        renderer.renderSubtree(source, cr, surface_, m, c, clip, quality);
        cairo_pop_group_to_source(cr);
        cairo_set_operator(cr, pixelops::operatorOf(blendMode));
        cairo_paint(cr);
    }
    cairo_destroy(cr);
    finishDrawing(clip);
}

// Shared end of the drawing methods. The flush completes cairo's pending work before makeOpaque
// touches the memory directly. Callers have already returned on an empty clip.
void BitmapData::finishDrawing(const Rectangle& clip) {
    cairo_surface_flush(surface_);
    if (!transparent_) {
        IntRect ir = clipTo(toInt(clip), width_, height_);
        pixelops::makeOpaque(reinterpret_cast<uint8_t*>(row(ir.y)) + ir.x * 4, ir.w, ir.h,
                             cairo_image_surface_get_stride(surface_));
    }
    markChanged();
}

void BitmapData::draw(const BitmapData& source, const std::optional<Matrix>& matrix,
                      const std::optional<ColorTransform>& ct, BlendMode blendMode,
                      const std::optional<Rectangle>& clipRect, bool smoothing) {
    requireValid();
    if (source.disposed()) return;
    Rectangle clip = rect();
    if (clipRect) clip = clip.intersection(*clipRect);
    if (clip.isEmpty()) return;
    // Tries the direct pixel pass first; when it returns true it has also finished the drawing and
    // signalled the change.
    if (drawRecolouredCopy(source, matrix, ct, blendMode, clip)) return;
    cairo_surface_t* src = source.surface_;
    // Drawing a bitmap onto itself would read pixels already overwritten, so a snapshot serves as
    // the source. It is made with the SOURCE operator, which copies alpha instead of blending, and
    // is released at the end.
    bool copy = &source == this;
    if (copy) {
        src = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
        cairo_t* c = cairo_create(src);
        cairo_set_source_surface(c, surface_, 0, 0);
        cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
        cairo_paint(c);
        cairo_destroy(c);
    }
    cairo_t* cr = cairo_create(surface_);
    // Clipped before the matrix is set, so this rectangle is in destination pixels. The second
    // clip below is set under the matrix and bounds the drawing to the transformed outline of the
    // source, which matters for operators that also change pixels where the source is empty.
    cairo_rectangle(cr, clip.x, clip.y, clip.width, clip.height);
    cairo_clip(cr);
    Matrix m = matrix.value_or(Matrix());
    cairo_matrix_t cm = {m.a, m.b, m.c, m.d, m.tx, m.ty};
    cairo_set_matrix(cr, &cm);
    cairo_pattern_t* p = cairo_pattern_create_for_surface(src);
    cairo_pattern_set_filter(p, smoothing ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    ColorTransform c = ct.value_or(ColorTransform());
    cairo_rectangle(cr, 0, 0, source.width_, source.height_);
    cairo_clip(cr);
    // Without a change of colour, cairo can scale the alpha while painting and no offscreen group
    // is needed. A multiplier outside 0 to 1 is clamped: 1.5 paints like 1.
    if (c.isIdentity() || c.isAlphaOnly()) {
        cairo_set_operator(cr, pixelops::operatorOf(blendMode));
        cairo_set_source(cr, p);
        cairo_paint_with_alpha(cr, std::clamp(c.alphaMultiplier, 0.0, 1.0));
    } else {
        // The source is drawn into a group under the matrix, its pixels are recoloured there, and
        // the result is blended in. The popped pattern lines up with the current matrix by itself.
        // `gs` is borrowed from the pattern, so it is not destroyed separately.
        cairo_push_group(cr);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_t* g = cairo_pop_group(cr);
        cairo_surface_t* gs = nullptr;
        if (cairo_pattern_get_surface(g, &gs) == CAIRO_STATUS_SUCCESS) pixelops::applyColorTransform(gs, c);
        cairo_set_operator(cr, pixelops::operatorOf(blendMode));
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
    }
    cairo_pattern_destroy(p);
    cairo_destroy(cr);
    if (copy) cairo_surface_destroy(src);
    finishDrawing(clip);
}

// Returns false when the general path in draw has to do the work, and true when the drawing is
// done, even if no source pixel fell inside the clip.
bool BitmapData::drawRecolouredCopy(const BitmapData& source, const std::optional<Matrix>& matrix,
                                    const std::optional<ColorTransform>& ct, BlendMode blendMode,
                                    const Rectangle& clip) {
    // Unscaled, at whole pixels and recoloured: one pass over the pixels
    // instead of a recoloured offscreen copy composited afterwards.
    if (&source == this || !ct || ct->isIdentity() || ct->isAlphaOnly()) return false;
    if (blendMode != BlendMode::Normal && blendMode != BlendMode::Layer) return false;
    const Matrix m = matrix.value_or(Matrix());
    if (m.a != 1 || m.b != 0 || m.c != 0 || m.d != 1 || m.tx != std::floor(m.tx) || m.ty != std::floor(m.ty))
        return false;
    const int dx = static_cast<int>(m.tx), dy = static_cast<int>(m.ty);
    IntRect area = clipTo(toInt(clip), width_, height_);
    // This bounds the right and bottom edges by the end of the source; the maxima below bound the
    // left and top. With a source 30 wide at dx 80 in a bitmap 100 wide, columns 80 to 99 are
    // drawn. At dx -10 they are 0 to 19, read from source column 10 on.
    area = clipTo(area, std::min(width_, dx + source.width_), std::min(height_, dy + source.height_));
    const int x0 = std::max(area.x, dx), y0 = std::max(area.y, dy);
    const int w = area.x + area.w - x0, h = area.y + area.h - y0;
    if (w > 0 && h > 0) {
        cairo_surface_flush(source.surface_);
        cairo_surface_flush(surface_);
        const int ss = cairo_image_surface_get_stride(source.surface_);
        const uint8_t* from = cairo_image_surface_get_data(source.surface_) + (y0 - dy) * ss + (x0 - dx) * 4;
        pixelops::drawRecoloured(from, ss, reinterpret_cast<uint8_t*>(row(y0) + x0),
                                 cairo_image_surface_get_stride(surface_), w, h, *ct);
    }
    finishDrawing(clip);
    return true;
}

// Copies stored pixels unscaled, replacing the destination or, with `mergeAlpha` and a transparent
// source, blending over it.
void BitmapData::copyPixels(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                            bool mergeAlpha) {
    requireValid();
    source.requireValid();
    IntRect sr = toInt(sourceRect);
    int dx = int(std::floor(destPoint.x)), dy = int(std::floor(destPoint.y));
    // Clip against the source, then the destination.
    int sx0 = std::max(sr.x, 0), sy0 = std::max(sr.y, 0);
    int sx1 = std::min(sr.x + sr.w, source.width_), sy1 = std::min(sr.y + sr.h, source.height_);
    // What is cut off the source at the left or top moves the target by as much: a source x of -5
    // with width 20 and target 0 becomes source 0, width 15, target 5. A negative target then
    // skips source pixels in turn.
    dx += sx0 - sr.x;
    dy += sy0 - sr.y;
    int w = sx1 - sx0, h = sy1 - sy0;
    if (dx < 0) {
        sx0 -= dx;
        w += dx;
        dx = 0;
    }
    if (dy < 0) {
        sy0 -= dy;
        h += dy;
        dy = 0;
    }
    w = std::min(w, width_ - dx);
    h = std::min(h, height_ - dy);
    if (w <= 0 || h <= 0) return;
    cairo_surface_flush(source.surface_);
    cairo_surface_flush(surface_);
    std::vector<uint32_t> tmp;
    bool overlap = &source == this;
    // Within one bitmap the areas may overlap, and rows written early could be read again later,
    // so the whole area is saved first.
    if (overlap) {
        tmp.resize(size_t(w) * h);
        for (int y = 0; y < h; ++y) std::memcpy(&tmp[size_t(y) * w], source.row(sy0 + y) + sx0, size_t(w) * 4);
    }
    for (int y = 0; y < h; ++y) {
        const uint32_t* s = overlap ? &tmp[size_t(y) * w] : source.row(sy0 + y) + sx0;
        uint32_t* d = row(dy + y) + dx;
        if (!mergeAlpha || !source.transparent_) {
            std::memcpy(d, s, size_t(w) * 4);
        } else {
            for (int x = 0; x < w; ++x) {
                uint32_t sp = s[x], sa = sp >> 24;
                if (sa == 255) {
                    d[x] = sp;
                } else if (sa != 0) {
                    uint32_t dp = d[x], out = 0;
                    for (int sh = 0; sh < 32; sh += 8) {
                        // Source over destination on premultiplied values, rounded to nearest:
                        // source 100 at alpha 128 over 200 gives 100 + (200 * 127 + 127) / 255 =
                        // 200. The cap at 255 keeps a sum from carrying into the next channel.
                        uint32_t v = ((sp >> sh) & 0xFF) + ((((dp >> sh) & 0xFF) * (255 - sa) + 127) / 255);
                        out |= std::min(v, 255u) << sh;
                    }
                    d[x] = out;
                }
            }
        }
        // Raising alpha on premultiplied colours without changing them looks like compositing the
        // pixel over black.
        if (!transparent_)
            for (int x = 0; x < w; ++x) d[x] |= 0xFF000000u;
    }
    markChanged();
}

// Moves one channel, where 1, 2, 4 and 8 stand for red, green, blue and alpha, and leaves the
// other three as they are in straight ARGB. Writing alpha to an opaque bitmap does nothing.
void BitmapData::copyChannel(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                             unsigned sourceChannel, unsigned destChannel) {
    requireValid();
    source.requireValid();
    auto shiftOf = [](unsigned ch) {
        switch (ch) {
            case 1: return 16;
            case 2: return 8;
            case 4: return 0;
            case 8: return 24;
        }
        return -1;
    };
    int ss = shiftOf(sourceChannel), ds = shiftOf(destChannel);
    if (ss < 0 || ds < 0) throw std::invalid_argument("A channel is one of 1, 2, 4 or 8.");
    if (ds == 24 && !transparent_) return;
    IntRect sr = clipTo(toInt(sourceRect), source.width_, source.height_);
    int dx = int(std::floor(destPoint.x)) + (sr.x - toInt(sourceRect).x);
    int dy = int(std::floor(destPoint.y)) + (sr.y - toInt(sourceRect).y);
    // The source is read out completely before any write, so it may be this same bitmap. An area
    // that clips to nothing can have a negative size, hence the maxima.
    std::vector<uint32_t> src(size_t(std::max(0, sr.w)) * std::max(0, sr.h));
    for (int y = 0; y < sr.h; ++y)
        for (int x = 0; x < sr.w; ++x) src[size_t(y) * sr.w + x] = source.getPixel32(sr.x + x, sr.y + y);
    cairo_surface_flush(surface_);
    for (int y = 0; y < sr.h; ++y) {
        int ty = dy + y;
        if (ty < 0 || ty >= height_) continue;
        for (int x = 0; x < sr.w; ++x) {
            int tx = dx + x;
            if (tx < 0 || tx >= width_) continue;
            uint32_t v = (src[size_t(y) * sr.w + x] >> ss) & 0xFF;
            // The channel is replaced in straight form, because a new alpha would otherwise leave
            // the premultiplied colours at the wrong strength.
            uint32_t d = pixelops::unpremultiply(row(ty)[tx]);
            d = (d & ~(0xFFu << ds)) | (v << ds);
            row(ty)[tx] = pixelops::premultiply(d);
        }
    }
    markChanged();
}

// The margins are left, top, right and bottom: 20 x 20 at (10, 10) with margins of 4 becomes 28 x
// 28 at (6, 6). The result is not clipped to the bitmap.
Rectangle BitmapData::generateFilterRect(const Rectangle& sourceRect, const BitmapFilter& filter) const {
    auto m = filter.margins();
    return {sourceRect.x - m[0], sourceRect.y - m[1], sourceRect.width + m[0] + m[2],
            sourceRect.height + m[1] + m[3]};
}

void BitmapData::applyFilter(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                             const BitmapFilter& filter) {
    requireValid();
    source.requireValid();
    IntRect sr = clipTo(toInt(sourceRect), source.width_, source.height_);
    if (sr.empty()) return;
    auto m = filter.margins();
    // Work on a copy of the source area with room for the filter's reach.
    int w = sr.w + m[0] + m[2], h = sr.h + m[1] + m[3];
    // The zeroed border gives the filter transparent room to spread into. A 10 x 10 area with
    // margins of 4 makes an 18 x 18 buffer whose first source pixel sits at (4, 4). As a copy, it
    // also lets the source be this bitmap.
    std::vector<uint32_t> buf(size_t(w) * h, 0);
    cairo_surface_flush(source.surface_);
    for (int y = 0; y < sr.h; ++y)
        std::memcpy(&buf[size_t(y + m[1]) * w + m[0]], source.row(sr.y + y) + sr.x, size_t(sr.w) * 4);
    filter.apply(reinterpret_cast<uint8_t*>(buf.data()), w, h, w * 4);
    // The result lands at destPoint (plus the reach beyond the source area).
    int dx = int(std::floor(destPoint.x)) - m[0], dy = int(std::floor(destPoint.y)) - m[1];
    cairo_surface_flush(surface_);
    for (int y = 0; y < h; ++y) {
        int ty = dy + y;
        if (ty < 0 || ty >= height_) continue;
        for (int x = 0; x < w; ++x) {
            int tx = dx + x;
            if (tx < 0 || tx >= width_) continue;
            uint32_t p = buf[size_t(y) * w + x];
            // The filtered pixel replaces the old one without blending, so transparent parts of
            // the result overwrite too.
            row(ty)[tx] = transparent_ ? p : (p | 0xFF000000u);
        }
    }
    markChanged();
}

// Filters the stored pixels without a buffer, so there is no room to spread: a filter with any
// margin is refused.
void BitmapData::applyFilterInPlace(const BitmapFilter& filter) {
    requireValid();
    const auto m = filter.margins();
    if (m[0] || m[1] || m[2] || m[3]) throw std::invalid_argument("A filter reaching beyond the bitmap needs applyFilter");
    cairo_surface_flush(surface_);
    filter.apply(reinterpret_cast<uint8_t*>(row(0)), width_, height_, cairo_image_surface_get_stride(surface_));
    // The pass that restores alpha is skipped when the filter reports that it leaves alpha alone.
    if (!transparent_ && !filter.keepsAlpha()) pixelops::makeOpaque(reinterpret_cast<uint8_t*>(row(0)), width_, height_,
                                            cairo_image_surface_get_stride(surface_));
    markChanged();
}

// Gives the result of clone followed by applyFilterInPlace while reading the source and writing
// the copy in one go. The copy is only marked dirty, as nobody can be listening to it yet.
std::shared_ptr<BitmapData> BitmapData::filteredClone(const BitmapFilter& filter) const {
    requireValid();
    const auto m = filter.margins();
    if (m[0] || m[1] || m[2] || m[3]) throw std::invalid_argument("A filter reaching beyond the bitmap needs applyFilter");
    auto c = std::make_shared<BitmapData>(width_, height_, true, 0);
    c->transparent_ = transparent_;
    cairo_surface_flush(surface_);
    cairo_surface_flush(c->surface_);
    const int stride = cairo_image_surface_get_stride(c->surface_);
    filter.applyCopy(reinterpret_cast<const uint8_t*>(row(0)), cairo_image_surface_get_stride(surface_),
                     reinterpret_cast<uint8_t*>(c->row(0)), stride, width_, height_);
    if (!transparent_ && !filter.keepsAlpha())
        pixelops::makeOpaque(reinterpret_cast<uint8_t*>(c->row(0)), width_, height_, stride);
    cairo_surface_mark_dirty(c->surface_);
    return c;
}

void BitmapData::colorTransform(const Rectangle& r, const ColorTransform& ct) {
    requireValid();
    IntRect ir = clipTo(toInt(r), width_, height_);
    if (ir.empty()) return;
    cairo_surface_flush(surface_);
    pixelops::applyColorTransform(reinterpret_cast<uint8_t*>(row(ir.y) + ir.x), ir.w, ir.h,
                                  cairo_image_surface_get_stride(surface_), ct);
    // The transform may have lowered alpha, so an opaque bitmap gets it set back to 255 over the
    // same area.
    if (!transparent_)
        pixelops::makeOpaque(reinterpret_cast<uint8_t*>(row(ir.y) + ir.x), ir.w, ir.h,
                             cairo_image_surface_get_stride(surface_));
    markChanged();
}

// Counts the pixel memory by stride, so 100 x 50 pixels at 400 bytes a row add 20000 bytes; a
// disposed bitmap counts only the object itself.
size_t BitmapData::memorySize() const {
    if (!surface_) return sizeof(BitmapData);
    return sizeof(BitmapData) + size_t(cairo_image_surface_get_stride(surface_)) * height_;
}

}  // namespace platform
