/*
 * Computes the distance between two positions given in degrees.
 */
#include "mobile/ane/location/Coordinate.h"

#include <cmath>

namespace mobile::ane::location {

double Coordinate::getDistance(double lat1, double lon1, double lat2, double lon2) {
    constexpr double kDeg = 0.017453292519943295;
    constexpr double kRadius = 6371;
    double dLat = (lat2 - lat1) * kDeg;
    // No wrap at the date line is needed: the squared sine of half the difference is the same for
    // 358 and 2 degrees.
    double dLon = (lon2 - lon1) * kDeg;
    double s1 = std::sin(dLat / 2), s2 = std::sin(dLon / 2);
    // From (0, 0) to (1, 0), a is about 0.0000762, c about 0.01745 and the result about 111.2 km.
    double a = s1 * s1 + std::cos(lat1 * kDeg) * std::cos(lat2 * kDeg) * s2 * s2;
    double c = 2 * std::atan2(std::sqrt(a), std::sqrt(1 - a));
    return kRadius * c;
}

}  // namespace mobile::ane::location
