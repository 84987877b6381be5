#pragma once

// Generated pictures for the designer's review: photos whose turn, zoom and
// crop show at a glance (a sun top right, a house bottom left), and the
// clip-art and background pictures a design names.

#include <cmath>
#include <memory>
#include <string>

#include "platform/display/BitmapData.h"
#include "platform/display/Geometry.h"
#include "platform/display/Shape.h"

namespace design_review {

inline platform::Matrix gradientBox(double w, double h, double rotation) {
    platform::Matrix m;
    m.createGradientBox(w, h, rotation);
    return m;
}

// A landscape of w x h pixels: sky, sun, two hills and a house.
inline std::shared_ptr<platform::BitmapData> landscapePhoto(int w, int h) {
    platform::Shape scene;
    auto& g = scene.graphics();
    g.beginGradientFill(platform::GradientType::Linear, {0x2f6fb5, 0xbfe3ff}, {1, 1}, {0, 255},
                        gradientBox(w, h * 0.7, M_PI / 2));
    g.drawRect(0, 0, w, h);
    g.endFill();
    g.beginFill(0xffd23f);
    g.drawCircle(w * 0.78, h * 0.24, h * 0.12);
    g.endFill();
    g.beginFill(0x5c9e3a);
    g.moveTo(0, h * 0.62);
    g.curveTo(w * 0.3, h * 0.42, w * 0.62, h * 0.66);
    g.curveTo(w * 0.85, h * 0.52, w, h * 0.6);
    g.lineTo(w, h);
    g.lineTo(0, h);
    g.endFill();
    g.beginFill(0x3f7a28);
    g.moveTo(0, h * 0.82);
    g.curveTo(w * 0.5, h * 0.7, w, h * 0.86);
    g.lineTo(w, h);
    g.lineTo(0, h);
    g.endFill();
    // The house, bottom left: wall, roof, door.
    const double hx = w * 0.14, hy = h * 0.58, hw = w * 0.18, hh = h * 0.2;
    g.beginFill(0xf3eee2);
    g.drawRect(hx, hy, hw, hh);
    g.endFill();
    g.beginFill(0xb8332a);
    g.moveTo(hx - hw * 0.1, hy);
    g.lineTo(hx + hw / 2, hy - hh * 0.7);
    g.lineTo(hx + hw * 1.1, hy);
    g.endFill();
    g.beginFill(0x6b4226);
    g.drawRect(hx + hw * 0.4, hy + hh * 0.45, hw * 0.2, hh * 0.55);
    g.endFill();
    auto pixels = std::make_shared<platform::BitmapData>(w, h, false, 0xFFFFFFFF);
    pixels->draw(scene);
    return pixels;
}

// A portrait of w x h pixels: an evening sky over a tree.
inline std::shared_ptr<platform::BitmapData> portraitPhoto(int w, int h) {
    platform::Shape scene;
    auto& g = scene.graphics();
    g.beginGradientFill(platform::GradientType::Linear, {0xf28c3a, 0x6a3d9a}, {1, 1}, {0, 255},
                        gradientBox(w, h, -M_PI / 2));
    g.drawRect(0, 0, w, h);
    g.endFill();
    g.beginFill(0x2b2b3a);
    g.drawRect(0, h * 0.85, w, h * 0.15);
    g.endFill();
    g.beginFill(0x4a3222);
    g.drawRect(w * 0.46, h * 0.5, w * 0.08, h * 0.36);
    g.endFill();
    g.beginFill(0x1f5e35);
    g.drawCircle(w * 0.5, h * 0.42, w * 0.28);
    g.endFill();
    g.beginFill(0xfff4c2);
    g.drawCircle(w * 0.22, h * 0.14, w * 0.06);
    g.endFill();
    auto pixels = std::make_shared<platform::BitmapData>(w, h, false, 0xFFFFFFFF);
    pixels->draw(scene);
    return pixels;
}

// A five-pointed star of the side on a transparent ground.
inline std::shared_ptr<platform::BitmapData> starClipart(int side) {
    platform::Shape star;
    auto& g = star.graphics();
    g.lineStyle(side * 0.03, 0xa0641e);
    g.beginFill(0xffc83c);
    for (int i = 0; i <= 10; ++i) {
        const double r = (i % 2 ? 0.2 : 0.48) * side;
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double x = side / 2.0 + r * std::cos(a), y = side / 2.0 + r * std::sin(a);
        if (i == 0) g.moveTo(x, y);
        else g.lineTo(x, y);
    }
    g.endFill();
    auto pixels = std::make_shared<platform::BitmapData>(side, side, true, 0);
    pixels->draw(star);
    return pixels;
}

// Warm paper with faint stripes, w x h.
inline std::shared_ptr<platform::BitmapData> paperBackground(int w, int h) {
    platform::Shape paper;
    auto& g = paper.graphics();
    g.beginFill(0xf6efe0);
    g.drawRect(0, 0, w, h);
    g.endFill();
    g.beginFill(0xe9dcc3);
    for (double y = 0; y < h; y += h / 24.0) g.drawRect(0, y, w, h / 96.0);
    g.endFill();
    auto pixels = std::make_shared<platform::BitmapData>(w, h, false, 0xFFFFFFFF);
    pixels->draw(paper);
    return pixels;
}

// Blue dots on pale blue, w x h.
inline std::shared_ptr<platform::BitmapData> dotsBackground(int w, int h) {
    platform::Shape dots;
    auto& g = dots.graphics();
    g.beginFill(0xe3f0fb);
    g.drawRect(0, 0, w, h);
    g.endFill();
    // One fill per dot: the moves between shapes of one fill are drawn as lines.
    const double step = w / 16.0;
    for (double y = step / 2; y < h; y += step)
        for (double x = step / 2; x < w; x += step) {
            g.beginFill(0x8cbbe6);
            g.drawCircle(x, y, step * 0.18);
            g.endFill();
        }
    auto pixels = std::make_shared<platform::BitmapData>(w, h, false, 0xFFFFFFFF);
    pixels->draw(dots);
    return pixels;
}

}  // namespace design_review
