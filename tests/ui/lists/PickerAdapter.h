#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Signal.h"
#include "ui/controls/BaseControl.h"
#include "ui/view/Adapter.h"
#include "ui/view/AdapterItem.h"
#include "ui/view/AdapterView.h"
#include "ui/view/IScrollListAdapter.h"

namespace list_test {

// A scroll picker's adapter for the engine's own tests: items, a selection
// and the highest index that may be selected, with rows from a view factory
// (the application's ScrollListAdapter builds on the toolkit's list adapter).
class PickerAdapter : public ::ui::view::Adapter, public ::ui::view::IScrollListAdapter {
public:
    using AdapterItem = ::ui::view::AdapterItem;
    using ViewPtr = ::ui::view::ViewPtr;
    // Makes or rebinds the row of an item; `convertView` is a pooled row or null.
    using ViewFactory = std::function<ViewPtr(int position, const AdapterItem& item, const ViewPtr& convertView)>;

    PickerAdapter() = default;

    void setViewFactory(ViewFactory factory) { factory_ = std::move(factory); }
    // Replaces the items and tells the attached view.
    void setItems(std::vector<AdapterItem> items) {
        items_ = std::move(items);
        notifyDataChanged();
    }
    const std::vector<AdapterItem>& items() const { return items_; }

    unsigned getCount() const override { return static_cast<unsigned>(items_.size()); }
    AdapterItem getItem(int position) const override {
        if (position < 0 || position >= static_cast<int>(items_.size())) return {};
        return items_[static_cast<size_t>(position)];
    }
    int getItemIndex(const AdapterItem& item) const override {
        for (size_t i = 0; i < items_.size(); ++i)
            if (items_[i] == item) return static_cast<int>(i);
        return -1;
    }
    ViewPtr getView(int position, const ViewPtr& convertView, ::ui::view::AdapterView&) override {
        ViewPtr row = factory_ ? factory_(position, getItem(position), convertView) : nullptr;
        if (auto* control = dynamic_cast<::ui::controls::BaseControl*>(row.get())) {
            control->data = getItem(position);
            control->setSelected(!selected_.isNone() && getItem(position) == selected_);
        }
        return row;
    }

    // The stored value, or the last index while none is stored (-1).
    int maxIndexSelectable() const override {
        return maxIndexSelectable_ == -1 ? static_cast<int>(getCount()) - 1 : maxIndexSelectable_;
    }
    void setMaxIndexSelectable(int value) {
        if (value == maxIndexSelectable_) return;
        maxIndexSelectable_ = value;
        maxIndexSelectableChanged_.emit(maxIndexSelectable_);
    }
    platform::Signal<int>& maxIndexSelectableChanged() override { return maxIndexSelectableChanged_.get(); }

    const AdapterItem& selectedItem() const override { return selected_; }
    void setSelectedItem(const AdapterItem& item) override {
        if (item == selected_) return;
        const AdapterItem previous = selected_;
        selected_ = item;
        if (auto* list = view()) {
            if (auto* row = dynamic_cast<::ui::controls::BaseControl*>(list->viewForItem(previous).get()))
                row->setSelected(false);
            if (auto* row = dynamic_cast<::ui::controls::BaseControl*>(list->viewForItem(item).get()))
                row->setSelected(true);
        }
        selectionChanged_.emit(selected_);
    }
    // Dispatched with the newly selected item; made on first use.
    platform::Signal<const AdapterItem&>& selectionChanged() { return selectionChanged_.get(); }

    // Empties both signals.
    void dispose() {
        selectionChanged_.dispose();
        maxIndexSelectableChanged_.dispose();
    }

private:
    std::vector<AdapterItem> items_;
    ViewFactory factory_;
    AdapterItem selected_;
    int maxIndexSelectable_ = -1;
    platform::LazySignal<const AdapterItem&> selectionChanged_;
    platform::LazySignal<int> maxIndexSelectableChanged_;
};

}  // namespace list_test
