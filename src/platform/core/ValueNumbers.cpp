/*
 * Converts between doubles and text, and wraps doubles to 32-bit integers. Reading has two steps:
 * scanDecimal finds where a number ends and roughly how large it is, then convertDecimal computes
 * the value. readNumber wants the whole trimmed text to be a number, while readNumberPrefix takes
 * a leading one and ignores the rest; both answer NaN when that fails. numberToText goes the other
 * way with the fewest digits that read back as the same double.
 */
#include "platform/core/Value.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

namespace platform {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kTwo32 = 4294967296.0;

// Knows ASCII white space only, so a no-break space around a number makes readNumber return NaN.
bool isSpaceChar(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Scans a decimal number at text[pos]: sign, digits, optional fraction,
// optional exponent (taken only when complete). Returns the end position, or
// `pos` when there is no number. `intDigits` counts the significant digits
// before the point, `expValue` the exponent (both for overflow decisions).
std::size_t scanDecimal(std::string_view text, std::size_t pos, long& magnitude) {
    // The magnitude is written only when a number is found; for "0012.5e3" it is 2 + 3 = 5.
    std::size_t i = pos;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t intStart = i;
    while (i < text.size() && isDigit(text[i])) ++i;
    std::size_t intEnd = i;
    std::size_t fracDigits = 0;
    // Digits are needed on one side of the point only, so "5." and ".5" both count.
    if (i < text.size() && text[i] == '.') {
        std::size_t j = i + 1;
        while (j < text.size() && isDigit(text[j])) ++j;
        fracDigits = j - i - 1;
        if (intEnd == intStart && fracDigits == 0) return pos;  // "." alone
        i = j;
    } else if (intEnd == intStart) {
        return pos;
    }
    // Order of magnitude: significant integer digits plus the exponent.
    long intSig = 0;
    {
        std::size_t k = intStart;
        while (k < intEnd && text[k] == '0') ++k;
        intSig = static_cast<long>(intEnd - k);
    }
    long exp = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        // Looks ahead with j and leaves i before the 'e' until a digit is seen: "2em" ends after
        // the 2.
        std::size_t j = i + 1;
        bool neg = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            neg = text[j] == '-';
            ++j;
        }
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j])) {
                // Stops growing below 1000000 so that a long exponent cannot overflow, yet the
                // remaining digits are still consumed.
                if (exp < 100000) exp = exp * 10 + (text[j] - '0');
                ++j;
            }
            if (neg) exp = -exp;
            i = j;
        }
    }
    magnitude = intSig + exp;
    return i;
}

// Converts a scanned decimal number (as validated by scanDecimal).
double convertDecimal(std::string_view num, long magnitude) {
    bool neg = false;
    // from_chars does not accept a leading '+', so the sign is taken off here and applied at the
    // end, which also gives -0 for "-0".
    if (!num.empty() && (num[0] == '+' || num[0] == '-')) {
        neg = num[0] == '-';
        num.remove_prefix(1);
    }
    double value = 0;
    auto r = std::from_chars(num.data(), num.data() + num.size(), value);
    // from_chars reports overflow and underflow alike and leaves the value unset, so the magnitude
    // decides: "1e400" has 401 and becomes infinity, "1e-400" has -399 and becomes 0.
    if (r.ec == std::errc::result_out_of_range) {
        value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (r.ec != std::errc() || r.ptr != num.data() + num.size()) {
        return kNaN;
    }
    return neg ? -value : value;
}

// Matches the exact spelling with an optional sign and sets end only on a match. Text may follow,
// so the caller must check end if that matters.
bool matchInfinity(std::string_view text, std::size_t pos, bool& negative, std::size_t& end) {
    std::size_t i = pos;
    negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (text.substr(i, 8) == "Infinity") {
        end = i + 8;
        return true;
    }
    return false;
}

}  // namespace

// --- number helpers -----------------------------------------------------------

