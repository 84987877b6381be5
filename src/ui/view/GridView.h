#pragma once

#include "ui/geom/Bounds.h"
#include "ui/layout/GridLayout.h"
#include "ui/view/AdapterView.h"

namespace ui::view {

// The adapter view that lays its items out in rows and columns of equal
// cells. A vertical grid fills each row from left to right and scrolls
// vertically; a horizontal grid fills each column from top to bottom and
// scrolls horizontally (but one whose columns x rows hold every item is laid
// out as a vertical grid). The line in which the grid scrolls is the unit of
// virtualisation. The rounding remainder of filling cells goes to the last
// column and the last row. Adapters with one view type only.
class GridView : public AdapterView {
public:
    GridView(layout::GridLayoutPtr gridLayout, style::StylePtr style);

    int itemWidth() const { return itemWidth_; }
    int itemHeight() const { return itemHeight_; }
    int lastItemWidth() const { return lastItemWidth_; }
    int lastItemHeight() const { return lastItemHeight_; }
    int itemStartX() const { return itemStartX_; }
    int itemStartY() const { return itemStartY_; }
    // The recorded range of visible lines (-1: none).
    int firstVisibleLine() const { return firstVisibleLine_; }
    int lastVisibleLine() const { return lastVisibleLine_; }
    // The columns and rows of the last count (at least one each).
    int columnCount() const { return columns_; }
    int rowCount() const { return rows_; }

protected:
    void onAdapterConfigured() override;
    void measureItems(int width, int height) override;
    void updateVisibleItems(int visibleStart, int visibleEnd) override;
    // The start of the item's line (the grid's start for an unknown item).
    int getItemPosition(const AdapterItem& item) override;

private:
    const layout::GridLayout& gridLayout() const;
    // Laid out as a vertical grid (a vertical one, or a horizontal one that
    // holds every item).
    bool laidOutVertically() const;
    // The axis the grid's lines follow one another along.
    layout::Axis lineAxis() const;
    // Counts the columns and rows (at least one each) without cutting to n.
    void countLines(int& columns, int& rows) const;

    int itemWidth_ = 0;
    int itemHeight_ = 0;
    int lastItemWidth_ = 0;
    int lastItemHeight_ = 0;
    int itemStartX_ = 0;
    int itemStartY_ = 0;
    geom::BoundsPtr padding_;
    int firstVisibleLine_ = -1;
    int lastVisibleLine_ = -1;
    int columns_ = 1;
    int rows_ = 1;
};

using GridViewPtr = std::shared_ptr<GridView>;

}  // namespace ui::view
