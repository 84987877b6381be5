#include "platform/display/BitmapFilter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/display/PixelOps.h"

namespace platform {

namespace {

using pixelops::clamp255;

int boxSize(double blur) { return std::max(1, static_cast<int>(std::lround(blur))); }

int blurMargin(double blur, int quality) {
    int w = boxSize(blur);
    if (w <= 1) return 0;
    return std::clamp(quality, 1, 15) * ((w + 1) / 2);
}

// One moving-average pass over `n` samples of `channels` bytes each, `step`
// bytes apart, window `w` (centred). Outside is 0.
void boxPass(uint8_t* line, int n, int step, int channels, int w, std::vector<uint32_t>& tmp) {
    if (w <= 1 || n <= 0) return;
    int left = (w - 1) / 2, right = w - 1 - left;
    tmp.assign(static_cast<size_t>(n) * channels, 0);
    for (int c = 0; c < channels; ++c) {
        uint32_t sum = 0;
        // window [i-left, i+right]
        for (int k = 0; k <= right && k < n; ++k) sum += line[k * step + c];
        for (int i = 0; i < n; ++i) {
            tmp[static_cast<size_t>(i) * channels + c] = sum;
            int add = i + right + 1, sub = i - left;
            if (add < n) sum += line[add * step + c];
            if (sub >= 0) sum -= line[sub * step + c];
        }
    }
    for (int i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c)
            line[i * step + c] = static_cast<uint8_t>((tmp[static_cast<size_t>(i) * channels + c] + w / 2) / w);
}

// Blurs a buffer of `channels` interleaved bytes a pixel.
void blurBuffer(uint8_t* data, int width, int height, int stride, int channels, double bx, double by,
                int quality) {
    int wx = boxSize(bx), wy = boxSize(by);
    quality = std::clamp(quality, 1, 15);
    std::vector<uint32_t> tmp;
    std::vector<uint8_t> column;
    for (int q = 0; q < quality; ++q) {
        if (wx > 1)
            for (int y = 0; y < height; ++y) boxPass(data + y * stride, width, channels, channels, wx, tmp);
        if (wy > 1) {
            column.resize(static_cast<size_t>(height) * channels);
            for (int x = 0; x < width; ++x) {
                for (int y = 0; y < height; ++y)
                    std::memcpy(&column[static_cast<size_t>(y) * channels], data + y * stride + x * channels, channels);
                boxPass(column.data(), height, channels, channels, wy, tmp);
                for (int y = 0; y < height; ++y)
                    std::memcpy(data + y * stride + x * channels, &column[static_cast<size_t>(y) * channels], channels);
            }
        }
    }
}

// One row's pixels away from the edges, x in [from, to): tap t reads
// tapRows[t][x] (its row of the unpremultiplied copy, shifted by its column
// offset), `self` is the row itself; the result goes premultiplied into
// `out`. KeepAlpha keeps each pixel's own alpha. N is the number of taps
// when known at compile time (the loop is then unrolled), 0 otherwise.
template <bool KeepAlpha, size_t N>
void convolveInner(const uint32_t* const* tapRows, const uint32_t* self, uint32_t* out, int from, int to,
                   const double* ks, size_t count, double inv, double bias) {
    const size_t n = N ? N : count;
    for (int x = from; x < to; ++x) {
        double sa = 0, sr = 0, sg = 0, sb = 0;
        for (size_t t = 0; t < n; ++t) {
            const uint32_t p = tapRows[t][x];
            const double k = ks[t];
            if constexpr (!KeepAlpha) sa += k * double(p >> 24);
            sr += k * double((p >> 16) & 0xFF);
            sg += k * double((p >> 8) & 0xFF);
            sb += k * double(p & 0xFF);
        }
        const double na = KeepAlpha ? double(self[x] >> 24) : sa * inv + bias;
        const uint32_t v = (uint32_t(clamp255(na)) << 24) | (uint32_t(clamp255(sr * inv + bias)) << 16) |
                           (uint32_t(clamp255(sg * inv + bias)) << 8) | uint32_t(clamp255(sb * inv + bias));
        out[x] = (v >> 24) == 255 ? v : pixelops::premultiply(v);
    }
}

// The cross-shaped kernels (sharpening: 5 taps) and full 3 x 3 ones get an
// unrolled loop; other sizes the general one.
template <bool KeepAlpha>
void convolveRow(const uint32_t* const* tapRows, const uint32_t* self, uint32_t* out, int from, int to,
                 const double* ks, size_t n, double inv, double bias) {
    switch (n) {
        case 5: convolveInner<KeepAlpha, 5>(tapRows, self, out, from, to, ks, n, inv, bias); break;
        case 9: convolveInner<KeepAlpha, 9>(tapRows, self, out, from, to, ks, n, inv, bias); break;
        default: convolveInner<KeepAlpha, 0>(tapRows, self, out, from, to, ks, n, inv, bias); break;
    }
}

}  // namespace

std::array<int, 4> BlurFilter::margins() const {
    int mx = blurMargin(blurX, quality), my = blurMargin(blurY, quality);
    return {mx, my, mx, my};
}

void BlurFilter::apply(uint8_t* pixels, int width, int height, int stride) const {
    blurBuffer(pixels, width, height, stride, 4, blurX, blurY, quality);
}

std::array<int, 4> GlowFilter::margins() const {
    if (inner) return {0, 0, 0, 0};
    int mx = blurMargin(blurX, quality), my = blurMargin(blurY, quality);
    return {mx, my, mx, my};
}

void GlowFilter::apply(uint8_t* pixels, int width, int height, int stride) const {
    if (width <= 0 || height <= 0) return;
    // The glow's strength: alpha of the blurred (inverted, for inner) shape.
    std::vector<uint8_t> a(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(pixels + y * stride);
        for (int x = 0; x < width; ++x) {
            uint8_t al = row[x] >> 24;
            a[static_cast<size_t>(y) * width + x] = inner ? 255 - al : al;
        }
    }
    blurBuffer(a.data(), width, height, width, 1, blurX, blurY, quality);
    double cr = ((color >> 16) & 0xFF) / 255.0, cg = ((color >> 8) & 0xFF) / 255.0, cb = (color & 0xFF) / 255.0;
    double ga = std::clamp(alpha, 0.0, 1.0);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(pixels + y * stride);
        for (int x = 0; x < width; ++x) {
            double g = std::min(1.0, a[static_cast<size_t>(y) * width + x] / 255.0 * strength) * ga;
            uint32_t p = row[x];
            double sa = (p >> 24) / 255.0;
            double sr = ((p >> 16) & 0xFF) / 255.0, sg = ((p >> 8) & 0xFF) / 255.0, sb = (p & 0xFF) / 255.0;
            double oa, orr, og, ob;
            if (!inner) {
                if (knockout) {
                    // glow only outside the shape
                    double k = g * (1 - sa);
                    oa = k;
                    orr = cr * k;
                    og = cg * k;
                    ob = cb * k;
                } else {
                    // source over glow
                    oa = sa + g * (1 - sa);
                    orr = sr + cr * g * (1 - sa);
                    og = sg + cg * g * (1 - sa);
                    ob = sb + cb * g * (1 - sa);
                }
            } else {
                double k = g * sa;  // glow inside the shape only
                if (knockout) {
                    oa = k;
                    orr = cr * k;
                    og = cg * k;
                    ob = cb * k;
                } else {
                    // glow over source, within the source's alpha
                    oa = sa;
                    orr = sr * (1 - g) + cr * k;
                    og = sg * (1 - g) + cg * k;
                    ob = sb * (1 - g) + cb * k;
                }
            }
            row[x] = (uint32_t(clamp255(oa * 255)) << 24) | (uint32_t(clamp255(orr * 255)) << 16) |
                     (uint32_t(clamp255(og * 255)) << 8) | uint32_t(clamp255(ob * 255));
        }
    }
}

