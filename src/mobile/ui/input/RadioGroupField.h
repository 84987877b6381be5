#pragma once

#include <optional>
#include <string>
#include <vector>

#include "mobile/ui/controls/ToggleButton.h"
#include "mobile/ui/input/ViewFormField.h"

namespace mobile::ui::input {

// A group of radio buttons whose `data` are the values; choosing one
// deselects the one before, hides the error and tells selectionChanged.
// The value is the chosen option's data as text, or, with a value property,
// that property of it.
class RadioGroupField : public ViewFormField {
public:
    using ViewFormField::ViewFormField;

    std::shared_ptr<::ui::view::TextView> labelView;
    std::shared_ptr<::ui::view::ViewContainer> radioContainer;

    void init(std::string name, std::shared_ptr<const Validator> validator = nullptr,
              std::optional<std::string> valueProp = std::nullopt);
    void addOption(const std::shared_ptr<controls::RadioButton>& option);
    controls::RadioButton* chosen() const { return chosen_; }
    platform::Signal<RadioGroupField*>& selectionChanged() { return selectionChanged_; }
    std::optional<std::string> value() const override;

protected:
    void onDispose() override;

private:
    void onOptionChanged(controls::RadioButton& option);

    controls::RadioButton* chosen_ = nullptr;
    std::optional<std::string> valueProp_;
    platform::Signal<RadioGroupField*> selectionChanged_;
    std::vector<platform::ScopedConnection> options_;
};

}  // namespace mobile::ui::input
