#include "platform/display/PixelOps.h"

#include <algorithm>

namespace platform::pixelops {

uint32_t premultiply(uint32_t argb) {
    uint32_t a = argb >> 24;
    if (a == 255) return argb;
    if (a == 0) return 0;
    uint32_t r = ((argb >> 16) & 0xFF) * a + 127;
    uint32_t g = ((argb >> 8) & 0xFF) * a + 127;
    uint32_t b = (argb & 0xFF) * a + 127;
    return (a << 24) | ((r / 255) << 16) | ((g / 255) << 8) | (b / 255);
}

uint32_t unpremultiply(uint32_t p) {
    uint32_t a = p >> 24;
    if (a == 255) return p;
    if (a == 0) return 0;
    uint32_t r = (((p >> 16) & 0xFF) * 255 + a / 2) / a;
    uint32_t g = (((p >> 8) & 0xFF) * 255 + a / 2) / a;
    uint32_t b = ((p & 0xFF) * 255 + a / 2) / a;
    if (r > 255) r = 255;
    if (g > 255) g = 255;
    if (b > 255) b = 255;
    return (a << 24) | (r << 16) | (g << 8) | b;
}

void applyColorTransform(uint8_t* data, int width, int height, int stride, const ColorTransform& ct) {
    if (ct.isIdentity()) return;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            uint32_t p = row[x];
            if (p == 0 && ct.alphaOffset <= 0) continue;
            uint32_t u = unpremultiply(p);
            double a = (u >> 24) * ct.alphaMultiplier + ct.alphaOffset;
            double r = ((u >> 16) & 0xFF) * ct.redMultiplier + ct.redOffset;
            double g = ((u >> 8) & 0xFF) * ct.greenMultiplier + ct.greenOffset;
            double b = (u & 0xFF) * ct.blueMultiplier + ct.blueOffset;
            uint32_t out = (uint32_t(clamp255(a)) << 24) | (uint32_t(clamp255(r)) << 16) |
                           (uint32_t(clamp255(g)) << 8) | uint32_t(clamp255(b));
            row[x] = premultiply(out);
        }
    }
}

namespace {

uint32_t transformed(uint32_t premultiplied, const ColorTransform& ct) {
    uint32_t u = unpremultiply(premultiplied);
    double a = (u >> 24) * ct.alphaMultiplier + ct.alphaOffset;
    double r = ((u >> 16) & 0xFF) * ct.redMultiplier + ct.redOffset;
    double g = ((u >> 8) & 0xFF) * ct.greenMultiplier + ct.greenOffset;
    double b = (u & 0xFF) * ct.blueMultiplier + ct.blueOffset;
    return premultiply((uint32_t(clamp255(a)) << 24) | (uint32_t(clamp255(r)) << 16) | (uint32_t(clamp255(g)) << 8) |
                       uint32_t(clamp255(b)));
}

// Source over destination, both premultiplied.
uint32_t over(uint32_t s, uint32_t d) {
    const uint32_t sa = s >> 24;
    if (sa == 255 || d == 0) return s;
    if (sa == 0) return d;
    uint32_t out = 0;
    for (int sh = 0; sh < 32; sh += 8) {
        uint32_t v = ((s >> sh) & 0xFF) + ((((d >> sh) & 0xFF) * (255 - sa) + 127) / 255);
        out |= std::min(v, 255u) << sh;
    }
    return out;
}

}  // namespace

void drawRecoloured(const uint8_t* source, int sourceStride, uint8_t* dest, int destStride, int width, int height,
                    const ColorTransform& ct) {
    uint8_t red[256], green[256], blue[256];
    for (int c = 0; c < 256; ++c) {
        red[c] = clamp255(c * ct.redMultiplier + ct.redOffset);
        green[c] = clamp255(c * ct.greenMultiplier + ct.greenOffset);
        blue[c] = clamp255(c * ct.blueMultiplier + ct.blueOffset);
    }
    const uint32_t opaqueAlpha = clamp255(255 * ct.alphaMultiplier + ct.alphaOffset);
    for (int y = 0; y < height; ++y) {
        const auto* s = reinterpret_cast<const uint32_t*>(source + y * sourceStride);
        auto* d = reinterpret_cast<uint32_t*>(dest + y * destStride);
        for (int x = 0; x < width; ++x) {
            const uint32_t p = s[x];
            if ((p >> 24) == 255) {
                const uint32_t rgb = (uint32_t(red[(p >> 16) & 0xFF]) << 16) | (uint32_t(green[(p >> 8) & 0xFF]) << 8) |
                                     blue[p & 0xFF];
                d[x] = opaqueAlpha == 255 ? (0xFF000000u | rgb) : over(premultiply((opaqueAlpha << 24) | rgb), d[x]);
            } else if (p != 0 || ct.alphaOffset > 0) {
                d[x] = over(transformed(p, ct), d[x]);
            }
        }
    }
}

void applyColorTransform(cairo_surface_t* s, const ColorTransform& ct) {
    if (ct.isIdentity() || !s) return;
    cairo_surface_flush(s);
    applyColorTransform(cairo_image_surface_get_data(s), cairo_image_surface_get_width(s),
                        cairo_image_surface_get_height(s), cairo_image_surface_get_stride(s), ct);
    cairo_surface_mark_dirty(s);
}

void paintGroupRecoloured(cairo_t* cr, const ColorTransform& ct) {
    cairo_pattern_t* group = cairo_pop_group(cr);
    cairo_surface_t* gs = nullptr;
    if (cairo_pattern_get_surface(group, &gs) == CAIRO_STATUS_SUCCESS &&
        cairo_surface_get_type(gs) == CAIRO_SURFACE_TYPE_IMAGE)
        applyColorTransform(gs, ct);
    cairo_set_source(cr, group);
    cairo_paint(cr);
    cairo_pattern_destroy(group);
}

void makeOpaque(uint8_t* data, int width, int height, int stride) {
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) row[x] |= 0xFF000000u;
    }
}

cairo_operator_t operatorOf(BlendMode m) {
    switch (m) {
        case BlendMode::Erase: return CAIRO_OPERATOR_DEST_OUT;
        case BlendMode::Alpha: return CAIRO_OPERATOR_DEST_IN;
        case BlendMode::Multiply: return CAIRO_OPERATOR_MULTIPLY;
        case BlendMode::Screen: return CAIRO_OPERATOR_SCREEN;
        case BlendMode::Add: return CAIRO_OPERATOR_ADD;
        case BlendMode::Darken: return CAIRO_OPERATOR_DARKEN;
        case BlendMode::Lighten: return CAIRO_OPERATOR_LIGHTEN;
        case BlendMode::Overlay: return CAIRO_OPERATOR_OVERLAY;
        case BlendMode::Normal:
        case BlendMode::Layer: break;
    }
    return CAIRO_OPERATOR_OVER;
}

}  // namespace platform::pixelops
