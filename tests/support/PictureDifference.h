#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"

namespace test_support {

// The share of pixels of two pictures that differ by more than `tolerance`
// in any channel (1 for pictures of different sizes): what a comparison with
// a golden picture allows for small rendering differences.
inline double differingShare(const platform::BitmapData& a, const platform::BitmapData& b, int tolerance = 24) {
    if (a.width() != b.width() || a.height() != b.height()) return 1;
    long differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const uint32_t p = a.getPixel32(x, y), q = b.getPixel32(x, y);
            for (int shift = 0; shift < 32; shift += 8) {
                const int d = static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF);
                if (d > tolerance || d < -tolerance) {
                    ++differing;
                    break;
                }
            }
        }
    return static_cast<double>(differing) / (static_cast<double>(a.width()) * a.height());
}

// Whether the stage as its last renders left it (only what changed redrawn)
// is the picture a whole redraw of it gives, every channel within
// `tolerance`; else how many pixels differ and the box they lie in. The
// stage shows the whole redraw afterwards.
inline ::testing::AssertionResult pictureAsWholeRedraw(platform::Stage& stage, int tolerance = 2) {
    const auto incremental = stage.snapshot();
    stage.invalidateAll();
    const auto whole = stage.snapshot();
    long differing = 0;
    int left = whole->width(), top = whole->height(), right = -1, bottom = -1;
    for (int y = 0; y < whole->height(); ++y)
        for (int x = 0; x < whole->width(); ++x) {
            const uint32_t p = incremental->getPixel32(x, y), q = whole->getPixel32(x, y);
            for (int shift = 0; shift < 32; shift += 8) {
                const int d = static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF);
                if (d > tolerance || d < -tolerance) {
                    ++differing;
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                    break;
                }
            }
        }
    if (differing == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differing << " pixels differ from a whole redraw, within " << left << ","
                                         << top << " to " << right << "," << bottom;
}

}  // namespace test_support
