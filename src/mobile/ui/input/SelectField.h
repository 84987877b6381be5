#pragma once

#include <optional>
#include <string>

#include "mobile/ui/components/DropDownMenu.h"
#include "mobile/ui/input/ViewFormField.h"

namespace mobile::ui::input {

// A drop-down field. Its value is the chosen option's value property as
// text, or the option itself when it is a text (OptionValue.h). The screen
// fills the bound `dropDownMenu` itself; an error marks the menu "invalid"
// until the next selection change.
class SelectField : public ViewFormField {
public:
    using ViewFormField::ViewFormField;

    std::shared_ptr<components::DropDownMenu> dropDownMenu;

    std::optional<std::string> value() const override;
    std::string label() const { return dropDownMenu ? dropDownMenu->label() : ""; }
    void setLabel(const std::string& localeKey);
    void setUnlocalizedLabel(const std::string& text);
    void setValueProperty(std::optional<std::string> name) { valueProperty_ = std::move(name); }

protected:
    void markError() override;
    void clearError() override;

private:
    std::optional<std::string> valueProperty_;
    platform::ScopedConnection nextChange_;
};

}  // namespace mobile::ui::input
