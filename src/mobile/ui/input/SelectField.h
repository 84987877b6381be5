#pragma once

#include <functional>
#include <optional>
#include <string>

#include "mobile/ui/components/DropDownMenu.h"
#include "mobile/ui/input/ViewFormField.h"

namespace mobile::ui::input {

// A drop-down field. Its value is the chosen option's value property as
// text, or the option itself when it is a text (OptionValue.h); with a
// value function (options that are objects: countries, states), what that
// function gives for the chosen option (none chosen: none). The screen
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
    using ValueOf = std::function<std::optional<std::string>(const ::ui::view::AdapterItem&)>;
    void setValueOf(ValueOf valueOf) { valueOf_ = std::move(valueOf); }

protected:
    void markError() override;
    void clearError() override;

private:
    std::optional<std::string> valueProperty_;
    ValueOf valueOf_;
    platform::ScopedConnection nextChange_;
};

}  // namespace mobile::ui::input
