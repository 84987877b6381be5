/*
 * Turns loosely typed values into arrays, booleans, numbers and texts, with a plain fallback where
 * a value does not fit. In the numeric conversions texts take their own path through the text
 * readers, while other kinds go to the value's own conversion. Nothing is kept between calls.
 */
#include "common/util/types/Lax.h"

#include <cctype>
#include <cmath>

namespace common::util::types {

using platform::Value;

Value Lax::toArray(const Value& value) {
    if (value.isArray()) return value;
    if (!value.isText()) return Value::null();
    Value out = Value::array();
    const std::string& s = value.asText();
    size_t start = 0;
    for (;;) {
        // Empty fields are kept: "a,,b" gives three entries, "a," gives two and an empty text
        // gives one empty entry, because the push comes before the exit test.
        size_t comma = s.find(',', start);
        out.push(Value(s.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

bool Lax::toBoolean(const Value& value) {
    if (value.isBoolean()) return value.asBool();
    // Only exactly 1 counts, so 2 and -1 are false.
    if (value.isNumber()) return value.asDouble() == 1;
    if (value.isText()) {
        const std::string& s = value.asText();
        return s == "1" || s == "true" || s == "TRUE";
    }
    return false;
}

namespace {

// parseInt(text, 16): leading white space, a sign, then hex digits up to the
// first other character; NaN without a digit.
double parseHexPrefix(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    bool negative = false;
    // The postfix step consumes either sign, while only a minus sets the flag.
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    // A bare "0x" is skipped as well and then leaves no digit, so the result is NaN.
    if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) i += 2;
    double n = 0;
    bool any = false;
    for (; i < s.size(); ++i) {
        int d = std::isdigit(static_cast<unsigned char>(s[i])) ? s[i] - '0'
                : (s[i] >= 'a' && s[i] <= 'f')                 ? s[i] - 'a' + 10
                : (s[i] >= 'A' && s[i] <= 'F')                 ? s[i] - 'A' + 10
                                                               : -1;
        if (d < 0) break;
        // Summing in a double lets more than eight digits through without integer overflow; the
        // caller wraps the result.
        n = n * 16 + d;
        any = true;
    }
    if (!any) return NAN;
    return negative ? -n : n;
}

}  // namespace

int32_t Lax::toInt(const Value& value) {
    if (value.isNullish()) return 0;
    if (value.isText()) {
        const std::string& s = value.asText();
        if (s.empty() || s == "NULL" || s == "null") return 0;
        // This reading stops at the first bad character: "#12zz" is 1 * 16 + 2 = 18 here, whereas
        // toUint gives 0 for it.
        if (s[0] == '#') return Value::toInt32(parseHexPrefix(std::string_view(s).substr(1)));
        return Value::toInt32(Value::readNumber(s));
    }
    return value.toInt();
}

uint32_t Lax::toUint(const Value& value) {
    if (value.isText()) {
        const std::string& s = value.asText();
        if (!s.empty() && s[0] == '#') return Value::toUint32(Value::readNumber("0x" + s.substr(1)));
        return Value::toUint32(Value::readNumber(s));
    }
    return value.toUint();
}

double Lax::toNumber(const Value& value, bool zeroIfNaN) {
    double n = value.isText() ? Value::readNumberPrefix(value.asText()) : value.toNumber();
    if (zeroIfNaN && std::isnan(n)) return 0;
    return n;
}

std::string Lax::toString(const Value& value) { return value.isNullish() ? std::string() : value.toString(); }

std::string Lax::jsonArrayToString(const Value& array) {
    // An empty array gives an empty text, not "[]".
    if (!array.isArray() || array.empty()) return "";
    try {
        return array.toJsonText();
    } catch (const std::exception&) {
        return "";  // a reference cycle
    }
}

std::vector<VariableNameInfo> Lax::getVariablesInfo(const ClassDescription* type, bool getVariables,
                                                                  bool getConstant) {
    std::vector<VariableNameInfo> out;
    // A class that was not found arrives as null and yields an empty list, so the overloads can
    // pass lookup results straight on.
    if (!type) return out;
    if (getVariables)
        for (const auto& v : type->variables) out.emplace_back(v.name, v.type, false);
    if (getConstant)
        for (const auto& c : type->constants) out.emplace_back(c.name, c.type, true);
    return out;
}

}  // namespace common::util::types
