/*
 * Reduces each finite non-zero double to its shortest decimal digits and a point position, then
 * works on those digits as characters. numberToText only lays them out, while formatFixed also
 * rounds them, so the rounding sees the decimal digits and not the binary value. roundToPrecision
 * reads formatFixed's text back, so both round alike.
 */
#include "platform/core/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace platform {

namespace {

// The shortest decimal form of a finite, non-zero magnitude:
// value = 0.<digits> x 10^pointPos (digits without leading zeros).
struct Decimal {
    std::string digits;
    int pointPos = 0;  // digits before the decimal point (may be <= 0 or > size)
};

// The magnitude must be finite and above zero; callers deal with the sign. 1500 is written as
// "1.5e+03", giving digits "15" and pointPos 4.
Decimal shortestDecimal(double magnitude) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
    std::string s(buf, res.ptr);
    // s is "d[.ddd]e[+-]XX"
    auto e = s.find('e');
    Decimal d;
    for (size_t i = 0; i < e; ++i)
        if (s[i] != '.') d.digits += s[i];
    int exp = std::atoi(s.c_str() + e + 1);
    d.pointPos = exp + 1;
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

std::string specialText(double value) {
    // NaN compares false with 0, so without this test it would come out as "Infinity".
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

void groupDigits(std::string& intPart) {
    std::string out;
    int n = static_cast<int>(intPart.size());
    for (int i = 0; i < n; ++i) {
        // Counts the digits still to come: 1234567 gets commas before indexes 1 and 4. A sign in
        // intPart would be counted as a digit.
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += intPart[i];
    }
    intPart.swap(out);
}

}  // namespace

std::string numberToText(double value) {
    if (!std::isfinite(value)) return specialText(value);
    if (value == 0) return "0";
    std::string sign = value < 0 ? "-" : "";
    Decimal d = shortestDecimal(std::fabs(value));
    const int k = static_cast<int>(d.digits.size());
    const int n = d.pointPos;
    if (k <= n && n <= 21) return sign + d.digits + std::string(n - k, '0');
    if (0 < n && n <= 21) return sign + d.digits.substr(0, n) + "." + d.digits.substr(n);
    // For 0.00125 the digits are "125" and n is -2, so two zeros follow "0.". At 1e-7 n is -6,
    // which falls through to the exponent form.
    if (-6 < n && n <= 0) return sign + "0." + std::string(-n, '0') + d.digits;
    int e = n - 1;
    std::string expText = (e < 0 ? "-" : "+") + std::to_string(std::abs(e));
    if (k == 1) return sign + d.digits + "e" + expText;
    return sign + d.digits.substr(0, 1) + "." + d.digits.substr(1) + "e" + expText;
}

std::string formatFixed(double value, int decimalPlaces, bool groupThousands) {
    if (!std::isfinite(value)) return specialText(value);
    const int places = std::clamp(decimalPlaces, -400, 400);

    // The rounded magnitude as an integer count of units of 10^-places.
    std::string units;
    if (value != 0) {
        Decimal d = shortestDecimal(std::fabs(value));
        // For 1.005 at 2 places the digits are "1005" and keep is 3: "100" stays and the following
        // 5 raises it to "101". A negative keep means less than a tenth of a unit, so units stays
        // empty and the result is zero.
        const int keep = d.pointPos + places;  // digits that stay
        if (keep >= static_cast<int>(d.digits.size())) {
            units = d.digits + std::string(keep - d.digits.size(), '0');
        } else if (keep >= 0) {
            units = d.digits.substr(0, keep);
            if (d.digits[keep] >= '5') {  // half away from zero
                int i = static_cast<int>(units.size()) - 1;
                while (i >= 0 && units[i] == '9') units[i--] = '0';
                // Reached when all kept digits were nines, or when none were kept: 0.5 at 0 places
                // becomes "1" here.
                if (i < 0)
                    units.insert(units.begin(), '1');
                else
                    ++units[i];
            }
        }
    }
    units.erase(0, std::min(units.find_first_not_of('0'), units.size()));
    const bool zero = units.empty();
    if (zero) units = "0";

    std::string intPart, fracPart;
    if (places <= 0) {
        intPart = zero ? "0" : units + std::string(-places, '0');
    } else {
        // Leaves at least one integer digit: 0.05 at 2 places has units "5", padded to "005" and
        // split into "0" and "05".
        if (static_cast<int>(units.size()) <= places)
            units.insert(0, std::string(places + 1 - units.size(), '0'));
        intPart = units.substr(0, units.size() - places);
        fracPart = units.substr(units.size() - places);
    }
    if (groupThousands) groupDigits(intPart);
    std::string out = (value < 0 && !zero) ? "-" : "";
    out += intPart;
    if (!fracPart.empty()) out += "." + fracPart;
    return out;
}

double roundToPrecision(double value, int decimalPlaces) {
    if (!std::isfinite(value)) return value;
    std::string text = formatFixed(value, decimalPlaces, false);
    double out = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars leaves out unchanged on a range error, so without this line a huge value rounded
    // up past the double range would return 0.
    if (res.ec == std::errc::result_out_of_range) return value < 0 ? -HUGE_VAL : HUGE_VAL;
    return out;
}

}  // namespace platform
