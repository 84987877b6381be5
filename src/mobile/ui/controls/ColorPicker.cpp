/*
 * Keeps the current colour in the adapter's selected item, which color() reads and paint() draws.
 * A click opens a new list, and its dismissal data comes back to onListDismissed(), which updates
 * the selection. The click is connected only in setAdapter(), so openList() can rely on an adapter
 * being there.
 */
#include "mobile/ui/controls/ColorPicker.h"

#include <stdexcept>

#include "mobile/ui/controls/ColorView.h"
#include "mobile/ui/components/OpenPopUp.h"
#include "mobile/ui/view/AppRootBounds.h"
#include "mobile/ui/view/ViewInflater.h"

namespace mobile::ui::controls {

// Without an adapter this gives 0, which is also the number for black.
std::uint32_t ColorPicker::color() const { return adapter_ ? colorOf(adapter_->selectedItem()) : 0; }

void ColorPicker::setAdapter(std::shared_ptr<view::ListAdapter> adapter) {
    if (!adapter || adapter->selectedItem().isNone())
        throw std::logic_error("A selected color has to be set in the adapter");
    adapter->setConfig(view::ListConfig(view::ClassRegistry::shared().of<ColorView>()));
    adapter_ = std::move(adapter);
    paint();
    if (clicked())
        clicks_ = platform::ScopedConnection(clicked()->connect([this](::ui::controls::BaseControl*) { openList(); }));
}

void ColorPicker::paint() {
    if (colorView) paintWait_ = paintSwatch(*colorView, color());
}

void ColorPicker::openList() {
    list_ = components::openPopUp<ColorPickerList>(adapter_->inflater(),
                                                   [this](const ::ui::view::AdapterItem& data) { onListDismissed(data); });
    if (list_) list_->showColors(adapter_, view::boundsInAppRoot(*this));
}

void ColorPicker::onListDismissed(const ::ui::view::AdapterItem& data) {
    if (data.isNone()) return;
    const std::uint32_t chosen = colorOf(data);
    if (chosen == color()) return;
    // The selection changes first because paint() reads it through color(), and listeners of
    // colorChanged then see the new value as well. Going from 0xFF0000 to 0x00FF00, color()
    // already returns 0x00FF00 when the signal fires.
    adapter_->setSelectedItem(::ui::view::AdapterItem(chosen));
    paint();
    colorChanged_.emit(chosen);
}

void ColorPicker::onDispose() {
    clicks_.disconnect();
    paintWait_.disconnect();
    // The list goes before the adapter, since its grid may still hold that adapter and lets go of
    // it on disposal.
    if (list_) list_->dispose();
    list_ = nullptr;
    if (adapter_) adapter_->dispose();
    colorChanged_.disconnectAll();
    Button::onDispose();
}

}  // namespace mobile::ui::controls
