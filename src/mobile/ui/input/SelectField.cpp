/*
 * Reads its value from the bound drop-down menu and marks errors on it; while no menu is bound
 * there is no value and the setters do nothing.
 */
#include "mobile/ui/input/SelectField.h"

#include "mobile/ui/input/OptionValue.h"

namespace mobile::ui::input {

std::optional<std::string> SelectField::value() const {
    if (!dropDownMenu) return std::nullopt;
    auto chosen = dropDownMenu->selection();
    // The value function takes precedence over the value property and isn't called when nothing is
    // chosen.
    if (valueOf_) return chosen.isNone() ? std::nullopt : valueOf_(chosen);
    return optionValue(chosen, valueProperty_);
}

void SelectField::setLabel(const std::string& localeKey) {
    if (dropDownMenu) dropDownMenu->setLabel(localeKey);
}

void SelectField::setUnlocalizedLabel(const std::string& text) {
    if (dropDownMenu) dropDownMenu->setUnlocalizedLabel(text);
}

void SelectField::markError() {
    if (!dropDownMenu) return;
    dropDownMenu->setState("invalid");
    // Assigning replaces the listener of an earlier error, so repeated failures leave just one.
    nextChange_ = platform::ScopedConnection(
        dropDownMenu->selectionChanged().connectOnce([this](components::DropDownMenu*) {
            hideError();
            clearError();
        }));
}

void SelectField::clearError() {
    nextChange_.disconnect();
    if (dropDownMenu) dropDownMenu->setState("");
}

}  // namespace mobile::ui::input
