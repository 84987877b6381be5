#pragma once

#include <cstdint>
#include <memory>

#include "mobile/ui/controls/Button.h"
#include "mobile/ui/controls/ColorPickerList.h"
#include "mobile/ui/view/ListAdapter.h"
#include "platform/core/Signal.h"
#include "ui/view/Placeholder.h"

namespace mobile::ui::controls {

// A button showing the current colour; a click opens a ColorPickerList of
// the adapter's colours (numbers 0xRRGGBB) over it. Choosing another colour
// selects it in the adapter, repaints the button and fires colorChanged;
// the current colour again, or closing the list, does nothing.
//
//   adapter->setItems(colours); adapter->setSelectedItem(current);
//   picker->setAdapter(adapter);   // once; configures the adapter
//
// setAdapter throws std::logic_error "A selected color has to be set in the
// adapter" when the adapter has no selected item, storing nothing.
class ColorPicker : public Button {
public:
    using Button::Button;

    std::shared_ptr<::ui::view::Placeholder> colorView;

    std::uint32_t color() const;
    void setAdapter(std::shared_ptr<view::ListAdapter> adapter);
    platform::Signal<std::uint32_t>& colorChanged() { return colorChanged_; }
    // The list open now, or the last one (disposed once dismissed).
    const std::shared_ptr<ColorPickerList>& openedList() const { return list_; }

protected:
    void onDispose() override;

private:
    void openList();
    void onListDismissed(const ::ui::view::AdapterItem& data);
    void paint();

    std::shared_ptr<view::ListAdapter> adapter_;
    std::shared_ptr<ColorPickerList> list_;
    platform::Signal<std::uint32_t> colorChanged_;
    platform::ScopedConnection clicks_;
    platform::ScopedConnection paintWait_;
};

}  // namespace mobile::ui::controls
