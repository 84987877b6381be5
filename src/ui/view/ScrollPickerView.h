#pragma once

#include <memory>

#include "platform/core/Signal.h"
#include "ui/display/ScrollPickerContainerDisplay.h"
#include "ui/view/IScrollListAdapter.h"
#include "ui/view/ListView.h"

namespace ui::view {

// A list view that shows a fixed number of rows (numItems), snaps to whole
// rows and selects the item that comes to rest in the middle row; the rows
// above and below are veiled. Its adapter must be a scroll-list adapter
// (IScrollListAdapter), whose selection it sets and whose highest selectable
// index limits how far the wheel turns.
//
// The shown and the selected item always agree: the scroll range is widened
// by the veiled rows ((numItems - 1) / 2) at each end, the selection limit is
// clamped to the items there are, and the item size, veils, snapping and
// range follow the items also when they arrive after the first render.
class ScrollPickerView : public ListView {
public:
    ScrollPickerView(layout::LinearLayoutPtr linearLayout, style::StylePtr style);

    // The number of rows shown; set before the first measurement.
    void setNumItems(int value) { numItems_ = value; }
    int numItems() const { return numItems_; }
    const std::shared_ptr<display::ScrollPickerContainerDisplay>& pickerDisplay() const { return pickerDisplay_; }

protected:
    std::shared_ptr<display::ViewContainerDisplay> createViewContainerDisplay(int scrollDirection) override;
    void updateContainerDisplay(display::ViewContainerDisplay& display, bool changedSize) override;
    void onAdapterChanged(const AdapterPtr& oldAdapter) override;
    void onDispose() override;
    int getItemPosition(const AdapterItem& item) override;
    void updateVisibleItems(int visibleStart, int visibleEnd) override;
    int getMinVisibleItems() const override { return numItems_; }

private:
    IScrollListAdapter* scrollAdapter() const;
    // Holds the wheel so that no item after `index` reaches the middle row
    // (-1: no limit).
    void applySelectionLimit(int index);
    void updateSelection();

    int numItems_ = 0;
    std::shared_ptr<display::ScrollPickerContainerDisplay> pickerDisplay_;
    platform::ScopedConnection limitConnection_;
};

using ScrollPickerViewPtr = std::shared_ptr<ScrollPickerView>;

}  // namespace ui::view
