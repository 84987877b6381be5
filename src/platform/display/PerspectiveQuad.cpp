#include "platform/display/PerspectiveQuad.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/BitmapData.h"

// Processors that may have AVX2 get a four-pixel path, chosen when it runs.
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#define BRISOLA_WARP_AVX2 1
#else
#define BRISOLA_WARP_AVX2 0
#endif

namespace platform {

namespace {

// The homography mapping the unit square onto the quad (Heckbert).
bool squareToQuad(const std::array<Point, 4>& q, Homography& out) {
    double x0 = q[0].x, y0 = q[0].y, x1 = q[1].x, y1 = q[1].y;
    double x2 = q[2].x, y2 = q[2].y, x3 = q[3].x, y3 = q[3].y;
    double sx = x0 - x1 + x2 - x3, sy = y0 - y1 + y2 - y3;
    double a, b, c, d, e, f, g, h;
    if (std::abs(sx) < 1e-12 && std::abs(sy) < 1e-12) {
        a = x1 - x0;
        b = x2 - x1;
        c = x0;
        d = y1 - y0;
        e = y2 - y1;
        f = y0;
        g = h = 0;
    } else {
        double dx1 = x1 - x2, dx2 = x3 - x2, dy1 = y1 - y2, dy2 = y3 - y2;
        double den = dx1 * dy2 - dx2 * dy1;
        if (std::abs(den) < 1e-12) return false;
        g = (sx * dy2 - dx2 * sy) / den;
        h = (dx1 * sy - sx * dy1) / den;
        a = x1 - x0 + g * x1;
        b = x3 - x0 + h * x3;
        c = x0;
        d = y1 - y0 + g * y1;
        e = y3 - y0 + h * y3;
        f = y0;
    }
    // (u, v) -> ((a u + b v + c) / w, (d u + e v + f) / w), w = g u + h v + 1
    out.m = {a, b, c, d, e, f, g, h, 1};
    return true;
}

// Bilinear blend of four premultiplied pixels; fx, fy in 0..256. Channels
// 0 and 2, then 1 and 3, are weighed together in two 16-bit lanes of one word
// (each lane's products stay below 2^16 before the last step, done wide).
inline uint32_t lerpPixel(uint32_t p00, uint32_t p10, uint32_t p01, uint32_t p11, unsigned fx, unsigned fy) {
    uint32_t out = 0;
    for (int sh = 0; sh < 16; sh += 8) {
        const uint32_t m = 0x00FF00FFu << sh;
        const uint32_t c00 = (p00 & m) >> sh, c10 = (p10 & m) >> sh, c01 = (p01 & m) >> sh, c11 = (p11 & m) >> sh;
        // top and bottom rows: per lane at most 255 * 256
        const uint64_t top = uint64_t(c00) * (256 - fx) + uint64_t(c10) * fx;
        const uint64_t bot = uint64_t(c01) * (256 - fx) + uint64_t(c11) * fx;
        // spread the lanes 32 bits apart for the second weighing
        const uint64_t topW = (top & 0xFFFF) | ((top >> 16) << 32), botW = (bot & 0xFFFF) | ((bot >> 16) << 32);
        const uint64_t v = (topW * (256 - fy) + botW * fy + (uint64_t(32768) | (uint64_t(32768) << 32))) >> 16;
        out |= (uint32_t(v & 0xFF) | (uint32_t((v >> 32) & 0xFF) << 16)) << sh;
    }
    return out;
}

// A premultiplied pixel over another.
inline uint32_t over(uint32_t s, uint32_t d) {
    uint32_t sa = s >> 24, out = 0;
    for (int sh = 0; sh < 32; sh += 8) {
        uint32_t dc = (d >> sh) & 0xFF, sc = (s >> sh) & 0xFF;
        uint32_t v = sc + (dc * (255 - sa) + 127) / 255;
        out |= std::min(v, 255u) << sh;
    }
    return out;
}

inline int floorToInt(double v) {
    int i = static_cast<int>(v);
    return v < i ? i - 1 : i;
}

// Narrows [lo, hi] to the x where a * x + b >= 0.
inline void keepWhereNotNegative(double a, double b, double& lo, double& hi) {
    if (a == 0) {
        if (b < 0) hi = lo - 1;
        return;
    }
    double x = -b / a;
    if (a > 0) lo = std::max(lo, x);
    else hi = std::min(hi, x);
}

}  // namespace

bool Homography::fromRectToQuad(const Rectangle& from, const std::array<Point, 4>& quad, Homography& out) {
    if (!(from.width > 0) || !(from.height > 0)) return false;
    Homography sq;
    if (!squareToQuad(quad, sq)) return false;
    // rect -> unit square
    Homography norm;
    norm.m = {1 / from.width, 0, -from.x / from.width, 0, 1 / from.height, -from.y / from.height, 0, 0, 1};
    out = norm.then(sq);
    return true;
}

Homography Homography::fromMatrix(const Matrix& a) {
    Homography h;
    h.m = {a.a, a.c, a.tx, a.b, a.d, a.ty, 0, 0, 1};
    return h;
}

Point Homography::apply(const Point& p) const {
    double w = m[6] * p.x + m[7] * p.y + m[8];
    double x = m[0] * p.x + m[1] * p.y + m[2];
    double y = m[3] * p.x + m[4] * p.y + m[5];
    if (w == 1) return {x, y};
    return {x / w, y / w};
}

bool Homography::invert(Homography& out) const {
    const auto& a = m;
    double c00 = a[4] * a[8] - a[5] * a[7];
    double c01 = a[5] * a[6] - a[3] * a[8];
    double c02 = a[3] * a[7] - a[4] * a[6];
    double det = a[0] * c00 + a[1] * c01 + a[2] * c02;
    if (std::abs(det) < 1e-300 || !std::isfinite(det)) return false;
    double inv = 1 / det;
    out.m = {c00 * inv,
             (a[2] * a[7] - a[1] * a[8]) * inv,
             (a[1] * a[5] - a[2] * a[4]) * inv,
             c01 * inv,
             (a[0] * a[8] - a[2] * a[6]) * inv,
             (a[2] * a[3] - a[0] * a[5]) * inv,
             c02 * inv,
             (a[1] * a[6] - a[0] * a[7]) * inv,
             (a[0] * a[4] - a[1] * a[3]) * inv};
    if (a[6] == 0 && a[7] == 0) {
        out.m[6] = out.m[7] = 0;
        // keep affine inverses exact in their last row
        double w = out.m[8];
        if (w != 1 && w != 0)
            for (auto& v : out.m) v /= w;
    }
    return true;
}

Homography Homography::then(const Homography& t) const {
    Homography r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i * 3 + j] = t.m[i * 3] * m[j] + t.m[i * 3 + 1] * m[3 + j] + t.m[i * 3 + 2] * m[6 + j];
    return r;
}

