#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include "DisplayTestUtil.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"

using namespace platform;

namespace {

// Colours and alphas that change from pixel to pixel, so that any difference
// in how the faded pixels are rounded shows.
std::shared_ptr<BitmapData> noisyPhoto(int w, int h) {
    auto pixels = std::make_shared<BitmapData>(w, h, true, 0);
    uint32_t seed = 777;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 1103515245u + 12345u;
            const uint32_t alpha = (x / 16 + y / 16) % 3 == 0 ? 0x90 : 0xFF;
            pixels->setPixel32(x, y, (alpha << 24) | ((seed >> 8) & 0xFFFFFF));
        }
    return pixels;
}

std::shared_ptr<Shape> block(uint32_t color, double x, double y, double w, double h) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(color);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    s->setX(x);
    s->setY(y);
    return s;
}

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

// Whether every channel of every pixel is within `tolerance` steps.
::testing::AssertionResult closePixels(Stage& a, Stage& b, int tolerance) {
    cairo_surface_flush(a.surface());
    cairo_surface_flush(b.surface());
    const int stride = cairo_image_surface_get_stride(a.surface());
    const uint8_t* pa = cairo_image_surface_get_data(a.surface());
    const uint8_t* pb = cairo_image_surface_get_data(b.surface());
    for (int y = 0; y < a.stageHeight(); ++y)
        for (int x = 0; x < a.stageWidth(); ++x) {
            uint32_t va, vb;
            std::memcpy(&va, pa + y * stride + 4 * x, 4);
            std::memcpy(&vb, pb + y * stride + 4 * x, 4);
            if (!displaytest::near(va, vb, tolerance))
                return ::testing::AssertionFailure()
                       << "pixel " << x << "," << y << ": " << displaytest::hex(va) << " against " << displaytest::hex(vb);
        }
    return ::testing::AssertionSuccess();
}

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

}  // namespace
