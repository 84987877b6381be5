#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/display/CairoGuards.h"
#include "platform/display/PerspectiveQuad.h"

using namespace platform;

namespace {

// The warp as its definition reads, one target pixel at a time: the pixel
// centre mapped back onto the source, drawn when it lands inside, sampled
// bilinearly between the four nearest source pixel centres (clamped at the
// source's edges) with 8-bit weights, or the pixel under it; then laid over
// the target at the given opacity.
class PlainWarp {
public:
    static uint32_t lerp(uint32_t p00, uint32_t p10, uint32_t p01, uint32_t p11, unsigned fx, unsigned fy) {
        uint32_t out = 0;
        for (int sh = 0; sh < 32; sh += 8) {
            const uint64_t c00 = (p00 >> sh) & 0xFF, c10 = (p10 >> sh) & 0xFF, c01 = (p01 >> sh) & 0xFF,
                           c11 = (p11 >> sh) & 0xFF;
            const uint64_t top = c00 * (256 - fx) + c10 * fx, bot = c01 * (256 - fx) + c11 * fx;
            out |= uint32_t(((top * (256 - fy) + bot * fy + 32768) >> 16) & 0xFF) << sh;
        }
        return out;
    }
    static uint32_t over(uint32_t s, uint32_t d) {
        const uint32_t sa = s >> 24;
        uint32_t out = 0;
        for (int sh = 0; sh < 32; sh += 8) {
            const uint32_t v = ((s >> sh) & 0xFF) + (((d >> sh) & 0xFF) * (255 - sa) + 127) / 255;
            out |= std::min(v, 255u) << sh;
        }
        return out;
    }

