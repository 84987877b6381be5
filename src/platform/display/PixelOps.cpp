/*
 * Recolours, composites and fades premultiplied 32-bit pixels directly in memory, for raw buffers
 * and cairo image surfaces alike. Colour transforms work on straight colour, so a pixel is
 * unpremultiplied, scaled and offset, clamped, then premultiplied again; drawRecoloured shortens
 * this for opaque pixels and composites the result in the same pass. The fade is a separate path:
 * paintWithAlpha first proves that the paint is a whole-pixel copy, then hands row pieces to a
 * plain or an AVX2 loop that must agree bit for bit. Code that touches a surface's bytes flushes
 * it before and marks it dirty after.
 */
#include "platform/display/PixelOps.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <immintrin.h>

namespace platform::pixelops {

// Adding 127 before dividing by 255 rounds to nearest. Straight 0x80FF0000 gives (255 * 128 + 127)
// / 255 = 128 for red, so the pixel becomes 0x80800000.
uint32_t premultiply(uint32_t argb) {
    uint32_t a = argb >> 24;
    if (a == 255) return argb;
    if (a == 0) return 0;
    uint32_t r = ((argb >> 16) & 0xFF) * a + 127;
    uint32_t g = ((argb >> 8) & 0xFF) * a + 127;
    uint32_t b = (argb & 0xFF) * a + 127;
    return (a << 24) | ((r / 255) << 16) | ((g / 255) << 8) | (b / 255);
}

// Adding half the alpha rounds the division to nearest. Alpha 0 returns early, which also avoids
// dividing by zero; whatever colour such a pixel had is lost.
uint32_t unpremultiply(uint32_t p) {
    uint32_t a = p >> 24;
    if (a == 255) return p;
    if (a == 0) return 0;
    uint32_t r = (((p >> 16) & 0xFF) * 255 + a / 2) / a;
    uint32_t g = (((p >> 8) & 0xFF) * 255 + a / 2) / a;
    uint32_t b = ((p & 0xFF) * 255 + a / 2) / a;
    // Only a channel larger than its alpha gets here above 255: 120 at alpha 100 gives 306.
    // Unclamped, it would spill into the neighbouring channel when packed.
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
            // A clear pixel has alpha 0 whatever the multiplier, so without a positive alpha
            // offset it would come out as 0 anyway. With one it can turn visible, in the colour of
            // the offsets, and must be worked out.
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

// One pixel of applyColorTransform's loop, for drawRecoloured's translucent pixels. Keep the two
// formulas alike, or a picture would change colour with the route it takes.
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
uint32_t overPixel(uint32_t s, uint32_t d) {
    const uint32_t sa = s >> 24;
    // Both shortcuts matter for speed only on valid pixels: an opaque source hides the
    // destination, and a clear destination adds nothing.
    if (sa == 255 || d == 0) return s;
    if (sa == 0) return d;
    uint32_t out = 0;
    for (int sh = 0; sh < 32; sh += 8) {
        // Source 100 at alpha 128 over 200 gives 100 + (200 * 127 + 127) / 255 = 200. The sum can
        // pass 255 only where a channel exceeds its alpha, and the cap then keeps it out of the
        // next channel.
        uint32_t v = ((s >> sh) & 0xFF) + ((((d >> sh) & 0xFF) * (255 - sa) + 127) / 255);
        out |= std::min(v, 255u) << sh;
    }
    return out;
}

}  // namespace

void drawRecoloured(const uint8_t* source, int sourceStride, uint8_t* dest, int destStride, int width, int height,
                    const ColorTransform& ct) {
    // An opaque pixel's premultiplied channels equal its straight ones, so they can index these
    // tables without unpremultiplying first.
    uint8_t red[256], green[256], blue[256];
    for (int c = 0; c < 256; ++c) {
        red[c] = clamp255(c * ct.redMultiplier + ct.redOffset);
        green[c] = clamp255(c * ct.greenMultiplier + ct.greenOffset);
        blue[c] = clamp255(c * ct.blueMultiplier + ct.blueOffset);
    }
    // The alpha that every opaque source pixel ends up with: a multiplier of 0.5 and no offset
    // give 127.5, rounded to 128.
    const uint32_t opaqueAlpha = clamp255(255 * ct.alphaMultiplier + ct.alphaOffset);
    for (int y = 0; y < height; ++y) {
        const auto* s = reinterpret_cast<const uint32_t*>(source + y * sourceStride);
        auto* d = reinterpret_cast<uint32_t*>(dest + y * destStride);
        for (int x = 0; x < width; ++x) {
            const uint32_t p = s[x];
            if ((p >> 24) == 255) {
                const uint32_t rgb = (uint32_t(red[(p >> 16) & 0xFF]) << 16) | (uint32_t(green[(p >> 8) & 0xFF]) << 8) |
                                     blue[p & 0xFF];
                // When the result stays opaque it replaces the destination, which is then not
                // read. Otherwise the table colours are still straight and need premultiplying
                // before they are composited.
                d[x] = opaqueAlpha == 255 ? (0xFF000000u | rgb) : overPixel(premultiply((opaqueAlpha << 24) | rgb), d[x]);
            } else if (p != 0 || ct.alphaOffset > 0) {
                d[x] = overPixel(transformed(p, ct), d[x]);
            }
        }
    }
}

void applyColorTransform(cairo_surface_t* s, const ColorTransform& ct) {
    if (ct.isIdentity() || !s) return;
    // Drawing that cairo still holds back must reach the memory before it is read; marking the
    // surface dirty afterwards tells cairo that the bytes changed behind its back.
    cairo_surface_flush(s);
    applyColorTransform(cairo_image_surface_get_data(s), cairo_image_surface_get_width(s),
                        cairo_image_surface_get_height(s), cairo_image_surface_get_stride(s), ct);
    cairo_surface_mark_dirty(s);
}

void paintGroupRecoloured(cairo_t* cr, const ColorTransform& ct) {
    // The popped pattern belongs to this function and is released at the end; the surface taken
    // from it is only borrowed. A group that is not an image is painted with its colours
    // unchanged.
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
    // For Erase and Alpha only the source's alpha counts: the first removes the destination under
    // it, the second keeps the destination only there. There is no default case, so a value not
    // listed also falls through to OVER.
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

// --- a picture painted with a fade

namespace {

// x * y / 255 rounded as pixman rounds it (x, y at most 255).
inline uint32_t mulUn8(uint32_t x, uint32_t y) {
    // Multiplying by 0x101 and shifting by 16 stands in for the division by 255. For 128 * 128, t
    // is 16512 and the result 64, as 16384 / 255 = 64.25 rounds to.
    const uint32_t t = x * y + 0x80;
    return (t * 0x101) >> 16;
}

// One pixel of OVER through a solid mask of alpha `m`: the source scaled by
// the mask, over the destination, each channel saturated as pixman does.
inline uint32_t overFaded(uint32_t s, uint32_t d, uint32_t m) {
    // The destination is weighted by what the faded alpha leaves, not the source's own: an opaque
    // pixel under mask 128 has a = 128 and keep = 127.
    const uint32_t a = mulUn8(s >> 24, m), keep = 255 - a;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t c = mulUn8((s >> shift) & 0xFF, m) + mulUn8((d >> shift) & 0xFF, keep);
        out |= std::min<uint32_t>(c, 255) << shift;
    }
    return out;
}

// Skipping a zero source pixel changes nothing, since keep would be 255 and mulUn8(d, 255) is d.
void overFadedRow(const uint32_t* s, uint32_t* d, int n, uint32_t m) {
    for (int i = 0; i < n; ++i)
        if (s[i]) d[i] = overFaded(s[i], d[i], m);
}

// Sixteen channels at once of x * y / 255, rounded as above.
__attribute__((target("avx2"))) inline __m256i mulUn8x16(__m256i x, __m256i y) {
    // The largest sum, 255 * 255 + 128 = 65153, fits in sixteen bits, so the addition does not
    // saturate here. The high half of the next product is the shift by 16 in mulUn8.
    const __m256i t = _mm256_adds_epu16(_mm256_mullo_epi16(x, y), _mm256_set1_epi16(0x80));
    return _mm256_mulhi_epu16(t, _mm256_set1_epi16(0x101));
}

// The same arithmetic eight pixels at a time (four per unpacked half).
__attribute__((target("avx2"))) void overFadedRowAvx2(const uint32_t* s, uint32_t* d, int n, uint32_t m) {
    const __m256i zero = _mm256_setzero_si256(), mask = _mm256_set1_epi16(static_cast<int16_t>(m));
    const __m256i ones = _mm256_set1_epi16(0xFF);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i src = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
        // Skips only when all eight pixels are clear. Clear pixels among others go through the
        // arithmetic and keep their destination, as in the plain loop.
        if (_mm256_testz_si256(src, src)) continue;
        const __m256i dst = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
        __m256i halves[2];
        for (int h = 0; h < 2; ++h) {
            // Unpacking works within each 128-bit lane, so the low half holds pixels 0, 1, 4, 5
            // and the high half 2, 3, 6, 7. The pack that stores the result works by lane too and
            // restores the order.
            const __m256i sc = h ? _mm256_unpackhi_epi8(src, zero) : _mm256_unpacklo_epi8(src, zero);
            const __m256i dc = h ? _mm256_unpackhi_epi8(dst, zero) : _mm256_unpacklo_epi8(dst, zero);
            const __m256i faded = mulUn8x16(sc, mask);
            // Each pixel's faded alpha in its four channels.
            const __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(faded, 0xFF), 0xFF);
            // For values up to 255, XOR with 0xFF is 255 minus the value: the plain path's keep.
            const __m256i kept = mulUn8x16(dc, _mm256_xor_si256(alpha, ones));
            // Each sixteen-bit channel has an empty upper byte, so byte-wise saturation caps the
            // channel at 255, like the min in overFaded.
            halves[h] = _mm256_adds_epu8(faded, kept);
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), _mm256_packus_epi16(halves[0], halves[1]));
    }
    // The plain loop finishes the last 0 to 7 pixels: of 19, two rounds of eight leave 3.
    overFadedRow(s + i, d + i, n - i, m);
}

