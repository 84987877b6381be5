/*
 * Turns a text element's stored text into what the input shows, and the input back into the
 * element. One space opens as an empty input, which saves as one space again, so save reports no
 * change.
 */
#include "mobile/module/product/view/controls/TextEditing.h"

#include "project_designer/views/containers/SVGTextVO.h"

namespace mobile::module::product::view::controls {

using project_designer::views::containers::SVGTextVO;

std::string TextEditing::openingText(const SVGTextVO& text) {
    if (text.isEmpty()) return text.defaultText;
    return text.text == CLEARED ? std::string() : text.text;
}

bool TextEditing::selectsAll(const SVGTextVO& text) { return text.isEmpty(); }

std::string TextEditing::inputAlign(const SVGTextVO& text) {
    if (text.align == SVGTextVO::ALIGN_RIGHT || text.align == SVGTextVO::ALIGN_CENTER) return text.align;
    return SVGTextVO::ALIGN_LEFT;
}

bool TextEditing::save(SVGTextVO& text, const std::string& input) {
    const std::string saved = input.empty() ? CLEARED : input;
    // Compares with the stored text, not with what the input opened with, so accepting a prefilled
    // default can count as a change.
    if (saved == text.text) return false;
    text.text = saved;
    text.clearTSpans();
    text.ignoreAlign = false;
    return true;
}

}  // namespace mobile::module::product::view::controls