double Value::readNumber(std::string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && isSpaceChar(text[b])) ++b;
    while (e > b && isSpaceChar(text[e - 1])) --e;
    std::string_view t = text.substr(b, e - b);
    // Blank text counts as 0 here, but as NaN in readNumberPrefix.
    if (t.empty()) return 0;
    // Hexadecimal takes no sign, and "0x1F" gives 1 * 16 + 15 = 31. A bare "0x" falls through to
    // the decimal scan, which stops after the 0, and so ends as NaN.
    if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
        double v = 0;
        for (std::size_t i = 2; i < t.size(); ++i) {
            int d = hexDigit(t[i]);
            if (d < 0) return kNaN;
            v = v * 16 + d;
        }
        return v;
    }
    bool neg = false;
    std::size_t end = 0;
    if (matchInfinity(t, 0, neg, end))
        return end == t.size() ? (neg ? -1 : 1) * std::numeric_limits<double>::infinity() : kNaN;
    long magnitude = 0;
    end = scanDecimal(t, 0, magnitude);
    if (end == 0 || end != t.size()) return kNaN;
    return convertDecimal(t, magnitude);
}

// Has no hexadecimal form: "12px" gives 12 and "0x10" gives 0.
double Value::readNumberPrefix(std::string_view text) {
    std::size_t b = 0;
    while (b < text.size() && isSpaceChar(text[b])) ++b;
    bool neg = false;
    std::size_t end = 0;
    if (matchInfinity(text, b, neg, end)) return (neg ? -1 : 1) * std::numeric_limits<double>::infinity();
    long magnitude = 0;
    end = scanDecimal(text, b, magnitude);
    if (end == b) return kNaN;
    return convertDecimal(text.substr(b, end - b), magnitude);
}

// Values from 2^31 up wrap to negative: 3000000000 becomes -1294967296.
std::int32_t Value::toInt32(double d) { return static_cast<std::int32_t>(toUint32(d)); }

std::uint32_t Value::toUint32(double d) {
    if (!std::isfinite(d)) return 0;
    // fmod keeps the sign, so a negative remainder is moved up by 2^32 before the cast: -1 becomes
    // 4294967295.
    double m = std::fmod(std::trunc(d), kTwo32);
    if (m < 0) m += kTwo32;
    return static_cast<std::uint32_t>(m);
}

std::string Value::numberToText(double d) {
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d < 0 ? "-Infinity" : "Infinity";
    // Also covers negative zero, whose sign is dropped.
    if (d == 0) return "0";
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
    std::string_view sci(buf, static_cast<std::size_t>(r.ptr - buf));
    std::string out;
    if (sci[0] == '-') {
        out += '-';
        sci.remove_prefix(1);
    }
    auto epos = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, epos))
        if (c != '.') digits += c;
    int exp = 0;
    // Steps over a '+', which from_chars would refuse, but keeps a '-' for it to read.
    std::from_chars(sci.data() + epos + (sci[epos + 1] == '+' ? 2 : 1), sci.data() + sci.size(), exp);
    const int k = static_cast<int>(digits.size());
    // n is the place of the decimal point within the k digits: 123.45 has digits "12345", k = 5
    // and n = 3. Whole numbers are written out up to n = 21, so 1e20 appears in full and 1e21 as
    // "1e+21".
    const int n = exp + 1;
    if (k <= n && n <= 21) {
        out += digits;
        out.append(static_cast<std::size_t>(n - k), '0');
    } else if (0 < n && n <= 21) {
        out += digits.substr(0, static_cast<std::size_t>(n));
        out += '.';
        out += digits.substr(static_cast<std::size_t>(n));
    } else if (-6 < n && n <= 0) {
        // Small fractions go down to n = -5: 0.000001 gets five zeros after the point, while 1e-7
        // takes the exponent form below.
        out += "0.";
        out.append(static_cast<std::size_t>(-n), '0');
        out += digits;
    } else {
        out += digits[0];
        if (k > 1) {
            out += '.';
            out += digits.substr(1);
        }
        out += 'e';
        out += n - 1 >= 0 ? '+' : '-';
        out += std::to_string(std::abs(n - 1));
    }
    return out;
}

}  // namespace platform
