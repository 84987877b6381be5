#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <vector>

#include "DisplayTestUtil.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"

using namespace platform;
using displaytest::hex;
using displaytest::near;

namespace {

std::shared_ptr<Shape> rect(uint32_t color, double x, double y, double w, double h) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(color);
    s->graphics().drawRect(x, y, w, h);
    return s;
}

TEST(BitmapData, CreatedTransparentOrOpaqueWithAFill) {
    BitmapData t(4, 3, true, 0x80FF0000);
    EXPECT_EQ(t.getPixel32(0, 0), 0x80FF0000u);
    EXPECT_EQ(t.getPixel(3, 2), 0xFF0000u);
    BitmapData o(4, 3, false, 0x00123456);
    EXPECT_EQ(o.getPixel32(1, 1), 0xFF123456u);  // opaque keeps alpha 255
    BitmapData d(2, 2);
    EXPECT_EQ(d.getPixel32(0, 0), 0xFFFFFFFFu);  // the runtime's default fill
    EXPECT_EQ(d.getPixel32(5, 5), 0u);           // outside
    EXPECT_THROW(BitmapData(0, 5), std::invalid_argument);
    EXPECT_THROW(BitmapData(20000, 5), std::invalid_argument);
    EXPECT_THROW(BitmapData(8000, 8000), std::invalid_argument);
}

TEST(BitmapData, PixelsReadBackAsWritten) {
    BitmapData b(3, 3, true, 0);
    b.setPixel32(1, 1, 0x80FF0000);
    EXPECT_EQ(b.getPixel32(1, 1), 0x80FF0000u);
    b.setPixel(1, 1, 0x00FF00);  // colour only
    EXPECT_EQ(b.getPixel32(1, 1), 0x8000FF00u);
    b.setPixel32(7, 7, 0xFFFFFFFF);  // outside: nothing
    BitmapData o(2, 2, false, 0);
    o.setPixel32(0, 0, 0x00ABCDEF);
    EXPECT_EQ(o.getPixel32(0, 0), 0xFFABCDEFu);
}

TEST(BitmapData, CopyPixelsClipsAndHandlesOverlap) {
    BitmapData src(4, 4, true, 0xFF0000FF);
    src.setPixel32(0, 0, 0xFFFF0000);
    BitmapData dst(4, 4, true, 0);
    dst.copyPixels(src, {0, 0, 2, 2}, {3, 3});  // only one pixel fits
    EXPECT_EQ(dst.getPixel32(3, 3), 0xFFFF0000u);
    EXPECT_EQ(dst.getPixel32(2, 2), 0u);
    dst.copyPixels(src, {0, 0, 4, 4}, {-1, -1});  // negative destination
    EXPECT_EQ(dst.getPixel32(0, 0), 0xFF0000FFu);  // src (1,1)
    // a row copied onto itself shifted by one
    BitmapData self(4, 1, true, 0);
    for (int x = 0; x < 4; ++x) self.setPixel32(x, 0, 0xFF000000u | uint32_t(x));
    self.copyPixels(self, {0, 0, 3, 1}, {1, 0});
    EXPECT_EQ(self.getPixel32(1, 0), 0xFF000000u);
    EXPECT_EQ(self.getPixel32(2, 0), 0xFF000001u);
    EXPECT_EQ(self.getPixel32(3, 0), 0xFF000002u);
    // replacing versus merging alpha
    BitmapData half(1, 1, true, 0x80000000);
    BitmapData white(1, 1, true, 0xFFFFFFFF);
    white.copyPixels(half, {0, 0, 1, 1}, {0, 0}, true);
    EXPECT_TRUE(near(white.getPixel32(0, 0), 0xFF7F7F7F, 1)) << hex(white.getPixel32(0, 0));
    white.copyPixels(half, {0, 0, 1, 1}, {0, 0}, false);
    EXPECT_EQ(white.getPixel32(0, 0), 0x80000000u);
}

