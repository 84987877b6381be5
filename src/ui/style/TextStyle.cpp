/*
 * Gives new text styles their starting values from one shared default and adds the text fields to
 * assignment by name and to cloning; what is not its own goes on to Style.
 */
#include "ui/style/TextStyle.h"

namespace ui::style {

const TextStylePtr TextStyle::DEFAULT_STYLE = std::make_shared<TextStyle>();

TextStyle::TextStyle(display::IBackgroundProviderPtr backgroundProvider) : Style(std::move(backgroundProvider)) {
    // The shared default does not exist yet while it is being made itself.
    if (const auto& defaults = DEFAULT_STYLE) {
        font = defaults->font;
        color = defaults->color;
        size = defaults->size;
        leading = defaults->leading;
    } else {
        // The inherited colour starts as COLOR_TRANSPARENT, so black has to be set here; font,
        // size and leading come from their member initialisers.
        color = 0;
    }
}

bool TextStyle::assignField(const std::string& name, const StyleValue& value) {
    if (name == "font") return toText(value, font);
    if (name == "align") return toText(value, align);
    if (name == "size") return toInt(value, size);
    if (name == "bold") return toBool(value, bold);
    if (name == "italic") return toBool(value, italic);
    if (name == "underline") return toBool(value, underline);
    if (name == "strikeThrough") return toBool(value, strikeThrough);
    if (name == "leading") return toInt(value, leading);
    return Style::assignField(name, value);
}

StylePtr TextStyle::copyProperties(StylePtr clonedStyle, bool cloneStates) const {
    // The new instance was built with what DEFAULT_STYLE holds now, so a field left out here would
    // turn, say, a size of 20 into the current default.
    if (auto* text = dynamic_cast<TextStyle*>(clonedStyle.get())) {
        text->font = font;
        text->align = align;
        text->size = size;
        text->bold = bold;
        text->italic = italic;
        text->underline = underline;
        text->strikeThrough = strikeThrough;
        text->leading = leading;
    }
    return Style::copyProperties(std::move(clonedStyle), cloneStates);
}

}  // namespace ui::style
