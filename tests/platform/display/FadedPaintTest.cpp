#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include "DisplayTestUtil.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/PixelOps.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"

using namespace platform;

namespace {

std::shared_ptr<BitmapData> noisyPhoto(int w, int h) { return displaytest::noisyPixels(w, h, 777, 16, 0x90); }

using displaytest::block;

// A faded photo over a striped backdrop, and a bar that moves over it from
// frame to frame (redrawing part of the photo).
struct Scene {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(160, 120);
    std::shared_ptr<Bitmap> photo;
    std::shared_ptr<Shape> bar = block(0x3366CC, 0, 0, 9, 120);

    Scene(const std::shared_ptr<BitmapData>& pixels, bool smoothing, bool keep, BlendMode blend) {
        stage->setAutoRender(false);
        stage->setKeepsScaledBitmaps(keep);
        for (int i = 0; i < 8; ++i) stage->addChild(block(i % 2 ? 0xEEDDCC : 0x224433, 20 * i, 0, 20, 120));
        photo = std::make_shared<Bitmap>(pixels, PixelSnapping::Auto, smoothing);
        photo->setBlendMode(blend);
        stage->addChild(photo);
        stage->addChild(bar);
    }
};

using displaytest::closePixels;

struct Fade {
    const char* name;
    double alpha;
    bool smoothing;
    bool keep;
    std::function<void(Bitmap&)> place;
    // Moved by fractions of a pixel too, or by whole pixels only.
    bool fractions;
    // Copied pixels (unscaled at whole pixels) are faded alike, bit for bit;
    // resampled ones are filtered and faded in one pass instead of two, so
    // a channel may be a step or two apart (most at antialiased edges).
    int tolerance;
};

class FadedBitmap : public ::testing::TestWithParam<Fade> {};

// A faded bitmap paints itself with its alpha. Its pixels are those of the
// bitmap drawn into a group of its own that is painted with the alpha (as a
// bitmap with a blend mode of its own is drawn), frame after frame: drawn
// whole, partly redrawn under a moving bar, moved, at rest and faded further.
TEST_P(FadedBitmap, PaintsThePixelsOfItsGroupPaintedWithItsAlpha) {
    const Fade& fade = GetParam();
    ScopedVirtualClock clock;
    const auto pixels = noisyPhoto(120, 90);
    Scene direct(pixels, fade.smoothing, fade.keep, BlendMode::Normal);
    Scene grouped(pixels, fade.smoothing, fade.keep, BlendMode::Layer);
    for (Scene* s : {&direct, &grouped}) {
        fade.place(*s->photo);
        s->photo->setAlpha(fade.alpha);
    }
    const auto frame = [&](const std::string& what, const std::function<void(Scene&)>& change) {
        change(direct);
        change(grouped);
        direct.stage->render();
        grouped.stage->render();
        EXPECT_TRUE(closePixels(*direct.stage, *grouped.stage, fade.tolerance)) << what;
    };
    const double step = fade.fractions ? 0.25 : 0;
    frame("drawn whole", [](Scene&) {});
    for (int x = 0; x < 150; x += 23)
        frame("under the bar at " + std::to_string(x), [x](Scene& s) { s.bar->setX(x); });
    frame("moved", [step](Scene& s) { s.photo->setX(s.photo->x() + 3 + step), s.photo->setY(s.photo->y() - 2); });
    frame("moved again", [step](Scene& s) { s.photo->setY(s.photo->y() + 1 + 2 * step); });
    frame("at rest", [](Scene&) {});
    frame("faded further", [](Scene& s) { s.photo->setAlpha(s.photo->alpha() / 2); });
}

const Fade kFades[] = {
    {"Unscaled", 0.5, true, true, [](Bitmap& b) { b.setX(10), b.setY(7); }, false, 0},
    {"UnscaledUnsmoothed", 0.3, false, true, [](Bitmap& b) { b.setX(-4), b.setY(41); }, false, 0},
    {"UnscaledMovedByFractions", 0.5, true, true, [](Bitmap& b) { b.setX(10), b.setY(7); }, true, 2},
    {"UnscaledAtAFraction", 0.5, true, true, [](Bitmap& b) { b.setX(10.4), b.setY(7.7); }, false, 2},
    {"UnsmoothedTwiceAsWide", 0.35, false, true, [](Bitmap& b) { b.setX(-5), b.setY(3), b.setScaleX(2); }, true, 2},
    {"SmoothedSmallerKept", 0.6, true, true, [](Bitmap& b) { b.setX(12), b.setY(9), b.setScaleX(0.45), b.setScaleY(0.5); }, true, 2},
    {"SmoothedSmallerNotKept", 0.6, true, false, [](Bitmap& b) { b.setX(12), b.setY(9), b.setScaleX(0.45), b.setScaleY(0.5); }, true, 2},
    {"TurnedAndShrunk", 0.8, true, true, [](Bitmap& b) { b.setX(60), b.setY(5), b.setRotation(25), b.setScaleX(0.7), b.setScaleY(0.7); }, true, 2},
};

INSTANTIATE_TEST_SUITE_P(Fades, FadedBitmap, ::testing::ValuesIn(kFades),
                         [](const ::testing::TestParamInfo<Fade>& info) { return std::string(info.param.name); });

// Premultiplied pixels of every kind: clear, opaque and in between, colours
// up to their alpha.
cairo_surface_t* noisySurface(int w, int h, uint32_t seed) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    uint8_t* d = cairo_image_surface_get_data(s);
    const auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 8; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t kind = next() % 4, a = kind == 0 ? 0 : kind == 1 ? 255 : next() % 256;
            const uint32_t r = next() % (a + 1), g = next() % (a + 1), b = next() % (a + 1);
            reinterpret_cast<uint32_t*>(d + y * cairo_image_surface_get_stride(s))[x] =
                (a << 24) | (r << 16) | (g << 8) | b;
        }
    cairo_surface_mark_dirty(s);
    return s;
}