namespace {

// The row's terms of the inverse homography (at pixel centre x: u = (ux x +
// u0) / w, v = (vx x + v0) / w, w = wx x + w0) and the source's range.
struct WarpRow {
    double wx, w0, ux, u0, vx, v0;
    double minX, minY, maxX, maxY;
    int lowU, highU, lowV, highV;  // the outermost source pixels
};

// Where the centre of pixel x samples the source; false when nowhere
// (behind the eye, or outside the source).
inline bool sourceAt(const WarpRow& r, int x, double& u, double& v) {
    const double px = double(x) + 0.5;
    const double w = r.wx * px + r.w0;
    if (w <= 0) return false;
    const double rw = 1 / w;
    u = (r.ux * px + r.u0) * rw;
    v = (r.vx * px + r.v0) * rw;
    return u >= r.minX && v >= r.minY && u < r.maxX && v < r.maxY;
}

// The source sampled at (u, v): bilinearly between the four nearest pixel
// centres (clamped at the source's edges), or the pixel under it.
inline uint32_t sampleAt(const WarpRow& r, double u, double v, const uint8_t* sd, int ss, bool smooth) {
    if (!smooth) return reinterpret_cast<const uint32_t*>(sd + int(v) * ss)[int(u)];
    const double fu = u - 0.5, fv = v - 0.5;
    const int iu = floorToInt(fu), iv = floorToInt(fv);
    const unsigned fx = static_cast<unsigned>((fu - iu) * 256), fy = static_cast<unsigned>((fv - iv) * 256);
    const int u0 = std::clamp(iu, r.lowU, r.highU), u1 = std::clamp(iu + 1, r.lowU, r.highU);
    const int v0 = std::clamp(iv, r.lowV, r.highV), v1 = std::clamp(iv + 1, r.lowV, r.highV);
    auto* r0 = reinterpret_cast<const uint32_t*>(sd + v0 * ss);
    auto* r1 = reinterpret_cast<const uint32_t*>(sd + v1 * ss);
    return lerpPixel(r0[u0], r0[u1], r1[u0], r1[u1], fx, fy);
}

// A sample laid over a target pixel at `a256` / 256 opacity.
inline void put(uint32_t& out, uint32_t s, unsigned a256) {
    if (a256 < 256) {
        uint32_t o = 0;
        for (int sh = 0; sh < 32; sh += 8) o |= ((((s >> sh) & 0xFF) * a256 >> 8) & 0xFF) << sh;
        s = o;
    }
    const uint32_t sa = s >> 24;
    if (sa == 255) out = s;
    else if (sa != 0) out = over(s, out);
}

#if BRISOLA_WARP_AVX2

// lerpPixel over four pixels at once, from their neighbours as loaded: `top`
// holds [p00 p10] of each pixel (eight bytes a pixel, pixels 0 and 1 in the
// low half, 2 and 3 in the high one) and `bottom` [p01 p11]; `wx` holds each
// pixel's bytes (255 - fx, fx) over its four channels and `wyLow`, `wyHigh`
// the words (256 - fy, fy) over the channels of pixels 0 and 2, 1 and 3.
// The same sums, in lanes that cannot overflow. With the channels taken
// less 128 as signed bytes, (255 - fx) (c00 - 128) + fx (c10 - 128) is
// T - c00 - 32640, where T = c00 (256 - fx) + c10 fx, so a row's sum less
// 32640 comes out of one multiply-add of bytes and the addition of c00,
// and lies in [-32640, 32640]. Weighed by rows with 16-bit multiply-adds,
// those give T gy + B fy - 32640 * 256, whose top half less 128 is
// (T gy + B fy + 32768) >> 16 less 128 (32640 * 256 + 32768 is 2^23): a
// signed byte, packed without saturating and flipped back by its top bit
// (pixelsOfEight). The result: those channels as signed words, pixels 0 and
// 1 in the low half, 2 and 3 in the high one.
__attribute__((target("avx2"))) inline __m256i acrossFour(__m256i q, __m256i wx) {
    // channels of p00 and p10 side by side as bytes, and those of p00 as words
    const char z = char(0x80);
    const __m256i pairs = _mm256_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15, 0, 4, 1, 5, 2, 6, 3,
                                           7, 8, 12, 9, 13, 10, 14, 11, 15);
    const __m256i left = _mm256_setr_epi8(0, z, 1, z, 2, z, 3, z, 8, z, 9, z, 10, z, 11, z, 0, z, 1, z, 2, z, 3, z, 8,
                                          z, 9, z, 10, z, 11, z);
    return _mm256_add_epi16(
        _mm256_maddubs_epi16(wx, _mm256_xor_si256(_mm256_shuffle_epi8(q, pairs), _mm256_set1_epi8(char(0x80)))),
        _mm256_shuffle_epi8(q, left));
}

