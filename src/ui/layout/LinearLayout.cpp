/*
 * Turns a content alignment into child margins across the run, and copies the linear fields when a
 * layout is cloned. A row uses the vertical part of the alignment, a column the horizontal part.
 */
#include "ui/layout/LinearLayout.h"

#include "ui/layout/Alignment.h"

namespace ui::layout {

geom::BoundsPtr LinearLayout::calculateContentAlignMargin(int align, int orientation) {
    // Children are placed across the run by automatic or zero margins.
    if (orientation == ORIENTATION_HORIZONTAL) {
        switch (verticalAlign(toContentAlign(align))) {
            case Align::CENTER: return geom::makeBounds(MARGIN_AUTO, MARGIN_AUTO, MARGIN_NONE, MARGIN_NONE);
            case Align::END: return geom::makeBounds(MARGIN_NONE, 0, MARGIN_NONE, MARGIN_NONE);
            case Align::START: break;
        }
    } else if (orientation == ORIENTATION_VERTICAL) {
        switch (horizontalAlign(toContentAlign(align))) {
            // Alignment 5 in a column arrives here: automatic margins on both horizontal sides
            // share the spare width.
            case Align::CENTER: return geom::makeBounds(MARGIN_NONE, MARGIN_NONE, MARGIN_AUTO, MARGIN_AUTO);
            case Align::END: return geom::makeBounds(MARGIN_NONE, MARGIN_NONE, MARGIN_NONE, 0);
            case Align::START: break;
        }
    }
    // Reached for START, such as alignment 1, and for an orientation that is neither constant.
    return nullptr;
}

LayoutPtr LinearLayout::copyProperties(LayoutPtr cloned) const {
    if (auto* linear = dynamic_cast<LinearLayout*>(cloned.get())) {
        linear->gap = gap;
        linear->orientation = orientation;
        linear->distribution = distribution;
    }
    return Layout::copyProperties(std::move(cloned));
}

}  // namespace ui::layout
