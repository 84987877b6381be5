#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"

namespace common::util::string {

// Text helpers. A space character is a blank, tab, line feed or carriage
// return, or exactly the one character given as `ch`.
class StringUtil {
public:
    StringUtil() = delete;

    static std::string ltrim(std::string_view str, std::optional<char> ch = std::nullopt);
    static std::string rtrim(std::string_view str, std::optional<char> ch = std::nullopt);
    static std::string trim(std::string_view str, std::optional<char> ch = std::nullopt);

    // True for none and for a text that trims to "".
    static bool isEmpty(std::string_view str) { return trim(str).empty(); }
    static bool isEmpty(const std::optional<std::string>& str) { return !str || isEmpty(std::string_view(*str)); }
    static bool isEmpty(const std::string& str) { return isEmpty(std::string_view(str)); }
    static bool isEmpty(const char* str) { return !str || isEmpty(std::string_view(str)); }

    static bool isSpace(char chr, std::optional<char> spaceChar = std::nullopt);

    // "0" put in front of the decimal text until it has `decimalPlaces` characters.
    static std::string zeroFill(int32_t num, int decimalPlaces);

    // The values that give a non-empty text (none skipped, others converted),
    // joined with the separator.
    static std::string joinText(std::string_view separator, const std::vector<platform::Value>& texts);
    template <class... A>
    static std::string joinText(std::string_view separator, const A&... texts) {
        return joinText(separator, std::vector<platform::Value>{toValue(texts)...});
    }

private:
    template <class V>
    static platform::Value toValue(const V& v) {
        return platform::Value(v);
    }
    static platform::Value toValue(const std::optional<std::string>& v) {
        return v ? platform::Value(*v) : platform::Value::null();
    }
};

}  // namespace common::util::string