ColorMatrixFilter::ColorMatrixFilter(const std::vector<double>& m) {
    for (size_t i = 0; i < matrix.size() && i < m.size(); ++i) matrix[i] = m[i];
}

namespace {

// One pixel through the matrix, as straight arithmetic on its unpremultiplied
// channels.
uint32_t colorMatrixPixel(const std::array<double, 20>& m, uint32_t p) {
    const uint32_t u = (p >> 24) == 255 ? p : pixelops::unpremultiply(p);
    double a = u >> 24, r = (u >> 16) & 0xFF, g = (u >> 8) & 0xFF, b = u & 0xFF;
    double nr = m[0] * r + m[1] * g + m[2] * b + m[3] * a + m[4];
    double ng = m[5] * r + m[6] * g + m[7] * b + m[8] * a + m[9];
    double nb = m[10] * r + m[11] * g + m[12] * b + m[13] * a + m[14];
    double na = m[15] * r + m[16] * g + m[17] * b + m[18] * a + m[19];
    uint32_t out = (uint32_t(clamp255(na)) << 24) | (uint32_t(clamp255(nr)) << 16) | (uint32_t(clamp255(ng)) << 8) |
                   uint32_t(clamp255(nb));
    return (out >> 24) == 255 ? out : pixelops::premultiply(out);
}

// Below this many pixels the tables cost more than they save.
constexpr long TABLE_PIXELS = 4096;

}  // namespace

