/*
 * Reads a check box as a form value and marks its dependent views on an error, until the next
 * toggle or clearError().
 */
#include "mobile/ui/input/CheckBoxField.h"

namespace mobile::ui::input {

std::optional<std::string> CheckBoxField::value() const {
    if (checkToggle && checkToggle->selected()) return "1";
    // An unchecked box has no value at all, not "0".
    return std::nullopt;
}

void CheckBoxField::markError() {
    for (const auto& view : dependants_) {
        // A view without an "invalid" state is shown only while the error stands.
        if (view->hasSate("invalid"))
            view->setState("invalid");
        else
            view->setVisible(true);
    }
    if (!checkToggle) return;
    nextChange_ = platform::ScopedConnection(checkToggle->selectedChanged().connectOnce([this](::ui::controls::BaseControl*) {
        hideError();
        unmarkDependants();
    }));
}

void CheckBoxField::clearError() {
    // Without this, the next toggle would still call hideError() for an error already cleared.
    nextChange_.disconnect();
    unmarkDependants();
}

void CheckBoxField::unmarkDependants() {
    for (const auto& view : dependants_) {
        if (view->hasSate("invalid"))
            view->setState("");
        else
            view->setVisible(false);
    }
}

}  // namespace mobile::ui::input
