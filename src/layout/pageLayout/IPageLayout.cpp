/*
 * Caches parsed slots against the text they came from, so a failed parse is also remembered, not
 * repeated.
 */
#include "layout/pageLayout/IPageLayout.h"

namespace layout::pageLayout {

const LayoutSlots& IPageLayout::parsedSlots() const {
    const std::string& text = pageLayout();
    if (!parsedText_ || *parsedText_ != text) {
        parsed_ = LayoutSlots::parse(text);
        parsedText_ = text;
    }
    return parsed_;
}

}  // namespace layout::pageLayout
