#pragma once

#include "platform/core/Signal.h"
#include "ui/view/AdapterItem.h"

namespace ui::view {

// What a scroll picker needs of its adapter besides the Adapter operations:
// the highest selectable index, the signal announcing a new one, and the
// selection. The navigation layer's scroll-list adapter implements it; a
// picker refuses any adapter that does not.
class IScrollListAdapter {
public:
    virtual ~IScrollListAdapter() = default;
    // The highest index that may be selected: the stored value, or the last
    // index (count - 1) while none is stored (-1).
    virtual int maxIndexSelectable() const = 0;
    // Dispatched with the newly stored value (-1 included).
    virtual platform::Signal<int>& maxIndexSelectableChanged() = 0;
    virtual const AdapterItem& selectedItem() const = 0;
    // Selecting another item marks the views on display and dispatches the
    // adapter's selection change; selecting the current one does nothing.
    virtual void setSelectedItem(const AdapterItem& item) = 0;
};

}  // namespace ui::view
