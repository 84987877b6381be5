/*
 * Adds the arrow's size, thickness and gap to what Style copies and assigns by name.
 */
#include "ui/style/ArrowStyle.h"

namespace ui::style {

StylePtr ArrowStyle::copyProperties(StylePtr clonedStyle, bool cloneStates) const {
    if (auto* arrow = dynamic_cast<ArrowStyle*>(clonedStyle.get())) {
        arrow->arrowSize = arrowSize;
        arrow->thickness = thickness;
        arrow->gap = gap;
    }
    return Style::copyProperties(std::move(clonedStyle), cloneStates);
}

// The arrow's own names are matched first and return toInt's result; other names go on to Style.
bool ArrowStyle::assignField(const std::string& name, const StyleValue& value) {
    if (name == "arrowSize") return toInt(value, arrowSize);
    if (name == "thickness") return toInt(value, thickness);
    if (name == "gap") return toInt(value, gap);
    return Style::assignField(name, value);
}

}  // namespace ui::style
