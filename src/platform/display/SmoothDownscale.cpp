#include "platform/display/SmoothDownscale.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/display/CairoGuards.h"

namespace platform {

namespace {

// A picture drawn at no more than this over half its size is halved: the
// halved picture is then enlarged by at most 1 %, which cairo's filter does
// without visible loss (a photo fitted to a frame is rarely exactly half).
constexpr double kHalvingSlack = 1.01;

// Halved pixels kept around the part the clip shows, so that cairo's filter
// never reaches past the halved part into its padded edge.
constexpr int kMarginHalved = 3;

// Pixels are at most this wide and high (cairo's own limit).
constexpr int kMaxSide = 32767;

// Rounded averages of four 32-bit pixels, per 8-bit channel (premultiplied
// values stay premultiplied).
inline uint32_t average4(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    constexpr uint32_t lowMask = 0x00FF00FFu;
    const uint32_t low = (a & lowMask) + (b & lowMask) + (c & lowMask) + (d & lowMask) + 0x00020002u;
    const uint32_t high =
        ((a >> 8) & lowMask) + ((b >> 8) & lowMask) + ((c >> 8) & lowMask) + ((d >> 8) & lowMask) + 0x00020002u;
    return ((low >> 2) & lowMask) | (((high >> 2) & lowMask) << 8);
}

struct Pixels {
    const uint8_t* data;
    int stride, width, height;
    const uint32_t* row(int y) const { return reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride)); }
};

// A part of a picture: columns x0 to x1 and rows y0 to y1, x0 and y0 even.
struct Part {
    int x0, y0, x1, y1;
};

// Halves `part` of `from` into a surface half the size of `from` (the rest
// left untouched): each pixel the rounded average of a 2 x 2 block; an odd
// last column or row of the picture is averaged with itself (as the padded
// edge it stands for).
CairoSurfacePtr halve(const Pixels& from, const Part& part, cairo_format_t format) {
    const int w = (from.width + 1) / 2, h = (from.height + 1) / 2;
    if (w > kMaxSide || h > kMaxSide) return nullptr;
    CairoSurfacePtr to(cairo_image_surface_create(format, w, h));
    if (cairo_surface_status(to.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    cairo_surface_flush(to.get());
    uint8_t* out = cairo_image_surface_get_data(to.get());
    const int outStride = cairo_image_surface_get_stride(to.get());
    const int first = part.x0 / 2, pairsEnd = part.x1 / 2, end = (part.x1 + 1) / 2;
    for (int y = part.y0 / 2; y < (part.y1 + 1) / 2; ++y) {
        const uint32_t* top = from.row(2 * y);
        const uint32_t* bottom = from.row(std::min(2 * y + 1, from.height - 1));
        auto* dst = reinterpret_cast<uint32_t*>(out + size_t(y) * size_t(outStride));
        for (int x = first; x < pairsEnd; ++x)
            dst[x] = average4(top[2 * x], top[2 * x + 1], bottom[2 * x], bottom[2 * x + 1]);
        if (end > pairsEnd) {
            const int last = 2 * pairsEnd;
            dst[pairsEnd] = average4(top[last], top[last], bottom[last], bottom[last]);
        }
    }
    cairo_surface_mark_dirty(to.get());
    return to;
}

// How many halvings the context's scale allows: the source pixels one device
// pixel spans along each axis, measured as cairo's filter measures them.
int halvingsFor(cairo_t* cr) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    if (cairo_matrix_invert(&m) != CAIRO_STATUS_SUCCESS) return 0;
    double step = std::min(std::hypot(m.xx, m.xy), std::hypot(m.yx, m.yy));
    if (!std::isfinite(step)) return 0;
    int halvings = 0;
    while (step * kHalvingSlack >= 2 && halvings < 14) {
        step /= 2;
        ++halvings;
    }
    return halvings;
}

}  // namespace

cairo_pattern_t* createSmoothPattern(cairo_t* cr, cairo_surface_t* pixels) {
    const int halvings = halvingsFor(cr);
    const bool image = cairo_surface_get_type(pixels) == CAIRO_SURFACE_TYPE_IMAGE;
    const cairo_format_t format = image ? cairo_image_surface_get_format(pixels) : CAIRO_FORMAT_INVALID;
    if (halvings == 0 || (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24))
        return cairo_pattern_create_for_surface(pixels);
    const int w = cairo_image_surface_get_width(pixels), h = cairo_image_surface_get_height(pixels);

    // The part of the pixels the clip shows, widened by the margin and to
    // whole blocks of the last halving.
    double cx0, cy0, cx1, cy1;
    cairo_clip_extents(cr, &cx0, &cy0, &cx1, &cy1);
    const int block = 1 << halvings, margin = kMarginHalved * block;
    auto lower = [&](double v, int size) {
        return int(std::clamp(std::floor(v / block) * block - margin, 0.0, double(size)));
    };
    auto upper = [&](double v, int size) {
        return int(std::clamp(std::ceil(v / block) * block + margin, 0.0, double(size)));
    };
    if (!std::isfinite(cx0 + cy0 + cx1 + cy1)) return cairo_pattern_create_for_surface(pixels);
    const int x0 = lower(cx0, w), y0 = lower(cy0, h), x1 = upper(cx1, w), y1 = upper(cy1, h);
    if (x1 <= x0 || y1 <= y0) return cairo_pattern_create_for_surface(pixels);

    // The halved pictures keep the full picture's size, their pixels filled
    // only where the part falls: so the pattern's matrix, and with it cairo's
    // rounding, does not depend on the clip (untouched pixels cost no memory
    // until written).
    cairo_surface_flush(pixels);
    const int stride = cairo_image_surface_get_stride(pixels);
    Pixels from{cairo_image_surface_get_data(pixels), stride, w, h};
    Part part{x0, y0, x1, y1};
    CairoSurfacePtr halved;
    for (int i = 0; i < halvings; ++i) {
        CairoSurfacePtr next = halve(from, part, format);
        if (!next) return cairo_pattern_create_for_surface(pixels);
        halved = std::move(next);
        from = {cairo_image_surface_get_data(halved.get()), cairo_image_surface_get_stride(halved.get()),
                cairo_image_surface_get_width(halved.get()), cairo_image_surface_get_height(halved.get())};
        part = {part.x0 / 2, part.y0 / 2, (part.x1 + 1) / 2, (part.y1 + 1) / 2};
    }
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(halved.get());
    cairo_matrix_t toHalved;
    cairo_matrix_init_scale(&toHalved, 1.0 / block, 1.0 / block);
    cairo_pattern_set_matrix(pattern, &toHalved);
    return pattern;
}

}  // namespace platform