struct FadedPaint {
    const char* name;
    double alpha;
    bool throughGroup;                      // painted inside a pushed group (a device offset)
    std::function<void(cairo_t*)> prepare;  // the clip and matrix in force
    bool served;                            // whether paintWithAlpha paints it
};

class PaintWithAlpha : public ::testing::TestWithParam<FadedPaint> {};

// Where it paints, the display's faded paint gives cairo's own pixels, bit
// for bit (over clear, opaque and translucent pixels, through several clip
// rectangles, into a group, at the edges of the target); where it cannot,
// it leaves everything to cairo.
TEST_P(PaintWithAlpha, PaintsCairosPixels) {
    const FadedPaint& c = GetParam();
    cairo_surface_t* source = noisySurface(45, 31, 7);
    cairo_surface_t* ours = noisySurface(96, 64, 11);
    cairo_surface_t* theirs = noisySurface(96, 64, 11);
    bool served = false;
    for (cairo_surface_t* target : {ours, theirs}) {
        cairo_t* cr = cairo_create(target);
        c.prepare(cr);
        if (c.throughGroup) cairo_push_group(cr);
        if (target == ours) served = pixelops::paintWithAlpha(cr, source, 3, -2, c.alpha);
        if (target == theirs || !served) {
            cairo_set_source_surface(cr, source, 3, -2);
            cairo_paint_with_alpha(cr, c.alpha);
        }
        if (c.throughGroup) {
            cairo_pop_group_to_source(cr);
            cairo_paint(cr);
        }
        cairo_destroy(cr);
    }
    EXPECT_EQ(served, c.served);
    cairo_surface_flush(ours);
    cairo_surface_flush(theirs);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 96; ++x) {
            const auto at = [&](cairo_surface_t* s) {
                return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) +
                                                         y * cairo_image_surface_get_stride(s))[x];
            };
            ASSERT_EQ(displaytest::hex(at(ours)), displaytest::hex(at(theirs))) << "pixel " << x << "," << y;
        }
    for (cairo_surface_t* s : {source, ours, theirs}) cairo_surface_destroy(s);
}

const FadedPaint kPaints[] = {
    {"Half", 0.5, false, [](cairo_t* cr) { cairo_translate(cr, 10, 12); }, true},
    {"Faint", 0.01, false, [](cairo_t* cr) { cairo_translate(cr, 10, 12); }, true},
    {"NearlyOpaque", 0.996, false, [](cairo_t* cr) { cairo_translate(cr, 10, 12); }, true},
    {"OddAlpha", 0.377, false, [](cairo_t* cr) { cairo_translate(cr, 20, 30); }, true},
    {"PartlyOffTheTarget", 0.6, false, [](cairo_t* cr) { cairo_translate(cr, 70, 45); }, true},
    {"AboveAndLeftOfTheTarget", 0.6, false, [](cairo_t* cr) { cairo_translate(cr, -20, -9); }, true},
    {"ThroughTwoClipRectangles", 0.45, false,
     [](cairo_t* cr) {
         cairo_rectangle(cr, 4, 6, 21, 30);
         cairo_rectangle(cr, 33, 15, 40, 9);
         cairo_clip(cr);
         cairo_translate(cr, 9, 8);
     },
     true},
    {"IntoAGroup", 0.5, true,
     [](cairo_t* cr) {
         cairo_rectangle(cr, 11, 7, 50, 40);
         cairo_clip(cr);
         cairo_translate(cr, 14, 9);
     },
     true},
    {"AtAFraction", 0.5, false, [](cairo_t* cr) { cairo_translate(cr, 10.5, 12); }, false},
    {"Scaled", 0.5, false, [](cairo_t* cr) { cairo_scale(cr, 1.5, 1); }, false},
    {"ThroughAClipOfFractions", 0.5, false,
     [](cairo_t* cr) {
         cairo_rectangle(cr, 4.5, 6, 30, 30);
         cairo_clip(cr);
     },
     false},
    {"AnotherOperator", 0.5, false, [](cairo_t* cr) { cairo_set_operator(cr, CAIRO_OPERATOR_ADD); }, false},
    {"Opaque", 1, false, [](cairo_t*) {}, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, PaintWithAlpha, ::testing::ValuesIn(kPaints),
                         [](const ::testing::TestParamInfo<FadedPaint>& info) { return std::string(info.param.name); });

}  // namespace