__attribute__((target("avx2"))) inline __m256i lerpFour(__m256i top, __m256i bottom, __m256i wx, __m256i wyLow,
                                                       __m256i wyHigh) {
    const __m256i t = acrossFour(top, wx), b = acrossFour(bottom, wx);
    const __m256i low = _mm256_srai_epi32(_mm256_madd_epi16(_mm256_unpacklo_epi16(t, b), wyLow), 16);
    const __m256i high = _mm256_srai_epi32(_mm256_madd_epi16(_mm256_unpackhi_epi16(t, b), wyHigh), 16);
    return _mm256_packs_epi32(low, high);
}

// The pixels of two results of lerpFour, in order (their channels less
// 128 as signed words, packed to bytes and flipped back by their top bits).
__attribute__((target("avx2"))) inline __m256i pixelsOfEight(__m256i first, __m256i second) {
    return _mm256_xor_si256(_mm256_permute4x64_epi64(_mm256_packs_epi16(first, second), 0xD8),
                            _mm256_set1_epi8(char(0x80)));
}

// Where the pixels of a stretch of a row sample the source, worked out for
// the whole stretch before any is blended (the divisions of one group of
// four then overlap the blending of others): the byte offset of each
// sample's first neighbour and its weights as lerpFour takes them, the
// bytes (255 - fx) | fx << 8 and the words (256 - fy) | fy << 16.
struct SampleRun {
    static constexpr int kLength = 512;
    alignas(32) int32_t offset[kLength];
    alignas(32) int32_t across[kLength];
    alignas(32) int32_t down[kLength];
};

// A picture turned about a vertical axis has w and u the same down each
// target column (the inverse's terms in y are zero): they are worked out
// once per column, from x0, in the same arithmetic as sourceAt and sampleAt.
struct WarpColumns {
    int x0 = 0;
    std::vector<double> rw;   // 1 / w
    std::vector<int32_t> iu;  // the first neighbour's column
    std::vector<int32_t> across;  // the neighbours' weights as lerpFour takes them
    std::vector<double> vx;   // v's term in x, at the column's centre

    WarpColumns(const Homography& inv, int from, int to) : x0(from) {
        const size_t n = size_t(std::max(0, to - from));
        rw.resize(n);
        iu.resize(n);
        across.resize(n);
        vx.resize(n);
        // as in drawSurfaceWarped's rows: their terms in y vanish
        const double py = 0.5, w0 = inv.m[7] * py + inv.m[8], u0 = inv.m[1] * py + inv.m[2];
        for (size_t k = 0; k < n; ++k) {
            const double px = double(from + int(k)) + 0.5;
            rw[k] = 1 / (inv.m[6] * px + w0);
            const double fu = (inv.m[0] * px + u0) * rw[k] - 0.5;
            const int i = floorToInt(fu);
            iu[k] = i;
            const int32_t fx = static_cast<int32_t>((fu - i) * 256);
            across[k] = (255 - fx) | fx << 8;
            vx[k] = inv.m[3] * px;
        }
    }
    static bool serve(const Homography& inv) { return inv.m[1] == 0 && inv.m[7] == 0; }
};

// One row's sums of acrossFour for eight pixels whose first neighbours lie
// side by side from `p` (the second ones a pixel on): pixels 0, 1, 4 and 5
// in `low` (0 and 1 in its low half), 2, 3, 6 and 7 in `high`, their weights
// in `wxLow` and `wxHigh` as acrossFour has them.
__attribute__((target("avx2"))) inline void acrossEight(const uint8_t* p, __m256i wxLow, __m256i wxHigh, __m256i& low,
                                                       __m256i& high) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 4));
    const __m256i flip = _mm256_set1_epi8(char(0x80)), zero = _mm256_setzero_si256();
    low = _mm256_add_epi16(_mm256_maddubs_epi16(wxLow, _mm256_xor_si256(_mm256_unpacklo_epi8(a, b), flip)),
                           _mm256_unpacklo_epi8(a, zero));
    high = _mm256_add_epi16(_mm256_maddubs_epi16(wxHigh, _mm256_xor_si256(_mm256_unpackhi_epi8(a, b), flip)),
                            _mm256_unpackhi_epi8(a, zero));
}

