#pragma once

#include <cstdio>
#include <string>

namespace demo::backend {

// A colour (0xRRGGBB) as the pages' style sheets write it: "#RRGGBB".
inline std::string cssColour(unsigned rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", rgb & 0xFFFFFF);
    return text;
}

}  // namespace demo::backend