void BitmapFilter::applyCopy(const uint8_t* source, int sourceStride, uint8_t* dest, int destStride, int width,
                             int height) const {
    if (width <= 0 || height <= 0) return;
    for (int y = 0; y < height; ++y)
        std::memcpy(dest + static_cast<size_t>(y) * destStride, source + static_cast<size_t>(y) * sourceStride,
                    static_cast<size_t>(width) * 4);
    apply(dest, width, height, destStride);
}

void ColorMatrixFilter::apply(uint8_t* pixels, int width, int height, int stride) const {
    applyCopy(pixels, stride, pixels, stride, width, height);
}

// Reads each pixel before writing it, so source and dest may be one buffer.
void ColorMatrixFilter::applyCopy(const uint8_t* source, int sourceStride, uint8_t* dest, int destStride, int width,
                                  int height) const {
    const auto& m = matrix;
    if (width <= 0 || height <= 0) return;
    if (static_cast<long>(width) * height < TABLE_PIXELS) {
        for (int y = 0; y < height; ++y) {
            const auto* in = reinterpret_cast<const uint32_t*>(source + static_cast<size_t>(y) * sourceStride);
            auto* row = reinterpret_cast<uint32_t*>(dest + static_cast<size_t>(y) * destStride);
            for (int x = 0; x < width; ++x) row[x] = colorMatrixPixel(m, in[x]);
        }
        return;
    }
    // Opaque pixels (photos) go through tables made with the very arithmetic
    // of colorMatrixPixel, so they come out the same to the bit. When each
    // colour depends on its own channel alone (brightness, contrast) and
    // alpha on nothing but alpha, an opaque pixel is three byte look-ups;
    // otherwise each product of a coefficient and a channel value is looked
    // up and the sums are made in the same order. Products by a coefficient
    // of exactly 0 add only a signed zero, which changes no sum.
    const bool ownChannels = m[1] == 0 && m[2] == 0 && m[5] == 0 && m[7] == 0 && m[10] == 0 && m[11] == 0 &&
                             m[15] == 0 && m[16] == 0 && m[17] == 0;
    const double opaqueAlpha = 255;
    const uint8_t alphaOut = clamp255(m[15] * 0 + m[16] * 0 + m[17] * 0 + m[18] * opaqueAlpha + m[19]);
    if (ownChannels && alphaOut == 255) {
        std::array<uint8_t, 256> red{}, green{}, blue{};
        for (int v = 0; v < 256; ++v) {
            const double c = v;
            red[v] = clamp255(m[0] * c + m[1] * 0 + m[2] * 0 + m[3] * opaqueAlpha + m[4]);
            green[v] = clamp255(m[5] * 0 + m[6] * c + m[7] * 0 + m[8] * opaqueAlpha + m[9]);
            blue[v] = clamp255(m[10] * 0 + m[11] * 0 + m[12] * c + m[13] * opaqueAlpha + m[14]);
        }
        for (int y = 0; y < height; ++y) {
            const auto* in = reinterpret_cast<const uint32_t*>(source + static_cast<size_t>(y) * sourceStride);
            auto* row = reinterpret_cast<uint32_t*>(dest + static_cast<size_t>(y) * destStride);
            for (int x = 0; x < width; ++x) {
                const uint32_t p = in[x];
                row[x] = (p >> 24) == 255 ? 0xFF000000u | (uint32_t(red[(p >> 16) & 0xFF]) << 16) |
                                                (uint32_t(green[(p >> 8) & 0xFF]) << 8) | blue[p & 0xFF]
                                          : colorMatrixPixel(m, p);
            }
        }
        return;
    }
    // products[k][v]: coefficient k of the colour rows (r, g, b of each) times v.
    static constexpr int COLOUR_COEFFICIENTS[12] = {0, 1, 2, 5, 6, 7, 10, 11, 12, 15, 16, 17};
    std::vector<std::array<double, 256>> products(12);
    for (int k = 0; k < 12; ++k)
        for (int v = 0; v < 256; ++v) products[k][v] = m[COLOUR_COEFFICIENTS[k]] * double(v);
    const double ra = m[3] * opaqueAlpha, ga = m[8] * opaqueAlpha, ba = m[13] * opaqueAlpha, aa = m[18] * opaqueAlpha;
    for (int y = 0; y < height; ++y) {
        const auto* in = reinterpret_cast<const uint32_t*>(source + static_cast<size_t>(y) * sourceStride);
        auto* row = reinterpret_cast<uint32_t*>(dest + static_cast<size_t>(y) * destStride);
        for (int x = 0; x < width; ++x) {
            const uint32_t p = in[x];
            if ((p >> 24) != 255) {
                row[x] = colorMatrixPixel(m, p);
                continue;
            }
            const uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            const double nr = products[0][r] + products[1][g] + products[2][b] + ra + m[4];
            const double ng = products[3][r] + products[4][g] + products[5][b] + ga + m[9];
            const double nb = products[6][r] + products[7][g] + products[8][b] + ba + m[14];
            const double na = products[9][r] + products[10][g] + products[11][b] + aa + m[19];
            const uint32_t out = (uint32_t(clamp255(na)) << 24) | (uint32_t(clamp255(nr)) << 16) |
                                 (uint32_t(clamp255(ng)) << 8) | uint32_t(clamp255(nb));
            row[x] = (out >> 24) == 255 ? out : pixelops::premultiply(out);
        }
    }
}

