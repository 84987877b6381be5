#pragma once

namespace project_designer::utils {

// Conversions between millimetres, pixels and points at a resolution.
struct SizeCalculator {
    static constexpr double INCH = 25.4;  // millimetres per inch
    static constexpr double POINTS_PER_INCH = 72;

    static double mmToPx(double dpi, double mm) { return dpi * (mm / INCH); }
    static double pxToMm(double dpi, double px) { return INCH * (px / dpi); }
    // The resolution at which `px` pixels cover `mm` millimetres.
    static double sizeToDpi(double mm, double px) { return px * (INCH / mm); }
    static double pointsToPx(double dpi, double pt) { return dpi * (pt / POINTS_PER_INCH); }
    static double pxToPoints(double dpi, double px) { return px * (POINTS_PER_INCH / dpi); }
};

}  // namespace project_designer::utils