TEST(BitmapData, DrawsASubtreeThroughAMatrixColourTransformAndClip) {
    auto holder = std::make_shared<Sprite>();
    holder->setX(500);  // the source's own transform is left out
    holder->setAlpha(0.1);
    auto child = holder->addChild(rect(0xFF0000, 0, 0, 10, 10));
    child->setX(5);  // children's transforms count
    BitmapData b(40, 40, true, 0);
    b.draw(*holder);
    EXPECT_EQ(b.getPixel32(5, 0), 0xFFFF0000u);
    EXPECT_EQ(b.getPixel32(4, 0), 0u);

    BitmapData m(40, 40, true, 0);
    Matrix mx;
    mx.scale(2, 2);
    mx.translate(10, 10);
    ColorTransform ct;
    ct.setColor(0x0000FF);
    m.draw(*holder, mx, ct, BlendMode::Normal, Rectangle(0, 0, 25, 40));
    EXPECT_EQ(m.getPixel32(20, 10), 0xFF0000FFu);   // 5*2+10
    EXPECT_EQ(m.getPixel32(24, 29), 0xFF0000FFu);
    EXPECT_EQ(m.getPixel32(26, 20), 0u);            // clipped
    EXPECT_EQ(m.getPixel32(19, 10), 0u);

    // a quarter turn, as the scroll indicator's drawing uses
    BitmapData r(20, 20, true, 0);
    Matrix rot;
    rot.rotate(M_PI / 2);
    rot.translate(20, 0);
    r.draw(*holder, rot, {}, BlendMode::Normal, {}, false, StageQuality::Low);
    EXPECT_EQ(r.getPixel32(15, 7), 0xFFFF0000u);  // (5..15, 0..10) -> x 10..20, y 5..15
    EXPECT_EQ(r.getPixel32(5, 7), 0u);
}

TEST(BitmapData, DrawOntoAnOpaqueBitmapStaysOpaque) {
    auto s = std::make_shared<Sprite>();
    s->addChild(rect(0x000000, 0, 0, 5, 5))->setAlpha(0.5);
    BitmapData b(10, 10, false, 0xFFFFFFFF);
    b.draw(*s);
    EXPECT_EQ(b.getPixel32(2, 2) >> 24, 0xFFu);
    EXPECT_TRUE(near(b.getPixel32(2, 2), 0xFF808080, 2)) << hex(b.getPixel32(2, 2));
}

TEST(BitmapData, ColorMatrixFilterGreyscale) {
    BitmapData b(2, 1, true, 0);
    b.setPixel32(0, 0, 0xFFFF0000);
    b.setPixel32(1, 0, 0x80FF0000);
    ColorMatrixFilter grey(std::vector<double>{0.28, 0.59, 0.11, 0, 0, 0.28, 0.59, 0.11, 0, 0, 0.28, 0.59, 0.11, 0, 0, 0, 0, 0, 1, 0});
    b.applyFilter(b, b.rect(), {0, 0}, grey);
    EXPECT_TRUE(near(b.getPixel32(0, 0), 0xFF474747, 1)) << hex(b.getPixel32(0, 0));  // 0.28*255 = 71
    EXPECT_TRUE(near(b.getPixel32(1, 0), 0x80474747, 2)) << hex(b.getPixel32(1, 0));  // alpha kept
}

