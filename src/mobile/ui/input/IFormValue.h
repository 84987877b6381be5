#pragma once

#include <optional>
#include <string>

namespace mobile::ui::input {

// What a validator reads of a form field: its current value as text, or
// none when the field has none.
class IFormValue {
public:
    virtual ~IFormValue() = default;
    virtual std::optional<std::string> value() const = 0;
};

}  // namespace mobile::ui::input