void ConvolutionFilter::apply(uint8_t* pixels, int width, int height, int stride) const {
    if (matrixX <= 0 || matrixY <= 0 || matrix.size() < size_t(matrixX) * matrixY) return;
    if (width <= 0 || height <= 0) return;
    // A divisor of 0 counts as 1.
    double inv = 1.0 / (divisor == 0 ? 1 : divisor);
    uint32_t outside = (uint32_t(clamp255(alpha * 255)) << 24) | (color & 0xFFFFFF);
    int cx = matrixX / 2, cy = matrixY / 2;
    struct Tap {
        int dx, dy;
        double k;
    };
    std::vector<Tap> taps;
    for (int j = 0; j < matrixY; ++j)
        for (int i = 0; i < matrixX; ++i)
            if (double k = matrix[static_cast<size_t>(j) * matrixX + i]; k != 0) taps.push_back({i - cx, j - cy, k});
    auto store = [&](uint32_t* row, int x, uint32_t self, double sa, double sr, double sg, double sb) {
        double na = preserveAlpha ? double(self >> 24) : sa * inv + bias;
        uint32_t out = (uint32_t(clamp255(na)) << 24) | (uint32_t(clamp255(sr * inv + bias)) << 16) |
                       (uint32_t(clamp255(sg * inv + bias)) << 8) | uint32_t(clamp255(sb * inv + bias));
        row[x] = (out >> 24) == 255 ? out : pixelops::premultiply(out);
    };

    // The rows the kernel reads, unpremultiplied, as they were before this
    // pass wrote over them: a ring of matrixY rows (row yy in slot yy mod
    // matrixY), each loaded when first needed. Rows below the one being
    // written are still untouched in `pixels`.
    std::vector<uint32_t> ring(static_cast<size_t>(matrixY) * width);
    int loaded = -1;
    auto source = [&](int yy) -> const uint32_t* { return &ring[static_cast<size_t>(yy % matrixY) * width]; };
    auto loadUpTo = [&](int last) {
        for (; loaded < last; ++loaded) {
            const int yy = loaded + 1;
            const auto* in = reinterpret_cast<const uint32_t*>(pixels + static_cast<size_t>(yy) * stride);
            uint32_t* out = &ring[static_cast<size_t>(yy % matrixY) * width];
            for (int x = 0; x < width; ++x) out[x] = (in[x] >> 24) == 255 ? in[x] : pixelops::unpremultiply(in[x]);
        }
    };
    auto edgePixel = [&](uint32_t* row, int x, int y) {
        double sa = 0, sr = 0, sg = 0, sb = 0;
        for (auto& t : taps) {
            int xx = x + t.dx, yy = y + t.dy;
            uint32_t p;
            if (xx >= 0 && xx < width && yy >= 0 && yy < height)
                p = source(yy)[xx];
            else if (clamp)
                p = source(std::clamp(yy, 0, height - 1))[std::clamp(xx, 0, width - 1)];
            else
                p = outside;
            sa += t.k * double(p >> 24);
            sr += t.k * double((p >> 16) & 0xFF);
            sg += t.k * double((p >> 8) & 0xFF);
            sb += t.k * double(p & 0xFF);
        }
        store(row, x, source(y)[x], sa, sr, sg, sb);
    };
    // Pixels whose neighbourhood lies inside: no edge handling.
    const int x0 = cx, x1 = width - (matrixX - 1 - cx), y0 = cy, y1 = height - (matrixY - 1 - cy);
    std::vector<double> ks;
    for (auto& t : taps) ks.push_back(t.k);
    std::vector<const uint32_t*> tapRows(taps.size());
    for (int y = 0; y < height; ++y) {
        loadUpTo(std::min(height - 1, y + (matrixY - 1 - cy)));
        auto* row = reinterpret_cast<uint32_t*>(pixels + static_cast<size_t>(y) * stride);
        if (y < y0 || y >= y1 || x0 >= x1) {
            for (int x = 0; x < width; ++x) edgePixel(row, x, y);
            continue;
        }
        for (int x = 0; x < x0; ++x) edgePixel(row, x, y);
        for (size_t t = 0; t < taps.size(); ++t) tapRows[t] = source(y + taps[t].dy) + taps[t].dx;
        if (preserveAlpha)
            convolveRow<true>(tapRows.data(), source(y), row, x0, x1, ks.data(), ks.size(), inv, bias);
        else
            convolveRow<false>(tapRows.data(), source(y), row, x0, x1, ks.data(), ks.size(), inv, bias);
        for (int x = x1; x < width; ++x) edgePixel(row, x, y);
    }
}

}  // namespace platform