// A large picture goes through look-up tables; each must give, bit for bit,
// what the plain per-pixel arithmetic gives on the same pixels (a one-row
// pass is too small for the tables).
TEST(BitmapData, ColorMatrixOnALargePictureMatchesThePerPixelArithmetic) {
    constexpr int W = 64, H = 128;
    std::vector<uint32_t> source(W * H);
    for (int i = 0; i < W * H; ++i) {
        const uint32_t r = i % 256, g = (i * 7) % 256, b = (i * 13 + i / 256) % 256;
        source[i] = 0xFF000000u | r << 16 | g << 8 | b;
        if (i % 97 == 0) source[i] = 0x80000000u | (r / 2) << 16 | (g / 2) << 8 | b / 2;  // premultiplied
        if (i % 211 == 0) source[i] = 0;
    }
    const std::vector<std::array<double, 20>> matrices{
        {1, 0, 0, 0, 40, 0, 1, 0, 0, 40, 0, 0, 1, 0, 40, 0, 0, 0, 1, 0},           // brightness
        {1, 0, 0, 0, -300, 0, 1, 0, 0, -300, 0, 0, 1, 0, -300, 0, 0, 0, 1, 0},     // all dark
        {1.5, 0, 0, 0, -64, 0, 1.5, 0, 0, -64, 0, 0, 1.5, 0, -64, 0, 0, 0, 1, 0},  // contrast
        {0.393, 0.769, 0.189, 0, 0, 0.349, 0.686, 0.168, 0, 0, 0.272, 0.534, 0.131, 0, 0, 0, 0, 0, 1, 0},  // sepia
        {1, 0, 0, 0, 10, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, -100},          // fades
        {1, 0, 0, 0.1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0.2, 0.3, 0.1, 0.2, 0},   // alpha from colour
        {-1, 0, 0, 0, 255, 0, -0.0, 0, 0, 128, 0, 0, 2, 0, 0, 0, 0, 0, 1, 0},       // inverted, flat, doubled
    };
    for (size_t k = 0; k < matrices.size(); ++k) {
        const ColorMatrixFilter filter(matrices[k]);
        auto whole = source, rows = source;
        filter.apply(reinterpret_cast<uint8_t*>(whole.data()), W, H, W * 4);
        for (int y = 0; y < H; ++y) filter.apply(reinterpret_cast<uint8_t*>(rows.data() + y * W), W, 1, W * 4);
        for (int i = 0; i < W * H; ++i) {
            ASSERT_EQ(whole[i], rows[i]) << "matrix " << k << ", pixel " << i << ": " << hex(source[i]) << " gave "
                                         << hex(whole[i]) << " instead of " << hex(rows[i]);
        }
    }
}

// A filtered clone is the clone filtered in place, and leaves the source as it was.
TEST(BitmapData, FilteredCloneGivesTheCloneFilteredInPlace) {
    const ColorMatrixFilter fade(std::array<double, 20>{1, 0, 0, 0, 30, 0, 1, 0, 0, -20, 0, 0, 1, 0, 0, 0, 0, 0, 1, -60});
    const ConvolutionFilter sharpen(3, 3, {0, -1, 0, -1, 10, -1, 0, -1, 0}, 6);
    for (const bool transparent : {false, true}) {
        BitmapData source(90, 60, transparent, 0x80204060);
        for (int x = 0; x < 90; ++x) source.setPixel32(x, x % 60, 0xFF000000u | uint32_t(x * 2) << 16 | 0x7F);
        const BitmapFilter* filters[] = {&fade, &sharpen};
        for (const BitmapFilter* filter : filters) {
            auto expected = source.clone();
            expected->applyFilterInPlace(*filter);
            auto made = source.filteredClone(*filter);
            EXPECT_EQ(made->transparent(), transparent);
            for (int y = 0; y < 60; ++y)
                for (int x = 0; x < 90; ++x) ASSERT_EQ(made->getPixel32(x, y), expected->getPixel32(x, y)) << x << ", " << y;
            EXPECT_EQ(source.getPixel32(3, 3), 0xFF06007Fu);
        }
    }
    EXPECT_THROW(BitmapData(4, 4).filteredClone(BlurFilter(4, 4)), std::invalid_argument);
}

TEST(BitmapData, ConvolutionSharpensEdgesAndKeepsFlatAreas) {
    // the designer's sharpness kernel for sharpness 0: centre 10, divisor 6
    BitmapData b(5, 5, false, 0xFF646464);
    b.setPixel32(2, 2, 0xFFC8C8C8);
    ConvolutionFilter sharpen(3, 3, {0, -1, 0, -1, 10, -1, 0, -1, 0}, 6);
    BitmapData out(5, 5, false, 0);
    out.applyFilter(b, b.rect(), {0, 0}, sharpen);
    EXPECT_EQ(out.getPixel(0, 0), 0x646464u);  // flat (edges repeat the edge pixels)
    EXPECT_EQ(out.getPixel(2, 2), 0xFFFFFFu);  // (10*200 - 400)/6 clamps to 255
    EXPECT_EQ(out.getPixel(2, 1), 0x535353u);  // (10*100 - 3*100 - 200) / 6 = 83
}

