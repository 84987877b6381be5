/*
 * Turns hex text into bytes and bytes back into lowercase hex, for writing and comparing AMF data
 * in tests.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::amf_test {

// Bytes from hex text; blanks are ignored ("0a 0b 01").
inline std::vector<std::uint8_t> hexBytes(std::string_view hex) {
    std::vector<std::uint8_t> out;
    // Holds the first digit of a pair, or -1 between pairs. For "0a" it becomes 0, then 0 << 4 |
    // 10 gives 10. A last digit without a partner adds nothing.
    int high = -1;
    for (char c : hex) {
        int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
        if (d < 0) continue;
        if (high < 0) {
            high = d;
        } else {
            out.push_back(static_cast<std::uint8_t>(high << 4 | d));
            high = -1;
        }
    }
    return out;
}

inline std::string toHex(const std::vector<std::uint8_t>& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (auto b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

}  // namespace platform::amf_test
