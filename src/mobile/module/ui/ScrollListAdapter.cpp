/*
 * Both setters compare with the stored value first and store before emitting, so a repeated value
 * stays silent and a listener reading the adapter finds the new one.
 */
#include "mobile/module/ui/ScrollListAdapter.h"

namespace mobile::module::ui {

int ScrollListAdapter::maxIndexSelectable() const {
    // With no limit set, 12 items give 11 and an empty list gives -1.
    return maxIndexSelectable_ == -1 ? static_cast<int>(getCount()) - 1 : maxIndexSelectable_;
}

void ScrollListAdapter::setMaxIndexSelectable(int value) {
    if (value == maxIndexSelectable_) return;
    maxIndexSelectable_ = value;
    maxIndexSelectableChanged_.emit(maxIndexSelectable_);
}

void ScrollListAdapter::setSelectedItem(const AdapterItem& item) {
    if (item == ListAdapter::selectedItem()) return;
    ListAdapter::setSelectedItem(item);
    selectionChanged_.emit(ListAdapter::selectedItem());
}

void ScrollListAdapter::dispose() {
    selectionChanged_.dispose();
    maxIndexSelectableChanged_.dispose();
    ListAdapter::dispose();
}

}  // namespace mobile::module::ui
