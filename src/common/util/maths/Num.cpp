/*
 * Rounds numbers and formats them as text, passing each count of decimals through places before
 * the platform's decimal rounding uses it.
 */
#include "common/util/maths/Num.h"

#include "platform/core/NumberFormat.h"

namespace common::util::maths {

namespace {
// Clamps before the cast, since converting NaN or a huge double to int is undefined. 2.9 gives 2
// and -1.5 gives -1.
int places(double decimalPlaces) {
    if (std::isnan(decimalPlaces)) return 0;
    if (decimalPlaces > 100) return 100;
    if (decimalPlaces < -100) return -100;
    return static_cast<int>(decimalPlaces);
}
}  // namespace

std::string Num::roundNearest(double amount, double decimalPlaces, bool useThousandsSeparator) {
    return platform::formatFixed(amount, places(decimalPlaces), useThousandsSeparator);
}

double Num::roundUp(double amount, double decimalPlaces) {
    int d = places(decimalPlaces);
    // 1.21 to one place rounds to 1.2, which is below the amount, so one unit of 0.1 is added to
    // give 1.3.
    double rounded = platform::roundToPrecision(amount, d);
    if (!(rounded < amount)) return rounded;
    double unit = std::pow(10.0, -d);
    // Rounded once more so the sum is the double nearest to the decimal result.
    return platform::roundToPrecision(rounded + unit, d);
}

std::string Num::formatBytesSize(double bytes) {
    // The unit is chosen before rounding, so 1048575 gives "1024.0KB".
    if (bytes >= 1073741824.0) return platform::formatFixed(bytes / 1073741824.0, 1) + "GB";
    if (bytes >= 1048576.0) return platform::formatFixed(bytes / 1048576.0, 1) + "MB";
    if (bytes >= 1024.0) return platform::formatFixed(bytes / 1024.0, 1) + "KB";
    return platform::numberToText(bytes) + "B";
}

}  // namespace common::util::maths