// Every pixel's neighbourhood read from the picture as it was: a pass that
// writes in place must give what the plain formula gives from a copy.
TEST(BitmapData, AConvolutionInPlaceReadsEveryNeighbourAsItWas) {
    struct Case {
        int mx, my;
        std::vector<double> kernel;
        bool keepAlpha, clampEdges;
    };
    const Case cases[] = {{3, 3, {0, -1, 0, -1, 7, -1, 0, -1, 0}, true, true},
                          {5, 3, {1, 0, 2, 0, 1, 0, -1, 3, -1, 0, 1, 0, 2, 0, 1}, false, true},
                          {3, 5, {1, 1, 1, 0, 2, 0, 1, 1, 1, 0, 0, 0, -1, -1, -1}, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mx * 10 + c.my);
        BitmapData b(17, 11, true, 0);
        uint32_t seed = 7;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x) {
                seed = seed * 1103515245u + 12345u;
                b.setPixel32(x, y, (seed >> 8) | 0x40000000u);
            }
        std::vector<uint32_t> before;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x) before.push_back(b.getPixel32(x, y));
        ConvolutionFilter f(c.mx, c.my, c.kernel, 4, 10, c.keepAlpha, c.clampEdges, 0x336699, 0.5);
        b.applyFilterInPlace(f);
        auto at = [&](int x, int y) -> uint32_t {
            if (x >= 0 && x < b.width() && y >= 0 && y < b.height()) return before[size_t(y) * b.width() + x];
            if (c.clampEdges) return before[size_t(std::clamp(y, 0, b.height() - 1)) * b.width() + std::clamp(x, 0, b.width() - 1)];
            return 0x80336699u;
        };
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x) {
                double sum[4] = {0, 0, 0, 0};
                for (int j = 0; j < c.my; ++j)
                    for (int i = 0; i < c.mx; ++i) {
                        const uint32_t p = at(x + i - c.mx / 2, y + j - c.my / 2);
                        for (int ch = 0; ch < 4; ++ch) sum[ch] += c.kernel[size_t(j) * c.mx + i] * double((p >> (8 * ch)) & 0xFF);
                    }
                uint32_t expected = 0;
                for (int ch = 0; ch < 4; ++ch) {
                    double v = sum[ch] / 4 + 10;
                    if (ch == 3 && c.keepAlpha) v = double(before[size_t(y) * b.width() + x] >> 24);
                    expected |= uint32_t(std::clamp(std::lround(v), 0L, 255L)) << (8 * ch);
                }
                // The stored pixel is premultiplied: compare colours at its alpha.
                ASSERT_TRUE(near(b.getPixel32(x, y), expected, 4)) << x << "," << y << " " << hex(b.getPixel32(x, y))
                                                                    << " " << hex(expected);
            }
    }
}

TEST(BitmapData, ConvolutionDivisorZeroCountsAsOne) {
    BitmapData b(3, 3, false, 0xFF101010);
    ConvolutionFilter f(3, 3, {0, 0, 0, 0, 2, 0, 0, 0, 0}, 0);
    b.applyFilter(b, b.rect(), {0, 0}, f);
    EXPECT_EQ(b.getPixel(1, 1), 0x202020u);
}

TEST(BitmapData, BlurAndGlowSpreadBeyondTheShape) {
    BitmapData b(21, 21, true, 0);
    b.fillRect({8, 8, 5, 5}, 0xFF000000);
    BitmapData blurred(21, 21, true, 0);
    blurred.applyFilter(b, b.rect(), {0, 0}, BlurFilter(4, 4, 1));
    EXPECT_GT(blurred.getPixel32(7, 10) >> 24, 0u);
    EXPECT_LT(blurred.getPixel32(8, 10) >> 24, 255u);
    EXPECT_EQ(blurred.getPixel32(0, 0), 0u);
    BitmapData glowed(21, 21, true, 0);
    glowed.applyFilter(b, b.rect(), {0, 0}, GlowFilter(0xFF0000, 1, 6, 6, 2, 1));
    uint32_t halo = glowed.getPixel32(6, 10);
    EXPECT_GT(halo >> 24, 0u);
    EXPECT_EQ(halo & 0xFFFFFF, 0xFF0000u);  // the glow's colour
    EXPECT_EQ(glowed.getPixel32(10, 10), 0xFF000000u);  // the shape itself is on top
    auto r = b.generateFilterRect({8, 8, 5, 5}, GlowFilter(0, 1, 6, 6));
    EXPECT_GT(r.width, 5);
}

