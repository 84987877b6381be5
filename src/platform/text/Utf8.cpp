#include "platform/text/Utf8.h"

namespace platform::utf8 {

namespace {
// Length of the sequence starting at s[i] and its code point; 1 and U+FFFD
// for a malformed one.
size_t next(const std::string& s, size_t i, char32_t& cp) {
    auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = b(i);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) {
        cp = 0xFFFD;
        return 1;
    }
    if (n == 1) {
        cp = c;
        return 1;
    }
    char32_t v = c & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) {
            cp = 0xFFFD;
            return 1;
        }
        v = (v << 6) | (b(i + k) & 0x3F);
    }
    static const char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (v < minimum[n] || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) v = 0xFFFD;
    cp = v;
    return n;
}
}  // namespace

bool isValid(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        const size_t n = (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        char32_t v = c & (0x7F >> n);
        for (size_t k = 1; k < n; ++k) {
            const auto b = static_cast<unsigned char>(s[i + k]);
            if ((b & 0xC0) != 0x80) return false;
            v = (v << 6) | (b & 0x3F);
        }
        static const char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
        if (v < minimum[n] || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return false;
        i += n;
    }
    return true;
}

std::u32string decode(const std::string& s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        char32_t cp;
        i += next(s, i, cp);
        out.push_back(cp);
    }
    return out;
}

void append(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string encode(const std::u32string& s) {
    std::string out;
    out.reserve(s.size());
    for (char32_t cp : s) append(out, cp);
    return out;
}

size_t length(const std::string& s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++n) {
        char32_t cp;
        i += next(s, i, cp);
    }
    return n;
}

size_t offsetOf(const std::string& s, size_t index) {
    size_t i = 0;
    for (size_t n = 0; n < index && i < s.size(); ++n) {
        char32_t cp;
        i += next(s, i, cp);
    }
    return i;
}

std::string substr(const std::string& s, size_t begin, size_t end) {
    size_t a = offsetOf(s, begin);
    if (end == std::string::npos) return s.substr(a);
    size_t b = offsetOf(s, end);
    return b > a ? s.substr(a, b - a) : std::string();
}

bool isPrintable(char32_t cp, bool lineBreaks) {
    if (cp == U'\n') return lineBreaks;
    if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) return false;
    if (cp == 0x2028 || cp == 0x2029) return false;
    if (cp >= 0xD800 && cp <= 0xDFFF) return false;
    // Direction overrides, embeddings and isolates (a name with U+202E reads
    // backwards on every screen and order after it), the zero-width space and
    // the invisible joiners and operators, the byte-order mark and the tag
    // characters: nothing shows of them, yet they change or hide the text.
    // The joiners a script's words need (U+200C, U+200D) and the two
    // direction marks stay.
    if ((cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069)) return false;
    if (cp == 0x200B || (cp >= 0x2060 && cp <= 0x2064) || cp == 0xFEFF) return false;
    if (cp >= 0xE0000 && cp <= 0xE007F) return false;
    // Noncharacters: U+FDD0 to U+FDEF and the last two of every plane.
    if ((cp >= 0xFDD0 && cp <= 0xFDEF) || (cp & 0xFFFE) == 0xFFFE) return false;
    return cp <= 0x10FFFF;
}

bool isPrintableText(std::string_view s, bool lineBreaks) {
    if (!isValid(s)) return false;
    for (char32_t cp : decode(std::string(s)))
        if (!isPrintable(cp, lineBreaks)) return false;
    return true;
}

}  // namespace platform::utf8
