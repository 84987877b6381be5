#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/display/BitmapData.h"
#include "platform/display/ImageCodec.h"

namespace review_test {

// The share of pixels that differ by more than a small amount in any channel
// (1 for pictures of different sizes).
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
    return static_cast<double>(differing) / (a.width() * a.height());
}

// Expects `picture` (written to `written` for a person to compare) to match
// the golden picture tests/data/review/<golden> within 1% of its pixels.
inline void expectLikeGolden(const platform::BitmapData& picture, const std::string& golden,
                             const std::filesystem::path& written) {
    const std::filesystem::path file = std::filesystem::path(BRISOLA_TEST_DATA) / "review" / golden;
    auto expected = platform::ImageCodec::decodeFile(file.string());
    ASSERT_TRUE(expected.bitmap) << file << ": " << expected.error;
    EXPECT_LT(differingShare(picture, *expected.bitmap), 0.01) << "compare " << file << " with " << written;
}

}  // namespace review_test
