/*
 * Gathers colour operations into one 4 x 5 matrix. An operation builds a matrix of its own and
 * passes it to concat, which multiplies it onto matrix_, so the order of the calls affects the
 * result. No value is limited to the colour range between operations, since only weights and
 * offsets are combined. Only reset and blend change the entries without going through concat.
 */
#include "project_designer/utils/ImageFilters.h"

#include <stdexcept>

#include "layout/util/RandomSource.h"

namespace project_designer::utils {

namespace {

constexpr double kPi = 3.141592653589793;

// An omitted value (NaN) and an explicit 0 are treated alike, so adjustBrightness(20, 0, 0) shifts
// all three colours by 20.
double channelValue(double value, double red) {
    return (value == 0 || std::isnan(value)) ? red : value;
}

}  // namespace

const ImageFilters::Matrix ImageFilters::IDENTITY = {1, 0, 0, 0, 0,  //
                                                     0, 1, 0, 0, 0,  //
                                                     0, 0, 1, 0, 0,  //
                                                     0, 0, 0, 1, 0};

ImageFilters::ImageFilters() : matrix_(IDENTITY) {}

ImageFilters::ImageFilters(const std::vector<double>& values) {
    if (values.size() < 20) throw std::invalid_argument("A colour matrix needs 20 values");
    for (size_t i = 0; i < 20; ++i) matrix_[i] = values[i];
}

ImageFilters::ImageFilters(const Matrix& values) : matrix_(values) {}

void ImageFilters::reset() { matrix_ = IDENTITY; }

void ImageFilters::concat(const Matrix& m) {
    // The product is built apart from matrix_, because each new entry reads a whole column of the
    // old values.
    Matrix result{};
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 5; ++j) {
            double sum = 0;
            for (int k = 0; k < 4; ++k) sum += m[i * 5 + k] * matrix_[k * 5 + j];
            // Both matrices act as if they had a fifth row 0 0 0 0 1, so m's own offset enters
            // only the last column. Brightness 10 followed by contrast 1 (gain 2, offset -128)
            // gives the offset 2 * 10 - 128 = -108.
            if (j == 4) sum += m[i * 5 + 4];
            result[i * 5 + j] = sum;
        }
    }
    matrix_ = result;
}

void ImageFilters::concat(const std::vector<double>& m) {
    if (m.size() < 20) throw std::invalid_argument("A colour matrix needs 20 values");
    Matrix copy;
    for (size_t i = 0; i < 20; ++i) copy[i] = m[i];
    concat(copy);
}

void ImageFilters::adjustBrightness(double r, double g, double b) {
    g = channelValue(g, r);
    b = channelValue(b, r);
    concat(Matrix{1, 0, 0, 0, r,  //
                  0, 1, 0, 0, g,  //
                  0, 0, 1, 0, b,  //
                  0, 0, 0, 1, 0});
}

void ImageFilters::adjustContrast(double r, double g, double b) {
    g = channelValue(g, r);
    b = channelValue(b, r);
    const double R = 1 + r, G = 1 + g, B = 1 + b;
    // The offset keeps the middle value 128 in place whatever the gain. With r = 0.5 a value of
    // 200 becomes 300 - 64 = 236, and with r = -1 every value becomes 128.
    concat(Matrix{R, 0, 0, 0, 128 * (1 - R),  //
                  0, G, 0, 0, 128 * (1 - G),  //
                  0, 0, B, 0, 128 * (1 - B),  //
                  0, 0, 0, 1, 0});
}

// Mixes each colour with its luma: 1 changes nothing, 0 gives grey and values above 1 strengthen
// the colour. The luma weights add up to 1, so greys keep their value.
void ImageFilters::adjustSaturation(double s) {
    const double i = 1 - s;
    const double r = i * LUMA_R, g = i * LUMA_G, b = i * LUMA_B;
    concat(Matrix{r + s, g, b, 0, 0,  //
                  r, g + s, b, 0, 0,  //
                  r, g, b + s, 0, 0,  //
                  0, 0, 0, 1, 0});
}

void ImageFilters::adjustHue(double degrees) {
    // The hue rotation of the SVG 1.1 colour-matrix filter (hueRotate).
    const double a = degrees * kPi / 180;
    const double c = std::cos(a), s = std::sin(a);
    // These weights are rounded differently from LUMA_R, LUMA_G and LUMA_B. Each colour row adds
    // up to 1 at every angle, so greys are not tinted.
    const double lr = 0.213, lg = 0.715, lb = 0.072;
    concat(Matrix{lr + c * (1 - lr) + s * -lr, lg + c * -lg + s * -lg, lb + c * -lb + s * (1 - lb), 0, 0,
                  lr + c * -lr + s * 0.143, lg + c * (1 - lg) + s * 0.140, lb + c * -lb + s * -0.283, 0, 0,
                  lr + c * -lr + s * -(1 - lr), lg + c * -lg + s * lg, lb + c * (1 - lb) + s * lb, 0, 0,
                  0, 0, 0, 1, 0});
}

