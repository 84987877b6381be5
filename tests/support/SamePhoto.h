#pragma once

// Whether a photo that arrived somewhere (a kiosk's order, a transfer, an
// upload) is the photo a person chose: the same bytes, or, when it was
// scaled or encoded again on its way, the same picture: upright, of the same
// proportions, and alike colour for colour once both are brought down to a
// few blocks a side. Another photo of the same album differs there.
//
//   EXPECT_TRUE(test_support::samePhoto(chosen, arrived / "1.jpg"));

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/ImageCodec.h"

namespace test_support {

namespace same_photo_detail {

inline std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

inline constexpr int kBlocks = 12;

// The picture's mean colour in each of kBlocks x kBlocks blocks, by channel.
inline std::vector<double> blocks(const platform::BitmapData& picture) {
    std::vector<double> sums(kBlocks * kBlocks * 3, 0), counts(kBlocks * kBlocks, 0);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const int block = (y * kBlocks / picture.height()) * kBlocks + x * kBlocks / picture.width();
            const uint32_t p = picture.getPixel32(x, y);
            for (int c = 0; c < 3; ++c) sums[block * 3 + c] += (p >> (16 - 8 * c)) & 0xFF;
            counts[block] += 1;
        }
    for (int b = 0; b < kBlocks * kBlocks; ++b)
        for (int c = 0; c < 3; ++c) sums[b * 3 + c] /= std::max(1.0, counts[b]);
    return sums;
}

}  // namespace same_photo_detail

// The mean difference of the two pictures' blocks, per channel (0 to 255);
// a large number when either is no picture or their proportions differ.
inline double photoDifference(const std::filesystem::path& a, const std::filesystem::path& b) {
    using namespace same_photo_detail;
    if (bytesOf(a) == bytesOf(b) && !bytesOf(a).empty()) return 0;
    platform::DecodeOptions upright;
    upright.applyExifOrientation = true;
    const auto first = platform::ImageCodec::decodeFile(a.string(), upright).bitmap;
    const auto second = platform::ImageCodec::decodeFile(b.string(), upright).bitmap;
    if (!first || !second || first->width() < kBlocks || second->width() < kBlocks || first->height() < kBlocks ||
        second->height() < kBlocks)
        return 1000;
    const double ratio = double(first->width()) / first->height(), other = double(second->width()) / second->height();
    if (std::abs(ratio - other) > 0.02 * ratio) return 1000;
    const auto x = blocks(*first), y = blocks(*second);
    double total = 0;
    for (std::size_t i = 0; i < x.size(); ++i) total += std::abs(x[i] - y[i]);
    return total / static_cast<double>(x.size());
}

// Whether the two files show the same photo (see above).
inline bool samePhoto(const std::filesystem::path& a, const std::filesystem::path& b) {
    return photoDifference(a, b) < 6;
}

}  // namespace test_support
