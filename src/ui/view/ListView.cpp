/*
 * Shows a long list by keeping views only for the items that touch the visible span. measureItems
 * derives every item's length from layouts, not from views, and stores the sizes, the start
 * position and the padding; it needs the per-type arrays that onAdapterConfigured sets up.
 * updateVisibleItems then turns those numbers into a first and last index and binds or removes
 * views to match. With one view type the indexes come from a division; with several, the items are
 * walked one after the other, adding up their sizes.
 */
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
// Halves go towards the larger number: 2.5 becomes 3 and -2.5 becomes -2.
int roundHalfUp(double value) { return static_cast<int>(std::floor(value + 0.5)); }
// Divides as double, because integer division would drop the fraction before ceil sees it: 7 over
// 2 gives 4.
int ceilDiv(int numerator, int denominator) {
    return static_cast<int>(std::ceil(static_cast<double>(numerator) / denominator));
}
}  // namespace

ListView::ListView(layout::LinearLayoutPtr linearLayout, style::StylePtr style)
    : AdapterView(linearLayout, style) {
    marginOverride_ = LinearLayout::calculateContentAlignMargin(
        static_cast<int>(layout::effectiveContentAlign(style.get(), *layoutParams())), orientation());
}

int ListView::getItemSize(unsigned type) const {
    if (type < itemSizes_.size()) return itemSizes_[type];
    return 0;
}

void ListView::onAdapterConfigured() {
    if (adapter()) {
        itemSizes_.assign(viewTypeCount(), -1);
        // A -1 here tells showPosition that the cross position of this type is still to be worked
        // out.
        fixedPositions_.assign(viewTypeCount(), -1);
    } else {
        itemSizes_.clear();
        fixedPositions_.clear();
    }
}

layout::ContentAlign ListView::contentAlignment() const {
    return layout::effectiveContentAlign(style().get(), *layoutParams());
}

