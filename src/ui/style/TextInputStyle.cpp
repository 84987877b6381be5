/*
 * Adds the four text input fields to assignment by name and to cloning, then hands over to
 * TextStyle, so inherited fields are handled further up the same chain.
 */
#include "ui/style/TextInputStyle.h"

namespace ui::style {

bool TextInputStyle::assignField(const std::string& name, const StyleValue& value) {
    if (name == "labelColor") return toInt(value, labelColor);
    if (name == "errorColor") return toInt(value, errorColor);
    if (name == "errorSize") return toInt(value, errorSize);
    if (name == "multiline") return toBool(value, multiline);
    return TextStyle::assignField(name, value);
}

StylePtr TextInputStyle::copyProperties(StylePtr clonedStyle, bool cloneStates) const {
    // The cast reads the raw pointer and must come before the move below, which empties
    // clonedStyle.
    if (auto* input = dynamic_cast<TextInputStyle*>(clonedStyle.get())) {
        input->labelColor = labelColor;
        input->errorColor = errorColor;
        input->errorSize = errorSize;
        input->multiline = multiline;
    }
    return TextStyle::copyProperties(std::move(clonedStyle), cloneStates);
}

}  // namespace ui::style
