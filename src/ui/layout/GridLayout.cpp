/*
 * Copies the grid's own fields, then passes the clone up through LinearLayout to Layout, which
 * sets the flag clone() checks.
 */
#include "ui/layout/GridLayout.h"

namespace ui::layout {

LayoutPtr GridLayout::copyProperties(LayoutPtr cloned) const {
    if (auto* grid = dynamic_cast<GridLayout*>(cloned.get())) {
        grid->columns = columns;
        grid->rows = rows;
        grid->maxLines = maxLines;
        grid->lineSize = lineSize;
        grid->maxContentWidth = maxContentWidth;
    }
    return LinearLayout::copyProperties(std::move(cloned));
}

}  // namespace ui::layout