// lerpFour's pixels for the groups g and g + 1 of a run, in order, where
// their first neighbours lie side by side in one source row from `p`.
__attribute__((target("avx2"))) inline __m256i eightSideBySide(const uint8_t* p, int ss, const SampleRun& run, int g) {
    _mm_prefetch(reinterpret_cast<const char*>(p + 2 * ss), _MM_HINT_T0);
    const __m256i across = _mm256_load_si256(reinterpret_cast<const __m256i*>(run.across + 4 * g));
    const __m256i down = _mm256_load_si256(reinterpret_cast<const __m256i*>(run.down + 4 * g));
    const __m256i first = _mm256_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 4, 5, 4, 5, 4, 5, 4, 5, 0, 1, 0, 1, 0, 1, 0, 1, 4,
                                           5, 4, 5, 4, 5, 4, 5);
    const __m256i second = _mm256_setr_epi8(8, 9, 8, 9, 8, 9, 8, 9, 12, 13, 12, 13, 12, 13, 12, 13, 8, 9, 8, 9, 8, 9,
                                            8, 9, 12, 13, 12, 13, 12, 13, 12, 13);
    const __m256i wxLow = _mm256_shuffle_epi8(across, first), wxHigh = _mm256_shuffle_epi8(across, second);
    __m256i tLow, tHigh, bLow, bHigh;
    acrossEight(p, wxLow, wxHigh, tLow, tHigh);
    acrossEight(p + ss, wxLow, wxHigh, bLow, bHigh);
    // pixels 0 and 4, 1 and 5, 2 and 6, 3 and 7
    const __m256i p0 = _mm256_srai_epi32(
        _mm256_madd_epi16(_mm256_unpacklo_epi16(tLow, bLow), _mm256_shuffle_epi32(down, 0x00)), 16);
    const __m256i p1 = _mm256_srai_epi32(
        _mm256_madd_epi16(_mm256_unpackhi_epi16(tLow, bLow), _mm256_shuffle_epi32(down, 0x55)), 16);
    const __m256i p2 = _mm256_srai_epi32(
        _mm256_madd_epi16(_mm256_unpacklo_epi16(tHigh, bHigh), _mm256_shuffle_epi32(down, 0xAA)), 16);
    const __m256i p3 = _mm256_srai_epi32(
        _mm256_madd_epi16(_mm256_unpackhi_epi16(tHigh, bHigh), _mm256_shuffle_epi32(down, 0xFF)), 16);
    return _mm256_xor_si256(_mm256_packs_epi16(_mm256_packs_epi32(p0, p1), _mm256_packs_epi32(p2, p3)),
                            _mm256_set1_epi8(char(0x80)));
}

// The whole 256ths of a pixel below each of four positions f (at most 2^22
// of them): floor(256 f), whose top bits are floor(f) and low byte the
// weight (f - floor(f)) * 256 truncated, each exactly as sampleAt has them
// (f - floor(f) and its product with 256 are exact).
__attribute__((target("avx2"))) inline __m128i stepsBelow(__m256d f) {
    return _mm256_cvttpd_epi32(_mm256_floor_pd(_mm256_mul_pd(f, _mm256_set1_pd(256))));
}

// lerpFour of the group g of a run: its pixels' neighbours and weights.
__attribute__((target("avx2"))) inline __m256i fourSampled(const uint8_t* sd, int ss, const SampleRun& run, int g) {
    const __m256i spreadAcross = _mm256_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 4, 5, 4, 5, 4, 5, 4, 5, 8, 9, 8, 9, 8, 9, 8,
                                                  9, 12, 13, 12, 13, 12, 13, 12, 13);
    const __m256i downLow = _mm256_setr_epi32(0, 0, 0, 0, 2, 2, 2, 2), downHigh = _mm256_setr_epi32(1, 1, 1, 1, 3, 3, 3, 3);
    auto pair = [](const uint8_t* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); };
    const int32_t* at = run.offset + 4 * g;
    const uint8_t *p0 = sd + at[0], *p1 = sd + at[1], *p2 = sd + at[2], *p3 = sd + at[3];
    // The row after next samples about two source rows further down;
    // asked for now, they are there by then, where a turn's slant
    // leaves the processor's own prefetching behind.
    _mm_prefetch(reinterpret_cast<const char*>(p0 + 2 * ss), _MM_HINT_T0);
    _mm_prefetch(reinterpret_cast<const char*>(p3 + 2 * ss), _MM_HINT_T0);
    // [p00 p10] of each pixel, and [p01 p11] a row below
    const __m256i top = _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_unpacklo_epi64(pair(p0), pair(p1))),
                                                _mm_unpacklo_epi64(pair(p2), pair(p3)), 1);
    const __m256i bot = _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_unpacklo_epi64(pair(p0 + ss), pair(p1 + ss))),
                                                _mm_unpacklo_epi64(pair(p2 + ss), pair(p3 + ss)), 1);
    // each pixel's weights over its channels
    const __m256i wx = _mm256_shuffle_epi8(
        _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(run.across + 4 * g))), spreadAcross);
    const __m256i wy = _mm256_castsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(run.down + 4 * g)));
    return lerpFour(top, bot, wx, _mm256_permutevar8x32_epi32(wy, downLow), _mm256_permutevar8x32_epi32(wy, downHigh));
}

