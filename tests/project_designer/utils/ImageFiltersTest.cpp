/*
 * Checks the colour matrix that ImageFilters builds up, four rows of five entries, one row for
 * each of red, green, blue and alpha. A test calls one or more adjustments, then compares rows or
 * the whole matrix with worked values, or sends a pixel through apply(). Adjustments act on the
 * result of those before them, so the order of calls matters. The fifth entry of a row is an
 * offset on the 0 to 255 scale.
 */
#include "project_designer/utils/ImageFilters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

#include "layout/util/RandomSource.h"

using project_designer::utils::ImageFilters;

namespace {

using Row = std::array<double, 5>;

// The matrix is stored row by row, so entry j of row i is at i * 5 + j; entry 4 is the offset.
Row row(const ImageFilters& f, int i) {
    Row r;
    for (int j = 0; j < 5; ++j) r[j] = f.matrix()[i * 5 + j];
    return r;
}

void expectRow(const ImageFilters& f, int i, Row expected) {
    for (int j = 0; j < 5; ++j) {
        EXPECT_NEAR(f.matrix()[i * 5 + j], expected[j], 1e-9) << "row " << i << " column " << j;
    }
}

void expectMatrix(const ImageFilters& f, const ImageFilters::Matrix& expected) {
    for (int i = 0; i < 20; ++i) EXPECT_NEAR(f.matrix()[i], expected[i], 1e-9) << "entry " << i;
}

// Applies the matrix to one RGBA pixel as the display layer does (clamped).
std::array<double, 4> apply(const ImageFilters& f, std::array<double, 4> px) {
    std::array<double, 4> out{};
    for (int i = 0; i < 4; ++i) {
        double v = f.matrix()[i * 5 + 4];
        for (int k = 0; k < 4; ++k) v += f.matrix()[i * 5 + k] * px[k];
        // Clamps only the finished sum, so a weight or offset beyond the range can still be
        // balanced by the others.
        out[i] = std::clamp(v, 0.0, 255.0);
    }
    return out;
}

}  // namespace

TEST(ImageFilters, FreshBuilderIsIdentity) {
    ImageFilters f;
    expectMatrix(f, ImageFilters::IDENTITY);
    EXPECT_EQ(f.filter()->matrix, ImageFilters::IDENTITY);
    f.adjustBrightness(30);
    f.reset();
    expectMatrix(f, ImageFilters::IDENTITY);
}

TEST(ImageFilters, BrightnessThenContrastConcatenatesInOrder) {
    ImageFilters f;
    f.adjustBrightness(20, 20, 20);
    f.adjustContrast(0.1, 0.1, 0.1);
    for (int i = 0; i < 3; ++i) {
        // Contrast 0.1 scales by 1.1 and adds 128 * (1 - 1.1) = -12.8. It also scales the earlier
        // brightness: 20 * 1.1 - 12.8 = 9.2. The other order would give -12.8 + 20 = 7.2.
        Row expected{0, 0, 0, 0, 9.2};
        expected[i] = 1.1;
        expectRow(f, i, expected);
    }
    expectRow(f, 3, {0, 0, 0, 1, 0});
    // A mid-grey pixel: (128 + 20) * 1.1 - 12.8 = 150.
    auto px = apply(f, {128, 128, 128, 255});
    EXPECT_NEAR(px[0], 150, 1e-9);
    EXPECT_NEAR(px[3], 255, 1e-9);
}

TEST(ImageFilters, GreyscaleThenBrightness) {
    ImageFilters f;
    f.setGreyscale();
    f.adjustBrightness(10, 10, 10);
    for (int i = 0; i < 3; ++i) expectRow(f, i, {0.28, 0.59, 0.11, 0, 10});
    // Pure red becomes 0.28 * 255 + 10 on every channel.
    auto px = apply(f, {255, 0, 0, 255});
    EXPECT_NEAR(px[0], 81.4, 1e-9);
    EXPECT_NEAR(px[1], 81.4, 1e-9);
    EXPECT_NEAR(px[2], 81.4, 1e-9);
}

