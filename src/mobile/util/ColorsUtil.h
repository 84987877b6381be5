#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace mobile::util {

// The designer's palette of solid page backgrounds and the colour text the
// design XML keeps.
class ColorsUtil {
public:
    ColorsUtil() = delete;

    // 24-bit RGB values in the order the background tab shows them.
    static const std::array<uint32_t, 79> COLORS;

    // The prefix and the colour in lower-case hexadecimal, at least six
    // digits: colorToString(0x007563) is "0x007563".
    static std::string colorToString(uint32_t color, std::string_view prefix = "0x");
};

}  // namespace mobile::util
