#include "mobile/ui/controls/ToggleButton.h"

#include "ui/controls/ControlState.h"

namespace mobile::ui::controls {

using ::ui::controls::ControlState;

void ToggleButton::init() {
    if (selectedView) selectedView->setVisible(selected());
}

void ToggleButton::onStateChanged(int updatedState) {
    if (updatedState == ControlState::PRESSED && !pressed() && !isClearingButtonTracker() &&
        (!selected() || userCanDeselect_))
        setSelected(!selected());
    else if (updatedState == ControlState::SELECTED && selectedView)
        selectedView->setVisible(selected());
}

}  // namespace mobile::ui::controls
