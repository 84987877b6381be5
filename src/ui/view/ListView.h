#pragma once

#include <vector>

#include "ui/geom/Bounds.h"
#include "ui/layout/Alignment.h"
#include "ui/view/AdapterView.h"

namespace ui::view {

// The adapter view that lays its items out in one column (vertical
// orientation) or one row (horizontal), with the layout's gap between them.
// Every item of one view type has the same size along the axis, so any
// item's place follows from its index: the list measures no item views to
// know its content size, and with one view type the visible range is worked
// out arithmetically from the scroll position.
class ListView : public AdapterView {
public:
    ListView(layout::LinearLayoutPtr linearLayout, style::StylePtr style);

    // The range of positions on display (-1: none recorded).
    int firstVisibleIndex() const { return firstVisibleIndex_; }
    int lastVisibleIndex() const { return lastVisibleIndex_; }
    // The position of the first item along the axis.
    int itemStartPosition() const { return itemStartPosition_; }
    // The size along the axis of the list's last item (one view type).
    int lastItemSize() const { return lastItemSize_; }

protected:
    // The size of a view type's items along the axis (-1 before the first
    // measurement; 0 without sizes or for an unknown type).
    int getItemSize(unsigned type) const;
    // The number of items among which a filling item size is shared; -1
    // (none: all items) in the list.
    virtual int getMinVisibleItems() const { return -1; }

    int getItemPosition(const AdapterItem& item) override;
    void onAdapterConfigured() override;
    void measureItems(int width, int height) override;
    void updateVisibleItems(int visibleStart, int visibleEnd) override;

private:
    // The margins before and after an item across the list.
    using CrossMargins = layout::AxisSpan;

    int measureFillAvailableSize(int availableSpace, int usedSpace, int minSize, int maxSize);
    CrossMargins crossMargins(const layout::Layout& layout) const;
    // The size of one item along the list when all items share one layout.
    int measureSingleTypeSize(const layout::AxisSize& available, int usedSpace);
    // The frame's size across the list inside the item padding.
    int sizeAcross() const;
    void updateSingleType(int visibleStart, int visibleEnd);
    void updateMultiType(int visibleStart, int visibleEnd);
    // Binds, measures, places and shows the view of a position not on display.
    void showPosition(int position, const AdapterItem& item, int slot, unsigned type, ViewPool& pool, int start,
                      int sizeAlong, int sizeAcross, const CrossMargins& margins);
    layout::ContentAlign contentAlignment() const;

    std::vector<int> itemSizes_;
    std::vector<int> fixedPositions_;
    int lastItemSize_ = -1;
    geom::BoundsPtr padding_;
    int itemStartPosition_ = 0;
    int firstVisibleIndex_ = -1;
    int lastVisibleIndex_ = -1;
    geom::BoundsPtr marginOverride_;
};

using ListViewPtr = std::shared_ptr<ListView>;

}  // namespace ui::view
