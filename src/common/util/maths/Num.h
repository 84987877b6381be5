#pragma once

#include <cmath>
#include <string>

namespace common::util::maths {

// Number helpers. Rounding is decimal, half away from zero, on the shortest
// decimal form of the number (1.005 to 2 places is "1.01"), the one rule of
// platform/core/NumberFormat.h.
class Num {
public:
    Num() = delete;

    // The amount rounded to `decimalPlaces` decimals, written with exactly that
    // many decimals and "." as separator; thousands grouped with "," only when
    // asked. Without grouping the text reads back as the rounded number. A
    // negative count rounds to tens, hundreds, ...; fractions of the count are cut.
    static std::string roundNearest(double amount, double decimalPlaces, bool useThousandsSeparator = false);
    // The smallest multiple of 10^-decimalPlaces that is not below the amount.
    static double roundUp(double amount, double decimalPlaces);
    // "1.5KB", "1024.0KB", "1.0GB", "512B".
    static std::string formatBytesSize(double bytes);
    static bool inRange(double value, double min, double max) { return min <= value && value <= max; }
    static bool isPositive(double value = NAN) { return value > 0; }
};

}  // namespace common::util::maths
