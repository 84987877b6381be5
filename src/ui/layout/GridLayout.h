#pragma once

#include "ui/layout/LinearLayout.h"

namespace ui::layout {

class GridLayout;
using GridLayoutPtr = std::shared_ptr<GridLayout>;

// The layout parameters of a grid view: the counts of columns and rows, or
// the line size from which the count is worked out, a cap on that count, and
// the widest the filling cells may spread.
class GridLayout : public LinearLayout {
public:
    GridLayout() = default;
    GridLayout(int w, int h, int orient = ORIENTATION_VERTICAL, int g = 0) : LinearLayout(w, h, orient, g) {}

    // The number of columns; 0: not given.
    int columns = 0;
    // The number of rows; 0: not given.
    int rows = 0;
    // The largest count lineSize may give (columns of a vertical grid, rows of
    // a horizontal one); 0: no cap.
    int maxLines = 0;
    // The width of a column (vertical grid) or height of a row (horizontal).
    int lineSize = 0;
    // Above 0: caps the width shared among filling columns.
    int maxContentWidth = NO_RESTRICTION;

    LayoutPtr copyProperties(LayoutPtr cloned) const override;

protected:
    LayoutPtr createInstance() const override { return std::make_shared<GridLayout>(); }
};

}  // namespace ui::layout
