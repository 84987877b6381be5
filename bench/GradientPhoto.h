#pragma once

// The stand-in photo the designer benchmarks place in their holders: a
// diagonal blue, yellow and green gradient of w x h, opaque.

#include <memory>

#include "platform/display/BitmapData.h"
#include "platform/display/Shape.h"
#include "platform/display/Geometry.h"

namespace bench {

inline std::shared_ptr<platform::BitmapData> gradientPhoto(int w, int h) {
    platform::Shape scene;
    platform::Matrix box;
    box.createGradientBox(w, h, 0.6);
    scene.graphics().beginGradientFill(platform::GradientType::Linear, {0x2f6fb5, 0xf2c14e, 0x5c9e3a}, {1, 1, 1},
                                       {0, 128, 255}, box);
    scene.graphics().drawRect(0, 0, w, h);
    scene.graphics().endFill();
    auto pixels = std::make_shared<platform::BitmapData>(w, h, false, 0xFFFFFFFF);
    pixels->draw(scene);
    return pixels;
}

}  // namespace bench