TEST(BitmapData, DisposeReleasesAndLaterUseIsAnError) {
    auto b = std::make_shared<BitmapData>(10, 10, true, 0xFFFF0000);
    displaytest::StageFixture f(20, 20);
    auto bmp = f.stage->addChild(std::make_shared<Bitmap>(b));
    EXPECT_EQ(f.at(5, 5), 0xFF0000u);
    b->dispose();
    EXPECT_TRUE(b->disposed());
    EXPECT_EQ(b->width(), 0);
    EXPECT_THROW(b->getPixel32(0, 0), std::logic_error);
    EXPECT_THROW(b->setPixel32(0, 0, 0), std::logic_error);
    EXPECT_EQ(f.at(5, 5), 0xFFFFFFu);  // the display redrew without it
    b->dispose();                       // twice is harmless
}

TEST(BitmapData, ChangedPixelsRedrawTheirBitmaps) {
    auto b = std::make_shared<BitmapData>(10, 10, true, 0xFFFF0000);
    displaytest::StageFixture f(20, 20);
    f.stage->addChild(std::make_shared<Bitmap>(b));
    f.stage->render();
    b->fillRect({0, 0, 5, 5}, 0xFF00FF00);
    auto regions = f.stage->render();
    ASSERT_FALSE(regions.empty());
    EXPECT_EQ(displaytest::rgb(f.stage->surface(), 2, 2), 0x00FF00u);
    auto c = b->clone();
    c->setPixel32(0, 0, 0);
    EXPECT_EQ(b->getPixel32(0, 0), 0xFF00FF00u);  // a clone is independent
}

}  // namespace

namespace {

// Drawing in erase mode punches the drawn shape out of a transparent bitmap;
// an erase-mode child inside a drawn layer cuts only its layer.
TEST(BitmapData, EraseModeDrawingCutsTransparentHoles) {
    BitmapData page(40, 40, true, 0xFFFF0000);
    auto hole = std::make_shared<Shape>();
    hole->graphics().beginFill(0x000000);
    hole->graphics().drawRect(10, 10, 10, 10);
    page.draw(*hole, {}, {}, BlendMode::Erase);
    EXPECT_EQ(page.getPixel32(15, 15) >> 24, 0u) << hex(page.getPixel32(15, 15));
    EXPECT_EQ(page.getPixel32(5, 5), 0xFFFF0000u);

    auto layer = std::make_shared<Sprite>();
    layer->setBlendMode(BlendMode::Layer);
    auto sheet = std::make_shared<Shape>();
    sheet->graphics().beginFill(0x00FF00);
    sheet->graphics().drawRect(20, 20, 20, 20);
    layer->addChild(sheet);
    auto cut = std::make_shared<Shape>();
    cut->graphics().beginFill(0x000000);
    cut->graphics().drawRect(25, 25, 5, 5);
    cut->setBlendMode(BlendMode::Erase);
    layer->addChild(cut);
    auto wrapper = std::make_shared<Sprite>();
    wrapper->addChild(layer);
    BitmapData under(40, 40, true, 0xFF0000FF);
    under.draw(*wrapper);
    EXPECT_EQ(under.getPixel32(22, 22), 0xFF00FF00u);
    EXPECT_EQ(under.getPixel32(27, 27), 0xFF0000FFu) << "the bitmap beneath stays: " << hex(under.getPixel32(27, 27));
    // As in the runtime, the drawn object's own blend mode does not count:
    // drawn directly, the layer is no group and the cut reaches the bitmap.
    BitmapData direct(40, 40, true, 0xFF0000FF);
    direct.draw(*layer);
    EXPECT_EQ(direct.getPixel32(27, 27) >> 24, 0u) << hex(direct.getPixel32(27, 27));
}

}  // namespace