// Reads rgb as 0xRRGGBB and mixes the picture with its luma multiplied by that colour. Amount 0
// changes nothing; amount 1 turns white into the colour itself.
void ImageFilters::colorize(uint32_t rgb, double amount) {
    const double r = ((rgb >> 16) & 0xFF) / 255.0;
    const double g = ((rgb >> 8) & 0xFF) / 255.0;
    const double b = (rgb & 0xFF) / 255.0;
    const double i = 1 - amount;
    concat(Matrix{i + amount * r * LUMA_R, amount * r * LUMA_G, amount * r * LUMA_B, 0, 0,
                  amount * g * LUMA_R, i + amount * g * LUMA_G, amount * g * LUMA_B, 0, 0,
                  amount * b * LUMA_R, amount * b * LUMA_G, i + amount * b * LUMA_B, 0, 0,
                  0, 0, 0, 1, 0});
}

// Multiplies the alpha reached so far, so two calls with 0.5 leave 0.25.
void ImageFilters::setAlpha(double alpha) {
    concat(Matrix{1, 0, 0, 0, 0,  //
                  0, 1, 0, 0, 0,  //
                  0, 0, 1, 0, 0,  //
                  0, 0, 0, alpha, 0});
}

void ImageFilters::desaturate() {
    concat(Matrix{LUMA_R, LUMA_G, LUMA_B, 0, 0,  //
                  LUMA_R, LUMA_G, LUMA_B, 0, 0,  //
                  LUMA_R, LUMA_G, LUMA_B, 0, 0,  //
                  0, 0, 0, 1, 0});
}

void ImageFilters::invert() {
    concat(Matrix{-1, 0, 0, 0, 255,  //
                  0, -1, 0, 0, 255,  //
                  0, 0, -1, 0, 255,  //
                  0, 0, 0, 1, 0});
}

// t is in colour units. Each output is 256 * (luma - t), so with t = 128 a luma of 127 gives -256
// and 129 gives 256: black and white once limited to 0..255.
void ImageFilters::threshold(double t) {
    const double r = 256 * LUMA_R, g = 256 * LUMA_G, b = 256 * LUMA_B, o = -256 * t;
    concat(Matrix{r, g, b, 0, o,  //
                  r, g, b, 0, o,  //
                  r, g, b, 0, o,  //
                  0, 0, 0, 1, 0});
}

// Like the other set operations, this is added after the current matrix and does not replace it.
void ImageFilters::setGreyscale() {
    concat(Matrix{0.28, 0.59, 0.11, 0, 0,  //
                  0.28, 0.59, 0.11, 0, 0,  //
                  0.28, 0.59, 0.11, 0, 0,  //
                  0, 0, 0, 1, 0});
}

// The red and green weights add up to more than 1, so white reaches about 344 in red and has to be
// limited to 255 when shown.
void ImageFilters::setSepia() {
    concat(Matrix{0.393, 0.769, 0.189, 0, 0,  //
                  0.349, 0.686, 0.168, 0, 0,  //
                  0.272, 0.534, 0.131, 0, 0,  //
                  0, 0, 0, 1, 0});
}

void ImageFilters::randomize(double amount) {
    auto draw = [amount] {
        // Two separate statements fix which number is subtracted from which; C++ leaves the order
        // open within a single expression. The same random sequence therefore gives the same
        // matrix.
        const double u = layout::util::RandomSource::next();
        const double v = layout::util::RandomSource::next();
        return amount * (u - v);
    };
    Matrix m{};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            m[row * 5 + col] = (row == col ? 1 - amount : 0) + draw();
        }
        m[row * 5 + 3] = 0;
        m[row * 5 + 4] = 255 * draw();
    }
    m[15] = 0, m[16] = 0, m[17] = 0, m[18] = 1, m[19] = 0;
    concat(m);
}

void ImageFilters::setChannels(int r, int g, int b, int a) {
    Matrix m{};
    const int masks[4] = {r, g, b, a};
    for (int row = 0; row < 4; ++row) {
        int count = 0;
        for (int bit = 0; bit < 4; ++bit) {
            if (masks[row] & (1 << bit)) ++count;
        }
        for (int bit = 0; bit < 4; ++bit) {
            // An output is the average of its picked sources: mask 3 takes half red and half
            // green. Mask 0 gives an all-zero row and never reaches the division.
            m[row * 5 + bit] = (masks[row] & (1 << bit)) ? 1.0 / count : 0.0;
        }
        m[row * 5 + 4] = 0;
    }
    concat(m);
}

// Amount 0 keeps this matrix and 1 takes the other one; values outside that range extrapolate.
void ImageFilters::blend(const ImageFilters& other, double amount) {
    for (size_t i = 0; i < 20; ++i) {
        matrix_[i] = (1 - amount) * matrix_[i] + amount * other.matrix_[i];
    }
}

std::shared_ptr<platform::ColorMatrixFilter> ImageFilters::filter() const {
    return std::make_shared<platform::ColorMatrixFilter>(matrix_);
}

}  // namespace project_designer::utils
