#include "ui/view/GridView.h"
#include "ui/view/VisibleRange.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "ui/style/Style.h"

namespace ui::view {

using layout::GridLayout;
using layout::Layout;
using layout::LinearLayout;

namespace {
int roundHalfUp(double value) { return static_cast<int>(std::floor(value + 0.5)); }
int ceilDiv(int numerator, int denominator) {
    return static_cast<int>(std::ceil(static_cast<double>(numerator) / denominator));
}

// The share of filling cells along one axis; `last` takes the remainder
// unless a minimum or maximum is in force.
int fillShare(int available, int lines, int minSize, int maxSize, int& last, const char* zeroError) {
    int share = std::max(0, roundHalfUp(static_cast<double>(available) / lines));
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
    return static_cast<long long>(gl.columns) * gl.rows >= n;
}

void GridView::countLines(int& columns, int& rows) const {
    const GridLayout& gl = gridLayout();
    const int n = adapter() ? static_cast<int>(adapter()->getCount()) : 0;
    auto byLineSize = [&](int extent) {
        int count = extent / gl.lineSize;
        if (gl.maxLines > 0) count = std::min(count, gl.maxLines);
        // A grid narrower (or lower) than one line still shows one line.
        return std::max(1, count);
    };
    if (laidOutVertically()) {
        if (gl.columns > 0)
            columns = gl.columns;
        else if (gl.lineSize > 0)
            columns = byLineSize(measuredSize().width);
        else
            throw std::logic_error("Cannot determine number of columns for GridView");
        rows = gl.rows > 0 ? gl.rows : std::max(1, ceilDiv(n, columns));
    } else {
        if (gl.rows > 0)
            rows = gl.rows;
        else if (gl.lineSize > 0)
            rows = byLineSize(measuredSize().height);
        else
            throw std::logic_error("Cannot determine number of rows for GridView");
        columns = gl.columns > 0 ? gl.columns : std::max(1, ceilDiv(n, rows));
    }
}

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
        const int available = gl.maxContentWidth > 0 && width > gl.maxContentWidth ? gl.maxContentWidth - usedWidth
                                                                                     : width - usedWidth;
        cellWidth = fillShare(available, columns, L.minWidth, L.maxWidth, lastWidth, "A minimum width is required");
    }
    if (cellHeight == Layout::WRAP_CONTENT)
        cellHeight = calculateDimension(cellWidth, L.maxHeight, L.minHeight);
    else if (cellWidth == Layout::WRAP_CONTENT)
        cellWidth = calculateDimension(cellHeight, L.maxWidth, L.minWidth);
    if (cellWidth < 1 || cellHeight < 1)
        throw std::logic_error("Could not calculate dimensions for children of GridView");
    if (lastHeight == -1) lastHeight = cellHeight;
    if (lastWidth == -1) lastWidth = cellWidth;

    if (laidOutVertically()) {
        columns = std::min(columns, std::max(1, n));
        rows = std::max(1, ceilDiv(n, columns));
    } else {
        rows = std::min(rows, std::max(1, n));
        columns = std::max(1, ceilDiv(n, rows));
    }
    columns_ = columns;
    rows_ = rows;
    itemWidth_ = cellWidth;
    itemHeight_ = cellHeight;
    lastItemWidth_ = lastWidth;
    lastItemHeight_ = lastHeight;

    int contentWidth = (columns - 1) * (cellWidth + g) + lastWidth + own.left + own.right;
    int contentHeight = (rows - 1) * (cellHeight + g) + lastHeight + own.top + own.bottom;
    if (gl.minWidth != Layout::NO_RESTRICTION) contentWidth = std::max(contentWidth, gl.minWidth);
    if (gl.minHeight != Layout::NO_RESTRICTION) contentHeight = std::max(contentHeight, gl.minHeight);

    const auto& s = style();
    const int align = s && s->contentAlign != style::Style::CONTENT_ALIGN_LAYOUT ? s->contentAlign : gl.contentAlign;
    itemStartX_ = P.left;
    itemStartY_ = P.top;
    if (contentHeight < height) {
        if (align >= 4 && align <= 6) itemStartY_ += (height - contentHeight) / 2;
        if (align >= 7 && align <= 9) itemStartY_ += height - contentHeight;
    }
    if (contentWidth < width) {
        if (align == 2 || align == 5 || align == 8) itemStartX_ += (width - contentWidth) / 2;
        if (align == 3 || align == 6 || align == 9) itemStartX_ += width - contentWidth;
    }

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
    const bool vertical = laidOutVertically();
    if (vertical)
        rows = std::max(1, ceilDiv(n, columns));
    else
        columns = std::max(1, ceilDiv(n, rows));

    const int lineSize = vertical ? itemHeight_ : itemWidth_;
    const int step = lineSize + g;
    const int numLines = vertical ? rows : columns;
    const int perLine = vertical ? columns : rows;
    const int firstStart = vertical ? itemStartY_ : itemStartX_;
    const int farPadding = vertical ? P.bottom : P.right;
    const int lastLineSize = vertical ? lastItemHeight_ : lastItemWidth_;
    const int cellAcross = vertical ? itemWidth_ : itemHeight_;
    const int lastCellAcross = vertical ? lastItemWidth_ : lastItemHeight_;
    const int acrossStart = vertical ? itemStartX_ : itemStartY_;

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
        int across = acrossStart;
        for (int index = begin; index < end; ++index) {
            const int cell = index - begin;
            const AdapterItem item = adapter()->getItem(index);
            const int slot = index - first * perLine;
            if (!hasViewForItem(item, slot)) {
                ViewPtr view = bindView(index, takeFromCache(item, pool));
                const int acrossSize = cell == perLine - 1 ? lastCellAcross : cellAcross;
                if (vertical)
                    view->measure(acrossSize, along);
                else
                    view->measure(along, acrossSize);
                const geom::Size& size = view->measuredSize();
                if (vertical)
                    view->layout(across, lineStart, size.width, size.height);
                else
                    view->layout(lineStart, across, size.width, size.height);
                addViewForItem(view, item, slot);
            }
            across += cellAcross + g;
        }
    };

    moveVisibleRange(firstVisibleLine_, lastVisibleLine_, first, last, hideLine, showLine);
}

int GridView::getItemPosition(const AdapterItem& item) {
    if (!adapter() || !padding_) return 0;
    const GridLayout& gl = gridLayout();
    const bool vertical = laidOutVertically();
    if (vertical && gl.orientation == LinearLayout::ORIENTATION_HORIZONTAL) return 0;  // it fits
    int columns = 1;
    int rows = 1;
    countLines(columns, rows);
    const int perLine = vertical ? columns : rows;
    const int n = static_cast<int>(adapter()->getCount());
    for (int i = 0; i < n; ++i) {
        if (adapter()->getItem(i) == item) {
            const int line = i / perLine;
            return vertical ? itemStartY_ + line * (itemHeight_ + gl.gap) : itemStartX_ + line * (itemWidth_ + gl.gap);
        }
    }
    return 0;
}

}  // namespace ui::view
