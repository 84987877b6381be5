/*
 * Answers the end of a press by flipping the selection, and a SELECTED update by showing the
 * matching view; init() shows it for the starting state.
 */
#include "mobile/ui/controls/ToggleButton.h"

#include "ui/controls/ControlState.h"

namespace mobile::ui::controls {

using ::ui::controls::ControlState;

void ToggleButton::init() { showSelection(); }

void ToggleButton::showSelection() {
    if (selectedView) selectedView->setVisible(selected());
    if (defaultView) defaultView->setVisible(!selected());
}

void ToggleButton::onStateChanged(int updatedState) {
    // The state's name alone does not tell press from release; !pressed() picks the release.
    if (updatedState == ControlState::PRESSED && !pressed() && !isClearingButtonTracker() &&
        (!selected() || userCanDeselect_))
        setSelected(!selected());
    else if (updatedState == ControlState::SELECTED)
        showSelection();
}

}  // namespace mobile::ui::controls
