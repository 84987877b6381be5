#pragma once

#include <memory>
#include <string>

#include "ui/style/Style.h"

namespace ui::style {

class TextStyle;
using TextStylePtr = std::shared_ptr<TextStyle>;

// The style of text: font (always an embedded one), alignment, size in
// pixels, bold, italic, underline, strike-through and extra leading between
// lines. The inherited colour is the text colour; the inherited opacity
// applies to the whole text display; background, border and corners draw
// behind the text.
//
// DEFAULT_STYLE is one shared style ("Arial", black, 14, leading 0, "left");
// every TextStyle made after it starts with the font, colour, size and
// leading DEFAULT_STYLE holds at that moment. The style sheet's text
// defaults are written into it before the sheet's other styles are built.
class TextStyle : public Style {
public:
    static constexpr const char* ALIGN_LEFT = "left";
    static constexpr const char* ALIGN_RIGHT = "right";
    static constexpr const char* ALIGN_CENTER = "center";
    static constexpr const char* ALIGN_JUSTIFY = "justify";

    static const TextStylePtr DEFAULT_STYLE;

    explicit TextStyle(display::IBackgroundProviderPtr backgroundProvider = nullptr);

    std::string font = "Arial";
    std::string align = ALIGN_LEFT;
    int size = 14;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeThrough = false;
    int leading = 0;

    bool assignField(const std::string& name, const StyleValue& value) override;

protected:
    StylePtr createInstance() const override { return std::make_shared<TextStyle>(backgroundProvider()); }
    StylePtr copyProperties(StylePtr clonedStyle, bool cloneStates) const override;
};

}  // namespace ui::style
