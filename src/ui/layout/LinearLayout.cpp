#include "ui/layout/LinearLayout.h"

namespace ui::layout {

geom::BoundsPtr LinearLayout::calculateContentAlignMargin(int align, int orientation) {
    if (orientation == ORIENTATION_HORIZONTAL) {
        if (align == 4 || align == 5 || align == 6)
            return geom::makeBounds(MARGIN_AUTO, MARGIN_AUTO, MARGIN_NONE, MARGIN_NONE);
        if (align == 7 || align == 8 || align == 9)
            return geom::makeBounds(MARGIN_NONE, 0, MARGIN_NONE, MARGIN_NONE);
    } else if (orientation == ORIENTATION_VERTICAL) {
        if (align == 2 || align == 5 || align == 8)
            return geom::makeBounds(MARGIN_NONE, MARGIN_NONE, MARGIN_AUTO, MARGIN_AUTO);
        if (align == 3 || align == 6 || align == 9)
            return geom::makeBounds(MARGIN_NONE, MARGIN_NONE, MARGIN_NONE, 0);
    }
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