TEST(ImageFilters, MissingChannelValuesTakeTheRedValue) {
    ImageFilters contrast;
    // Green and blue given as 0 count as missing and take red's 0.2, so all three rows get the
    // factor 1.2 and the offset -128 * 0.2 = -25.6.
    contrast.adjustContrast(0.2, 0, 0);
    for (int i = 0; i < 3; ++i) {
        Row expected{0, 0, 0, 0, -25.6};
        expected[i] = 1.2;
        expectRow(contrast, i, expected);
    }
    ImageFilters nanChannels;
    // Channels left out of the call take the red value as well.
    nanChannels.adjustBrightness(7);
    for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(row(nanChannels, i)[4], 7);

    // Red 0 is a real value: only green and blue fall back, and to 0.
    ImageFilters brightness;
    brightness.adjustBrightness(0, 10, 0);
    EXPECT_DOUBLE_EQ(row(brightness, 0)[4], 0);
    EXPECT_DOUBLE_EQ(row(brightness, 1)[4], 10);
    EXPECT_DOUBLE_EQ(row(brightness, 2)[4], 0);
}

TEST(ImageFilters, SepiaOnAKnownPixel) {
    ImageFilters f;
    f.setSepia();
    auto px = apply(f, {100, 50, 20, 200});
    EXPECT_NEAR(px[0], 0.393 * 100 + 0.769 * 50 + 0.189 * 20, 1e-9);  // 81.53
    EXPECT_NEAR(px[1], 0.349 * 100 + 0.686 * 50 + 0.168 * 20, 1e-9);  // 72.56
    EXPECT_NEAR(px[2], 0.272 * 100 + 0.534 * 50 + 0.131 * 20, 1e-9);  // 56.52
    EXPECT_NEAR(px[3], 200, 1e-9);
}

TEST(ImageFilters, InvertTwiceIsIdentity) {
    ImageFilters f;
    f.invert();
    expectRow(f, 0, {-1, 0, 0, 0, 255});
    // 255 - (255 - v) = v, so the second call undoes the first, offset included.
    f.invert();
    expectMatrix(f, ImageFilters::IDENTITY);
}

TEST(ImageFilters, SaturationZeroEqualsDesaturate) {
    ImageFilters a, b;
    // Saturation is a factor: 0 leaves only grey and 1 changes nothing.
    a.adjustSaturation(0);
    b.desaturate();
    expectMatrix(a, b.matrix());
    ImageFilters one;
    one.adjustSaturation(1);
    expectMatrix(one, ImageFilters::IDENTITY);
}

TEST(ImageFilters, HueRotation) {
    ImageFilters zero;
    zero.adjustHue(0);
    expectMatrix(zero, ImageFilters::IDENTITY);
    // 180 degrees: a00 = 0.213 - 0.787 = -0.574, a01 = 0.715 + 0.715 = 1.43.
    ImageFilters half;
    half.adjustHue(180);
    // The third weight is 0.072 + 0.072 = 0.144. The row sums to 1, which is why grey keeps its
    // value.
    expectRow(half, 0, {-0.574, 1.43, 0.144, 0, 0});
    expectRow(half, 3, {0, 0, 0, 1, 0});
    // A grey pixel keeps its value under any hue rotation.
    ImageFilters some;
    some.adjustHue(73);
    auto px = apply(some, {90, 90, 90, 255});
    EXPECT_NEAR(px[0], 90, 1e-9);
    EXPECT_NEAR(px[1], 90, 1e-9);
    EXPECT_NEAR(px[2], 90, 1e-9);
}