bool cpuHasAvx2() {
    // The processor is asked once, on the first call.
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
}

// The alpha of cairo's solid mask for `alpha`, as pixman takes it: sixteen
// bits rounded to nearest, then their top eight.
uint32_t maskAlpha(double alpha) { return uint32_t(alpha * 65535.0 + 0.5) >> 8; }

// Frees the clip list on every way out of paintWithAlpha, including the return for a failed list.
struct ClipRectangles {
    cairo_rectangle_list_t* list;
    ~ClipRectangles() { cairo_rectangle_list_destroy(list); }
};

}  // namespace

bool paintWithAlpha(cairo_t* cr, cairo_surface_t* source, double x, double y, double alpha) {
    // Written as a negated range so that a NaN alpha is refused along with 0, 1 and anything
    // outside them.
    if (!(alpha > 0 && alpha < 1) || cairo_get_operator(cr) != CAIRO_OPERATOR_OVER) return false;
    // Inside a pushed group this is the group's own surface, whose device offset shifts user space
    // against its pixels.
    cairo_surface_t* target = cairo_get_group_target(cr);
    if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(target) != CAIRO_FORMAT_ARGB32 ||
        cairo_surface_get_type(source) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(source) != CAIRO_FORMAT_ARGB32)
        return false;
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    double ox = 0, oy = 0;
    cairo_surface_get_device_offset(target, &ox, &oy);
    // Where the source's top-left lands on the target's pixels.
    const double left = m.x0 + x + ox, top = m.y0 + y + oy;
    // Adding x and y to the translation is right only for a matrix without scale, rotation or
    // skew. The size limit keeps the later conversions to int in range, and a NaN position fails
    // the comparison with its rounded value.
    if (m.xx != 1 || m.yy != 1 || m.xy != 0 || m.yx != 0 || left != std::round(left) || top != std::round(top) ||
        std::abs(left) > 1e8 || std::abs(top) > 1e8)
        return false;
    // cairo reports the clip in user space, so the identity matrix makes it pixels less the device
    // offset. The caller's matrix goes back before the status is tested, so a refusal leaves the
    // context as it was.
    cairo_identity_matrix(cr);
    const ClipRectangles clip{cairo_copy_clip_rectangle_list(cr)};
    cairo_set_matrix(cr, &m);
    if (clip.list->status != CAIRO_STATUS_SUCCESS) return false;

    cairo_surface_flush(source);
    cairo_surface_flush(target);
    const int sx = int(left), sy = int(top);
    const int sw = cairo_image_surface_get_width(source), sh = cairo_image_surface_get_height(source);
    const int tw = cairo_image_surface_get_width(target), th = cairo_image_surface_get_height(target);
    const int ss = cairo_image_surface_get_stride(source), ts = cairo_image_surface_get_stride(target);
    const uint8_t* sd = cairo_image_surface_get_data(source);
    uint8_t* td = cairo_image_surface_get_data(target);
    const uint32_t mask = maskAlpha(alpha);
    // Both loops give the same pixels, so the choice affects speed alone.
    const auto row = cpuHasAvx2() ? overFadedRowAvx2 : overFadedRow;
    for (int k = 0; k < clip.list->num_rectangles; ++k) {
        const cairo_rectangle_t& r = clip.list->rectangles[k];
        // User space is the target's pixels less its device offset.
        const int x0 = std::max({int(std::lround(r.x + ox)), sx, 0});
        const int y0 = std::max({int(std::lround(r.y + oy)), sy, 0});
        const int x1 = std::min({int(std::lround(r.x + r.width + ox)), sx + sw, tw});
        const int y1 = std::min({int(std::lround(r.y + r.height + oy)), sy + sh, th});
        // The bounds intersect clip, source and target. A source 100 wide at column 10 under a
        // clip from 0 to 50 gives 10 to 50, read from source column 0; no overlap leaves nothing
        // to do.
        if (x1 <= x0 || y1 <= y0) continue;
        for (int py = y0; py < y1; ++py)
            row(reinterpret_cast<const uint32_t*>(sd + size_t(py - sy) * ss) + (x0 - sx),
                reinterpret_cast<uint32_t*>(td + size_t(py) * ts) + x0, x1 - x0, mask);
        // cairo adds the device offset to this rectangle itself, so it is taken off the pixel
        // position first.
        cairo_surface_mark_dirty_rectangle(target, int(x0 - ox), int(y0 - oy), x1 - x0, y1 - y0);
    }
    // True even when the clip left nothing to draw: the paint counts as done and needs no other
    // route.
    return true;
}

}  // namespace platform::pixelops
