#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "platform/display/CairoGuards.h"
#include "platform/display/SmoothDownscale.h"

using namespace platform;

namespace {

constexpr int kTargetW = 240, kTargetH = 180;

// A photo-like picture: soft gradients, a hard-edged disc and fine stripes
// in one corner, its alpha falling off along the bottom edge.
CairoSurfacePtr photo(int w, int h) {
    CairoSurfacePtr s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    cairo_surface_flush(s.get());
    uint8_t* data = cairo_image_surface_get_data(s.get());
    const int stride = cairo_image_surface_get_stride(s.get());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double dx = x - w * 0.6, dy = y - h * 0.4;
            const bool disc = dx * dx + dy * dy < double(h * h) / 16;
            const bool stripes = x < w / 5 && y < h / 5 && (x / 3) % 2 == 0;
            uint32_t r = uint32_t(255.0 * x / w), g = uint32_t(255.0 * y / h), b = uint32_t(128 + 100 * std::sin(x * 0.05));
            if (disc) r = 250, g = 240, b = 30;
            if (stripes) r = g = b = 10;
            const uint32_t a = y > h * 7 / 8 ? uint32_t(255 - (y - h * 7 / 8) * 200 / (h / 8 + 1)) : 255;
            auto pm = [&](uint32_t c) { return (c * a + 127) / 255; };
            reinterpret_cast<uint32_t*>(data + y * stride)[x] = (a << 24) | (pm(r) << 16) | (pm(g) << 8) | pm(b);
        }
    cairo_surface_mark_dirty(s.get());
    return s;
}

using Place = std::function<void(cairo_t*)>;

// The picture painted through `place` and a clip, with cairo's good filter and
// padded edges, either through the smooth pattern or straight from its pixels.
CairoSurfacePtr paint(cairo_surface_t* pixels, const Place& place, bool smooth,
                      const double clip[4] = nullptr) {
    CairoSurfacePtr target(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kTargetW, kTargetH));
    CairoContextPtr context(cairo_create(target.get()));
    cairo_t* cr = context.get();
    cairo_set_source_rgb(cr, 0.9, 0.85, 0.8);
    cairo_paint(cr);
    if (clip) {
        cairo_rectangle(cr, clip[0], clip[1], clip[2], clip[3]);
        cairo_clip(cr);
    }
    place(cr);
    cairo_rectangle(cr, 0, 0, cairo_image_surface_get_width(pixels), cairo_image_surface_get_height(pixels));
    cairo_clip(cr);
    CairoPatternPtr pattern(smooth ? createSmoothPattern(cr, pixels) : cairo_pattern_create_for_surface(pixels));
    cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(pattern.get(), CAIRO_FILTER_GOOD);
    cairo_set_source(cr, pattern.get());
    cairo_paint(cr);
    context.reset();
    cairo_surface_flush(target.get());
    return target;
}

struct Difference {
    int largest = 0;   // the largest channel difference
    double mean = 0;   // the mean channel difference
    double far = 0;    // the share of channel values more than 8 steps off
};

Difference compare(cairo_surface_t* a, cairo_surface_t* b) {
    const int stride = cairo_image_surface_get_stride(a);
    const uint8_t* pa = cairo_image_surface_get_data(a);
    const uint8_t* pb = cairo_image_surface_get_data(b);
    Difference d;
    long total = 0, far = 0;
    for (int y = 0; y < kTargetH; ++y)
        for (int i = 0; i < kTargetW * 4; ++i) {
            const int diff = std::abs(int(pa[y * stride + i]) - int(pb[y * stride + i]));
            d.largest = std::max(d.largest, diff);
            total += diff;
            far += diff > 8;
        }
    d.mean = double(total) / (kTargetW * kTargetH * 4);
    d.far = double(far) / (kTargetW * kTargetH * 4);
    return d;
}

bool identical(cairo_surface_t* a, cairo_surface_t* b) {
    const Difference d = compare(a, b);
    return d.largest == 0;
}

struct Case {
    const char* name;
    int width, height;
    Place place;
    bool wholeHalvings;  // drawn at exactly a half, quarter, ... of its size
};

void scaled(cairo_t* cr, double x, double y, double sx, double sy, double degrees = 0) {
    cairo_translate(cr, x, y);
    cairo_rotate(cr, degrees * M_PI / 180);
    cairo_scale(cr, sx, sy);
}