    static void draw(std::vector<uint32_t>& target, int tw, int th, const Rectangle& clip,
                     const std::vector<uint32_t>& source, int sw, int sh, const Rectangle& sourceRect,
                     const Homography& h, double alpha, bool smooth) {
        Homography inv;
        ASSERT_TRUE(h.invert(inv));
        const Rectangle sr = sourceRect.intersection({0, 0, double(sw), double(sh)});
        std::array<Point, 4> c = {h.apply({sr.x, sr.y}), h.apply({sr.right(), sr.y}),
                                  h.apply({sr.right(), sr.bottom()}), h.apply({sr.x, sr.bottom()})};
        Rectangle area = Rectangle::enclosing(c).roundedOut().intersection(clip.roundedOut());
        area = area.intersection({0, 0, double(tw), double(th)});
        const unsigned a256 = unsigned(std::clamp(alpha, 0.0, 1.0) * 256 + 0.5);
        const int lowU = int(sr.x), highU = int(sr.right()) - 1, lowV = int(sr.y), highV = int(sr.bottom()) - 1;
        for (int y = int(area.y); y < int(area.bottom()); ++y) {
            const double py = y + 0.5;
            for (int x = int(area.x); x < int(area.right()); ++x) {
                const double px = x + 0.5;
                const double w = inv.m[6] * px + (inv.m[7] * py + inv.m[8]);
                if (w <= 0) continue;
                const double rw = 1 / w;
                const double u = (inv.m[0] * px + (inv.m[1] * py + inv.m[2])) * rw;
                const double v = (inv.m[3] * px + (inv.m[4] * py + inv.m[5])) * rw;
                if (u < sr.x || v < sr.y || u >= sr.right() || v >= sr.bottom()) continue;
                uint32_t s;
                if (smooth) {
                    const double fu = u - 0.5, fv = v - 0.5;
                    const int iu = int(std::floor(fu)), iv = int(std::floor(fv));
                    const unsigned fx = unsigned((fu - iu) * 256), fy = unsigned((fv - iv) * 256);
                    const int u0 = std::clamp(iu, lowU, highU), u1 = std::clamp(iu + 1, lowU, highU);
                    const int v0 = std::clamp(iv, lowV, highV), v1 = std::clamp(iv + 1, lowV, highV);
                    s = lerp(source[v0 * sw + u0], source[v0 * sw + u1], source[v1 * sw + u0], source[v1 * sw + u1],
                             fx, fy);
                } else {
                    s = source[int(v) * sw + int(u)];
                }
                if (a256 < 256) {
                    uint32_t o = 0;
                    for (int k = 0; k < 32; k += 8) o |= ((((s >> k) & 0xFF) * a256 >> 8) & 0xFF) << k;
                    s = o;
                }
                uint32_t& d = target[y * tw + x];
                if (s >> 24 == 255) d = s;
                else if (s >> 24 != 0) d = over(s, d);
            }
        }
    }
};

// A photo-like source: smooth gradients with noise, opaque except for a
// band of translucent and clear pixels (premultiplied).
std::vector<uint32_t> photo(int w, int h, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<uint32_t> pixels(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t a = 255;
            if (x > w / 3 && x < w / 3 + 4) a = (x % 2) ? 0 : 128;
            if (y == h / 2) a = 200;
            const uint32_t r = (x * 255 / w + (random() & 15)) & 0xFF, g = (y * 255 / h) & 0xFF, b = random() & 0xFF;
            pixels[size_t(y) * w + x] = (a << 24) | ((r * a / 255) << 16) | ((g * a / 255) << 8) | (b * a / 255);
        }
    return pixels;
}

CairoSurfacePtr surfaceOf(const std::vector<uint32_t>& pixels, int w, int h) {
    CairoSurfacePtr s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    cairo_surface_flush(s.get());
    auto* data = cairo_image_surface_get_data(s.get());
    const int stride = cairo_image_surface_get_stride(s.get());
    for (int y = 0; y < h; ++y) std::copy_n(&pixels[size_t(y) * w], w, reinterpret_cast<uint32_t*>(data + y * stride));
    cairo_surface_mark_dirty(s.get());
    return s;
}

std::vector<uint32_t> pixelsOf(cairo_surface_t* s) {
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const auto* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    std::vector<uint32_t> out(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        std::copy_n(reinterpret_cast<const uint32_t*>(data + y * stride), w, &out[size_t(y) * w]);
    return out;
}

// Corners of a w x h picture turned by `angle` about the vertical line at
// its left edge (or the horizontal one at its top), seen from `eye` pixels
// away, its axis at (ox, oy).
std::array<Point, 4> turned(double w, double h, double angle, bool aboutVertical, double eye, double ox, double oy) {
    auto at = [&](double x, double y) {
        const double along = aboutVertical ? x : y;
        const double depth = along * std::sin(angle), k = eye / (eye + depth);
        const double flat = along * std::cos(angle);
        if (aboutVertical) return Point(ox + flat * k, oy + (y - h / 2) * k + h / 2);
        return Point(ox + (x - w / 2) * k + w / 2, oy + flat * k);
    };
    return {at(0, 0), at(w, 0), at(w, h), at(0, h)};
}

// A turn about a vertical axis as the display list makes it: target to
// source, u and w depend on the column only (the terms in y exactly zero).
Homography turnedAboutVertical(double a, double c, double d, double e, double f, double g) {
    Homography toSource, toTarget;
    toSource.m = {a, 0, c, d, e, f, g, 0, 1};
    EXPECT_TRUE(toSource.invert(toTarget));
    return toTarget;
}

// A turn in the picture's own plane (no perspective) by `angle`, its
// origin at (x, y): the inverse's terms in w exactly zero.
Homography turnedFlat(double angle, double x, double y) {
    Homography h;
    h.m = {std::cos(angle), -std::sin(angle), x, std::sin(angle), std::cos(angle), y, 0, 0, 1};
    return h;
}

struct WarpCase {
    std::string name;
    int sw, sh;
    Rectangle sourceRect;
    std::array<Point, 4> corners;
    Rectangle clip;
    double alpha;
    bool smooth;
    std::optional<Homography> given = std::nullopt;  // instead of the corners
};

// Warps the case's photo onto a tw x th target and compares every pixel
// with what sampling its centre gives.
void expectWarpedAsSampled(const WarpCase& c, int tw, int th) {
    SCOPED_TRACE(c.name);
    const auto sourcePixels = photo(c.sw, c.sh, 7);
    auto source = surfaceOf(sourcePixels, c.sw, c.sh);
    std::vector<uint32_t> expected(size_t(tw) * size_t(th), 0xFF336699u);
    auto target = surfaceOf(expected, tw, th);
    Homography h;
    if (c.given) h = *c.given;
    else ASSERT_TRUE(Homography::fromRectToQuad(c.sourceRect, c.corners, h));
    drawSurfaceWarped(target.get(), c.clip, source.get(), c.sourceRect, h, c.alpha, c.smooth);
    PlainWarp::draw(expected, tw, th, c.clip, sourcePixels, c.sw, c.sh, c.sourceRect, h, c.alpha, c.smooth);
    const auto got = pixelsOf(target.get());
    int differing = 0, drawn = 0;
    for (size_t i = 0; i < got.size(); ++i) {
        differing += got[i] != expected[i];
        drawn += expected[i] != 0xFF336699u;
    }
    EXPECT_GT(drawn, 500);
    EXPECT_EQ(differing, 0);
}

}  // namespace

// However a picture is warped (turned either way, nearly edge-on, enlarged,
// part of a source, clipped, translucent, sampled smooth or not), every
// target pixel is what sampling its own centre gives, to the last bit.
TEST(PerspectiveQuadTest, AWarpDrawsExactlyWhatEachPixelCentreSamples) {
    const int tw = 260, th = 220;
    const Rectangle all{0, 0, double(tw), double(th)};
    const std::vector<WarpCase> cases = {
        {"a card panel turned a little", 97, 61, {0, 0, 97, 61}, turned(97, 61, 0.35, true, 300, 20, 30), all, 1, true},
        {"turned past half-way, near side large", 150, 120, {0, 0, 150, 120}, turned(150, 120, 1.1, true, 220, 60, 40),
         all, 1, true},
        {"turned about the horizontal", 120, 90, {0, 0, 120, 90}, turned(120, 90, 0.8, false, 260, 50, 20), all, 1, true},
        {"nearly edge-on", 200, 180, {0, 0, 200, 180}, turned(200, 180, 1.45, true, 400, 120, 10), all, 1, true},
        {"enlarged three times", 61, 47, {0, 0, 61, 47}, {Point(5, 7), Point(188, 9), Point(190, 150), Point(3, 146)},
         all, 1, true},
        {"part of a source, off whole pixels", 90, 70, {3.5, 2.25, 70.5, 61.75},
         turned(70, 60, 0.6, true, 250, 30.3, 20.6), all, 1, true},
        {"clipped to a band", 97, 61, {0, 0, 97, 61}, turned(200, 150, 0.5, true, 300, 10, 20), {40.5, 60, 101, 37},
         1, true},
        {"at half opacity", 97, 61, {0, 0, 97, 61}, turned(180, 140, 0.7, true, 300, 30, 30), all, 0.5, true},
        {"sampled without smoothing", 97, 61, {0, 0, 97, 61}, turned(180, 140, 0.9, false, 300, 30, 30), all, 1,
         false},
        {"a card turned about its vertical axis", 150, 200, {0, 0, 150, 200}, {}, all, 1, true,
         turnedAboutVertical(1.3, -40, 0.05, 1.02, -8, 0.0021)},
        {"a card turned the other way, clipped", 150, 200, {0, 0, 150, 200}, {}, {30, 20, 150, 130}, 1, true,
         turnedAboutVertical(0.8, -10, -0.04, 0.97, 5, -0.0015)},
        {"a page turned flat, as a turning page's face lies", 140, 180, {0, 0, 140, 180}, {}, all, 1, true,
         turnedFlat(0.45, 120.3, 17.8)},
        {"a page turned flat the other way, clipped", 140, 180, {0, 0, 140, 180}, {}, {25, 40, 180, 120}, 1, true,
         turnedFlat(-1.1, 60.6, 150.2)},
    };
    for (const auto& c : cases) expectWarpedAsSampled(c, tw, th);
}

// Warped through a mask, a picture lands on the target with the pixels of
// warping it onto a clear buffer the mask's size and laying that through the
// mask with cairo, to the last bit: at the antialiased edges of a turned
// mask, through its translucent and clear parts, over translucent target
// pixels, in clipped parts and where the mask hangs off the target's edge.
TEST(PerspectiveQuadTest, AWarpThroughAMaskGivesTheMaskedBuffersPixels) {
    const int tw = 240, th = 200, mw = 180, mh = 150;
    const auto sourcePixels = photo(130, 170, 11);
    auto source = surfaceOf(sourcePixels, 130, 170);
    const Rectangle sourceRect{0, 0, 130, 170};
    // A target of opaque, translucent and clear pixels.
    std::vector<uint32_t> backdrop(size_t(tw) * size_t(th));
    for (int y = 0; y < th; ++y)
        for (int x = 0; x < tw; ++x) {
            const uint32_t a = (x / 16 + y / 16) % 3 == 0 ? 0x60 : ((x / 16 + y / 16) % 3 == 1 ? 0xFF : 0);
            const uint32_t c = (x * 7 + y * 3) & 0xFF;
            backdrop[size_t(y) * tw + x] = (a << 24) | ((c * a / 255) << 16) | (((255 - c) * a / 255) << 8) | (a / 2);
        }
    // A turned rectangle's mask, antialiased, with a translucent band and a clear hole.
    CairoSurfacePtr mask(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, mw, mh));
    {
        CairoContextPtr cr(cairo_create(mask.get()));
        cairo_translate(cr.get(), 90.3, -20.7);
        cairo_rotate(cr.get(), 0.6);
        cairo_rectangle(cr.get(), 0, 0, 120, 160);
        cairo_fill(cr.get());
        cairo_identity_matrix(cr.get());
        cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgba(cr.get(), 0, 0, 0, 0.4);
        cairo_rectangle(cr.get(), 0, 60, mw, 9);
        cairo_fill(cr.get());
        cairo_set_source_rgba(cr.get(), 0, 0, 0, 0);
        cairo_rectangle(cr.get(), 100, 90, 14, 11);
        cairo_fill(cr.get());
    }
    struct Case {
        const char* name;
        int x, y;        // where the mask lies on the target
        Rectangle clip;  // mask pixels
        Homography h;    // source to mask pixels
    };
    const std::vector<Case> cases = {
        {"turned flat, all of it", 30, 20, {0, 0, double(mw), double(mh)}, turnedFlat(0.5, 70.4, -5.2)},
        {"turned flat, clipped", 30, 20, {12, 30, 100, 70}, turnedFlat(-0.3, 20.1, 30.6)},
        {"hanging off the target", 150, -40, {0, 0, double(mw), double(mh)}, turnedFlat(0.2, 10.5, 3.5)},
        {"in perspective", 10, 45, {0, 0, double(mw), double(mh)}, turnedAboutVertical(1.3, -40, 0.05, 1.02, -8, 0.0021)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto got = surfaceOf(backdrop, tw, th);
        drawSurfaceWarpedThroughMask(got.get(), c.x, c.y, c.clip, source.get(), sourceRect, c.h, mask.get());
        auto expected = surfaceOf(backdrop, tw, th);
        CairoSurfacePtr turnedBuffer(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, mw, mh));
        drawSurfaceWarped(turnedBuffer.get(), {0, 0, double(mw), double(mh)}, source.get(), sourceRect, c.h);
        {
            CairoContextPtr cr(cairo_create(expected.get()));
            cairo_rectangle(cr.get(), c.x + c.clip.x, c.y + c.clip.y, c.clip.width, c.clip.height);
            cairo_clip(cr.get());
            cairo_set_source_surface(cr.get(), turnedBuffer.get(), c.x, c.y);
            cairo_mask_surface(cr.get(), mask.get(), c.x, c.y);
        }
        const auto a = pixelsOf(got.get()), b = pixelsOf(expected.get());
        int differing = 0, changed = 0;
        for (size_t i = 0; i < a.size(); ++i) {
            differing += a[i] != b[i];
            changed += b[i] != backdrop[i];
        }
        EXPECT_GT(changed, 1500);
        EXPECT_EQ(differing, 0);
    }
}

