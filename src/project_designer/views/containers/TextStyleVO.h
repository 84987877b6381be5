#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/text/TextFormat.h"

namespace project_designer::views::containers {

// The text style of calendar grid texts.
class TextStyleVO {
public:
    static constexpr const char* DEFAULT_FONT = "Verdana_Latin";

    double size = NAN;
    uint32_t color = 0;
    std::string fontFamily = DEFAULT_FONT;

    // Copies all three fields; nothing when either style is missing.
    static void copy(const TextStyleVO* from, TextStyleVO* to);
    // The platform's text format with this font, size and colour.
    platform::TextFormat toTextFortmat(const std::string& align = "center") const;
};

using TextStyleVOPtr = std::shared_ptr<TextStyleVO>;

}  // namespace project_designer::views::containers
