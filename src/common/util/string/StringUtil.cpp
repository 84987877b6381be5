/*
 * Trims, pads and joins text; the trimming functions all rely on isSpace to decide what may be
 * cut.
 */
#include "common/util/string/StringUtil.h"

namespace common::util::string {

bool StringUtil::isSpace(char chr, std::optional<char> spaceChar) {
    // A given character replaces the default set, so blanks are then kept unless they are that
    // character.
    if (spaceChar) return chr == *spaceChar;
    return chr == ' ' || chr == '\t' || chr == '\n' || chr == '\r';
}

std::string StringUtil::ltrim(std::string_view str, std::optional<char> ch) {
    size_t i = 0;
    while (i < str.size() && isSpace(str[i], ch)) ++i;
    return std::string(str.substr(i));
}

std::string StringUtil::rtrim(std::string_view str, std::optional<char> ch) {
    size_t n = str.size();
    while (n > 0 && isSpace(str[n - 1], ch)) --n;
    return std::string(str.substr(0, n));
}

std::string StringUtil::trim(std::string_view str, std::optional<char> ch) { return ltrim(rtrim(str, ch), ch); }

std::string StringUtil::zeroFill(int32_t num, int decimalPlaces) {
    std::string s = std::to_string(num);
    // The length check also keeps the unsigned subtraction from wrapping. 7 to 3 characters gives
    // "007"; a longer number stays whole.
    if (static_cast<int>(s.size()) < decimalPlaces) s.insert(0, static_cast<size_t>(decimalPlaces) - s.size(), '0');
    return s;
}

std::string StringUtil::joinText(std::string_view separator, const std::vector<platform::Value>& texts) {
    std::string out;
    bool first = true;
    for (const auto& v : texts) {
        if (v.isNullish()) continue;
        std::string s = v.toString();
        if (s.empty()) continue;
        // Skipped values leave no stray separator: "a", null, "", "b" joined with "-" give "a-b".
        if (!first) out += separator;
        out += s;
        first = false;
    }
    return out;
}

}  // namespace common::util::string
