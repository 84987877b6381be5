#pragma once

#include <cstdint>

#include "platform/display/BitmapData.h"

namespace test_support {

// The share of pixels of two pictures that differ by more than `tolerance`
// in any channel (1 when their sizes differ): a rendering compared with its
// golden picture passes below a small share, so that antialiasing and font
// hinting may move a few edge pixels.
inline double differingShare(const platform::BitmapData& a, const platform::BitmapData& b, int tolerance = 24) {
    if (a.width() != b.width() || a.height() != b.height()) return 1;
    long differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            uint32_t p = a.getPixel32(x, y), q = b.getPixel32(x, y);
            for (int shift = 0; shift < 32; shift += 8) {
                int d = static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF);
                if (d > tolerance || d < -tolerance) {
                    ++differing;
                    break;
                }
            }
        }
    return static_cast<double>(differing) / (static_cast<double>(a.width()) * a.height());
}

}  // namespace test_support
