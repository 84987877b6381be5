/*
 * Lays adapter items out in equal cells and keeps views only for the lines in or near the visible
 * stretch. measureItems fixes the cell size, the start offsets and the content size;
 * updateVisibleItems then turns a scroll range into a range of lines and binds or removes views to
 * match. It does nothing until measureItems has stored the padding. Most of the arithmetic runs in
 * main (along the lines) and cross (within a line) terms, so one code path serves both directions.
 */
#include "ui/view/GridView.h"
#include "ui/view/VisibleRange.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "ui/layout/Alignment.h"
#include "ui/style/Style.h"

namespace ui::view {

using layout::GridLayout;
using layout::Layout;
using layout::LinearLayout;

namespace {
// Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2.
int roundHalfUp(double value) { return static_cast<int>(std::floor(value + 0.5)); }
int ceilDiv(int numerator, int denominator) {
    return static_cast<int>(std::ceil(static_cast<double>(numerator) / denominator));
}

// The share of filling cells along one axis; `last` takes the remainder
// unless a minimum or maximum is in force.
int fillShare(int available, int lines, int minSize, int maxSize, int& last, const char* zeroError) {
    // With 200 for 3 lines the share is 67 and the last line gets 200 - 2 * 67 = 66, so the lines
    // add up to exactly 200.
    int share = std::max(0, roundHalfUp(static_cast<double>(available) / lines));
    // When a limit decides the size, `last` is left untouched; the caller's -1 then tells it to
    // give the last line the ordinary size.
    if (minSize != Layout::NO_RESTRICTION && share < minSize) return minSize;
    if (maxSize != Layout::NO_RESTRICTION && share > maxSize) return maxSize;
    if (share == 0) throw std::logic_error(zeroError);
    last = available - (lines - 1) * share;
    return share;
}
}  // namespace

GridView::GridView(layout::GridLayoutPtr gridLayout, style::StylePtr style)
    : AdapterView(gridLayout ? gridLayout : std::make_shared<GridLayout>(), std::move(style)) {}

const GridLayout& GridView::gridLayout() const {
    // Static, so that the reference handed out stays valid when the layout parameters are not a
    // GridLayout.
    static const GridLayout fallback;
    auto* grid = dynamic_cast<const GridLayout*>(layoutParams().get());
    return grid ? *grid : fallback;
}

void GridView::onAdapterConfigured() {
    if (adapter() && viewTypeCount() > 1)
        throw std::logic_error("Adapters with multiple view types are not supported by the GridView");
}

bool GridView::laidOutVertically() const {
    const GridLayout& gl = gridLayout();
    if (gl.orientation != LinearLayout::ORIENTATION_HORIZONTAL) return true;
    const long long n = adapter() ? adapter()->getCount() : 0;
    // The product is taken in long long so that large counts cannot overflow int. An unset (zero)
    // column or row count makes it 0, which holds the items only when there are none.
    return static_cast<long long>(gl.columns) * gl.rows >= n;
}

void GridView::countLines(int& columns, int& rows) const {
    const GridLayout& gl = gridLayout();
    const int n = adapter() ? static_cast<int>(adapter()->getCount()) : 0;
    auto byLineSize = [&](int extent) {
        // With a line size of 100, an extent of 350 gives 3 lines, or 2 if maxLines is 2; an
        // extent of 80 gives 0, which is raised to 1.
        int count = extent / gl.lineSize;
        if (gl.maxLines > 0) count = std::min(count, gl.maxLines);
        // A grid narrower (or lower) than one line still shows one line.
        return std::max(1, count);
    };
    // Lines follow one another along the axis; cells sit side by side across it.
    const layout::Axis axis = lineAxis();
    // For a vertical grid cross is the column count and main the row count; for a horizontal one
    // they swap. The cross count must be known or derivable from lineSize, while the main count
    // can be worked out from the items.
    const layout::AxisSize given = layout::normalize(axis, gl.columns, gl.rows);
    layout::AxisSize lines;
    if (given.cross > 0)
        lines.cross = given.cross;
    else if (gl.lineSize > 0)
        lines.cross = byLineSize(layout::normalize(axis, measuredSize()).cross);
    else
        throw std::logic_error(axis == layout::Axis::VERTICAL ? "Cannot determine number of columns for GridView"
                                                              : "Cannot determine number of rows for GridView");
    // A configured main count is taken as it is, even if the items need fewer or more lines; 7
    // items at 3 to a line otherwise give 3 lines.
    lines.main = given.main > 0 ? given.main : std::max(1, ceilDiv(n, lines.cross));
    const geom::Size counted = layout::denormalize(axis, lines);
    columns = counted.width;
    rows = counted.height;
}

layout::Axis GridView::lineAxis() const {
    return laidOutVertically() ? layout::Axis::VERTICAL : layout::Axis::HORIZONTAL;
}

// Needs an adapter to be set. Line counts derived from lineSize come from measuredSize(), not from
// the arguments, so the measured size must be up to date before this runs.
void GridView::measureItems(int width, int height) {
    const GridLayout& gl = gridLayout();
    padding_ = itemPadding();
    const geom::Bounds& P = *padding_;
    const geom::Bounds& own = *(gl.padding ? gl.padding : Layout::NO_PADDING);
    const int n = static_cast<int>(adapter()->getCount());
    const int g = gl.gap;
    int columns = 1;
    int rows = 1;
    countLines(columns, rows);
    // The layout of child 0 stands for all cells, since every cell has the same size.
    const Layout& L = *getChildLayout(0);
    const int usedWidth = P.left + P.right + (columns - 1) * g;
    const int usedHeight = P.top + P.bottom + (rows - 1) * g;
    int lastWidth = -1;
    int lastHeight = -1;

    int cellHeight = L.height;
    if (L.height == Layout::FILL_AVAILABLE)
        cellHeight = fillShare(height - usedHeight, rows, L.minHeight, L.maxHeight, lastHeight,
                               "A minimum height is required");
    int cellWidth = L.width;
    if (L.width == Layout::FILL_AVAILABLE) {
        // A grid wider than maxContentWidth shares out only that width among its columns; the rest
        // is left to the alignment below.
        const int available = gl.maxContentWidth > 0 && width > gl.maxContentWidth ? gl.maxContentWidth - usedWidth
                                                                                     : width - usedWidth;
        cellWidth = fillShare(available, columns, L.minWidth, L.maxWidth, lastWidth, "A minimum width is required");
    }
    // The wrapping side is derived from the other one, so this has to come after the filling sides
    // are resolved.
    if (cellHeight == Layout::WRAP_CONTENT)
        cellHeight = calculateDimension(cellWidth, L.maxHeight, L.minHeight);
    else if (cellWidth == Layout::WRAP_CONTENT)
        cellWidth = calculateDimension(cellHeight, L.maxWidth, L.minWidth);
    if (cellWidth < 1 || cellHeight < 1)
        throw std::logic_error("Could not calculate dimensions for children of GridView");
    // Still -1 means that no remainder was worked out: the size was fixed, wrapped or held by a
    // limit.
    if (lastHeight == -1) lastHeight = cellHeight;
    if (lastWidth == -1) lastWidth = cellWidth;

    // No more cells to a line than items, and as many lines as they fill.
    const layout::Axis axis = lineAxis();
    // The cells above were sized with the uncut counts. For 5 items in a vertical grid of 3
    // columns and 4 rows, the recorded counts become 3 and 2, and the content height covers just
    // those 2 rows.
    layout::AxisSize lines = layout::normalize(axis, columns, rows);
    lines.cross = std::min(lines.cross, std::max(1, n));
    lines.main = std::max(1, ceilDiv(n, lines.cross));
    const geom::Size counted = layout::denormalize(axis, lines);
    columns_ = columns = counted.width;
    rows_ = rows = counted.height;
    itemWidth_ = cellWidth;
    itemHeight_ = cellHeight;
    lastItemWidth_ = lastWidth;
    lastItemHeight_ = lastHeight;

    int contentWidth = (columns - 1) * (cellWidth + g) + lastWidth + own.left + own.right;
    int contentHeight = (rows - 1) * (cellHeight + g) + lastHeight + own.top + own.bottom;
    if (gl.minWidth != Layout::NO_RESTRICTION) contentWidth = std::max(contentWidth, gl.minWidth);
    if (gl.minHeight != Layout::NO_RESTRICTION) contentHeight = std::max(contentHeight, gl.minHeight);

    // Content smaller than the grid is aligned inside it.
    const layout::ContentAlign align = layout::effectiveContentAlign(style().get(), gl);
    itemStartX_ = P.left;
    itemStartY_ = P.top;
    // Content of 240 in a width of 300 leaves 60 for the alignment to distribute; content that is
    // as wide or wider starts right at the padding.
    if (contentWidth < width) itemStartX_ += layout::alignOffset(layout::horizontalAlign(align), width - contentWidth);
    if (contentHeight < height)
        itemStartY_ += layout::alignOffset(layout::verticalAlign(align), height - contentHeight);

    // Forgetting the range makes the next updateVisibleItems treat it as changed instead of
    // returning early with views placed by the old measurements.
    firstVisibleLine_ = -1;
    lastVisibleLine_ = -1;
    contentSize() = geom::Size(contentWidth, contentHeight);
}

void GridView::updateVisibleItems(int visibleStart, int visibleEnd) {
    if (!adapter() || !padding_) return;
    const GridLayout& gl = gridLayout();
    const geom::Bounds& P = *padding_;
    const int n = static_cast<int>(adapter()->getCount());
    const int g = gl.gap;
    int columns = 1;
    int rows = 1;
    countLines(columns, rows);
    const layout::Axis axis = lineAxis();
    const bool vertical = axis == layout::Axis::VERTICAL;
    layout::AxisSize lines = layout::normalize(axis, columns, rows);
    // perLine stays uncut here and may exceed the item count, which is why the loops below stop at
    // n as well.
    lines.main = std::max(1, ceilDiv(n, lines.cross));

    const layout::AxisSize cell = layout::normalize(axis, itemWidth_, itemHeight_);
    const layout::AxisSize lastCell = layout::normalize(axis, lastItemWidth_, lastItemHeight_);
    const layout::AxisSize itemStart = layout::normalize(axis, itemStartX_, itemStartY_);
    const int step = cell.main + g;
    const int numLines = lines.main;
    const int perLine = lines.cross;
    const int firstStart = itemStart.main;
    const int farPadding = layout::spanAlong(axis, P).end;
    const int lineSize = cell.main;
    const int lastLineSize = lastCell.main;

    int first = 0;
    int last = numLines - 1;
    if (vertical && gl.orientation == LinearLayout::ORIENTATION_HORIZONTAL) {
        // Laid out as a vertical grid inside a horizontal scroller: the
        // content fits, every line is visible.
    } else {
        first = (visibleStart - firstStart) / step;
        last = ceilDiv(visibleEnd - farPadding - lastLineSize, step);
        if (first < 0) first = 0;
        if (last >= numLines) last = numLines - 1;
        if (firstStart + first * step + lineSize < visibleStart) ++first;
        if (firstStart + last * step > visibleEnd) --last;
    }
    if (first == firstVisibleLine_ && last == lastVisibleLine_) return;
    if (first <= last) checkDistinctItems(first * perLine, std::min(n, (last + 1) * perLine) - 1);

    ViewPool& pool = getCacheForType(0);
    auto hideLine = [&](int line) {
        const int begin = line * perLine;
        const int end = std::min(n, (line + 1) * perLine);
        for (int index = std::max(0, begin); index < end; ++index)
            removeViewForItem(adapter()->getItem(index), pool);
    };
    auto showLine = [&](int line) {
        const int begin = line * perLine;
        const int end = std::min(n, (line + 1) * perLine);
        const int lineStart = firstStart + line * step;
        const int along = line == numLines - 1 ? lastLineSize : lineSize;
        int across = itemStart.cross;
        for (int index = begin; index < end; ++index) {
            const int position = index - begin;
            const AdapterItem item = adapter()->getItem(index);
            // The slot counts from the first line of the new range, not from the start of the
            // adapter: with 3 to a line and first at 2, item 7 has slot 1.
            const int slot = index - first * perLine;
            // Items that already have a view are neither bound nor measured again.
            if (!hasViewForItem(item, slot)) {
                ViewPtr view = bindView(index, takeFromCache(item, pool));
                // Only the last cell position of a full line takes the remainder size; the last
                // item of a shorter line keeps the ordinary one.
                const int acrossSize = position == perLine - 1 ? lastCell.cross : cell.cross;
                const geom::Size constraint = layout::denormalize(axis, {along, acrossSize});
                view->measure(constraint.width, constraint.height);
                const geom::Size& size = view->measuredSize();
                const geom::Size origin = layout::denormalize(axis, {lineStart, across});
                view->layout(origin.width, origin.height, size.width, size.height);
                addViewForItem(view, item, slot);
            }
            // Advances for skipped items too, otherwise the cells after them would be placed too
            // far forward.
            across += cell.cross + g;
        }
    };

    moveVisibleRange(firstVisibleLine_, lastVisibleLine_, first, last, hideLine, showLine);
}

int GridView::getItemPosition(const AdapterItem& item) {
    if (!adapter() || !padding_) return 0;
    const GridLayout& gl = gridLayout();
    const layout::Axis axis = lineAxis();
    if (axis == layout::Axis::VERTICAL && gl.orientation == LinearLayout::ORIENTATION_HORIZONTAL) return 0;  // it fits
    int columns = 1;
    int rows = 1;
    countLines(columns, rows);
    const int perLine = layout::normalize(axis, columns, rows).cross;
    const int lineStart = layout::normalize(axis, itemStartX_, itemStartY_).main;
    const int lineStep = layout::normalize(axis, itemWidth_, itemHeight_).main + gl.gap;
    const int n = static_cast<int>(adapter()->getCount());
    for (int i = 0; i < n; ++i)
        if (adapter()->getItem(i) == item) return lineStart + (i / perLine) * lineStep;
    return 0;
}

}  // namespace ui::view
