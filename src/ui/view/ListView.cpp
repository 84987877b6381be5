#include "ui/view/ListView.h"
#include "ui/view/VisibleRange.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "ui/display/DisplayUtils.h"
#include "ui/style/Style.h"

namespace ui::view {

using layout::Layout;
using layout::LinearLayout;

namespace {
int roundHalfUp(double value) { return static_cast<int>(std::floor(value + 0.5)); }
int ceilDiv(int numerator, int denominator) {
    return static_cast<int>(std::ceil(static_cast<double>(numerator) / denominator));
}
}  // namespace

ListView::ListView(layout::LinearLayoutPtr linearLayout, style::StylePtr style)
    : AdapterView(linearLayout, style) {
    const int align = style && style->contentAlign != style::Style::CONTENT_ALIGN_LAYOUT
                          ? style->contentAlign
                          : layoutParams()->contentAlign;
    marginOverride_ = LinearLayout::calculateContentAlignMargin(align, orientation());
}

int ListView::getItemSize(unsigned type) const {
    if (type < itemSizes_.size()) return itemSizes_[type];
    return 0;
}

void ListView::onAdapterConfigured() {
    if (adapter()) {
        itemSizes_.assign(viewTypeCount(), -1);
        fixedPositions_.assign(viewTypeCount(), -1);
    } else {
        itemSizes_.clear();
        fixedPositions_.clear();
    }
}

int ListView::contentAlignment() const {
    const auto& s = style();
    return s && s->contentAlign != style::Style::CONTENT_ALIGN_LAYOUT ? s->contentAlign : layoutParams()->contentAlign;
}

int ListView::measureFillAvailableSize(int availableSpace, int usedSpace, int minSize, int maxSize) {
    const int min = getMinVisibleItems();
    const int k = min > 0 ? min : static_cast<int>(adapter()->getCount());
    int share = std::max(0, roundHalfUp(static_cast<double>(availableSpace - usedSpace) / k));
    if (minSize != Layout::NO_RESTRICTION && share < minSize) {
        share = minSize;
    } else if (maxSize != Layout::NO_RESTRICTION && share > maxSize) {
        share = maxSize;
    } else {
        // The last item takes the rounding remainder, so k items fill the space.
        lastItemSize_ = availableSpace - usedSpace - (k - 1) * share;
    }
    return share;
}

void ListView::measureItems(int width, int height) {
    const bool vertical = isVertical();
    padding_ = itemPadding();
    const geom::Bounds& P = *padding_;
    const geom::Bounds& own = *(layoutParams()->padding ? layoutParams()->padding : Layout::NO_PADDING);
    const int n = static_cast<int>(adapter()->getCount());
    const int g = linearLayout().gap;
    const int availableAlong = vertical ? height : width;
    const int availableAcross = vertical ? width : height;
    const int usedSpace = (vertical ? P.top + P.bottom : P.left + P.right) + (n - 1) * g;
    const int ownAcross = vertical ? own.left + own.right : own.top + own.bottom;
    int extentAlong = usedSpace;
    int extentAcross = 0;

    if (!isMultiType()) {
        lastItemSize_ = -1;
        const Layout& L = *getChildLayout(0);
        const int along = vertical ? L.height : L.width;
        const int across = vertical ? L.width : L.height;
        const int minAlong = vertical ? L.minHeight : L.minWidth;
        const int maxAlong = vertical ? L.maxHeight : L.maxWidth;
        const int minAcross = vertical ? L.minWidth : L.minHeight;
        const int maxAcross = vertical ? L.maxWidth : L.maxHeight;
        int S = 0;
        if (along == Layout::WRAP_CONTENT) {
            if (across == Layout::WRAP_CONTENT) {
                throw std::logic_error(vertical ? "Unsopperted height Layout.WRAP_CONTENT for children of vertical ListView."
                                                : "Unsopperted width Layout.WRAP_CONTENT for children of horizontal ListView.");
            } else if (across == Layout::FILL_AVAILABLE) {
                const int inner = availableAcross - (vertical ? P.left + P.right : P.top + P.bottom);
                S = calculateDimension(calculateDimension(inner, maxAcross, minAcross), maxAlong, minAlong);
            } else {
                S = across;
            }
        } else if (along == Layout::FILL_AVAILABLE) {
            S = measureFillAvailableSize(availableAlong, usedSpace, minAlong, maxAlong);
        } else {
            S = along;
        }
        if (lastItemSize_ == -1) lastItemSize_ = S;
        extentAlong = usedSpace + (n - 1) * S + lastItemSize_;
        extentAcross = across > 0 ? across + ownAcross : availableAcross;
        itemSizes_[0] = S;
    } else {
        int previousType = -1;
        int size = 0;
        for (int i = 0; i < n; ++i) {
            const int type = static_cast<int>(adapter()->getItemViewType(i));
            if (type != previousType) {
                const Layout& L = *getChildLayout(i);
                size = vertical ? L.height : L.width;
                if (size == Layout::WRAP_CONTENT || size == Layout::FILL_AVAILABLE)
                    throw std::logic_error(vertical
                                               ? "Children of a vertical ListView must have an explicit pixel height."
                                               : "Children of a horizontal ListView must have an explicit pixel width.");
                if (static_cast<size_t>(type) < itemSizes_.size()) itemSizes_[type] = size;
                const int across = vertical ? L.width : L.height;
                extentAcross = across > 0 ? std::max(extentAcross, across + ownAcross) : availableAcross;
                previousType = type;
            }
            extentAlong += size;
        }
    }

    int extentWidth = vertical ? extentAcross : extentAlong;
    int extentHeight = vertical ? extentAlong : extentAcross;
    const Layout& lp = *layoutParams();
    if (lp.minHeight != Layout::NO_RESTRICTION) extentHeight = std::max(extentHeight, lp.minHeight);
    if (lp.minWidth != Layout::NO_RESTRICTION) extentWidth = std::max(extentWidth, lp.minWidth);

    const int align = contentAlignment();
    if (vertical) {
        itemStartPosition_ = P.top;
        if (extentHeight < height) {
            if (align >= 4 && align <= 6) itemStartPosition_ += (height - extentHeight) / 2;
            if (align >= 7 && align <= 9) itemStartPosition_ += height - extentHeight;
        }
    } else {
        itemStartPosition_ = P.left;
        if (extentWidth < width) {
            if (align == 2 || align == 5 || align == 8) itemStartPosition_ += (width - extentWidth) / 2;
            if (align == 3 || align == 6 || align == 9) itemStartPosition_ += width - extentWidth;
        }
    }

    firstVisibleIndex_ = -1;
    lastVisibleIndex_ = -1;
    contentSize() = geom::Size(extentWidth, extentHeight);
}

ListView::CrossMargins ListView::crossMargins(const Layout& layout) const {
    const geom::Bounds& m = *(layout.margin ? layout.margin : Layout::NO_MARGIN);
    const bool vertical = isVertical();
    CrossMargins result{vertical ? m.left : m.top, vertical ? m.right : m.bottom};
    if (marginOverride_ && result.start == Layout::MARGIN_NONE && result.end == Layout::MARGIN_NONE) {
        result.start = vertical ? marginOverride_->left : marginOverride_->top;
        result.end = vertical ? marginOverride_->right : marginOverride_->bottom;
    }
    return result;
}

void ListView::showPosition(int position, const AdapterItem& item, int slot, unsigned type, ViewPool& pool,
                            int start, int sizeAlong, int sizeAcross, const CrossMargins& margins) {
    const bool vertical = isVertical();
    const geom::Bounds& P = *padding_;
    ViewPtr view = bindView(position, takeFromCache(item, pool));
    if (vertical)
        view->measure(sizeAcross, sizeAlong);
    else
        view->measure(sizeAlong, sizeAcross);
    const geom::Size& size = view->measuredSize();
    int& cross = fixedPositions_[type];
    if (cross == -1) {
        cross = vertical ? calculateChildPosition(P.left, P.right, margins.start, margins.end, size.width,
                                                  frame().width())
                         : calculateChildPosition(P.top, P.bottom, margins.start, margins.end, size.height,
                                                  frame().height());
    }
    if (vertical)
        view->layout(cross, start, size.width, size.height);
    else
        view->layout(start, cross, size.width, size.height);
    addViewForItem(view, item, slot);
}

void ListView::updateVisibleItems(int visibleStart, int visibleEnd) {
    if (!adapter() || !padding_ || itemSizes_.empty()) return;
    if (isMultiType())
        updateMultiType(visibleStart, visibleEnd);
    else
        updateSingleType(visibleStart, visibleEnd);
}

void ListView::updateSingleType(int visibleStart, int visibleEnd) {
    const bool vertical = isVertical();
    const geom::Bounds& P = *padding_;
    const int n = static_cast<int>(adapter()->getCount());
    const int S = itemSizes_[0];
    const int g = linearLayout().gap;
    const int step = S + g;
    const int X0 = itemStartPosition_;
    const int sizeAcross = vertical ? frame().width() - P.left - P.right : frame().height() - P.top - P.bottom;

    int first = 0;
    int last = -1;
    if (step > 0) {
        first = (visibleStart - X0) / step;
        last = ceilDiv(visibleEnd - (vertical ? P.bottom : P.right) - lastItemSize_, step);
        if (first < 0) first = 0;
        if (last >= n) last = n - 1;
        if (X0 + first * step + S < visibleStart) ++first;
        if (X0 + last * step > visibleEnd) --last;
    }
    if (first == firstVisibleIndex_ && last == lastVisibleIndex_) return;
    checkDistinctItems(first, last);

    ViewPool& pool = getCacheForType(0);
    const auto& prototype = prototypeLayout(0);
    const CrossMargins margins = crossMargins(prototype ? *prototype : *layoutParams());
    auto show = [&](int i) {
        const AdapterItem item = adapter()->getItem(i);
        const int slot = i - first;
        if (hasViewForItem(item, slot)) return;
        showPosition(i, item, slot, 0, pool, X0 + i * step, i == n - 1 ? lastItemSize_ : S, sizeAcross, margins);
    };
    auto hide = [&](int i) {
        if (i >= 0 && i < n) removeViewForItem(adapter()->getItem(i), pool);
    };

    moveVisibleRange(firstVisibleIndex_, lastVisibleIndex_, first, last, hide, show);
}

void ListView::updateMultiType(int visibleStart, int visibleEnd) {
    const bool vertical = isVertical();
    const geom::Bounds& P = *padding_;
    const int n = static_cast<int>(adapter()->getCount());
    const int g = linearLayout().gap;
    const int sizeAcross = vertical ? frame().width() - P.left - P.right : frame().height() - P.top - P.bottom;
    // A recorded last of -1 means the range reached the end of the list.
    const bool recorded = firstVisibleIndex_ != -1;
    const int recordedLast = lastVisibleIndex_ == -1 ? n - 1 : lastVisibleIndex_;

    int start = itemStartPosition_;
    int first = -1;
    int lastMark = -1;
    bool pastEnd = false;
    int previousType = -1;
    ViewPool* pool = nullptr;
    int S = 0;
    CrossMargins margins{Layout::MARGIN_NONE, Layout::MARGIN_NONE};
    for (int i = 0; i < n; ++i) {
        const unsigned type = adapter()->getItemViewType(i);
        if (static_cast<int>(type) != previousType) {
            pool = &getCacheForType(type);
            S = getItemSize(type);
            const auto& prototype = prototypeLayout(type);
            margins = crossMargins(prototype ? *prototype : *layoutParams());
            previousType = static_cast<int>(type);
        }
        const AdapterItem item = adapter()->getItem(i);
        if (start + S < visibleStart) {
            removeViewForItem(item, *pool);
        } else if (start > visibleEnd) {
            if (!pastEnd) {
                pastEnd = true;
                lastMark = i - 1;
                if (recorded && recordedLast <= lastMark) {
                    firstVisibleIndex_ = first;
                    lastVisibleIndex_ = lastMark;
                    return;
                }
            }
            removeViewForItem(item, *pool);
            if (recorded && i >= recordedLast) break;
        } else {
            if (first == -1) first = i;
            const int slot = i - first;
            if (!hasViewForItem(item, slot)) {
                if (type < fixedPositions_.size())
                    showPosition(i, item, slot, type, *pool, start, S, sizeAcross, margins);
            }
        }
        start += S + g;
    }
    firstVisibleIndex_ = first;
    lastVisibleIndex_ = lastMark;
}

int ListView::getItemPosition(const AdapterItem& item) {
    if (!adapter() || isMultiType() || itemSizes_.empty()) return 0;
    const int n = static_cast<int>(adapter()->getCount());
    const int step = itemSizes_[0] + linearLayout().gap;
    for (int i = 0; i < n; ++i)
        if (adapter()->getItem(i) == item) return itemStartPosition_ + i * step;
    return 0;
}

}  // namespace ui::view