// Against cairo filtering all the pixels itself. At exactly half or a
// quarter of the size both average the same blocks: differences are
// rounding, one step. At other scales the halving's blocks and cairo's wider
// box weigh the pixels a little differently: hard edges (the disc, the
// stripes) may differ by up to a quarter of the range, in under one channel
// value of a hundred; on average the pictures differ by under half a step.
const Case kCases[] = {
    {"ExactlyHalf", 400, 300, [](cairo_t* cr) { scaled(cr, 20, 15, 0.5, 0.5); }, true},
    {"JustOverHalfAsAFittedPhoto", 401, 267, [](cairo_t* cr) { scaled(cr, 20, 15.25, 0.500125, 0.500125); }, false},
    {"OddSizeAtAFractionalPlace", 333, 271, [](cairo_t* cr) { scaled(cr, 7.3, 11.6, 0.47, 0.47); }, false},
    {"AThirdAtAFractionalPlace", 600, 500, [](cairo_t* cr) { scaled(cr, 3.7, 2.2, 0.3, 0.3); }, false},
    {"AQuarter", 800, 600, [](cairo_t* cr) { scaled(cr, 10, 20, 0.25, 0.25); }, true},
    {"ATenth", 1900, 1500, [](cairo_t* cr) { scaled(cr, 15.5, 10.5, 0.1, 0.1); }, false},
    {"UnevenAxes", 500, 700, [](cairo_t* cr) { scaled(cr, 5, 5, 0.45, 0.22); }, false},
    {"Turned", 400, 300, [](cairo_t* cr) { scaled(cr, 90, 5, 0.4, 0.4, 28); }, false},
    {"Mirrored", 400, 300, [](cairo_t* cr) { scaled(cr, 220, 10, -0.5, 0.5); }, true},
};

class SmoothDownscale : public ::testing::TestWithParam<Case> {};

TEST_P(SmoothDownscale, LooksLikeCairoFilteringEveryPixel) {
    const Case& c = GetParam();
    const auto pixels = photo(c.width, c.height);
    const auto ours = paint(pixels.get(), c.place, true);
    const auto cairos = paint(pixels.get(), c.place, false);
    const Difference d = compare(ours.get(), cairos.get());
    EXPECT_LE(d.largest, c.wholeHalvings ? 1 : 64);
    EXPECT_LE(d.far, c.wholeHalvings ? 0.0 : 0.01);
    EXPECT_LE(d.mean, 0.5);
}

// The largest channel difference between the picture drawn through one clip
// over the whole and through two clips side by side.
int clipDifference(cairo_surface_t* pixels, const Place& place, bool smooth) {
    const auto whole = paint(pixels, place, smooth);
    const double left[4] = {0, 0, 97, kTargetH}, right[4] = {97, 0, kTargetW - 97, kTargetH};
    const auto leftPart = paint(pixels, place, smooth, left);
    const auto rightPart = paint(pixels, place, smooth, right);
    const int stride = cairo_image_surface_get_stride(whole.get());
    int largest = 0;
    for (int y = 0; y < kTargetH; ++y)
        for (int x = 0; x < kTargetW * 4; ++x) {
            const auto& part = x < 97 * 4 ? leftPart : rightPart;
            const size_t at = size_t(y) * stride + x;
            largest = std::max(largest, std::abs(int(cairo_image_surface_get_data(whole.get())[at]) -
                                                 int(cairo_image_surface_get_data(part.get())[at])));
        }
    return largest;
}

// Two clips showing two halves of the picture draw, together, what one clip
// over the whole does, within the rounding by which cairo's own filtering
// differs between clips (a step, two at a turned edge): the halved blocks
// line up with the pixels, not with the clip, and reach far enough past it.
TEST_P(SmoothDownscale, DrawsTheSamePixelsThroughAnyClip) {
    const Case& c = GetParam();
    const auto pixels = photo(c.width, c.height);
    EXPECT_LE(clipDifference(pixels.get(), c.place, true), std::max(1, clipDifference(pixels.get(), c.place, false)));
}

INSTANTIATE_TEST_SUITE_P(Scales, SmoothDownscale, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Above half size (beyond the slack of a fitted photo), or enlarged, the
// pixels are cairo's to filter: the very same picture.
TEST(SmoothDownscaleLimits, LeavesLargerScalesToCairo) {
    const auto pixels = photo(300, 200);
    for (double s : {0.51, 0.75, 1.0, 1.7}) {
        const Place place = [s](cairo_t* cr) { scaled(cr, 3.5, 4.25, s, s); };
        EXPECT_TRUE(identical(paint(pixels.get(), place, true).get(), paint(pixels.get(), place, false).get()))
            << "scale " << s;
    }
    // Halved along one axis only: cairo's.
    const Place uneven = [](cairo_t* cr) { scaled(cr, 3, 4, 0.3, 0.8); };
    EXPECT_TRUE(identical(paint(pixels.get(), uneven, true).get(), paint(pixels.get(), uneven, false).get()));
}

TEST(SmoothDownscaleLimits, AClipOutsideThePictureDrawsNothingOfIt) {
    const auto pixels = photo(400, 300);
    const double away[4] = {230, 170, 10, 10};
    const Place place = [](cairo_t* cr) { scaled(cr, 0, 0, 0.25, 0.25); };
    EXPECT_TRUE(identical(paint(pixels.get(), place, true, away).get(), paint(pixels.get(), place, false, away).get()));
}

}  // namespace
