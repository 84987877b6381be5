#pragma once

#include "mobile/module/ui/UIListAdapter.h"
#include "platform/core/Signal.h"
#include "ui/view/IScrollListAdapter.h"

namespace mobile::module::ui {

// The adapter of the scroll pickers (day, month and year wheels): a list
// adapter with the highest index that may be selected (the last index while
// none is set) and signals for a new selection and a new limit, both made
// on first access and quiet when the value does not change.
//
//   adapter->setConfig(ListConfig(registry.of<DateRow>()));
//   adapter->setItems(days);
//   adapter->setMaxIndexSelectable(27);   // February
//   picker->setAdapter(adapter);
class ScrollListAdapter : public UIListAdapter, public ::ui::view::IScrollListAdapter {
public:
    using AdapterItem = ::ui::view::AdapterItem;

    using UIListAdapter::UIListAdapter;

    int maxIndexSelectable() const override;
    void setMaxIndexSelectable(int value);
    platform::Signal<int>& maxIndexSelectableChanged() override { return maxIndexSelectableChanged_.get(); }

    const AdapterItem& selectedItem() const override { return ListAdapter::selectedItem(); }
    void setSelectedItem(const AdapterItem& item) override;
    // Dispatched with the newly selected item.
    platform::Signal<const AdapterItem&>& selectionChanged() { return selectionChanged_.get(); }

    // Empties both signals, then disposes the list adapter.
    void dispose() override;

private:
    int maxIndexSelectable_ = -1;
    platform::LazySignal<const AdapterItem&> selectionChanged_;
    platform::LazySignal<int> maxIndexSelectableChanged_;
};

}  // namespace mobile::module::ui