// The pixels [xa, xb) of a row whose samples all have their four
// neighbours inside the source (no clamping), four at a time: the same
// arithmetic as sourceAt, sampleAt and put, so the same pixels. The source's
// stride is below 2^15 and its size below 2^14 (byte offsets of samples are
// worked out in 16-bit lanes). Gives where it stopped (the last one to three
// pixels are left to the caller: one at a time, they are drawn by code
// without 256-bit registers, which costs dearly while those hold anything).
__attribute__((target("avx2"))) int blendInsideFour(const WarpRow& r, int xa, int xb, const uint8_t* sd, int ss,
                                                     uint32_t* row, unsigned a256, SampleRun& run,
                                                     const WarpColumns* columns) {
    const __m256d wx = _mm256_set1_pd(r.wx), w0 = _mm256_set1_pd(r.w0), ux = _mm256_set1_pd(r.ux),
                  u0 = _mm256_set1_pd(r.u0), vx = _mm256_set1_pd(r.vx), v0 = _mm256_set1_pd(r.v0);
    const __m256d one = _mm256_set1_pd(1), half = _mm256_set1_pd(0.5);
    const __m128i low8 = _mm_set1_epi32(255), full = _mm_set1_epi32(256), high16 = _mm_set1_epi32(int(0xFFFF0000u));
    const double* colRw = columns ? columns->rw.data() : nullptr;
    const double* colVx = columns ? columns->vx.data() : nullptr;
    const int32_t* colIu = columns ? columns->iu.data() : nullptr;
    const int32_t* colAcross = columns ? columns->across.data() : nullptr;
    const __m256d lanes = _mm256_setr_pd(0, 1, 2, 3);
    // per lane: column * 4 + row * stride, from (row << 16 | column)
    const __m128i perPixel = _mm_set1_epi32(int((uint32_t(ss) << 16) | 4u));
    const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
    const __m256i opaque8 = _mm256_set1_epi32(int(0xFF000000u));
    const __m256i sideBySide = _mm256_setr_epi32(0, 4, 8, 12, 16, 20, 24, 28);
    // Samples come eight side by side only where the row is drawn at about
    // its own scale and hardly slanted (at its middle, du/dx near 1 and
    // dv/dx near 0); elsewhere they are not looked for.
    const double middle = 0.5 * (xa + xb) + 0.5, wm = r.wx * middle + r.w0;
    const double du = (r.ux * r.w0 - r.wx * r.u0) / (wm * wm), dv = (r.vx * r.w0 - r.wx * r.v0) / (wm * wm);
    const bool nearlyUnscaled = std::abs(du - 1) < 0.1 && std::abs(dv) < 0.1;
    const bool affine = r.wx == 0;
    const __m256d rowRw = _mm256_div_pd(one, w0);
    int x = xa;
    while (x + 4 <= xb) {
        const int groups = std::min((xb - x) / 4, SampleRun::kLength / 4);
        for (int g = 0; g < groups; ++g) {
            const int at0 = x + 4 * g;
            __m256d fv;
            __m128i iu, across;
            if (columns) {
                // r.vx is the inverse's m[3]: its products with the columns'
                // centres are the ones worked out here otherwise
                const int c = at0 - columns->x0;
                const __m256d rw = _mm256_loadu_pd(colRw + c);
                iu = _mm_loadu_si128(reinterpret_cast<const __m128i*>(colIu + c));
                across = _mm_loadu_si128(reinterpret_cast<const __m128i*>(colAcross + c));
                fv = _mm256_sub_pd(_mm256_mul_pd(_mm256_add_pd(_mm256_loadu_pd(colVx + c), v0), rw), half);
            } else {
                const __m256d px = _mm256_add_pd(_mm256_add_pd(_mm256_set1_pd(double(at0)), lanes), half);
                // w does not change along the row of a picture turned flat
                // (wx 0: wx px + w0 is w0 itself).
                const __m256d rw = affine ? rowRw : _mm256_div_pd(one, _mm256_add_pd(_mm256_mul_pd(wx, px), w0));
                const __m256d fu = _mm256_sub_pd(_mm256_mul_pd(_mm256_add_pd(_mm256_mul_pd(ux, px), u0), rw), half);
                fv = _mm256_sub_pd(_mm256_mul_pd(_mm256_add_pd(_mm256_mul_pd(vx, px), v0), rw), half);
                const __m128i su = stepsBelow(fu);
                iu = _mm_srai_epi32(su, 8);
                const __m128i fx = _mm_and_si128(su, low8);
                across = _mm_or_si128(_mm_xor_si128(fx, low8), _mm_slli_epi32(fx, 8));
            }
            const __m128i sv = stepsBelow(fv);
            const __m128i fy = _mm_and_si128(sv, low8);
            // (row << 16 | column) from the row's steps
            const __m128i at = _mm_madd_epi16(_mm_or_si128(_mm_and_si128(_mm_slli_epi32(sv, 8), high16), iu), perPixel);
            _mm_store_si128(reinterpret_cast<__m128i*>(run.offset + 4 * g), at);
            _mm_store_si128(reinterpret_cast<__m128i*>(run.across + 4 * g), across);
            _mm_store_si128(reinterpret_cast<__m128i*>(run.down + 4 * g),
                            _mm_or_si128(_mm_sub_epi32(full, fy), _mm_slli_epi32(fy, 16)));
        }
        // eight pixels a step, and four in the last when the groups are odd
        for (int g = 0; g < groups; g += 2, x += 8) {
            if (g + 1 == groups) {
                const __m256i first = fourSampled(sd, ss, run, g);
                const __m128i four = _mm256_castsi256_si128(pixelsOfEight(first, first));
                if (a256 == 256 && _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(four, opaque), opaque)) == 0xFFFF) {
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), four);
                } else {
                    alignas(16) uint32_t s[4];
                    _mm_store_si128(reinterpret_cast<__m128i*>(s), four);
                    for (int j = 0; j < 4; ++j) put(row[x + j], s[j], a256);
                }
                x += 4;
                break;
            }
            // Eight samples of one source row whose first neighbours are
            // eight pixels side by side (a picture hardly turned yet, as in
            // the first frame of a turn) are read in two loads a row.
            const int32_t* at = run.offset + 4 * g;
            const __m256i inLine = _mm256_cmpeq_epi32(_mm256_load_si256(reinterpret_cast<const __m256i*>(at)),
                                                      _mm256_add_epi32(_mm256_set1_epi32(at[0]), sideBySide));
            const __m256i eight = nearlyUnscaled && _mm256_movemask_epi8(inLine) == -1
                                      ? eightSideBySide(sd + at[0], ss, run, g)
                                      : pixelsOfEight(fourSampled(sd, ss, run, g), fourSampled(sd, ss, run, g + 1));
            if (a256 == 256 &&
                _mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(eight, opaque8), opaque8)) == -1) {
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + x), eight);
            } else {
                alignas(32) uint32_t s[8];
                _mm256_store_si256(reinterpret_cast<__m256i*>(s), eight);
                for (int j = 0; j < 8; ++j) put(row[x + j], s[j], a256);
            }
        }
    }
    return x;
}

