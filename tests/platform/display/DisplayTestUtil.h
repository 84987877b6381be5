#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <cairo.h>
#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

namespace displaytest {

// Unpremultiplied 0xAARRGGBB of a surface pixel.
inline uint32_t pixel(cairo_surface_t* s, int x, int y) {
    cairo_surface_flush(s);
    const uint8_t* d = cairo_image_surface_get_data(s);
    uint32_t p = reinterpret_cast<const uint32_t*>(d + y * cairo_image_surface_get_stride(s))[x];
    uint32_t a = p >> 24;
    if (a == 0 || a == 255) return p;
    auto un = [&](int sh) { return std::min(255u, (((p >> sh) & 0xFF) * 255 + a / 2) / a); };
    return (a << 24) | (un(16) << 16) | (un(8) << 8) | un(0);
}

inline uint32_t rgb(cairo_surface_t* s, int x, int y) { return pixel(s, x, y) & 0xFFFFFF; }

// Channel-wise closeness of two colours.
inline bool near(uint32_t a, uint32_t b, int tolerance = 2) {
    for (int sh = 0; sh < 32; sh += 8)
        if (std::abs(int((a >> sh) & 0xFF) - int((b >> sh) & 0xFF)) > tolerance) return false;
    return true;
}

inline std::string hex(uint32_t v);

// Whether every channel of every pixel of two stages of one size lies within
// `tolerance` steps of the other's (0: the same bits); else the first pixel
// that does not.
inline ::testing::AssertionResult closePixels(platform::Stage& a, platform::Stage& b, int tolerance) {
    cairo_surface_flush(a.surface());
    cairo_surface_flush(b.surface());
    const int stride = cairo_image_surface_get_stride(a.surface());
    const uint8_t* pa = cairo_image_surface_get_data(a.surface());
    const uint8_t* pb = cairo_image_surface_get_data(b.surface());
    for (int y = 0; y < a.stageHeight(); ++y) {
        if (std::memcmp(pa + y * stride, pb + y * stride, 4 * size_t(a.stageWidth())) == 0) continue;
        for (int x = 0; x < a.stageWidth(); ++x) {
            uint32_t va, vb;
            std::memcpy(&va, pa + y * stride + 4 * x, 4);
            std::memcpy(&vb, pb + y * stride + 4 * x, 4);
            if (!near(va, vb, tolerance))
                return ::testing::AssertionFailure() << "pixel " << x << "," << y << ": " << hex(va) << " against "
                                                     << hex(vb);
        }
    }
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult samePixels(platform::Stage& a, platform::Stage& b) { return closePixels(a, b, 0); }

// How many pixels of the stage differ between what its last render left and
// a whole redraw of it, which the stage shows afterwards.
inline int differingFromWholeRedraw(platform::Stage& stage) {
    const int w = stage.stageWidth(), h = stage.stageHeight();
    std::vector<uint32_t> frame;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) frame.push_back(pixel(stage.surface(), x, y));
    stage.invalidateAll();
    stage.render();
    int differing = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) differing += frame[size_t(y) * w + x] != pixel(stage.surface(), x, y);
    return differing;
}

inline std::string hex(uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08X", v);
    return buf;
}

// A sprite holding a red w x h rectangle at its origin, placed at (x, y).
inline std::shared_ptr<platform::Sprite> box(double w, double h, double x = 0, double y = 0) {
    auto s = std::make_shared<platform::Sprite>();
    s->graphics().beginFill(0xFF0000);
    s->graphics().drawRect(0, 0, w, h);
    s->setX(x);
    s->setY(y);
    return s;
}

// A shape filled with `color`, w x h, placed at (x, y).
inline std::shared_ptr<platform::Shape> block(uint32_t color, double x, double y, double w, double h) {
    auto s = std::make_shared<platform::Shape>();
    s->graphics().beginFill(color);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    s->setX(x);
    s->setY(y);
    return s;
}

// Pixels whose colour changes from each one to the next (a run of numbers
// from `seed`) and whose alpha is `translucent` in every third square of
// `square` pixels, so any difference in how a picture is filtered or faded
// shows.
inline std::shared_ptr<platform::BitmapData> noisyPixels(int w, int h, uint32_t seed, int square,
                                                         uint32_t translucent) {
    auto pixels = std::make_shared<platform::BitmapData>(w, h, true, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 1103515245u + 12345u;
            const uint32_t alpha = (x / square + y / square) % 3 == 0 ? translucent : 0xFF;
            pixels->setPixel32(x, y, (alpha << 24) | ((seed >> 8) & 0xFFFFFF));
        }
    return pixels;
}

// A stage that renders only when told to, on a virtual clock.
struct StageFixture {
    platform::ScopedVirtualClock clock;
    std::shared_ptr<platform::Stage> stage;
    explicit StageFixture(int w = 100, int h = 100) {
        stage = std::make_shared<platform::Stage>(w, h);
        stage->setAutoRender(false);
        stage->setColor(0xFFFFFF);
    }
    uint32_t at(int x, int y) {
        stage->render();
        return rgb(stage->surface(), x, y);
    }
};

}  // namespace displaytest
