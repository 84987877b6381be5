#pragma once

#include <string>

namespace platform {

// Number-to-text rules shared by every part of the application.
//
// numberToText: the shortest text that reads back as the same double, laid
// out the way the runtime's Number.toString does it: plain digits from 1e-7
// up to 1e21, exponent form ("1.5e+21", "1e-7") outside that range, "NaN",
// "Infinity" and "-Infinity"; negative zero prints as "0".
std::string numberToText(double value);

// formatFixed: `value` rounded to `decimalPlaces` decimals and written with
// exactly that many digits after a "." (trailing zeros kept). The rounding is
// decimal, half away from zero, applied to the shortest decimal form of the
// double, so a number typed as 1.005 rounds to "1.01" whatever its binary
// value. A negative `decimalPlaces` rounds to tens, hundreds and so on.
// `groupThousands` puts "," between groups of three integer digits. A result
// that rounds to zero carries no minus sign. NaN and the infinities give
// "NaN", "Infinity" and "-Infinity".
std::string formatFixed(double value, int decimalPlaces, bool groupThousands = false);

// The number formatFixed writes, read back (NaN and infinities pass through).
double roundToPrecision(double value, int decimalPlaces);

}  // namespace platform