namespace {

// Scaled drawing: without smoothing every source pixel stays a hard block;
// with smoothing the edge between two pixels blends. The same holds for a
// Bitmap display object drawn through draw().
TEST(BitmapData, ScaledDrawingSmoothsOnlyWhenAsked) {
    BitmapData two(2, 1, false, 0xFF000000);
    two.setPixel32(1, 0, 0xFFFFFFFF);
    Matrix scale(8, 0, 0, 8, 0, 0);
    BitmapData hard(16, 8, false, 0xFF808080);
    hard.draw(two, scale, {}, BlendMode::Normal, {}, false);
    BitmapData soft(16, 8, false, 0xFF808080);
    soft.draw(two, scale, {}, BlendMode::Normal, {}, true);
    EXPECT_EQ(hard.getPixel(7, 4), 0x000000u);
    EXPECT_EQ(hard.getPixel(8, 4), 0xFFFFFFu);
    uint32_t blended = soft.getPixel(7, 4);
    EXPECT_GT(blended & 0xFF, 0x10u) << hex(blended);
    EXPECT_LT(blended & 0xFF, 0xF0u) << hex(blended);

    auto shown = std::make_shared<Bitmap>(std::make_shared<BitmapData>(2, 1, false, 0xFF000000));
    shown->bitmapData()->setPixel32(1, 0, 0xFFFFFFFF);
    auto holder = std::make_shared<Sprite>();
    holder->addChild(shown);
    shown->setScaleX(8);
    shown->setScaleY(8);
    BitmapData out(16, 8, false, 0xFF808080);
    out.draw(*holder);
    EXPECT_EQ(out.getPixel(7, 4), 0x000000u);
    shown->setSmoothing(true);
    out.draw(*holder);
    uint32_t smoothed = out.getPixel(7, 4);
    EXPECT_GT(smoothed & 0xFF, 0x10u) << hex(smoothed);
}

}  // namespace

namespace {

// Drawing an unscaled bitmap through a colour transform at whole pixels
// takes a pass of its own; it must give what recolouring a copy and
// compositing it gives, also for see-through pixels and a clip.
TEST(BitmapData, RecolouredCopiesMatchRecolouringThenCompositing) {
    BitmapData source(6, 4, true, 0xFF204060);
    source.setPixel32(1, 1, 0x80FF8000);  // half see-through
    source.setPixel32(2, 1, 0x00000000);  // clear
    const ColorTransform cases[] = {
        {1, 1, 1, 1, 255, 255, 255, 0},  // adjust levels at its middle: white
        {1.5, 1.5, 1.5, 1, 10, 20, 30, 0},
        {1, 1, 1, 0.5, 40, 0, 0, 0},     // faded
        {0.5, 1, 2, 1, -20, 0, 0, 30},   // alpha offset reaches clear pixels
    };
    for (const ColorTransform& ct : cases) {
        SCOPED_TRACE(ct.toString());
        BitmapData fast(8, 6, true, 0xFF0000FF);
        fast.draw(source, Matrix(1, 0, 0, 1, 2, 1), ct, BlendMode::Normal, Rectangle(0, 0, 7, 6));
        // The reference: a recoloured copy composited over the same start.
        auto copy = source.clone();
        copy->colorTransform(copy->rect(), ct);
        BitmapData slow(8, 6, true, 0xFF0000FF);
        slow.copyPixels(*copy, Rectangle(0, 0, 5, 4), Point(2, 1), true);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x)
                EXPECT_TRUE(near(fast.getPixel32(x, y), slow.getPixel32(x, y), 2))
                    << x << "," << y << ": " << hex(fast.getPixel32(x, y)) << " vs " << hex(slow.getPixel32(x, y));
    }
}

}  // namespace
