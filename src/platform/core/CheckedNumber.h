#pragma once

#include <cmath>
#include <concepts>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Diagnostics.h"

namespace platform {

// Numbers from outside (native replies, JSON, XML attributes, files) arrive
// as doubles; a bare cast of NaN, an infinity or a value outside the target
// type is undefined behaviour. Every such number becomes an integer through
// these two.

// The number cut toward zero, or nothing when it is NaN, infinite or its cut
// value does not fit `Int`.
template <std::integral Int>
std::optional<Int> checkedInteger(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    const double cut = std::trunc(value);
    // 2^digits is exact as a double; the largest value of Int is one less.
    const double limit = std::ldexp(1.0, std::numeric_limits<Int>::digits);
    const double lowest = std::numeric_limits<Int>::is_signed ? -limit : 0.0;
    if (cut < lowest || cut >= limit) return std::nullopt;
    return static_cast<Int>(cut);
}

// The number as checkedInteger reads it, or `fallback` with a warning naming
// the field (under `tag`) when it has none.
template <std::integral Int>
Int integerOr(double value, Int fallback, std::string_view tag, std::string_view field) {
    if (auto n = checkedInteger<Int>(value)) return *n;
    warn(std::string(tag), "Number out of range for " + std::string(field) + "; " + std::to_string(fallback) + " used");
    return fallback;
}

}  // namespace platform
