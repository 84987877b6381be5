/*
 * Turns a list into a picker whose selected item follows from the scroll position. The container
 * display carries the item size and the swipe manager; the adapter supplies the highest selectable
 * index, which becomes a scroll limit. Each update of the visible items also updates the selection
 * once scrolling has stopped.
 */
#include "ui/view/ScrollPickerView.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "ui/interaction/SwipeManager.h"

namespace ui::view {

ScrollPickerView::ScrollPickerView(layout::LinearLayoutPtr linearLayout, style::StylePtr style)
    : ListView(std::move(linearLayout), std::move(style)) {}

IScrollListAdapter* ScrollPickerView::scrollAdapter() const {
    return dynamic_cast<IScrollListAdapter*>(adapter().get());
}

std::shared_ptr<display::ViewContainerDisplay> ScrollPickerView::createViewContainerDisplay(int scrollDirection) {
    // getItemSize() is -1 before the first measurement, so it is raised to 0.
    pickerDisplay_ =
        std::make_shared<display::ScrollPickerContainerDisplay>(scrollDirection, numItems_, std::max(0, getItemSize(0)));
    if (auto* sa = scrollAdapter()) applySelectionLimit(sa->maxIndexSelectable());
    return pickerDisplay_;
}

void ScrollPickerView::updateContainerDisplay(display::ViewContainerDisplay& display, bool changedSize) {
    if (&display != pickerDisplay_.get()) {
        ListView::updateContainerDisplay(display, changedSize);
        return;
    }
    // Items that arrive after the first render bring the item size; the
    // limit follows the current geometry and count. Both before the update,
    // which widens the range and draws the veils with them.
    pickerDisplay_->setItemSize(std::max(0, getItemSize(0)));
    if (auto* sa = scrollAdapter()) applySelectionLimit(sa->maxIndexSelectable());
    pickerDisplay_->update(frame(), changedSize, style(), contentSize());
}

void ScrollPickerView::onAdapterChanged(const AdapterPtr& oldAdapter) {
    ListView::onAdapterChanged(oldAdapter);
    // Dropped before the new adapter is checked, so the old one can't go on changing the limit
    // even if the check throws.
    limitConnection_.disconnect();
    if (!adapter()) return;
    auto* sa = scrollAdapter();
    if (!sa)
        throw std::logic_error("ScrollPickerView requires a ScrollListAdapter. " + adapter()->toString() +
                               " is not supported");
    limitConnection_ = sa->maxIndexSelectableChanged().connect(tracker(), [this](int index) { applySelectionLimit(index); });
}

void ScrollPickerView::onDispose() {
    limitConnection_.disconnect();
    ListView::onDispose();
}

int ScrollPickerView::getItemPosition(const AdapterItem& item) {
    const int itemSize = pickerDisplay_ ? pickerDisplay_->itemSize() : std::max(0, getItemSize(0));
    // Positions shift back by the rows above the middle one. With 5 rows of 40, rows is 2 and an
    // item the list puts at 0 moves to -80; with 4 rows, rows is 1.
    const int rows = numItems_ > 1 ? (numItems_ - 1) / 2 : 0;
    return ListView::getItemPosition(item) - rows * itemSize;
}

void ScrollPickerView::applySelectionLimit(int index) {
    if (!pickerDisplay_) return;
    // Without a display or swipe manager the limit is skipped here; updateContainerDisplay()
    // applies it again on later updates.
    auto manager = pickerDisplay_->swipeManager();
    if (!manager) return;
    const int n = adapter() ? static_cast<int>(adapter()->getCount()) : 0;
    if (index < 0 || n == 0 || index >= n - 1) {
        // The last item ends the range anyway.
        manager->limitScroll(-1);
        return;
    }
    // The limit is a position, not an index, so it must be set again whenever the item size
    // changes.
    manager->limitScrollAt(getItemPosition(adapter()->getItem(index)));
}

void ScrollPickerView::updateVisibleItems(int visibleStart, int visibleEnd) {
    ListView::updateVisibleItems(visibleStart, visibleEnd);
    updateSelection();
}

void ScrollPickerView::updateSelection() {
    auto manager = swipeManager();
    auto* sa = scrollAdapter();
    // While the list is still moving the selection stays as it was, so items passing by aren't
    // selected.
    if (!manager || !sa || manager->isScrolling()) return;
    const int n = static_cast<int>(adapter()->getCount());
    if (n == 0) return;
    const int maxIndex = std::clamp(sa->maxIndexSelectable(), 0, n - 1);
    // Rounds to the nearest item: a scroll share of 0.46 with maxIndex 10 gives 4.6, so item 5 is
    // selected. The clamp keeps the index valid if the share goes outside 0 to 1.
    const int index = std::clamp(static_cast<int>(std::floor(manager->scrollPercentage() * maxIndex + 0.5)), 0, n - 1);
    sa->setSelectedItem(adapter()->getItem(index));
}

}  // namespace ui::view