namespace {

// Bytes of any value in every channel, not only premultiplied ones: the
// weighing of neighbours must hold over the whole range of a byte.
std::vector<uint32_t> noise(int w, int h, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<uint32_t> pixels(size_t(w) * size_t(h));
    for (auto& p : pixels) p = random();
    // some opaque stretches, so that runs of opaque samples are laid too
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((x / 9 + y / 7) % 2 == 0) pixels[size_t(y) * w + x] |= 0xFF000000u;
    return pixels;
}

// Puts the vector path back as it was when a test leaves.
struct VectorPath {
    explicit VectorPath(bool allowed) { allowWarpVectorPath(allowed); }
    ~VectorPath() { allowWarpVectorPath(true); }
};

struct StretchCase {
    std::string name;
    Homography h;
    Rectangle sourceRect;
    double alpha = 1;
    bool smooth = true;
    bool anyBytes = false;  // the source from noise() rather than photo()
};

}  // namespace

// The warp blends most of each row through a path of its own where the
// processor allows (several pixels a step, the rest one at a time), and
// each pixel is the same whichever path draws it: for stretches of every
// length and where they start (whole steps of the fast path and what is
// left), at the source's clamped edges, at whole-pixel sample positions
// (all weight on one neighbour), at the picture's own scale (samples side
// by side), over the whole range of channel values,
// translucent, unsmoothed, and turned about a vertical axis, a horizontal
// one, a general one and flat.
TEST(PerspectiveQuadTest, EveryStretchOfARowIsDrawnAsItsPixelCentresSampleOnEitherPath) {
    const int tw = 200, th = 120, sw = 150, sh = 100;
    Homography general;
    ASSERT_TRUE(Homography::fromRectToQuad({0, 0, double(sw), double(sh)},
                                           {Point(12.3, 8.1), Point(181.7, 20.4), Point(170.2, 111.6), Point(4.9, 97.3)},
                                           general));
    Homography aboutHorizontal;
    ASSERT_TRUE(Homography::fromRectToQuad({0, 0, double(sw), double(sh)}, turned(sw, sh, 0.7, false, 260, 20, 8),
                                           aboutHorizontal));
    Homography shifted;  // whole pixels: every sample on a source pixel's centre
    shifted.m = {1, 0, 17, 0, 1, 9, 0, 0, 1};
    Homography between;  // at its own scale, every sample between pixels
    between.m = {1, 0, 17.37, 0, 1, 9.61, 0, 0, 1};
    const Rectangle whole{0, 0, double(sw), double(sh)};
    const std::vector<StretchCase> cases = {
        {"turned about a vertical axis", turnedAboutVertical(0.9, -20, 0.03, 1.01, -4, 0.0018), whole},
        {"turned about a horizontal axis", aboutHorizontal, whole},
        {"turned about a general axis", general, whole},
        {"turned flat", turnedFlat(0.3, 40.7, -10.2), whole},
        {"on whole pixels", shifted, whole},
        // samples side by side in a source row, some stretches of them
        // crossing to the next row or skipping a pixel
        {"at its own scale, between pixels", between, whole},
        {"at its own scale, slanted", turnedAboutVertical(1, -20.4, 0.02, 1, -4.3, 0), whole},
        {"at nearly its own scale, turned", turnedAboutVertical(0.96, -20, 0.015, 1, -4, 0.0004), whole},
        {"at its own scale, translucent", between, whole, 0.5},
        {"at its own scale, any channel values", between, whole, 1, true, true},
        {"any channel values", general, whole, 1, true, true},
        {"any channel values on whole pixels", shifted, whole, 1, true, true},
        {"part of the source off whole pixels, its edges clamped", general, {2.5, 1.75, 140.25, 90.5}},
        {"translucent", turnedAboutVertical(0.9, -20, 0.03, 1.01, -4, 0.0018), whole, 0.3},
        {"translucent, any channel values", general, whole, 0.6, true, true},
        {"unsmoothed", general, whole, 1, false},
    };
    const bool vectorToo = warpVectorPathAvailable();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto sourcePixels = c.anyBytes ? noise(sw, sh, 5) : photo(sw, sh, 13);
        auto source = surfaceOf(sourcePixels, sw, sh);
        // A band of rows clipped to every width from 1 to 40 pixels, from
        // several starting columns.
        for (int width = 1; width <= 40; ++width)
            for (int start : {30, 67, 101}) {
                const Rectangle clip{double(start), double(20 + width), double(width), 6};
                std::vector<uint32_t> backdrop(size_t(tw) * size_t(th));
                for (size_t i = 0; i < backdrop.size(); ++i) backdrop[i] = 0x80402010u + uint32_t(i * 2654435761u >> 8);
                auto expected = backdrop;
                PlainWarp::draw(expected, tw, th, clip, sourcePixels, sw, sh, c.sourceRect, c.h, c.alpha, c.smooth);
                for (bool vector : {false, true}) {
                    if (vector && !vectorToo) continue;
                    SCOPED_TRACE(std::string(vector ? "several at a time" : "one at a time") + ", " +
                                 std::to_string(width) + " wide from " + std::to_string(start));
                    VectorPath path(vector);
                    auto target = surfaceOf(backdrop, tw, th);
                    drawSurfaceWarped(target.get(), clip, source.get(), c.sourceRect, c.h, c.alpha, c.smooth);
                    const auto got = pixelsOf(target.get());
                    int differing = 0, drawn = 0;
                    for (size_t i = 0; i < got.size(); ++i) {
                        differing += got[i] != expected[i];
                        drawn += expected[i] != backdrop[i];
                    }
                    ASSERT_GT(drawn, 0);
                    ASSERT_EQ(differing, 0);
                }
            }
    }
}

