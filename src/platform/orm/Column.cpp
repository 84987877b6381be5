/*
 * Names the column kinds for SQL and converts stored values to member types. Null has a fixed
 * reading for each type: 0, NaN, false, an empty text or no text.
 */
#include "platform/orm/Column.h"

#include <cmath>

namespace platform::orm {

const char* columnTypeName(ColumnType type) {
    switch (type) {
    case ColumnType::Integer: return "INTEGER";
    case ColumnType::Real: return "REAL";
    case ColumnType::Text: return "TEXT";
    case ColumnType::Boolean: return "BOOLEAN";
    case ColumnType::Date: return "DATE";
    }
    return "TEXT";
}

namespace {

// A stored number that does not fit the member reads as 0, never as an
// undefined conversion.
template <class I>
I checkedInteger(const Value& v) {
    if (v.isInteger()) {
        auto i = v.asInteger();
        if (i < std::numeric_limits<I>::min() || i > std::numeric_limits<I>::max()) return 0;
        return static_cast<I>(i);
    }
    if (v.isNullish()) return 0;
    double d = v.toNumber();
    // Both bounds come from min(), a power of two that a double holds exactly; the 64-bit max()
    // would round up to 2^63 and let that value reach an overflowing cast. For 32 bits,
    // 2147483647.9 is cut to 2147483647, while 2147483648 reads as 0. NaN and infinities are
    // caught by isfinite.
    if (!std::isfinite(d) || d < static_cast<double>(std::numeric_limits<I>::min()) ||
        d >= -static_cast<double>(std::numeric_limits<I>::min()))
        return 0;
    return static_cast<I>(d);
}

}  // namespace

std::int32_t ColumnTraits<std::int32_t>::fromValue(const Value& v) { return checkedInteger<std::int32_t>(v); }
std::int64_t ColumnTraits<std::int64_t>::fromValue(const Value& v) { return checkedInteger<std::int64_t>(v); }

double ColumnTraits<double>::fromValue(const Value& v) {
    if (v.isNullish()) return std::numeric_limits<double>::quiet_NaN();
    return v.toNumber();
}

bool ColumnTraits<bool>::fromValue(const Value& v) {
    if (v.isNullish()) return false;
    if (v.isBoolean()) return v.asBool();
    return v.toNumber() != 0;
}

std::string ColumnTraits<std::string>::fromValue(const Value& v) {
    if (v.isNullish()) return {};
    return v.toString();
}

std::optional<std::string> ColumnTraits<std::optional<std::string>>::fromValue(const Value& v) {
    if (v.isNullish()) return std::nullopt;
    return v.toString();
}

}  // namespace platform::orm
