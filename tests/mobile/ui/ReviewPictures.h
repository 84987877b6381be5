#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/display/BitmapData.h"
#include "platform/display/ImageCodec.h"

namespace mobile::ui::test {

// The share of pixels of two pictures that differ by more than a small
// amount in any channel (1 when their sizes differ).
inline double differingShare(const platform::BitmapData& a, const platform::BitmapData& b) {
    if (a.width() != b.width() || a.height() != b.height()) return 1;
    long differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            uint32_t p = a.getPixel32(x, y), q = b.getPixel32(x, y);
            for (int shift = 0; shift < 32; shift += 8) {
                int d = static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF);
                if (d > 24 || d < -24) {
                    ++differing;
                    break;
                }
            }
        }
    return static_cast<double>(differing) / (static_cast<double>(a.width()) * a.height());
}

// The golden picture tests/data/review/<name>.
inline std::filesystem::path goldenPicture(const std::string& name) {
    return std::filesystem::path(BRISOLA_TEST_DATA) / "review" / name;
}

// Expects the picture to match the golden one but for under 1 % of its
// pixels; `made` names the review picture to look at when it does not.
inline void expectLikeGolden(const platform::BitmapData& picture, const std::filesystem::path& golden,
                             const std::filesystem::path& made) {
    auto expected = platform::ImageCodec::decodeFile(golden.string());
    ASSERT_TRUE(expected.bitmap) << golden << ": " << expected.error;
    EXPECT_LT(differingShare(picture, *expected.bitmap), 0.01) << "compare " << golden << " with " << made;
}

}  // namespace mobile::ui::test
