#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/BitmapFilter.h"

namespace project_designer::utils {

// Builder of the 4 x 5 colour matrix through which a photo's colour
// corrections and effects are shown. Each operation concatenates one more
// matrix after those already applied; the result is one matrix, so a picture
// passes through a single colour-matrix filter however many values it has.
//
// Layout: four rows (output red, green, blue, alpha), each with the weights of
// the input red, green, blue and alpha and an offset in colour units (0..255).
class ImageFilters {
public:
    using Matrix = std::array<double, 20>;

    static constexpr double LUMA_R = 0.212671;
    static constexpr double LUMA_G = 0.71516;
    static constexpr double LUMA_B = 0.072169;
    static const Matrix IDENTITY;

    ImageFilters();
    // A copy of the first 20 numbers of `values`; fewer than 20 is an error.
    explicit ImageFilters(const std::vector<double>& values);
    explicit ImageFilters(const Matrix& values);
    ImageFilters(const ImageFilters&) = default;
    ImageFilters& operator=(const ImageFilters&) = default;

    const Matrix& matrix() const { return matrix_; }

    void reset();
    ImageFilters clone() const { return *this; }

    // Applies `m` after the current matrix. Only the first 20 numbers are read.
    void concat(const Matrix& m);
    void concat(const std::vector<double>& m);

    // A green or blue value of 0 or NaN takes the red value.
    void adjustBrightness(double r, double g = NAN, double b = NAN);
    void adjustContrast(double r, double g = NAN, double b = NAN);
    void adjustSaturation(double s);
    void adjustHue(double degrees);
    void colorize(uint32_t rgb, double amount = 1);
    void setAlpha(double alpha);
    void desaturate();
    void invert();
    void threshold(double t);
    void setGreyscale();
    void setSepia();
    // A random colour matrix drawn from layout::util::RandomSource.
    void randomize(double amount = 1);
    // Each mask picks the sources of one output: 1 red, 2 green, 4 blue, 8 alpha.
    void setChannels(int r = 1, int g = 2, int b = 4, int a = 8);
    // Mixes the entries with another builder's instead of concatenating.
    void blend(const ImageFilters& other, double amount);

    // The platform's colour-matrix filter made from the current matrix.
    std::shared_ptr<platform::ColorMatrixFilter> filter() const;

private:
    Matrix matrix_;
};

}  // namespace project_designer::utils