// Splits the space among the minimum number of visible items or, if none is set, among all items.
// With 100 available, nothing used and three items, the share is 33 and the last item gets 34.
int ListView::measureFillAvailableSize(int availableSpace, int usedSpace, int minSize, int maxSize) {
    const int min = getMinVisibleItems();
    const int k = min > 0 ? min : static_cast<int>(adapter()->getCount());
    int share = std::max(0, roundHalfUp(static_cast<double>(availableSpace - usedSpace) / k));
    // A share held to a limit leaves lastItemSize_ untouched, so measureItems gives the last item
    // the same size as the others.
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

namespace {
const char* wrapBothError(layout::Axis axis) {
    return axis == layout::Axis::VERTICAL ? "Unsopperted height Layout.WRAP_CONTENT for children of vertical ListView."
                                          : "Unsopperted width Layout.WRAP_CONTENT for children of horizontal ListView.";
}
const char* pixelSizeError(layout::Axis axis) {
    return axis == layout::Axis::VERTICAL ? "Children of a vertical ListView must have an explicit pixel height."
                                          : "Children of a horizontal ListView must have an explicit pixel width.";
}
}  // namespace

// Returns the length shared by all items; on the filling path it may also set lastItemSize_, which
// the caller must have reset to -1 beforehand.
int ListView::measureSingleTypeSize(const layout::AxisSize& available, int usedSpace) {
    const layout::Axis axis = this->axis();
    const layout::Axis across = layout::crossAxis(axis);
    const Layout& L = *getChildLayout(0);
    const layout::AxisRule along = layout::ruleAlong(axis, L);
    const layout::AxisRule acrossRule = layout::ruleAlong(across, L);
    if (along.size == Layout::WRAP_CONTENT) {
        // A wrapping item is as long as it is wide (across the list).
        if (acrossRule.size == Layout::WRAP_CONTENT) throw std::logic_error(wrapBothError(axis));
        // An explicit size across is used as the length directly, without the limits along the
        // list.
        if (acrossRule.size != Layout::FILL_AVAILABLE) return acrossRule.size;
        const int inner = available.cross - layout::spanAlong(across, *padding_).sum();
        // The inner width passes through the limits across the list first and then through those
        // along it, so the latter have the last word.
        return calculateDimension(calculateDimension(inner, acrossRule.max, acrossRule.min), along.max, along.min);
    }
    if (along.size == Layout::FILL_AVAILABLE)
        return measureFillAvailableSize(available.main, usedSpace, along.min, along.max);
    return along.size;
}

void ListView::measureItems(int width, int height) {
    const layout::Axis axis = this->axis();
    const layout::Axis across = layout::crossAxis(axis);
    // Kept for the updates that follow; updateVisibleItems takes a null padding_ to mean that
    // nothing has been measured yet.
    padding_ = itemPadding();
    const geom::Bounds& own = *(layoutParams()->padding ? layoutParams()->padding : Layout::NO_PADDING);
    const int n = static_cast<int>(adapter()->getCount());
    const layout::AxisSize available = layout::normalize(axis, width, height);
    // Space that is not item: five items with a gap of 10 and padding of 8 at both ends use 56.
    const int usedSpace = layout::spanAlong(axis, *padding_).sum() + (n - 1) * linearLayout().gap;
    const int ownAcross = layout::spanAlong(across, own).sum();
    layout::AxisSize extent{usedSpace, 0};

    if (!isMultiType()) {
        lastItemSize_ = -1;
        const int S = measureSingleTypeSize(available, usedSpace);
        // Still -1 unless the filling path chose a different size for the last item.
        if (lastItemSize_ == -1) lastItemSize_ = S;
        extent.main = usedSpace + (n - 1) * S + lastItemSize_;
        // Across: the item's own size plus the list's padding, or all there is.
        const int acrossSize = layout::ruleAlong(across, *getChildLayout(0)).size;
        // Only a positive size is a pixel size; wrapping and filling items both take the full
        // width available.
        extent.cross = acrossSize > 0 ? acrossSize + ownAcross : available.cross;
        itemSizes_[0] = S;
    } else {
        int previousType = -1;
        int size = 0;
        for (int i = 0; i < n; ++i) {
            const int type = static_cast<int>(adapter()->getItemViewType(i));
            // The layout is read only where the type changes. Items of one type must therefore
            // share one length: itemSizes_ has a single entry per type, and updateMultiType places
            // every item of that type by it.
            if (type != previousType) {
                const Layout& L = *getChildLayout(i);
                size = layout::ruleAlong(axis, L).size;
                if (size == Layout::WRAP_CONTENT || size == Layout::FILL_AVAILABLE)
                    throw std::logic_error(pixelSizeError(axis));
                if (static_cast<size_t>(type) < itemSizes_.size()) itemSizes_[type] = size;
                const int acrossSize = layout::ruleAlong(across, L).size;
                extent.cross = acrossSize > 0 ? std::max(extent.cross, acrossSize + ownAcross) : available.cross;
                previousType = type;
            }
            extent.main += size;
        }
    }

    geom::Size content = layout::denormalize(axis, extent);
    const Layout& lp = *layoutParams();
    if (lp.minHeight != Layout::NO_RESTRICTION) content.height = std::max(content.height, lp.minHeight);
    if (lp.minWidth != Layout::NO_RESTRICTION) content.width = std::max(content.width, lp.minWidth);

    // Read back after the minimums are applied, so a list stretched by its minimum leaves less to
    // align, or nothing.
    const int contentMain = layout::normalize(axis, content).main;
    itemStartPosition_ = layout::spanAlong(axis, *padding_).start;
    if (contentMain < available.main)
        itemStartPosition_ +=
            layout::alignOffset(layout::alignAlong(axis, contentAlignment()), available.main - contentMain);

    // Forgets the recorded range, so the next update cannot mistake it for unchanged after sizes
    // or positions have moved.
    firstVisibleIndex_ = -1;
    lastVisibleIndex_ = -1;
    contentSize() = content;
}

ListView::CrossMargins ListView::crossMargins(const Layout& layout) const {
    const layout::Axis across = layout::crossAxis(axis());
    CrossMargins result = layout::spanAlong(across, *(layout.margin ? layout.margin : Layout::NO_MARGIN));
    // The alignment's margins replace the item's only when the item sets neither side.
    if (marginOverride_ && result.start == Layout::MARGIN_NONE && result.end == Layout::MARGIN_NONE)
        result = layout::spanAlong(across, *marginOverride_);
    return result;
}

int ListView::sizeAcross() const {
    const layout::Axis across = layout::crossAxis(axis());
    return layout::along(across, frame().width(), frame().height()) - layout::spanAlong(across, *padding_).sum();
}

void ListView::showPosition(int position, const AdapterItem& item, int slot, unsigned type, ViewPool& pool,
                            int start, int sizeAlong, int sizeAcross, const CrossMargins& margins) {
    const layout::Axis axis = this->axis();
    const layout::Axis across = layout::crossAxis(axis);
    // The steps build on each other: the view is measured with its item bound, the cross position
    // needs the measured size, and the view is added once it has its place.
    ViewPtr view = bindView(position, takeFromCache(item, pool));
    const geom::Size constraint = layout::denormalize(axis, {sizeAlong, sizeAcross});
    view->measure(constraint.width, constraint.height);
    const geom::Size& size = view->measuredSize();
    int& cross = fixedPositions_[type];
    // The first view shown of a type settles the cross position, and later ones of that type reuse
    // it.
    if (cross == -1) {
        const layout::AxisSpan padding = layout::spanAlong(across, *padding_);
        cross = calculateChildPosition(padding.start, padding.end, margins.start, margins.end,
                                       layout::normalize(axis, size).cross,
                                       layout::along(across, frame().width(), frame().height()));
    }
    const geom::Size origin = layout::denormalize(axis, {start, cross});
    view->layout(origin.width, origin.height, size.width, size.height);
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
    const int n = static_cast<int>(adapter()->getCount());
    const int S = itemSizes_[0];
    const int g = linearLayout().gap;
    const int step = S + g;
    const int X0 = itemStartPosition_;
    const int across = sizeAcross();

    int first = 0;
    int last = -1;
    // Items without length or gap would mean a division by zero; the range then stays at 0 to -1,
    // which is empty.
    if (step > 0) {
        // With a start of 0, size 50, gap 10 and no padding, the span 130 to 290 gives 130 / 60 =
        // 2 as first and ceil(240 / 60) = 4 as last. Item 2 covers 120 to 170 and item 4 covers
        // 240 to 290.
        first = (visibleStart - X0) / step;
        last = ceilDiv(visibleEnd - layout::spanAlong(axis(), *padding_).end - lastItemSize_, step);
        if (first < 0) first = 0;
        if (last >= n) last = n - 1;
        // The division can land on an item whose gap holds the edge. In the same list a span
        // starting at 115 yields item 1, which ends at 110, so first moves to 2; a span ending at
        // 295 yields item 5, which starts at 300, so last goes back to 4.
        if (X0 + first * step + S < visibleStart) ++first;
        if (X0 + last * step > visibleEnd) --last;
    }
    // Scrolling within the same items ends here without touching a view.
    if (first == firstVisibleIndex_ && last == lastVisibleIndex_) return;
    checkDistinctItems(first, last);

    ViewPool& pool = getCacheForType(0);
    const auto& prototype = prototypeLayout(0);
    const CrossMargins margins = crossMargins(prototype ? *prototype : *layoutParams());
    auto show = [&](int i) {
        const AdapterItem item = adapter()->getItem(i);
        // The slot counts from the first visible item, not from the start of the list.
        const int slot = i - first;
        if (hasViewForItem(item, slot)) return;
        showPosition(i, item, slot, 0, pool, X0 + i * step, i == n - 1 ? lastItemSize_ : S, across, margins);
    };
    auto hide = [&](int i) {
        // After a measure the recorded range is -1 to -1, and there is no item to look up at such
        // an index.
        if (i >= 0 && i < n) removeViewForItem(adapter()->getItem(i), pool);
    };

    moveVisibleRange(firstVisibleIndex_, lastVisibleIndex_, first, last, hide, show);
}

void ListView::updateMultiType(int visibleStart, int visibleEnd) {
    const int n = static_cast<int>(adapter()->getCount());
    const int g = linearLayout().gap;
    const int across = sizeAcross();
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
        // Pool, size and margins belong to the type, so they are fetched again only where it
        // changes.
        if (static_cast<int>(type) != previousType) {
            pool = &getCacheForType(type);
            S = getItemSize(type);
            const auto& prototype = prototypeLayout(type);
            margins = crossMargins(prototype ? *prototype : *layoutParams());
            previousType = static_cast<int>(type);
        }
        const AdapterItem item = adapter()->getItem(i);
        // Strictly before the span: an item that just touches the edge keeps its view.
        if (start + S < visibleStart) {
            removeViewForItem(item, *pool);
        } else if (start > visibleEnd) {
            if (!pastEnd) {
                pastEnd = true;
                lastMark = i - 1;
                // The recorded range ended no later than the new one, so no view is left beyond
                // this point and the walk can stop. The new range has to be stored here, as the
                // return skips the end of the method.
                if (recorded && recordedLast <= lastMark) {
                    firstVisibleIndex_ = first;
                    lastVisibleIndex_ = lastMark;
                    return;
                }
            }
            removeViewForItem(item, *pool);
            // Otherwise the walk goes on to the old end to clear leftovers: if 3 to 9 was recorded
            // and the new last is 6, items 7 to 9 are removed and the loop stops at 9.
            if (recorded && i >= recordedLast) break;
        } else {
            if (first == -1) first = i;
            const int slot = i - first;
            if (!hasViewForItem(item, slot)) {
                // A type beyond the array has no entry for its cross position, so its items are
                // not shown.
                if (type < fixedPositions_.size())
                    showPosition(i, item, slot, type, *pool, start, S, across, margins);
            }
        }
        start += S + g;
    }
    // If the span touched no item, first is still -1, which counts as nothing recorded and makes
    // the next update walk without the early stop.
    firstVisibleIndex_ = first;
    lastVisibleIndex_ = lastMark;
}

// Searches by equality and returns the first match: index 3 with a start of 8, size 50 and gap 10
// lies at 188. An unknown item and a list with several types both give 0, so 0 alone does not
// prove that the item was found.
int ListView::getItemPosition(const AdapterItem& item) {
    if (!adapter() || isMultiType() || itemSizes_.empty()) return 0;
    const int n = static_cast<int>(adapter()->getCount());
    const int step = itemSizes_[0] + linearLayout().gap;
    for (int i = 0; i < n; ++i)
        if (adapter()->getItem(i) == item) return itemStartPosition_ + i * step;
    return 0;
}

}  // namespace ui::view