// The cases of the first test again, each warped with the vector path
// turned off: the plain path alone gives the same pixels (on a processor
// without AVX2 it is the only one).
TEST(PerspectiveQuadTest, ThePlainPathAloneDrawsWhatEachPixelCentreSamples) {
    const int tw = 260, th = 220;
    const Rectangle all{0, 0, double(tw), double(th)};
    const std::vector<WarpCase> cases = {
        {"a card panel turned a little", 97, 61, {0, 0, 97, 61}, turned(97, 61, 0.35, true, 300, 20, 30), all, 1, true},
        {"turned about the horizontal", 120, 90, {0, 0, 120, 90}, turned(120, 90, 0.8, false, 260, 50, 20), all, 1, true},
        {"part of a source, off whole pixels", 90, 70, {3.5, 2.25, 70.5, 61.75},
         turned(70, 60, 0.6, true, 250, 30.3, 20.6), all, 1, true},
        {"at half opacity", 97, 61, {0, 0, 97, 61}, turned(180, 140, 0.7, true, 300, 30, 30), all, 0.5, true},
        {"a card turned about its vertical axis", 150, 200, {0, 0, 150, 200}, {}, all, 1, true,
         turnedAboutVertical(1.3, -40, 0.05, 1.02, -8, 0.0021)},
        {"a page turned flat", 140, 180, {0, 0, 140, 180}, {}, all, 1, true, turnedFlat(0.45, 120.3, 17.8)},
    };
    VectorPath plain(false);
    for (const auto& c : cases) expectWarpedAsSampled(c, tw, th);
}