bool hasAvx2() {
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
}

#endif

bool vectorPathAllowed = true;

// The warp of drawSurfaceWarped onto a target of tw x th pixels, row by row:
// `rows.open(y, from, to)` gives the row that pixels [from, to) of target
// row y are blended into (indexed by target column), having narrowed them
// to the pixels that show (null: none), and `rows.close(y, from, to)`
// follows once they are. Each pixel's sample does not depend on the others
// blended, so narrowing changes no pixel.
template <class Rows>
void warpRows(int tw, int th, const Rectangle& clip, cairo_surface_t* source, const Rectangle& sourceRect,
              const Homography& h, double alpha, bool smooth, Rows& rows) {
    if (!source || alpha <= 0) return;
    Homography inv;
    if (!h.invert(inv)) return;
    int sw = cairo_image_surface_get_width(source), sh = cairo_image_surface_get_height(source);
    Rectangle sr = sourceRect.intersection({0, 0, double(sw), double(sh)});
    if (sr.isEmpty()) return;
    // Where the source lands, within the clip and the target.
    std::array<Point, 4> c = {h.apply({sr.x, sr.y}), h.apply({sr.right(), sr.y}),
                              h.apply({sr.right(), sr.bottom()}), h.apply({sr.x, sr.bottom()})};
    // A corner behind the eye (w <= 0) would wrap around: draw nothing.
    for (auto& p : {Point{sr.x, sr.y}, Point{sr.right(), sr.y}, Point{sr.right(), sr.bottom()}, Point{sr.x, sr.bottom()}})
        if (h.m[6] * p.x + h.m[7] * p.y + h.m[8] <= 0) return;
    Rectangle area = Rectangle::enclosing(c).roundedOut().intersection(clip.roundedOut());
    area = area.intersection({0, 0, double(tw), double(th)});
    if (area.isEmpty()) return;
    cairo_surface_flush(source);
    const uint8_t* sd = cairo_image_surface_get_data(source);
    int ss = cairo_image_surface_get_stride(source);
    unsigned a256 = static_cast<unsigned>(std::clamp(alpha, 0.0, 1.0) * 256 + 0.5);
    int x0 = int(area.x), x1 = int(area.right()), y0 = int(area.y), y1 = int(area.bottom());
    WarpRow r{};
    r.minX = sr.x;
    r.minY = sr.y;
    r.maxX = sr.right();
    r.maxY = sr.bottom();
    r.lowU = int(r.minX);
    r.highU = int(r.maxX) - 1;
    r.lowV = int(r.minY);
    r.highV = int(r.maxY) - 1;
    // Samples a pixel inside the source's edges (two when they fall between
    // pixels) need no clamped neighbours: most of each row is blended four
    // pixels at a time where the processor can.
    const bool whole = r.minX == std::floor(r.minX) && r.maxX == std::floor(r.maxX) && r.minY == std::floor(r.minY) &&
                       r.maxY == std::floor(r.maxY);
    const double margin = whole ? 1 : 2;
    const double inMinX = r.minX + margin, inMinY = r.minY + margin, inMaxX = r.maxX - margin,
                 inMaxY = r.maxY - margin;
#if BRISOLA_WARP_AVX2
    const bool fourAtATime = smooth && vectorPathAllowed && hasAvx2() && ss < 32768 && r.maxX < 16384 && r.maxY < 16384;
    std::unique_ptr<SampleRun> run(fourAtATime ? new SampleRun : nullptr);
    std::unique_ptr<WarpColumns> columns(fourAtATime && WarpColumns::serve(inv) ? new WarpColumns(inv, x0, x1) : nullptr);
#else
    const bool fourAtATime = false;
#endif
    for (int y = y0; y < y1; ++y) {
        double py = y + 0.5;
        // Along a row u, v and w are linear in x: the pixel centres that map
        // inside the source lie between two bounds worked out once per row
        // (widened by a pixel; each pixel is still checked).
        r.wx = inv.m[6];
        r.w0 = inv.m[7] * py + inv.m[8];
        r.ux = inv.m[0];
        r.u0 = inv.m[1] * py + inv.m[2];
        r.vx = inv.m[3];
        r.v0 = inv.m[4] * py + inv.m[5];
        double lo = x0 + 0.5, hi = x1 - 0.5;
        keepWhereNotNegative(r.wx, r.w0, lo, hi);
        keepWhereNotNegative(r.ux - r.minX * r.wx, r.u0 - r.minX * r.w0, lo, hi);
        keepWhereNotNegative(r.maxX * r.wx - r.ux, r.maxX * r.w0 - r.u0, lo, hi);
        keepWhereNotNegative(r.vx - r.minY * r.wx, r.v0 - r.minY * r.w0, lo, hi);
        keepWhereNotNegative(r.maxY * r.wx - r.vx, r.maxY * r.w0 - r.v0, lo, hi);
        if (!(lo <= hi)) continue;
        int from = std::max(x0, static_cast<int>(std::floor(lo - 0.5)) - 1);
        int to = std::min(x1, static_cast<int>(std::ceil(hi - 0.5)) + 2);
        uint32_t* row = from < to ? rows.open(y, from, to) : nullptr;
        if (!row) continue;
        // The stretch of the row whose samples lie two pixels inside the
        // source, a pixel in from its bounds on either side; checked at its
        // ends, it is blended by the fast path.
        int xa = to, xb = to;
        if (fourAtATime) {
            double ilo = lo, ihi = hi;
            keepWhereNotNegative(r.ux - inMinX * r.wx, r.u0 - inMinX * r.w0, ilo, ihi);
            keepWhereNotNegative(inMaxX * r.wx - r.ux, inMaxX * r.w0 - r.u0, ilo, ihi);
            keepWhereNotNegative(r.vx - inMinY * r.wx, r.v0 - inMinY * r.w0, ilo, ihi);
            keepWhereNotNegative(inMaxY * r.wx - r.vx, inMaxY * r.w0 - r.v0, ilo, ihi);
            if (ilo <= ihi) {
                xa = std::max(from, static_cast<int>(std::ceil(ilo - 0.5)) + 1);
                xb = std::min(to, static_cast<int>(std::floor(ihi - 0.5)));
                auto inside = [&](int x) {
                    double u = 0, v = 0;
                    return sourceAt(r, x, u, v) && u >= inMinX && v >= inMinY && u < inMaxX && v < inMaxY;
                };
                if (xa >= xb || !inside(xa) || !inside(xb - 1)) xa = xb = to;
            }
        }
        for (int x = from; x < xa; ++x) {
            double u = 0, v = 0;
            if (sourceAt(r, x, u, v)) put(row[x], sampleAt(r, u, v, sd, ss, smooth), a256);
        }
        int rest = std::max(xa, xb);
#if BRISOLA_WARP_AVX2
        if (xa < xb) rest = blendInsideFour(r, xa, xb, sd, ss, row, a256, *run, columns.get());
#endif
        for (int x = rest; x < to; ++x) {
            double u = 0, v = 0;
            if (sourceAt(r, x, u, v)) put(row[x], sampleAt(r, u, v, sd, ss, smooth), a256);
        }
        rows.close(y, from, to);
    }
}

