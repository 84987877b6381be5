#pragma once

#include <vector>

#include "mobile/ui/controls/ToggleButton.h"
#include "mobile/ui/input/ViewFormField.h"

namespace mobile::ui::input {

// A check box field: "1" while ticked, none otherwise. On an error its
// dependent views show it: those whose style has the state "invalid" take
// it, the others become visible; the next change of the box (or a valid
// check) undoes that.
class CheckBoxField : public ViewFormField {
public:
    using ViewFormField::ViewFormField;

    std::shared_ptr<controls::ToggleButton> checkToggle;

    std::optional<std::string> value() const override;
    void addStateDependant(const ::ui::view::ViewPtr& view) { dependants_.push_back(view); }

protected:
    void markError() override;
    void clearError() override;
    void onValid() override { unmarkDependants(); }

private:
    void unmarkDependants();

    std::vector<::ui::view::ViewPtr> dependants_;
    platform::ScopedConnection nextChange_;
};

}  // namespace mobile::ui::input
