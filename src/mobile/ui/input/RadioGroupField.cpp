/*
 * Keeps a group of radio buttons to one choice by listening to each button's selection signal and
 * remembering the chosen button.
 */
#include "mobile/ui/input/RadioGroupField.h"

#include "mobile/ui/input/OptionValue.h"

namespace mobile::ui::input {

void RadioGroupField::init(std::string name, std::shared_ptr<const Validator> validator,
                           std::optional<std::string> valueProp) {
    ViewFormField::init(std::move(name), std::move(validator));
    valueProp_ = std::move(valueProp);
}

void RadioGroupField::addOption(const std::shared_ptr<controls::RadioButton>& option) {
    // The handler gets a raw pointer, because a shared one stored in the button's own signal would
    // keep the button alive.
    auto* raw = option.get();
    options_.emplace_back(option->selectedChanged().connect([this, raw](::ui::controls::BaseControl*) {
        onOptionChanged(*raw);
    }));
    if (option->selected()) chosen_ = raw;
    if (radioContainer) radioContainer->addView(option);
}

void RadioGroupField::onOptionChanged(controls::RadioButton& option) {
    if (!option.selected() || &option == chosen_) return;
    controls::RadioButton* previous = chosen_;
    chosen_ = &option;
    // If this runs the handler again for the old button, it returns at its first test, as that
    // button is no longer selected.
    if (previous) previous->setSelected(false);
    hideError();
    selectionChanged_.emit(this);
}

std::optional<std::string> RadioGroupField::value() const {
    if (!chosen_) return std::nullopt;
    return optionValue(chosen_->data, valueProp_);
}

void RadioGroupField::onDispose() {
    selectionChanged_.disconnectAll();
    // Drops the connections whose handlers hold this and the raw buttons.
    options_.clear();
    chosen_ = nullptr;
    ViewFormField::onDispose();
}

}  // namespace mobile::ui::input