// a · b / 255 rounded, as pixman rounds it.
inline uint32_t mul8(uint32_t a, uint32_t b) {
    const uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

// Rows warped straight onto the target.
struct TargetRows {
    uint8_t* data;
    int stride;
    uint32_t* open(int y, int&, int&) { return reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride)); }
    void close(int, int, int) {}
};

// Rows warped onto a clear row, which is then laid over the target's row
// through the mask's: per channel s m, then that over the target, each
// product rounded as pixman rounds it, so the pixels of cairo_mask_surface
// laying a clear picture warped whole through an ARGB32 mask.
struct MaskedRows {
    uint8_t* data;
    int stride, x, y;  // the target's pixels, and where the mask's (0, 0) lies on them
    const uint8_t* mask;
    int maskStride;
    std::vector<uint32_t> clear;

    // Narrowed to the pixels the mask shows: a turning page's face folded
    // under hides much of its picture.
    uint32_t* open(int row, int& from, int& to) {
        const auto* m = reinterpret_cast<const uint32_t*>(mask + size_t(row) * size_t(maskStride));
        while (from < to && (m[from] >> 24) == 0) ++from;
        while (to > from && (m[to - 1] >> 24) == 0) --to;
        if (from >= to) return nullptr;
        std::fill(clear.begin() + from, clear.begin() + to, 0u);
        return clear.data();
    }
    void close(int row, int from, int to) {
        auto* out = reinterpret_cast<uint32_t*>(data + size_t(row + y) * size_t(stride)) + x;
        const auto* m = reinterpret_cast<const uint32_t*>(mask + size_t(row) * size_t(maskStride));
        int i = from;
#if BRISOLA_WARP_AVX2 && defined(__SSE2__)
        // Four at a time where they are all opaque and wholly inside the mask
        // (the picture itself), or show nothing.
        const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
        for (; i + 4 <= to; i += 4) {
            const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(clear.data() + i));
            const __m128i a = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(m + i)), opaque);
            const __m128i sa = _mm_and_si128(s, opaque);
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(sa, a), opaque)) == 0xFFFF) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), s);
                continue;
            }
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm_setzero_si128())) == 0xFFFF ||
                _mm_movemask_epi8(_mm_cmpeq_epi32(s, _mm_setzero_si128())) == 0xFFFF)
                continue;
            for (int j = i; j < i + 4; ++j) blend(out[j], clear[size_t(j)], m[j] >> 24);
        }