TEST(ImageFilters, ColorizeAlphaAndThreshold) {
    ImageFilters c;
    c.colorize(0xFF0000, 1);
    // At full amount the red output is the pixel's luminance times the colour's red, here 1; the
    // colour has no green, so the next row is all zero.
    expectRow(c, 0, {0.212671, 0.71516, 0.072169, 0, 0});
    expectRow(c, 1, {0, 0, 0, 0, 0});
    ImageFilters half;
    half.colorize(0x000000, 0.5);
    // Half of the original red stays, and the black mixed in adds nothing.
    expectRow(half, 0, {0.5, 0, 0, 0, 0});

    ImageFilters a;
    a.setAlpha(0.25);
    expectRow(a, 3, {0, 0, 0, 0.25, 0});

    ImageFilters t;
    t.threshold(128);
    EXPECT_DOUBLE_EQ(apply(t, {130, 130, 130, 255})[0], 255);
    // 128 lands on 0 and 130 already reaches 255, so the slope is steep and magnifies rounding
    // errors; hence the wider tolerance.
    EXPECT_NEAR(apply(t, {128, 128, 128, 255})[0], 0, 1e-6);
    EXPECT_DOUBLE_EQ(apply(t, {100, 100, 100, 255})[0], 0);
}

TEST(ImageFilters, SetChannelsMixesSources) {
    ImageFilters f;
    // Each argument is a bit mask of sources for one output, in the order red, green, blue, alpha.
    // 1 is red and 8 is alpha, so red goes to all three colours.
    f.setChannels(1, 1, 1, 8);
    auto px = apply(f, {200, 10, 20, 99});
    EXPECT_NEAR(px[0], 200, 1e-9);
    EXPECT_NEAR(px[1], 200, 1e-9);
    EXPECT_NEAR(px[2], 200, 1e-9);
    EXPECT_NEAR(px[3], 99, 1e-9);

    ImageFilters mean;
    mean.setChannels(3, 0, 4, 8);
    // Mask 3 is red and green together, each weighted 1/2 so that the output is their mean; mask 0
    // leaves the output black.
    expectRow(mean, 0, {0.5, 0.5, 0, 0, 0});
    expectRow(mean, 1, {0, 0, 0, 0, 0});
}

TEST(ImageFilters, BlendMixesEntries) {
    ImageFilters base, other;
    other.invert();
    ImageFilters none = base;
    none.blend(other, 0);
    expectMatrix(none, ImageFilters::IDENTITY);
    ImageFilters all = base;
    all.blend(other, 1);
    expectMatrix(all, other.matrix());
    ImageFilters mid = base;
    mid.blend(other, 0.5);
    // Halfway, the weights cancel, 0.5 * 1 + 0.5 * -1 = 0, and only half of the offset 255
    // remains: every pixel turns the same grey.
    expectRow(mid, 0, {0, 0, 0, 0, 127.5});
}

TEST(ImageFilters, RandomizeUsesTheInjectedSource) {
    std::deque<double> values = {0.75, 0.25, 0.5, 0.5};
    // The lambda refers to values, which is declared first and so outlives the source. Once the
    // list is used up it gives 0.5, so any number of further draws adds 0.
    layout::util::ScopedRandomSource source([&] {
        if (values.empty()) return 0.5;
        double v = values.front();
        values.pop_front();
        return v;
    });
    ImageFilters f;
    f.randomize(1);
    // Red weight: 1 - 1 + (0.75 - 0.25); then every other draw is 0.5 - 0.5.
    expectRow(f, 0, {0.5, 0, 0, 0, 0});
    expectRow(f, 1, {0, 0, 0, 0, 0});
    expectRow(f, 3, {0, 0, 0, 1, 0});
}

TEST(ImageFilters, CopyAndListConstruction) {
    ImageFilters f;
    f.adjustBrightness(5);
    ImageFilters copy(f);
    copy.invert();
    // The copy has a matrix of its own: inverting it leaves the offset of 5 in the original.
    EXPECT_DOUBLE_EQ(f.matrix()[4], 5);
    std::vector<double> list(ImageFilters::IDENTITY.begin(), ImageFilters::IDENTITY.end());
    list[4] = 3;
    ImageFilters fromList(list);
    EXPECT_DOUBLE_EQ(fromList.matrix()[4], 3);
    // A list must hold all 20 entries; one of five is refused by an exception rather than filled
    // up.
    EXPECT_THROW(ImageFilters(std::vector<double>(5, 0)), std::invalid_argument);
}
