/*
 * Copies text styles and turns them into the platform's text format.
 */
#include "project_designer/views/containers/TextStyleVO.h"

namespace project_designer::views::containers {

void TextStyleVO::copy(const TextStyleVO* from, TextStyleVO* to) {
    if (!from || !to) return;
    to->size = from->size;
    to->color = from->color;
    to->fontFamily = from->fontFamily;
}

platform::TextFormat TextStyleVO::toTextFortmat(const std::string& align) const {
    // A size that was never set is passed on as NaN.
    platform::TextFormat format(fontFamily, size, color);
    // A name that textAlignFromName has no value for gives centred text.
    format.align = platform::textAlignFromName(align).value_or(platform::TextAlign::Center);
    return format;
}

}  // namespace project_designer::views::containers
