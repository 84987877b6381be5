#pragma once

#include <optional>
#include <string>

#include "ui/view/AdapterItem.h"

namespace mobile::ui::input {

// The form value of a chosen option: with a value property, that property
// of the option as text (none when it lacks it); without one, the option
// itself when it is a text. Anything else is none.
std::optional<std::string> optionValue(const ::ui::view::AdapterItem& option,
                                       const std::optional<std::string>& valueProperty);

}  // namespace mobile::ui::input
