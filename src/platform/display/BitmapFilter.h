#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/Geometry.h"

namespace platform {

class BitmapData;

// A filter applied to the pixels of a display object (through its `filters`)
// or of a bitmap (BitmapData::applyFilter). Filters are values: a display
// object keeps clones of the filters it is given.
class BitmapFilter {
public:
    virtual ~BitmapFilter() = default;
    virtual std::shared_ptr<BitmapFilter> clone() const = 0;

    // How far the filter's output can reach beyond the source on each side,
    // in pixels: left, top, right, bottom.
    virtual std::array<int, 4> margins() const { return {0, 0, 0, 0}; }
    // Whether every pixel keeps its own alpha (so an opaque picture stays
    // opaque without another pass).
    virtual bool keepsAlpha() const { return false; }

    // Filters `pixels` in place: premultiplied ARGB32, `stride` bytes a row.
    // The image already has room for margins() around the source.
    virtual void apply(uint8_t* pixels, int width, int height, int stride) const = 0;
    // Filters `source` into `dest` (same size, no margins), giving what
    // copying it and filtering the copy in place gives.
    virtual void applyCopy(const uint8_t* source, int sourceStride, uint8_t* dest, int destStride, int width,
                           int height) const;
};

using BitmapFilterPtr = std::shared_ptr<BitmapFilter>;
using FilterList = std::vector<BitmapFilterPtr>;

// Box blur repeated `quality` times (1 low, 2 medium, 3 high), which comes
// close to a Gaussian.
class BlurFilter : public BitmapFilter {
public:
    double blurX = 4;
    double blurY = 4;
    int quality = 1;

    BlurFilter() = default;
    BlurFilter(double bx, double by, int q = 1) : blurX(bx), blurY(by), quality(q) {}

    std::shared_ptr<BitmapFilter> clone() const override { return std::make_shared<BlurFilter>(*this); }
    std::array<int, 4> margins() const override;
    void apply(uint8_t* pixels, int width, int height, int stride) const override;
};

// A blurred halo of one colour around (or, inner, inside) the alpha shape.
class GlowFilter : public BitmapFilter {
public:
    uint32_t color = 0xFF0000;
    double alpha = 1;
    double blurX = 6;
    double blurY = 6;
    double strength = 2;
    int quality = 1;
    bool inner = false;
    bool knockout = false;

    GlowFilter() = default;
    GlowFilter(uint32_t c, double a = 1, double bx = 6, double by = 6, double s = 2, int q = 1,
               bool in = false, bool ko = false)
        : color(c), alpha(a), blurX(bx), blurY(by), strength(s), quality(q), inner(in), knockout(ko) {}

    std::shared_ptr<BitmapFilter> clone() const override { return std::make_shared<GlowFilter>(*this); }
    std::array<int, 4> margins() const override;
    void apply(uint8_t* pixels, int width, int height, int stride) const override;
};

// A 4 x 5 colour matrix over unpremultiplied channels, row by row:
// R' = m[0]*R + m[1]*G + m[2]*B + m[3]*A + m[4] (offsets in 0..255), then G',
// B', A'.
class ColorMatrixFilter : public BitmapFilter {
public:
    std::array<double, 20> matrix{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};

    ColorMatrixFilter() = default;
    explicit ColorMatrixFilter(const std::array<double, 20>& m) : matrix(m) {}
    // Shorter lists are padded with the identity's entries; longer ones cut.
    explicit ColorMatrixFilter(const std::vector<double>& m);

    std::shared_ptr<BitmapFilter> clone() const override {
        return std::make_shared<ColorMatrixFilter>(*this);
    }
    bool keepsAlpha() const override {
        return matrix[15] == 0 && matrix[16] == 0 && matrix[17] == 0 && matrix[18] == 1 && matrix[19] == 0;
    }
    void apply(uint8_t* pixels, int width, int height, int stride) const override;
    void applyCopy(const uint8_t* source, int sourceStride, uint8_t* dest, int destStride, int width,
                   int height) const override;
};

// A matrixX x matrixY convolution (3 x 3 in the application):
// out = sum(kernel * neighbour) / divisor + bias, per unpremultiplied channel.
// With preserveAlpha only the colour channels are convolved. Pixels beyond the
// edge repeat the edge (clamp) or take `color`/`alpha`.
class ConvolutionFilter : public BitmapFilter {
public:
    int matrixX = 0;
    int matrixY = 0;
    std::vector<double> matrix;
    double divisor = 1;
    double bias = 0;
    bool preserveAlpha = true;
    bool clamp = true;
    uint32_t color = 0;
    double alpha = 0;

    ConvolutionFilter() = default;
    ConvolutionFilter(int mx, int my, std::vector<double> m, double div = 1, double b = 0,
                      bool keepAlpha = true, bool clampEdges = true, uint32_t c = 0, double a = 0)
        : matrixX(mx), matrixY(my), matrix(std::move(m)), divisor(div), bias(b),
          preserveAlpha(keepAlpha), clamp(clampEdges), color(c), alpha(a) {}

    std::shared_ptr<BitmapFilter> clone() const override {
        return std::make_shared<ConvolutionFilter>(*this);
    }
    bool keepsAlpha() const override { return preserveAlpha; }
    void apply(uint8_t* pixels, int width, int height, int stride) const override;
};

}  // namespace platform