#endif
        for (; i < to; ++i) blend(out[i], clear[size_t(i)], m[i] >> 24);
    }
    // One pixel s laid through mask alpha a over `out`.
    static void blend(uint32_t& out, uint32_t s, uint32_t a) {
        if (s == 0 || a == 0) return;
        if (a != 255) {
            uint32_t v = 0;
            for (int sh = 0; sh < 32; sh += 8) v |= mul8((s >> sh) & 0xFF, a) << sh;
            s = v;
        }
        const uint32_t left = 255 - (s >> 24);
        if (left == 0) {
            out = s;
            return;
        }
        const uint32_t d = out;
        uint32_t v = 0;
        for (int sh = 0; sh < 32; sh += 8) v |= std::min(255u, mul8((d >> sh) & 0xFF, left) + ((s >> sh) & 0xFF)) << sh;
        out = v;
    }
};

}  // namespace

void drawSurfaceWarped(cairo_surface_t* target, const Rectangle& clip, cairo_surface_t* source,
                       const Rectangle& sourceRect, const Homography& h, double alpha, bool smooth) {
    if (!target) return;
    cairo_surface_flush(target);
    TargetRows rows{cairo_image_surface_get_data(target), cairo_image_surface_get_stride(target)};
    warpRows(cairo_image_surface_get_width(target), cairo_image_surface_get_height(target), clip, source, sourceRect,
             h, alpha, smooth, rows);
    cairo_surface_mark_dirty(target);
}

void drawSurfaceWarpedThroughMask(cairo_surface_t* target, int x, int y, const Rectangle& clip,
                                  cairo_surface_t* source, const Rectangle& sourceRect, const Homography& h,
                                  cairo_surface_t* mask, bool smooth) {
    if (!target || !mask) return;
    const int mw = cairo_image_surface_get_width(mask), mh = cairo_image_surface_get_height(mask);
    const int tw = cairo_image_surface_get_width(target), th = cairo_image_surface_get_height(target);
    // The mask's pixels that lie on the target.
    const Rectangle onTarget = clip.roundedOut().intersection({double(-x), double(-y), double(tw), double(th)});
    if (onTarget.isEmpty()) return;
    cairo_surface_flush(target);
    cairo_surface_flush(mask);
    MaskedRows rows{cairo_image_surface_get_data(target), cairo_image_surface_get_stride(target), x, y,
                    cairo_image_surface_get_data(mask), cairo_image_surface_get_stride(mask),
                    std::vector<uint32_t>(size_t(std::max(mw, 0)))};
    warpRows(mw, mh, onTarget, source, sourceRect, h, 1, smooth, rows);
    cairo_surface_mark_dirty(target);
}

void allowWarpVectorPath(bool allowed) { vectorPathAllowed = allowed; }

bool warpVectorPathAvailable() {
#if BRISOLA_WARP_AVX2
    return hasAvx2();
#else
    return false;
#endif
}

void drawSurfaceOnQuad(cairo_surface_t* target, const Rectangle& clip, cairo_surface_t* source,
                       const Rectangle& sourceRect, const std::array<Point, 4>& corners, double alpha,
                       bool smooth) {
    Homography h;
    if (!Homography::fromRectToQuad(sourceRect, corners, h)) return;
    drawSurfaceWarped(target, clip, source, sourceRect, h, alpha, smooth);
}

void drawBitmapOnQuad(BitmapData& target, const BitmapData& source, const std::array<Point, 4>& corners,
                      bool smooth, double alpha) {
    if (target.disposed() || source.disposed()) return;
    drawSurfaceOnQuad(target.surface(), target.rect(), source.surface(), source.rect(), corners, alpha, smooth);
    if (!target.transparent()) {
        // an opaque bitmap stays opaque
        BitmapData& t = target;
        cairo_surface_flush(t.surface());
        uint8_t* d = cairo_image_surface_get_data(t.surface());
        int stride = cairo_image_surface_get_stride(t.surface());
        for (int y = 0; y < t.height(); ++y) {
            auto* row = reinterpret_cast<uint32_t*>(d + y * stride);
            for (int x = 0; x < t.width(); ++x) row[x] |= 0xFF000000u;
        }
        cairo_surface_mark_dirty(t.surface());
    }
    target.markChanged();
}

}  // namespace platform
